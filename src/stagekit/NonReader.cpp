// The .non reader (PuzzleReaders.h), plain and with colours.
#include <cctype>
#include <sstream>

#include "stagekit/PuzzleReaders.h"

namespace qor::stagekit {
namespace {

// A property's string: quotes taken off, character references replaced.
std::string Value(const std::string& rest) {
    // Blanks go first, so that the quotes are the string's ends. Only a pair is taken off: a lone
    // quote mark is shorter than 2 and stays.
    std::string s = Trimmed(rest);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return DecodeReferences(s);
}

// Reads one puzzle in a single pass over the lines. LineNo is shared by Read and Section, which
// both take lines from the same stream, so a fault names the line last read.
struct NonReader {
    ForeignPuzzle& P;
    XmlFault& Fault;
    int LineNo = 0;

    // Returns false so that a check can end with "return Fail(...)". Column 0 makes FaultMessage
    // leave the column out.
    bool Fail(const std::string& reason) {
        Fault = {LineNo, 0, reason};
        return false;
    }

    // The colour of a letter (a run's or the goal's); '1' and no letter are
    // the plain puzzle's black, added when first used.
    int ColourOf(char letter) {
        const std::string name = letter == '\0' ? "1" : std::string(1, letter);
        // Starts at 1 because index 0 is the background, which no run may have: a letter '0' ends
        // as -1.
        for (size_t i = 1; i < P.Colours.size(); ++i)
            if (P.Colours[i].Name == name) return static_cast<int>(i);
        if (name != "1") return -1;
        P.Colours.push_back({"1", 0, 0, 0});
        return static_cast<int>(P.Colours.size()) - 1;
    }

    // Appends the line's runs to `out`. Commas count as blanks, and an empty text gives no runs,
    // which is an empty line.
    bool Clue(const std::string& text, int length, ColouredLine& out) {
        std::string clue = text;
        for (char& c : clue)
            if (c == ',') c = ' ';
        std::istringstream words(clue);
        std::string word;
        int used = 0;
        while (words >> word) {
            size_t digits = 0;
            while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
            // One to three digits and at most one letter: "12" and "12a" pass, "a3", "1234" and
            // "3ab" do not. The limit also keeps std::stoi in range.
            if (digits == 0 || digits > 3 || word.size() > digits + 1) return Fail("「" + Trimmed(text) + "」は手がかりではありません");
            const int run = std::stoi(word.substr(0, digits));
            // A 0 is dropped before its colour is looked up, so "0" and an empty text give the
            // same empty line.
            if (run == 0) continue;
            const int colour = ColourOf(word.size() > digits ? word[digits] : '\0');
            if (colour < 0) return Fail("色 " + word.substr(digits) + " が定義されていません");
            // Only coloured cells are summed, not the gaps between runs: with length 5, "3 2"
            // comes to 5 and passes, "3 3" comes to 6 and is refused.
            if ((used += run) > length) return Fail("手がかりが長さ " + std::to_string(length) + " を超えます");
            out.push_back({run, colour});
        }
        return true;
    }

    bool Section(std::istream& in, bool rows) {
        const int count = rows ? P.Height : P.Width;
        // The size tells how many of the next lines are clues, so it has to come first.
        if (count == 0) return Fail(std::string(rows ? "rows" : "columns") + " が大きさより前にあります");
        auto& lines = rows ? P.Rows : P.Cols;
        if (!lines.empty()) return Fail(std::string(rows ? "rows" : "columns") + " が二つあります");
        std::string line;
        for (int i = 0; i < count; ++i) {
            // Exactly `count` lines are taken and blank ones are not skipped, since a blank line
            // is the clue of an empty line.
            if (!std::getline(in, line)) return Fail("手がかりが " + std::to_string(count) + " 行そろわないうちに終わります");
            ++LineNo;
            lines.emplace_back();
            if (!Clue(line, rows ? P.Width : P.Height, lines.back())) return false;
        }
        return true;
    }

    bool Goal(const std::string& text) {
        const std::string cells = Value(text);
        // The goal is one string, row after row, with one byte a cell.
        if (cells.size() != static_cast<size_t>(P.Width) * static_cast<size_t>(P.Height) || P.Width == 0)
            return Fail("答え（goal）が幅 × 高さのマスになっていません");
        P.Goal.assign(P.Height, std::vector<int>(P.Width, 0));
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == '0') continue;
            const int colour = ColourOf(cells[i]);
            if (colour < 0) return Fail(std::string("答えの文字「") + cells[i] + "」はどの色でもありません");
            // With width 5, i = 7 is row 1, column 2.
            P.Goal[i / P.Width][i % P.Width] = colour;
        }
        return true;
    }

    bool Size(const std::string& key, const std::string& rest) {
        // When no number can be read, n stays -1 or becomes 0, and both are refused below.
        int n = -1;
        std::istringstream(rest) >> n;
        if (n <= 0 || n > MaxForeignSide) return Fail(key + " は 1 から " + std::to_string(MaxForeignSide) + " です");
        int& side = key == "width" ? P.Width : P.Height;
        // 0 means not given yet, which holds because 0 itself is never accepted as a size.
        if (side != 0) return Fail(key + " が二つあります");
        side = n;
        return true;
    }

    bool Colour(const std::string& rest) {
        std::istringstream words(rest);
        std::string letter, hex;
        words >> letter >> hex;
        PuzzleColour colour;
        // "0" is kept for the background, which Read has put at index 0 under that name.
        if (letter.size() != 1 || letter == "0" || !ParseHexColour(hex, colour))
            return Fail("color は「color a #ff0000」の形です");
        colour.Name = letter;
        // Black added by ColourOf is found here too, so a colour "1" must be defined before a clue
        // or goal first uses it.
        for (const auto& c : P.Colours)
            if (c.Name == letter) return Fail("色 " + letter + " が二つあります");
        P.Colours.push_back(colour);
        return true;
    }

    bool Read(std::istream& in) {
        P.Colours = {{"0", 255, 255, 255}};
        std::string line, goal;
        while (std::getline(in, line)) {
            ++LineNo;
            std::istringstream words(Trimmed(line));
            std::string key, rest;
            words >> key;
            std::getline(words, rest);
            // "width: 5" and "width 5" give the same key. `rest` still has its leading blank,
            // which Size skips and Value trims.
            if (!key.empty() && key.back() == ':') key.pop_back();
            bool ok = true;
            // A key that matches none of these leaves `ok` true, so unknown lines are passed over.
            if (key == "width" || key == "height") ok = Size(key, rest);
            else if (key == "rows" || key == "columns") ok = Section(in, key == "rows");
            else if (key == "color") ok = Colour(rest);
            else if (key == "goal") ok = P.Width > 0 && P.Height > 0 ? Goal(rest) : Fail("goal が大きさより前にあります");
            else if (key == "title") P.Title = Value(rest);
            else if (key == "by" || key == "author") P.Author = Value(rest);
            else if (key == "copyright" || key == "license" || key == "licence") P.Licence = Value(rest);
            if (!ok) return false;
        }
        if (P.Width == 0 || P.Height == 0) return Fail("width と height がありません");
        // Clues come as both rows and columns or not at all, and without them the goal is
        // required.
        if (P.Rows.empty() != P.Cols.empty() || (P.Rows.empty() && P.Goal.empty()))
            return Fail("rows と columns の手がかりか、答え（goal）が要ります");
        // A puzzle without a coloured cell never made ColourOf add black, so it is added here:
        // every puzzle read has a colour besides the background.
        if (P.Colours.size() < 2) P.Colours.push_back({"1", 0, 0, 0});
        return true;
    }
};

}  // namespace

bool ReadNonText(std::string_view text, const std::string& file, ForeignPuzzle& out, XmlFault& fault) {
    if (text.size() > MaxXmlBytes) return fault = {0, 0, "ファイルが大きすぎます"}, false;
    std::istringstream in{std::string(text)};
    // Filled apart from `out`, which therefore keeps its old value when reading fails halfway.
    ForeignPuzzle p;
    p.Place = file;
    NonReader reader{p, fault};
    if (!reader.Read(in)) return false;
    out = std::move(p);
    return true;
}

}  // namespace qor::stagekit
