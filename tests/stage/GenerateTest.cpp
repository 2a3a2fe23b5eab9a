// qorstage generate: pictures whose planes are unique and need no guess, of
// the asked grade and style, the same file for the same seed, and its usage
// errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestFiles.h"
#include "stagekit/Generator.h"
#include "stagekit/PackMaker.h"
#include "stagekit/ToolError.h"
#include "qorstage/Tool.h"

using namespace qor::testing;
using namespace qor::stagekit;
using qor::solver::Difficulty;

namespace {

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The word must not be empty, as that would match at every position.
int CountOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

// Each pack is made by one run of the tool and then graded by a second run, info --check, so the
// grade is worked out from the written file and not taken from the generator's word.
TEST(Generate, StagesOfTheAskedGradeAndStyle) {
    const qortest::TempFolder folder("qorstage-generate");
    const auto& dir = folder.Path();
    struct Case {
        const char* level;
        const char* size;
        const char* count;
        const char* style;   // "" for any
        const char* title;   // of the first stage, when the style is given
    };
    for (const Case& c : {Case{"easy", "15x15", "3", "figure", "1 すがた１  red"},
                          Case{"medium", "25x20", "2", "", ""},
                          Case{"hard", "20x20", "2", "landscape", "1 けしき１  red"},
                          Case{"expert", "25x20", "1", "quilt", "1 もよう１  red"}}) {
        const std::string file = (dir / (std::string(c.level) + ".qor")).string();
        std::vector<std::string> args = {"generate", "-o", file, "--size", c.size, "--count", c.count, "--difficulty", c.level};
        // An empty style leaves the option out altogether, which lets the tool choose; the title
        // then can't be foretold and its check is skipped too.
        if (*c.style) args.insert(args.end(), {"--style", c.style});
        const ToolRun made = Tool(args);
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_NE(made.out.find("repaired"), std::string::npos) << made.out;
        const ToolRun check = Tool({"info", "--check", file});
        EXPECT_EQ(check.status, 0) << check.out;
        // The two blanks before and the line end after the word tie the match to a grade at the
        // end of a line, so the same word elsewhere in the report does not count. The number of
        // hits has to equal the number of stages asked for.
        EXPECT_EQ(CountOf(check.out, "  " + std::string(c.level) + "\n"), std::stoi(c.count)) << check.out;
        EXPECT_EQ(CountOf(check.out, "needs a guess"), 0) << check.out;
        if (*c.title) EXPECT_NE(check.out.find(c.title), std::string::npos) << check.out;
        // The request writes 15x15 but the report writes 15 x 15, so the one character at index 2
        // is replaced by three.
        const std::string size = std::string(c.size).replace(std::string(c.size).find('x'), 1, " x ");
        EXPECT_NE(check.out.find(size), std::string::npos) << check.out;
    }
}

namespace {

// The mean size of the picture's one-colour regions (4-connected).
double MeanRegion(const Canvas& c) {
    // One flag per cell, row by row: cell x,y is at y * width + x.
    std::vector<int> seen(static_cast<size_t>(c.Width()) * c.Height());
    int regions = 0;
    for (int sy = 0; sy < c.Height(); ++sy)
        for (int sx = 0; sx < c.Width(); ++sx) {
            if (seen[sy * c.Width() + sx]) continue;
            ++regions;
            std::vector<std::pair<int, int>> stack{{sx, sy}};
            // Cells are marked when pushed, not when popped, so a cell with several neighbours in
            // the region is never stacked twice.
            seen[sy * c.Width() + sx] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    // The bounds tests come first so that short-circuiting keeps seen and At from
                    // being read outside the picture.
                    if (nx < 0 || ny < 0 || nx >= c.Width() || ny >= c.Height() || seen[ny * c.Width() + nx] ||
                        c.At(nx, ny) != c.At(x, y))
                        continue;
                    seen[ny * c.Width() + nx] = 1;
                    stack.emplace_back(nx, ny);
                }
            }
        }
    // The regions share out all cells between them, so their mean size is the cell count over
    // their number, background included. The canvas needs at least one cell, or regions would be
    // 0.
    return static_cast<double>(c.Width() * c.Height()) / regions;
}

}  // namespace

// Pictures, not noise: a background and two to four colours, in regions
// of many cells, in every style and grade.
TEST(Generate, PicturesOfFewColoursInLargeRegions) {
    for (const Style style : AllStyles) {
        for (const auto level : {Difficulty::Easy, Difficulty::Hard}) {
            for (const auto& [w, h] : {std::pair{15, 15}, {25, 20}}) {
                GenerateRequest q;
                q.Width = w;
                q.Height = h;
                q.Level = level;
                q.PictureStyle = style;
                q.MaxProbes = 100'000;
                // The seed is the width, so a failing combination fails again on the next run, and
                // all styles and grades of one size start from the same random sequence.
                qor::solver::Random random(static_cast<std::uint64_t>(w));
                const auto stage = GenerateStage(q, random);
                const std::string name = std::string(StyleName(style)) + " " + std::to_string(w);
                // Stops here when no stage was found within the limits, since the checks below
                // dereference the result.
                ASSERT_TRUE(stage) << name;
                EXPECT_EQ(stage->Level, level) << name;
                // Black, the background, is one of the counted colours, so a background and two to
                // four others make 3 to 5.
                EXPECT_GE(stage->Picture.ColourCount(), 3) << name;
                EXPECT_LE(stage->Picture.ColourCount(), 5) << name;
                // For 15 x 15 a mean of 8 allows at most 28 regions, as 225 / 28 is 8.04 and 225 /
                // 29 is 7.76; for 25 x 20 it allows 62.
                EXPECT_GE(MeanRegion(stage->Picture), 8.0) << name;
                // Grades the finished picture afresh, with the same probe limit as the generator
                // had, so that both gradings work under equal conditions.
                EXPECT_EQ(StageDifficulty(stage->Picture, q.MaxProbes), level) << name;
            }
        }
    }
}

TEST(Generate, SameSeedSameFile) {
    const qortest::TempFolder folder("qorstage-generate-seed");
    const auto& dir = folder.Path();
    auto make = [&](const std::string& name, const std::string& seed) {
        const std::string file = (dir / name).string();
        // The lambda returns a string, and ASSERT macros work only in functions that return void,
        // so a failed run is recorded with EXPECT and the file is read regardless.
        EXPECT_EQ(Tool({"generate", "-o", file, "--size", "10x5", "--count", "2", "--seed", seed, "--narrow"}).status, 0);
        return ReadAll(file);
    };
    const std::string a = make("a.qor", "7"), b = make("b.qor", "7"), c = make("c.qor", "8");
    EXPECT_EQ(a, b);
    // Guards against a seed that is ignored, with which the equality above would hold just as
    // well.
    EXPECT_NE(a, c);
    // This line is the 6 bytes in front of the stages, to which the next check adds two stages of
    // 2270 bytes, 4546 in all.
    EXPECT_EQ(a.substr(0, 6), "2,1,1\n");
    EXPECT_EQ(a.size(), 6u + 2 * 2270u);
}

// The stages are made on several threads, each from its own seed: the pack
// is the same on one thread as on three, each stage is counted ready once,
// and a kind that cannot be found is an error, not a shorter pack.
TEST(Generate, PackIsTheSameOnAnyNumberOfThreads) {
    PackRequest r;
    r.Stage.Width = 15;
    r.Stage.Height = 10;
    r.Stage.MaxProbes = 100'000;
    r.Count = 5;
    r.Seed = 11;
    // Captures r by reference and changes nothing but Threads, so any difference between two
    // results comes from the number of threads.
    auto make = [&](int threads, std::vector<int>* ready = nullptr) {
        r.Threads = threads;
        std::vector<std::string> titles;
        const auto text = MakePack(
            r, "pack", [&](int n, const std::string& title, const GeneratedStage&) { titles.push_back(std::to_string(n) + title); },
            [&](int count) {
                // The push takes no lock, so the test relies on MakePack not running this callback
                // on two threads at once.
                if (ready) ready->push_back(count);
            });
        EXPECT_EQ(titles.size(), 5u);
        // The first and last numbered titles are joined to the file text, so stages reported in
        // another order would show up as a difference even if the file were the same.
        return text.value_or("") + titles.front() + titles.back();
    };
    std::vector<int> ready;
    const std::string one = make(1), three = make(3, &ready);
    EXPECT_EQ(one, three);
    // Exact order matters here: the count rises by one for each finished stage, whichever of the
    // three threads finished it.
    EXPECT_EQ(ready, (std::vector<int>{1, 2, 3, 4, 5}));
    r.Stage.Level = Difficulty::Expert;   // no 15 x 10 stage of the kind in one attempt
    r.Stage.MaxAttempts = 1;
    r.Threads = 2;
    // The exception has to arrive on the calling thread to be seen here, so a failure on a worker
    // thread must be carried over and not end the program.
    EXPECT_THROW(MakePack(r, "pack"), ToolError);
}

TEST(Generate, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"generate", "--size", "10x10"},                        // no output
        {"generate", "-o", "x.qor"},                            // no size
        {"generate", "-o", "x.qor", "--size", "12x10"},         // not a multiple of 5
        {"generate", "-o", "x.qor", "--size", "50x10"},         // too wide
        {"generate", "-o", "x.qor", "--size", "10"},            // no height
        {"generate", "-o", "x.qor", "--size", "10x10", "--difficulty", "tricky"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--style", "noise"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--count", "0"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--budget", "-1"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--seed"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--colour"},
    };
    // The last argument differs in every case, so it is enough to tell which one failed.
    for (const auto& args : cases) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("qorstage: "), std::string::npos) << args.back();
    }
}
