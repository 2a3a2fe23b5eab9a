// .non puzzles read for the solver: the sample set solved to its goals,
// the clue forms, and the files it cannot take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "stagekit/PlanePuzzle.h"

using namespace qor::solver;
using qor::stagekit::PlanePuzzle;
using qor::stagekit::ReadPlanePuzzle;

namespace {

std::optional<PlanePuzzle> Read(const std::string& text, std::string& error) {
    PlanePuzzle p;
    if (!ReadPlanePuzzle(text, "test.non", p, error)) return std::nullopt;
    return p;
}

}  // namespace

// Every sample puzzle within a work budget of its own, about one and a half
// times the probes the shipped search takes (1 where line logic alone
// solves it), so that a search that slows down by half on any of them
// fails here.  A puzzle added to the folder needs its budget here.
TEST(PlanePuzzle, SampleSetSolvesToItsGoalWithinItsBudget) {
    const std::map<std::string, long> budgets = {
        {"webpbn-00001-dancer.non", 1},   {"webpbn-00006-cat.non", 1},    {"webpbn-00016-knot.non", 1},
        {"webpbn-00021-skid.non", 1},     {"webpbn-00023-edge.non", 100}, {"webpbn-00027-bucks.non", 100},
        {"webpbn-00065-mum.non", 100},    {"webpbn-00436-petroglyph.non", 3'000},
        {"webpbn-00529-swing.non", 1},    {"webpbn-06574-forever.non", 60'000},
    };
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QOR_PUZZLE_DIR)) {
        if (entry.path().extension() != ".non") continue;
        ++count;
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(budgets.contains(name)) << name << " has no budget";
        SolveLimits limits;
        limits.MaxProbes = budgets.at(name);
        std::ifstream in(entry.path(), std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto puzzle = Read(text.str(), error);
        ASSERT_TRUE(puzzle) << name << ": " << error;
        ASSERT_FALSE(puzzle->Goal.empty()) << name;
        const SolveResult r = SolvePlane(puzzle->Clues, limits);
        ASSERT_EQ(r.Solutions.size(), 1u) << name;
        ASSERT_NE(r.Outcome, Verdict::Undecided) << name << " took more than " << limits.MaxProbes << " probes";
        for (int y = 0; y < puzzle->Clues.Height; ++y)
            for (int x = 0; x < puzzle->Clues.Width; ++x)
                ASSERT_EQ(r.Solutions[0].Filled(x, y), puzzle->Goal[y][x] != 0) << name << " at " << x << "," << y;
    }
    EXPECT_EQ(count, static_cast<int>(budgets.size()));
}

TEST(PlanePuzzle, ReadsClueForms) {
    std::string error;
    const auto p = Read("title \"t\"\nwidth 3\nheight 2\n\nrows\n1 1\n0\ncolumns\n1\n\n1\n", error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->Title, "t");
    EXPECT_EQ(p->Clues.Rows, (std::vector<Runs>{{1, 1}, {}}));
    EXPECT_EQ(p->Clues.Cols, (std::vector<Runs>{{1}, {}, {1}}));
    // A goal alone gives the clues.
    const auto goal = Read("width 3\nheight 2\ngoal \"101000\"\n", error);
    ASSERT_TRUE(goal) << error;
    EXPECT_EQ(goal->Clues.Rows, (std::vector<Runs>{{1, 1}, {}}));
    EXPECT_EQ(goal->Clues.Cols, (std::vector<Runs>{{1}, {}, {1}}));
    EXPECT_EQ(goal->Goal, (std::vector<std::vector<int>>{{1, 0, 1}, {0, 0, 0}}));
}

TEST(PlanePuzzle, RefusesBrokenFiles) {
    const std::vector<std::string> cases = {
        "width 3\nheight 2\nrows\n1\n1\n",                                 // no columns
        "rows\n1\nwidth 1\nheight 1\ncolumns\n1\n",                         // rows before height
        "width 2\nheight 1\nrows\nx\ncolumns\n1\n0\n",                      // not a clue
        "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\ngoal \"1\"\n",         // short goal
        "width 99\nheight 1\n",                                              // no clues
        "width 1\nheight 1\nrows\n1\nheight 3\ncolumns\n1\n",              // height changed after its rows
        "width 1\nheight 1\nrows\n1\ncolumns\n1\ncolumns\n1\n",           // columns twice
        "width 64\nheight 1\ngoal \"" + std::string(64, '1') + "\"\n",     // wider than the solver's lines
        "width 2\nheight 1\ncolor a #ff0000\ncolor b #00ff00\ngoal \"ab\"\n",   // two colours
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(Read(text, error)) << text;
        EXPECT_NE(error.find("test.non: "), std::string::npos) << text;
    }
}
