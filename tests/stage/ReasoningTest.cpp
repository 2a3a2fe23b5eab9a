// Reasoning as a player does it, and the grades it gives.
#include <gtest/gtest.h>

#include "PlanePictures.h"
#include "solver/Random.h"
#include "solver/Reasoning.h"

using namespace qor::solver;
using namespace qor::testing;

// The expected counts pin down how ReasonPlane reaches the picture, not just that it does, so a
// change to its steps can fail here even when every plane is still solved.
TEST(Reasoning, MeasuresPassesAndTries) {
    struct Case {
        const char* name;
        Picture picture;
        int passes, tries, depth;
        Difficulty grade;
    };
    const Case cases[] = {
        {"plus sign", Parse({"..#..", "..#..", "#####", "..#..", "..#.."}), 2, 0, 0, Difficulty::Easy},
        {"line logic, five passes",
         Parse({"#.#.##.#.#", ".....#..#.", "#....##..#", "##..#.#.##", "#.....#...", "#.###...#.", "......#.##",
                "..#.....##", "##....###.", "####..#.##"}),
         5, 0, 0, Difficulty::Medium},
        {"two tries", Parse({"...#.", ".....", ".##.#", "##.#.", "..#.#"}), 6, 2, 2, Difficulty::Hard},
        {"ten by ten, two tries",
         Parse({"#...#...#.", "..####.#..", "...#.#.#.#", "...#...#.#", "#.#..##.#.", ".#.#....##", "..###.#.#.",
                "#.#.###.##", "......##.#", "###.#...#."}),
         10, 2, 2, Difficulty::Hard},
    };
    for (const Case& c : cases) {
        const Reasoning r = ReasonPlane(CluesOfPicture(c.picture));
        ASSERT_TRUE(r.Solved) << c.name;
        // On a solved plane Stall holds the whole picture, so it can be compared cell by cell.
        EXPECT_EQ(PictureOf(r.Stall), c.picture) << c.name;
        EXPECT_EQ(r.Passes, c.passes) << c.name;
        EXPECT_EQ(r.Tries, c.tries) << c.name;
        EXPECT_EQ(r.Depth, c.depth) << c.name;
        EXPECT_EQ(DifficultyOf(r, static_cast<int>(c.picture[0].size()), static_cast<int>(c.picture.size())), c.grade)
            << c.name;
    }
}

// The thresholds at their edges, for a 25 x 20 plane (at most 9 tries).
TEST(Reasoning, GradeThresholds) {
    struct Case {
        int passes, tries, depth;
        bool cut;
        Difficulty grade;
    };
    // Neighbouring cases differ just across a limit: 4 to 5 passes turns Easy into Medium, 9 to 10
    // tries or depth 2 to 3 turns Hard into Expert. One try makes a plane Hard even at 3 passes,
    // while 30 passes without a try stay Medium. The last case shows that being cut gives Expert
    // by itself, with tries and depth still within Hard.
    const Case cases[] = {
        {4, 0, 0, false, Difficulty::Easy},   {5, 0, 0, false, Difficulty::Medium},
        {30, 0, 0, false, Difficulty::Medium}, {3, 1, 1, false, Difficulty::Hard},
        {9, 9, 2, false, Difficulty::Hard},   {9, 10, 2, false, Difficulty::Expert},
        {9, 1, 3, false, Difficulty::Expert}, {9, 9, 2, true, Difficulty::Expert},
    };
    for (const Case& c : cases) {
        Reasoning r;
        r.Solved = !c.cut;
        r.Cut = c.cut;
        r.Passes = c.passes;
        r.Tries = c.tries;
        r.Depth = c.depth;
        EXPECT_EQ(DifficultyOf(r, 25, 20), c.grade) << c.passes << " passes, " << c.tries << " tries, depth " << c.depth;
    }
}

// Reasoning finishes exactly the unique planes that the solver finishes
// without a guess: both rest on line logic and trying cells both ways, so a
// grade is never given to a plane that needs a guess.
TEST(Reasoning, FinishesExactlyWhatNeedsNoGuess) {
    int unique = 0;
    // Each plane has its own seed, so the seed in a failure message is enough to draw that plane
    // again.
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        Random random(seed);
        const int side = 10 + 5 * random.Below(3), fill = 40 + random.Below(25);
        Picture p(side, std::vector<int>(side));
        for (auto& row : p)
            for (int& cell : row) cell = random.Below(100) < fill;
        const PlaneClues clues = CluesOfPicture(p);
        const SolveResult solved = SolvePlane(clues);
        const Reasoning r = ReasonPlane(clues);
        // Where two solutions differ in a cell, no deduction can settle it, so reasoning must
        // leave such a plane unfinished.
        if (solved.Outcome == Verdict::Several || solved.Outcome == Verdict::None) {
            EXPECT_FALSE(r.Solved) << "seed " << seed;
            continue;
        }
        ++unique;
        // Checked in both directions: a unique plane solved without branching must be finished,
        // and one that took a branch must be left open.
        EXPECT_EQ(r.Solved, solved.Stats.Branches == 0) << "seed " << seed;
        if (r.Solved) EXPECT_EQ(PictureOf(r.Stall), p) << "seed " << seed;
    }
    // Keeps the test from passing with hardly any unique planes compared, should the random planes
    // change.
    EXPECT_GT(unique, 20);
}

TEST(Reasoning, StopsAfterTheTriesAllowed) {
    const PlaneClues clues = CluesOfPicture(Parse({"...#.", ".....", ".##.#", "##.#.", "..#.#"}));
    // This is the plane that takes two tries in the first test, so a limit of one stops it
    // halfway.
    const Reasoning r = ReasonPlane(clues, 1);
    EXPECT_FALSE(r.Solved);
    // Cut tells a stop at the limit from a plane on which reasoning found nothing more.
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Tries, 1);
    // The same plane is Hard when allowed to finish; cut short, it grades as Expert despite its
    // single try.
    EXPECT_EQ(DifficultyOf(r, 5, 5), Difficulty::Expert);
}

// A unique plane that needs a guess: reasoning stops with cells open, and
// no grade is given.
TEST(Reasoning, LeavesAPlaneThatNeedsAGuessOpen) {
    const PlaneClues clues = CluesOfPicture(
        Parse({"..#...#.#...###", "#.......#.....#", "#.#..........##", "#..........#...", "#.#....#.###...",
               "#####..###.....", "###.....##..#.#", "####..###...#.#", "#....###......#", ".......##...##.",
               "........##.#.#.", "........###....", ".......##.#.#..", "........#.##...", "#.........###.."}));
    // Confirms with the full solver that the plane does need a guess, without which the checks
    // below would show nothing about guessing.
    ASSERT_TRUE(NeedsGuess(SolvePlane(clues)));
    const Reasoning r = ReasonPlane(clues);
    EXPECT_FALSE(r.Solved);
    // Reasoning ended because it ran out of deductions, not because it hit the limit on tries.
    EXPECT_FALSE(r.Cut);
    // Fewer than all 225 cells are known, so at least one is still open.
    EXPECT_LT(r.Stall.KnownCount(), 15 * 15);
}
