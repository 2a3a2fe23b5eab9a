#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "PlanePictures.h"
#include "solver/PlaneSolver.h"

using namespace qor::solver;
using namespace qor::testing;

namespace {

Picture Full(int w, int h, int value) { return Picture(h, std::vector<int>(w, value)); }

// Counts solutions (up to 2) by trying every filling of every row that has
// the row's runs, checking the columns at the end: independent of the solver.
class BruteCounter {
public:
    explicit BruteCounter(const PlaneClues& c) : clues_(c), rows_(c.Height) {}
    int Count() {
        Place(0);
        return count_;
    }

private:
    void Place(int y) {
        if (count_ >= 2) return;
        if (y == clues_.Height) {
            Picture p(clues_.Height, std::vector<int>(clues_.Width));
            for (int r = 0; r < clues_.Height; ++r)
                for (int x = 0; x < clues_.Width; ++x) p[r][x] = (rows_[r] >> x) & 1;
            count_ += CluesOfPicture(p).Cols == clues_.Cols;
            return;
        }
        for (LineBits line = 0; line < (LineBits{1} << clues_.Width); ++line) {
            Picture one(1, std::vector<int>(clues_.Width));
            for (int x = 0; x < clues_.Width; ++x) one[0][x] = (line >> x) & 1;
            if (CluesOfPicture(one).Rows[0] != clues_.Rows[y]) continue;
            rows_[y] = line;
            Place(y + 1);
        }
    }
    const PlaneClues& clues_;
    std::vector<LineBits> rows_;
    int count_ = 0;
};

}  // namespace

TEST(PlaneSolver, VerdictsOfKnownPlanes) {
    struct Case {
        const char* name;
        Picture picture;
        Verdict expected;
    };
    Picture wideRow = Full(45, 40, 0), alternate = Full(45, 40, 0), diagonalInLarge = Full(45, 40, 0);
    wideRow[0] = std::vector<int>(45, 1);
    for (int x = 0; x < 45; x += 2) alternate[7][x] = 1;
    diagonalInLarge[20][22] = diagonalInLarge[21][23] = 1;
    const Case cases[] = {
        {"plus sign", Parse({"..#..", "..#..", "#####", "..#..", "..#.."}), Verdict::UniqueByLineLogic},
        {"empty plane", Full(10, 10, 0), Verdict::UniqueByLineLogic},
        {"full 45 x 40 plane", Full(45, 40, 1), Verdict::UniqueByLineLogic},
        {"full 45-wide row", wideRow, Verdict::UniqueByLineLogic},
        {"23 runs of 1", alternate, Verdict::UniqueByLineLogic},
        {"only search finds it", Parse({"#.#..", "#....", ".###.", "#...#", ".#.##"}), Verdict::UniqueBySearch},
        {"probing finds it", Parse({"...#.", ".....", ".##.#", "##.#.", "..#.#"}), Verdict::UniqueBySearch},
        {"2 x 2 diagonal", Parse({"#.", ".#"}), Verdict::Several},
        {"diagonal pair inside 45 x 40", diagonalInLarge, Verdict::Several},
    };
    for (const Case& c : cases) {
        const SolveResult r = SolvePlane(CluesOfPicture(c.picture));
        EXPECT_EQ(r.Outcome, c.expected) << c.name;
        if (c.expected == Verdict::Several) {
            ASSERT_EQ(r.Solutions.size(), 2u) << c.name;
            EXPECT_NE(r.Solutions[0], r.Solutions[1]) << c.name;
            for (const Grid& g : r.Solutions) EXPECT_EQ(CluesOfPicture(PictureOf(g)).Rows, CluesOfPicture(c.picture).Rows);
        } else {
            ASSERT_EQ(r.Solutions.size(), 1u) << c.name;
            EXPECT_EQ(PictureOf(r.Solutions[0]), c.picture) << c.name;
        }
    }
}

// Without branching the solver stops where line logic and probing stop, and
// Settled holds what they decided: all of a plane solvable without a guess,
// the same cells a full search starts its guessing from otherwise.
TEST(PlaneSolver, WithoutBranchingStopsWhereProbingStops) {
    struct Case {
        const char* name;
        Picture picture;
        bool withoutGuess;
    };
    const Case cases[] = {
        {"line logic", Parse({"..#..", "..#..", "#####", "..#..", "..#.."}), true},
        {"probing", Parse({"...#.", ".....", ".##.#", "##.#.", "..#.#"}), true},
        {"a guess",
         Parse({"..#...#.#...###", "#.......#.....#", "#.#..........##", "#..........#...", "#.#....#.###...",
                "#####..###.....", "###.....##..#.#", "####..###...#.#", "#....###......#", ".......##...##.",
                "........##.#.#.", "........###....", ".......##.#.#..", "........#.##...", "#.........###.."}),
         false},
    };
    for (const Case& c : cases) {
        SolveLimits limits;
        limits.Branching = false;
        const SolveResult stopped = SolvePlane(CluesOfPicture(c.picture), limits);
        const SolveResult full = SolvePlane(CluesOfPicture(c.picture));
        EXPECT_EQ(SolvableWithoutGuess(stopped), c.withoutGuess) << c.name;
        EXPECT_EQ(SolvableWithoutGuess(full), c.withoutGuess) << c.name;
        EXPECT_EQ(NeedsGuess(full), !c.withoutGuess) << c.name;
        EXPECT_EQ(stopped.Outcome, c.withoutGuess ? full.Outcome : Verdict::Undecided) << c.name;
        EXPECT_EQ(stopped.Settled.Complete(), c.withoutGuess) << c.name;
        EXPECT_TRUE(stopped.Settled == full.Settled) << c.name;
    }
}

// A plane that line logic cannot finish, with no time at all: undecided,
// whatever the search would have found.
TEST(PlaneSolver, OutOfTimeIsUndecided) {
    Picture random = Full(45, 40, 0);
    std::mt19937 rng(7);
    for (auto& row : random)
        for (int& v : row) v = rng() % 100 < 40;
    SolveLimits limits;
    limits.Seconds = 1e-9;
    const SolveResult r = SolvePlane(CluesOfPicture(random), limits);
    EXPECT_EQ(r.Outcome, Verdict::Undecided);
    EXPECT_LE(r.Solutions.size(), 1u);
    EXPECT_EQ(SolvePlane(CluesOfPicture(Full(45, 40, 1)), limits).Outcome, Verdict::UniqueByLineLogic);
}

TEST(PlaneSolver, ContradictoryCluesHaveNoSolution) {
    struct Case {
        const char* name;
        PlaneClues clues;
    };
    const Case cases[] = {
        {"rows ask more than columns", {2, 2, {{2}, {2}}, {{1}, {1}}}},
        {"run longer than the line", {3, 2, {{4}, {}}, {{1}, {1}, {1}}}},
        // Every line alone fits; only search finds that they cannot meet.
        {"consistent lines, no picture", {4, 4, {{2}, {1, 1}, {2}, {1}}, {{1, 1}, {1, 1}, {2}, {1}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BruteCounter(c.clues).Count(), 0) << c.name;
        const SolveResult r = SolvePlane(c.clues);
        EXPECT_EQ(r.Outcome, Verdict::None) << c.name;
        EXPECT_TRUE(r.Solutions.empty()) << c.name;
    }
}

// With the default search, with every idea of the search turned off, with
// restarts after every node, and with the one kind of run that dives until a
// first solution: the verdicts stay right.
TEST(PlaneSolver, AgreesWithBruteForceOnRandomSmallPlanes) {
    SearchTuning plain, restartEveryNode, diveUntilFirst;
    plain.Restarts = plain.MoreKnownSideFirst = plain.ProbeAroundChanges = plain.AlternateDives = false;
    restartEveryNode.FirstNodeBudget = 1;
    diveUntilFirst.AlternateDives = false;
    diveUntilFirst.DiveUntilFirstSolution = true;
    const SearchTuning tunings[] = {SearchTuning{}, plain, restartEveryNode, diveUntilFirst};
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 400; ++trial) {
        SolveLimits limits;
        limits.Tuning = tunings[trial / 4 % 4];
        const int w = 2 + static_cast<int>(rng() % 5), h = 2 + static_cast<int>(rng() % 5);
        Picture p(h, std::vector<int>(w));
        const unsigned density = 30 + rng() % 40;
        for (auto& row : p)
            for (int& v : row) v = rng() % 100 < density;
        PlaneClues clues = CluesOfPicture(p);
        // Every fourth plane gets one column's clue from another picture, so
        // planes without a solution come up too.
        if (trial % 4 == 0) clues.Cols[0] = {1 + static_cast<int>(rng() % h)};
        const int count = BruteCounter(clues).Count();
        const SolveResult r = SolvePlane(clues, limits);
        const Verdict expected = count == 0 ? Verdict::None : count == 1 ? r.Outcome : Verdict::Several;
        EXPECT_EQ(r.Outcome, expected) << "trial " << trial;
        if (count == 1) {
            EXPECT_TRUE(r.Outcome == Verdict::UniqueByLineLogic || r.Outcome == Verdict::UniqueBySearch);
            ASSERT_EQ(r.Solutions.size(), 1u);
            EXPECT_EQ(CluesOfPicture(PictureOf(r.Solutions[0])).Cols, clues.Cols);
            EXPECT_EQ(CluesOfPicture(PictureOf(r.Solutions[0])).Rows, clues.Rows);
        }
    }
}

// The hardest unique 45 x 40 plane the benchmarks know (bench/stage): the
// shipped search decides it in 2.23 million probes.  The budget of 3 million
// leaves it a third more, and the search before alternating dives (3.63
// million) misses it, as every older setting does (dives until a first
// solution: 17.6 million; none of the ideas: over 60 million).
TEST(PlaneSolver, HardestPlaneWithinItsBudget) {
    std::ifstream in(QOR_BENCH_DIR "/hardest-45x40.txt");
    Picture picture;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        picture.emplace_back();
        for (const char ch : line) picture.back().push_back(ch == '#');
    }
    ASSERT_EQ(picture.size(), 40u);
    const PlaneClues clues = CluesOfPicture(picture);
    SolveLimits limits;
    limits.MaxProbes = 3'000'000;
    const SolveResult shipped = SolvePlane(clues, limits);
    ASSERT_EQ(shipped.Outcome, Verdict::UniqueBySearch) << shipped.Stats.Probes << " probes";
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 45; ++x) ASSERT_EQ(shipped.Solutions[0].Filled(x, y), picture[y][x] != 0) << x << "," << y;

    limits.Tuning.AlternateDives = false;
    EXPECT_EQ(SolvePlane(clues, limits).Outcome, Verdict::Undecided);
}
