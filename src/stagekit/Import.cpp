/*
 * Turns puzzles from other programs' files into stages and gathers these into packs by size.
 * ImportFiles reads all the files first, then hands each puzzle to ImportPuzzle, which checks its
 * limits, settles its goal, maps its colours onto a canvas and tests the planes. A puzzle that
 * fails is listed with its reason and the rest go on, while an unreadable file throws.
 * PacksOfImport and ImportReport then work from the accepted stages and the refusals.
 */
#include "stagekit/Import.h"

#include <algorithm>

#include "puzzle/Cp932.h"
#include "puzzle/StageWriter.h"
#include "solver/PlaneSolver.h"
#include "stagekit/ColourMapping.h"
#include "stagekit/PuzzleReaders.h"
#include "stagekit/StagePlanes.h"
#include "stagekit/ToolError.h"

namespace qor::stagekit {
namespace {

const char* const PlaneWords[puzzle::PlaneCount] = {"赤", "緑", "青"};

std::string SizeText(int w, int h) { return std::to_string(w) + " × " + std::to_string(h); }

// Dropping the colours loses nothing here: TakeGoal sends only puzzles of at most two colours to
// SolveClues, so there is a single ink.
solver::Runs Lengths(const ColouredLine& line) {
    solver::Runs runs;
    for (const ColouredRun& run : line) runs.push_back(run.Length);
    return runs;
}

// The picture of a black-and-white puzzle given by its clues alone: their
// one solution, or the reason there is none to take.
bool SolveClues(ForeignPuzzle& p, std::string& reason, long maxProbes) {
    solver::PlaneClues clues;
    clues.Width = p.Width;
    clues.Height = p.Height;
    for (const auto& line : p.Rows) clues.Rows.push_back(Lengths(line));
    for (const auto& line : p.Cols) clues.Cols.push_back(Lengths(line));
    solver::SolveLimits limits;
    limits.MaxProbes = maxProbes;
    const solver::SolveResult r = solver::SolvePlane(clues, limits);
    switch (r.Outcome) {
        case solver::Verdict::Several: reason = "答えが複数あります"; return false;
        case solver::Verdict::None: reason = "手がかりに合う答えがありません"; return false;
        case solver::Verdict::Undecided: reason = "答えが決まりきりません（解くのに時間がかかりすぎます）"; return false;
        // A solution that is unique but needs search is accepted at this point; whether the player
        // would have to guess is tested later, by PlanesSolvable.
        default: break;
    }
    p.Goal.assign(p.Height, std::vector<int>(p.Width, 0));
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) p.Goal[y][x] = r.Solutions[0].Filled(x, y) ? 1 : 0;
    return true;
}

// The goal, from the file or the clues; false and the reason when there is
// none to take, or when the file's clues are not its goal's.
bool TakeGoal(ForeignPuzzle& p, std::string& reason, long maxProbes) {
    if (p.Goal.empty()) {
        // The solver takes run lengths without colours, so clues in several inks cannot be solved
        // and such a puzzle must bring its goal.
        if (p.Colours.size() > 2) {
            reason = "色の問題に答え（goal）がありません";
            return false;
        }
        return SolveClues(p, reason, maxProbes);
    }
    // Rows and Cols are given both or neither, so empty Rows means there are no clues to compare.
    if (p.Rows.empty()) return true;
    std::vector<ColouredLine> rows, cols;
    CluesOfGoal(p, rows, cols);
    // The runs must agree in colour as well as in length.
    if (rows != p.Rows || cols != p.Cols) {
        reason = "手がかりが答え（goal）と合いません";
        return false;
    }
    return true;
}

// Each plane unique and solvable by reasoning alone: first line logic and
// probing (enough for nearly every puzzle), the search only to say why not.
bool PlanesSolvable(const Canvas& picture, std::string& reason, long maxProbes) {
    for (int plane = 0; plane < puzzle::PlaneCount; ++plane) {
        const solver::PlaneClues clues = solver::CluesOfPicture(PlanePictureOf(picture, plane));
        solver::SolveLimits limits;
        limits.MaxProbes = maxProbes;
        limits.Branching = false;
        if (solver::SolvableWithoutGuess(solver::SolvePlane(clues, limits))) continue;
        // The plane is refused by now; this second, costlier run only finds the wording of the
        // reason.
        limits.Branching = true;
        const solver::SolveResult r = solver::SolvePlane(clues, limits);
        const std::string word = std::string(PlaneWords[plane]) + "の面";
        // The clues come from a picture, so a solution exists. What remains after these two cases
        // is a plane with one answer that takes a guess to reach.
        if (r.Outcome == solver::Verdict::Several) reason = word + "に答えが複数あります";
        else if (r.Outcome == solver::Verdict::Undecided) reason = word + "の答えが決まりきりません";
        else reason = word + "は推測しないと解けません";
        return false;
    }
    return true;
}

// Rounds up to a multiple of five, at least 5: 10 stays 10, 11 gives 15 / 5 * 5 = 15, and 3 gives
// 5.
std::string PaddedSide(int n) { return std::to_string(std::max(5, (n + 4) / 5 * 5)); }

}  // namespace

// Builds a CP932 title of at most MaxTitleBytes, character by character. Runs of blanks become one
// underscore, and blanks at either end vanish: " A  B " gives "A_B". The result is not empty, as
// "?" stands in when neither text yields anything.
std::string ImportedTitleBytes(const std::string& utf8, const std::string& fallback) {
    std::string bytes;
    bool blank = false;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the UTF-8 character. A stray continuation byte (0x80
        // to 0xBF) is taken alone, so the loop moves on even in malformed text.
        const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string ch = utf8.substr(i, n);
        i += n;
        // A blank is only remembered here; its underscore is written together with the next
        // character, if one comes and something precedes it.
        if (ch.size() == 1 && (ch[0] == ' ' || (ch[0] >= '\t' && ch[0] <= '\r'))) {
            blank = true;
            continue;
        }
        if (ch == "\u3000") {
            blank = true;
            continue;
        }
        std::string piece = (blank && !bytes.empty()) ? "_" : "";
        blank = false;
        // Control characters other than the blanks above, and characters CP932 lacks, become "?".
        const auto converted = static_cast<unsigned char>(ch[0]) < 0x20 ? std::nullopt : puzzle::Utf8ToCp932(ch);
        piece += converted && !converted->empty() ? *converted : "?";
        // The piece goes in whole or not at all, so the limit neither splits a two-byte character
        // nor leaves an underscore at the end.
        if (bytes.size() + piece.size() > static_cast<size_t>(puzzle::MaxTitleBytes)) break;
        bytes += piece;
    }
    // The fallback gets the same treatment, with an empty fallback of its own, so this recurses
    // once at most.
    if (bytes.empty() && !fallback.empty()) return ImportedTitleBytes(fallback, "");
    return bytes.empty() ? "?" : bytes;
}

bool ImportPuzzle(const ForeignPuzzle& source, ImportedStage& stage, std::string& reason, long maxProbes) {
    // A copy, because solving the clues writes the goal into the puzzle. `stage` is filled only
    // after the last check, so a refusal leaves it untouched.
    ForeignPuzzle p = source;
    if (p.Colours.size() > static_cast<size_t>(ColourCount)) {
        reason = "色が " + std::to_string(p.Colours.size()) + " 色あります（背景を入れて 8 色まで）";
        return false;
    }
    if (p.Width > puzzle::MaxCols || p.Height > puzzle::MaxRows) {
        reason = "大きさ " + SizeText(p.Width, p.Height) + " は " + SizeText(puzzle::MaxCols, puzzle::MaxRows) + " に収まりません";
        return false;
    }
    if (!TakeGoal(p, reason, maxProbes)) return false;
    // MapColours gives nullopt for no colours or more than eight. The latter were refused above,
    // and a ForeignPuzzle has at least its background.
    const std::vector<Colour> mapping = *MapColours(p.Colours);
    // The puzzle sits at the top left; the cells added to the right and below stay black, which
    // fills no plane.
    Canvas picture(std::stoi(PaddedSide(p.Width)), std::stoi(PaddedSide(p.Height)), colours::Black);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) picture.Put(x, y, mapping[p.Goal[y][x]]);
    if (!PlanesSolvable(picture, reason, maxProbes)) return false;
    stage.Picture = std::move(picture);
    // The part after the last slash. Without a slash, npos + 1 wraps to 0 and the whole Place is
    // used.
    const std::string fallback = source.Place.substr(source.Place.find_last_of('/') + 1);
    stage.TitleBytes = ImportedTitleBytes(p.Title, fallback);
    stage.Title = puzzle::Cp932ToUtf8(stage.TitleBytes);
    stage.Author = p.Author;
    stage.Licence = p.Licence;
    stage.Place = p.Place;
    stage.PuzzleWidth = p.Width;
    stage.PuzzleHeight = p.Height;
    return true;
}

ImportResult ImportFiles(const std::vector<std::pair<std::string, std::string>>& files, long maxProbes) {
    std::vector<ForeignPuzzle> puzzles;
    for (const auto& [name, bytes] : files) {
        XmlFault fault;
        // One file that cannot be read ends the import before any puzzle is tried, so no partial
        // result is returned.
        if (!ReadPuzzleFile(bytes, name, puzzles, fault)) throw ToolError(FaultMessage(name, fault));
    }
    ImportResult result;
    for (const ForeignPuzzle& p : puzzles) {
        ImportedStage stage;
        std::string reason;
        // Each puzzle lands in exactly one of the two lists, which is why ImportReport can add
        // their sizes for the total.
        if (ImportPuzzle(p, stage, reason, maxProbes)) result.Stages.push_back(std::move(stage));
        else result.Refused.push_back({p.Title.empty() ? p.Place : p.Title + " (" + p.Place + ")", reason});
    }
    return result;
}

std::vector<ImportedPack> PacksOfImport(const std::vector<ImportedStage>& stages) {
    std::vector<ImportedPack> packs;
    for (const ImportedStage& s : stages) {
        const int w = s.Picture.Width(), h = s.Picture.Height();
        // Packs are matched by the padded size, not the puzzle's own, and keep the order in which
        // their sizes first appear.
        auto pack = std::find_if(packs.begin(), packs.end(), [&](const ImportedPack& p) { return p.Width == w && p.Height == h; });
        if (pack == packs.end()) {
            // The header counts in blocks of five cells: a 15 x 10 picture gives 3 and 2.
            // ImportPuzzle's padding makes these divisions exact.
            packs.push_back({w, h, puzzle::FormatStageHeader(w / 5, h / 5, 0), "", 0});
            // push_back may move the packs in memory, so the iterator is taken anew.
            pack = packs.end() - 1;
        }
        // Numbers start at 1 in each pack, and the credits use the same number as the stage
        // record.
        const int number = ++pack->Stages;
        pack->StageText += puzzle::FormatStageRecord(number, s.TitleBytes, s.Picture.ToStagePicture());
        pack->Credits += std::to_string(number) + ". " + s.Title + "  (" + SizeText(s.PuzzleWidth, s.PuzzleHeight) + ", " + s.Place + ")\n";
        if (!s.Author.empty()) pack->Credits += "   作者: " + s.Author + "\n";
        if (!s.Licence.empty()) pack->Credits += "   ライセンス: " + s.Licence + "\n";
    }
    return packs;
}

std::string ImportReport(const ImportResult& r, const std::vector<std::string>& packNames) {
    const size_t total = r.Stages.size() + r.Refused.size();
    std::string text = std::to_string(total) + " 問のうち " + std::to_string(r.Stages.size()) + " 問を取り込みました";
    // The first pack name follows a colon, the later ones a comma; with no names the sentence ends
    // after the count.
    for (size_t i = 0; i < packNames.size(); ++i) text += (i == 0 ? "：" : "、") + packNames[i];
    text += "\n";
    if (!r.Refused.empty()) text += "取り込まなかった問題 " + std::to_string(r.Refused.size()) + " 問:\n";
    for (const ImportRefusal& refusal : r.Refused) text += "  " + refusal.Title + ": " + refusal.Reason + "\n";
    return text;
}

}  // namespace qor::stagekit
