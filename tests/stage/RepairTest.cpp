// qorstage build --repair: the cells it recolours, the file it writes, its
// failures; and info --no-guess, which fails a plane that needs a guess.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "TempFolder.h"
#include "TestFiles.h"
#include "puzzle/StageFile.h"
#include "stagekit/PictureStyles.h"
#include "stagekit/Repair.h"
#include "puzzle/StageWriter.h"

using namespace qor;
using namespace qor::testing;

namespace {

using Rows = std::vector<std::string>;   // a picture, one letter a cell

// The eight colours by letter and by the name the tool prints.
const std::map<char, std::pair<QRgb, std::string>> Colours = {
    {'K', {qRgb(0, 0, 0), "black"}},       {'R', {qRgb(255, 0, 0), "red"}},
    {'G', {qRgb(0, 255, 0), "green"}},     {'B', {qRgb(0, 0, 255), "blue"}},
    {'Y', {qRgb(255, 255, 0), "yellow"}},  {'C', {qRgb(0, 255, 255), "aqua"}},
    {'M', {qRgb(255, 0, 255), "fuchsia"}}, {'W', {qRgb(255, 255, 255), "white"}},
};

char LetterOf(const std::string& name) {
    for (const auto& [letter, colour] : Colours)
        if (colour.second == name) return letter;
    return '?';
}

std::string WriteRows(const std::filesystem::path& path, const Rows& rows) {
    return WritePng(path, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                    [&](int x, int y) { return Colours.at(rows[y][x]).first; });
}

// Stage `number` of a stage file as letters.
Rows StageRows(const std::string& file, int number) {
    auto state = std::make_unique<puzzle::PuzzleState>();
    state->StageNo = number;
    EXPECT_TRUE(puzzle::LoadStage(*state, file));
    Rows rows(state->RowCount, std::string(state->ColCount, '?'));
    for (int y = 0; y < state->RowCount; ++y)
        for (int x = 0; x < state->ColCount; ++x) {
            const QRgb rgb = qRgb(state->Solution[0][x][y] * 255, state->Solution[1][x][y] * 255,
                                  state->Solution[2][x][y] * 255);
            for (const auto& [letter, colour] : Colours)
                if (colour.first == rgb) rows[y][x] = letter;
        }
    return rows;
}

struct Change {
    int Stage, X, Y;
    std::string From, To;
};

// The repair's lines; any other line that names a stage is a fault.
std::vector<Change> ChangesIn(const std::string& out) {
    static const std::regex line(R"(stage (\d+): x (\d+), y (\d+): (\w+) -> (\w+))");
    std::vector<Change> changes;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line))
            changes.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), m[4], m[5]});
        else
            EXPECT_EQ(text.rfind("stage", 0), std::string::npos) << text;
    }
    return changes;
}

// Red blocks on a diagonal: the red plane has two solutions.
const Rows Diagonal = {
    "RRRRRKKKKK", "RRRRRKKKKK", "RRRRRKKKKK", "RRRRRKKKKK", "RRRRRKKKKK",
    "KKKKKRRRRR", "KKKKKRRRRR", "KKKKKRRRRR", "KKKKKRRRRR", "KKKKKRRRRR",
};

// A green plane with one solution that line logic and probing do not reach:
// the solver has to guess.
const Rows NeedsGuess = {
    "KKGKKKGKGKKKGGG", "GKKKKKKKGKKKKKG", "GKGKKKKKKKKKKGG", "GKKKKKKKKKKGKKK", "GKGKKKKGKGGGKKK",
    "GGGGGKKGGGKKKKK", "GGGKKKKKGGKKGKG", "GGGGKKGGGKKKGKG", "GKKKKGGGKKKKKKG", "KKKKKKKGGKKKGGK",
    "KKKKKKKKGGKGKGK", "KKKKKKKKGGGKKKK", "KKKKKKKGGKGKGKK", "KKKKKKKKGKGGKKK", "GKKKKKKKKKGGGKK",
};

// Four lone green dots on a diagonal: any of 24 placements fits the clues,
// and no single change makes it unique (two do).
const Rows Dots = {
    "KKKKKKKKKK", "KGKKKKKKKK", "KKGKKKKKKK", "KKKKKKKKKK", "KKKKKKKKKK",
    "KKKKKKKKKK", "KKKKKKGKKK", "KKKKKKKGKK", "KKKKKKKKKK", "KKKKKKKKKK",
};

// A yellow square on blue: every plane unique by line logic.
const Rows Square = {
    "BBBBBBBBBB", "BBBBBBBBBB", "BBBBBBBBBB", "BBYYYYYBBB", "BBYYYYYBBB",
    "BBYYYYYBBB", "BBYYYYYBBB", "BBYYYYYBBB", "BBBBBBBBBB", "BBBBBBBBBB",
};

}  // namespace

// Each picture comes out of the repair with every plane unique and solvable
// without a guess, changed exactly in the cells it prints, each from its
// old colour to one that flips a plane, and within the limit.
TEST(Repair, MakesEveryPlaneSolvableWithoutAGuess) {
    struct Case {
        const char* name;
        std::vector<Rows> pictures;
        std::string option;
        size_t most;
    };
    const Case cases[] = {
        {"two solutions", {Diagonal}, "--repair", 20},
        {"needs a guess", {NeedsGuess}, "--repair=2", 2},
        {"lone dots", {Dots}, "--repair=5", 5},
        {"the second of three stages", {Square, Diagonal, Square}, "--repair=3", 3},
    };
    const qortest::TempFolder folder("qorstage-repair");
    const auto& dir = folder.Path();
    for (const Case& c : cases) {
        const std::string out = (dir / "out.qor").string();
        std::vector<std::string> args = {"build", c.option, "-o", out};
        for (size_t i = 0; i < c.pictures.size(); ++i)
            args.push_back(WriteRows(dir / ("p" + std::to_string(i) + ".png"), c.pictures[i]));
        const ToolRun r = Tool(args);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const std::vector<Change> changes = ChangesIn(r.out);
        EXPECT_GE(changes.size(), 1u) << c.name;
        EXPECT_LE(changes.size(), c.most) << c.name;
        EXPECT_NE(r.out.find(", " + std::to_string(changes.size()) + " cell"), std::string::npos) << r.out;
        std::vector<Rows> expected = c.pictures;
        for (const Change& ch : changes) {
            ASSERT_LE(ch.Stage, static_cast<int>(expected.size())) << c.name;
            char& cell = expected[ch.Stage - 1][ch.Y][ch.X];
            EXPECT_EQ(std::string(1, cell), std::string(1, LetterOf(ch.From))) << c.name << ": old colour";
            EXPECT_NE(ch.From, ch.To) << c.name;
            cell = LetterOf(ch.To);
        }
        for (size_t s = 0; s < expected.size(); ++s)
            EXPECT_EQ(StageRows(out, static_cast<int>(s) + 1), expected[s]) << c.name << ", stage " << s + 1;
        const ToolRun check = Tool({"info", "--check", "--no-guess", out});
        EXPECT_EQ(check.status, 0) << c.name << ": " << check.out;
    }
}

// With nothing to mend, --repair writes what a plain build writes.
TEST(Repair, LeavesAFinePictureAsAPlainBuildWritesIt) {
    const qortest::TempFolder folder("qorstage-repair-fine");
    const auto& dir = folder.Path();
    const std::string square = WriteRows(dir / "square.png", Square);
    const std::string plain = (dir / "plain.qor").string(), repaired = (dir / "repaired.qor").string();
    ASSERT_EQ(Tool({"build", "-o", plain, square + "=四角"}).status, 0);
    const ToolRun r = Tool({"build", "--repair=1", "-o", repaired, square + "=四角"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, repaired + ": 1 stages of 10 x 10, 0 cells recoloured\n");
    EXPECT_EQ(ReadAll(repaired), ReadAll(plain));
}

// A picture the repair cannot mend within N cells fails the build: the
// message names the picture, the stage and the plane, nothing is printed
// as changed, and the old output file stays.
TEST(Repair, FailureNamesStageAndPlaneAndLeavesNoOutput) {
    const qortest::TempFolder folder("qorstage-repair-fails");
    const auto& dir = folder.Path();
    const std::string square = WriteRows(dir / "square.png", Square);
    const std::string dots = WriteRows(dir / "dots.png", Dots);
    const std::string diagonal = WriteRows(dir / "diagonal.png", Diagonal);
    const std::string out = (dir / "out.qor").string();
    std::ofstream(out) << "old";
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(dir), {});
    const ToolRun r = Tool({"build", "--repair=1", "-o", out, diagonal, dots, square});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(dots + ": stage 2: the green plane still has several solutions after 1 changed cell"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(ChangesIn(r.out).empty()) << r.out;
    EXPECT_EQ(ReadAll(out), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), filesBefore);
    for (const char* option : {"--repair=0", "--repair=", "--repair=x", "--repair=1801"}) {
        const ToolRun bad = Tool({"build", option, "-o", out, square});
        EXPECT_EQ(bad.status, 2) << option;
        EXPECT_NE(bad.err.find("--repair="), std::string::npos) << bad.err;
    }
}

// --no-guess (with or without --check) also fails a plane that is unique
// but needs a guess; the report itself is what --check prints.
TEST(Info, NoGuessFailsAPlaneThatNeedsAGuess) {
    const qortest::TempFolder folder("qorstage-no-guess");
    const auto& dir = folder.Path();
    auto build = [&](const std::string& name, const Rows& rows) {
        const std::string file = (dir / (name + ".qor")).string();
        EXPECT_EQ(Tool({"build", "-o", file, WriteRows(dir / (name + ".png"), rows)}).status, 0);
        return file;
    };
    const std::string guess = build("guess", NeedsGuess), square = build("square", Square),
                      diagonal = build("diagonal", Diagonal);
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"info", "--check", guess}, 0},
        {{"info", "--check", "--no-guess", guess}, 1},
        {{"info", "--no-guess", guess}, 1},
        {{"info", "--no-guess", "--check", square, guess}, 1},
        {{"info", "--check", "--no-guess", square}, 0},
        {{"info", "--check", "--no-guess", diagonal}, 1},
    };
    for (const Case& c : cases) {
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << c.args[2] << " " << c.args.back() << "\n" << r.out;
    }
    const std::regex times(R"(, [0-9.]+ ms)");
    EXPECT_EQ(std::regex_replace(Tool({"info", "--check", "--no-guess", guess}).out, times, ""),
              std::regex_replace(Tool({"info", "--check", guess}).out, times, ""));
    // A stage that needs a guess gets that verdict in place of a grade.
    const std::string report = Tool({"info", "--check", guess}).out;
    EXPECT_NE(report.find("  needs a guess\n"), std::string::npos) << report;
    EXPECT_NE(report.find("; needs a guess, "), std::string::npos) << report;
}

// The cells the repair recolours come from reasoning alone, never from the
// solutions a search happens to find first: drawn pictures that need
// repairing come out the same, to the byte, under other search settings.
TEST(Repair, SameCellsUnderAnotherSearchSetting) {
    solver::SearchTuning noDives, otherOrder, noRestarts;
    noDives.AlternateDives = false;
    otherOrder.DivePercent = 50;
    otherOrder.MoreKnownSideFirst = false;
    otherOrder.FirstNodeBudget = 7;
    noRestarts.Restarts = false;
    noRestarts.AlternateDives = false;
    noRestarts.DiveUntilFirstSolution = true;
    int changed = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        solver::Random random(seed);
        const stagekit::Style style = stagekit::AllStyles[seed % std::size(stagekit::AllStyles)];
        const stagekit::Canvas drawn = stagekit::DrawPicture(style, 25, 20, 2, random);
        auto repair = [&](const solver::SearchTuning& tuning) {
            stagekit::Canvas picture = drawn;
            stagekit::RepairLimits limits;
            limits.MaxChanges = 12;
            limits.Tuning = tuning;
            const stagekit::RepairResult r = stagekit::RepairStage(picture, limits);
            return std::pair(r, puzzle::FormatStageRecord(1, "x", picture.ToStagePicture()));
        };
        const auto [first, bytes] = repair({});
        changed += static_cast<int>(first.Changes.size());
        for (const solver::SearchTuning& tuning : {noDives, otherOrder, noRestarts}) {
            const auto [other, otherBytes] = repair(tuning);
            EXPECT_EQ(otherBytes, bytes) << "seed " << seed;
            EXPECT_EQ(other.Changes.size(), first.Changes.size()) << "seed " << seed;
            EXPECT_EQ(other.FailedPlane, first.FailedPlane) << "seed " << seed;
        }
    }
    EXPECT_GE(changed, 12);   // the pictures did need repairing
}

// Thirty-six diagonal pairs, each of which could lie either way, leave 144
// cells open, and one recoloured cell settles a pair or two.  The
// generator gives such a picture up after that change; build --repair
// goes on to its limit.
TEST(Repair, GivesUpEarlyOnlyWhenAsked) {
    stagekit::Canvas pairs(18, 18, stagekit::colours::Black);
    for (int y = 0; y < 18; y += 3)
        for (int x = 0; x < 18; x += 3) {
            pairs.Put(x, y, stagekit::colours::Red);
            pairs.Put(x + 1, y + 1, stagekit::colours::Red);
        }
    struct Case {
        int GiveUpAbove;
        size_t Changes;
    } cases[] = {{0, 6}, {100, 1}, {200, 6}};
    for (const Case& c : cases) {
        stagekit::Canvas picture = pairs;
        stagekit::RepairLimits limits;
        limits.MaxChanges = 6;
        limits.MaxProbes = 20'000;
        limits.GiveUpAbove = c.GiveUpAbove;
        const stagekit::RepairResult r = stagekit::RepairStage(picture, limits);
        EXPECT_EQ(r.FailedPlane, 0) << c.GiveUpAbove;
        EXPECT_EQ(r.Changes.size(), c.Changes) << c.GiveUpAbove << ": " << r.Why;
        EXPECT_FALSE(r.Why.empty()) << c.GiveUpAbove;
        EXPECT_TRUE(r.Settled.empty()) << c.GiveUpAbove;
    }
}
