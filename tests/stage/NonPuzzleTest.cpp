/*
 * Tests ParseNonPuzzle on sample files, whose clues SolvePlane must turn back into the goal
 * picture each file carries, and on short texts held in memory. The texts cover the ways a clue
 * can be written and the input that must be refused with a message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "solver/NonPuzzle.h"

using namespace qor::solver;

TEST(NonPuzzle, SampleSetSolvesToItsGoal) {
    for (const char* name : {"webpbn-00001-dancer.non", "webpbn-00006-cat.non", "webpbn-00016-knot.non",
                             "webpbn-00021-skid.non"}) {
        std::ifstream in(std::string(QOR_PUZZLE_DIR) + "/" + name);
        ASSERT_TRUE(in) << name;
        std::string error;
        const auto puzzle = ParseNonPuzzle(in, error);
        ASSERT_TRUE(puzzle) << name << ": " << error;
        // The goal is the expected answer and is indexed for every cell below, so a file without
        // one has to stop the test here.
        ASSERT_FALSE(puzzle->Goal.empty()) << name;
        const SolveResult r = SolvePlane(puzzle->Clues);
        // Exactly one solution is required, as a second one would mean the clues do not determine
        // the goal.
        ASSERT_EQ(r.Solutions.size(), 1u) << name;
        for (int y = 0; y < puzzle->Clues.Height; ++y)
            for (int x = 0; x < puzzle->Clues.Width; ++x)
                ASSERT_EQ(r.Solutions[0].Filled(x, y), puzzle->Goal[y][x] != 0) << name << " at " << x << "," << y;
    }
}

TEST(NonPuzzle, ReadsClueForms) {
    // Both "0" and a blank line inside a clue section stand for a line without runs: the second
    // row and the second column come out as {}. The blank line before "rows" is no clue.
    std::istringstream in("title \"t\"\nwidth 3\nheight 2\n\nrows\n1 1\n0\ncolumns\n1\n\n1\n");
    std::string error;
    const auto p = ParseNonPuzzle(in, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->Title, "t");
    EXPECT_EQ(p->Clues.Rows, (std::vector<Runs>{{1, 1}, {}}));
    EXPECT_EQ(p->Clues.Cols, (std::vector<Runs>{{1}, {}, {1}}));
}

TEST(NonPuzzle, RefusesBrokenFiles) {
    for (const char* text : {"width 3\nheight 2\nrows\n1\n1\n",                 // no columns
                             "rows\n1\nwidth 1\nheight 1\ncolumns\n1\n",       // rows before height
                             "width 2\nheight 1\nrows\nx\ncolumns\n1\n0\n",    // not a clue
                             "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\ngoal \"1\"\n",   // short goal
                             "width 99\nheight 1\n",
                             "width 1\nheight 1\nrows\n1\nheight 3\ncolumns\n1\n",    // height changed after its rows
                             "width 1\nheight 1\nrows\n1\ncolumns\n1\ncolumns\n1\n"}) {   // columns twice
        std::istringstream in(text);
        std::string error;
        EXPECT_FALSE(ParseNonPuzzle(in, error)) << text;
        // A refusal must also give its reason, since callers show this text when parsing fails.
        EXPECT_FALSE(error.empty()) << text;
    }
}
