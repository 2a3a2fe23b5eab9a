/*
 * Tests SolveLine, which settles the cells that a line's runs and known cells force, or reports
 * that no filling fits. Random lines of up to 12 cells are compared with an enumeration of all
 * fillings; drawn cases and 45-cell lines, too wide to enumerate, have their answers written out.
 * A line is a bit mask with cell i at bit i, and LineCells holds one mask of filled and one of
 * empty cells, so an unknown cell is in neither.
 */
#include <gtest/gtest.h>

#include <random>

#include "solver/LineSolver.h"

using qor::solver::LineBits;
using qor::solver::LineCells;
using qor::solver::Runs;
using qor::solver::SolveLine;

namespace {

Runs RunsOf(LineBits line, int n) {
    Runs runs;
    int run = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && ((line >> i) & 1)) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Every filling of the line that keeps the known cells and has the runs;
// the cells they all agree on.  False when there is none.
bool BruteForce(const Runs& runs, int n, LineCells& cells) {
    LineBits all = (LineBits{1} << n) - 1, andAll = all, orAll = 0;
    bool any = false;
    for (LineBits line = 0; line <= all; ++line) {
        // Skips fillings that fill a known empty cell or leave a known filled cell open. The mask
        // matters because ~line also sets the bits beyond n.
        if ((line & cells.Empty) || (~line & cells.Filled & all) || RunsOf(line, n) != runs) continue;
        any = true;
        andAll &= line;
        orAll |= line;
    }
    // Returns before cells is written, so a contradiction leaves it unchanged, as the test asks of
    // SolveLine too.
    if (!any) return false;
    cells.Filled = andAll;
    // A cell that no filling uses is empty. For runs {2} in 3 cells the fillings are 011 and 110:
    // they share the middle cell, and together cover all three, so nothing is empty.
    cells.Empty = all & ~orAll;
    return true;
}

// "#" filled, "." empty, "?" unknown.
LineCells Cells(const std::string& s) {
    LineCells c;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '#') c.Filled |= LineBits{1} << i;
        if (s[i] == '.') c.Empty |= LineBits{1} << i;
    }
    return c;
}

}  // namespace

TEST(LineSolver, AgreesWithBruteForceOnRandomShortLines) {
    std::mt19937 rng(12345);
    for (int trial = 0; trial < 20000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 12);
        const LineBits all = (LineBits{1} << n) - 1;
        // Runs of a random line, so most cases have placements; a fifth get
        // random runs so contradictions are covered too.
        Runs runs = RunsOf(rng() & all, n);
        if (trial % 5 == 0) {
            runs.clear();
            for (int k = static_cast<int>(rng() % 4); k > 0; --k) runs.push_back(1 + static_cast<int>(rng() % 4));
        }
        // Two draws ANDed make about a quarter of the cells known. They are drawn independently of
        // the runs, so they can contradict them as well.
        const LineBits known = rng() & rng() & all;
        const LineBits values = rng();
        LineCells start{known & values, known & ~values};
        LineCells expected = start, actual = start;
        const bool ok = BruteForce(runs, n, expected);
        ASSERT_EQ(SolveLine(runs, n, actual), ok) << "trial " << trial;
        if (ok) {
            ASSERT_EQ(actual.Filled, expected.Filled) << "trial " << trial;
            ASSERT_EQ(actual.Empty, expected.Empty) << "trial " << trial;
        } else {
            ASSERT_EQ(actual, start) << "a failed line is left as it was";
        }
    }
}

TEST(LineSolver, KnownCases) {
    struct Case {
        const char* name;
        Runs runs;
        std::string before, after;   // after "" = contradiction
    };
    // The run of 7 in 10 cells can start at 0 to 3, so cells 3 to 6 are filled in every placement.
    const Case cases[] = {
        {"overlap of one long run", {7}, "??????????", "???####???"},
        {"empty line", {}, "?????", "....."},
        {"full line", {5}, "?????", "#####"},
        {"runs that just fit", {2, 1, 2}, "???????", "##.#.##"},
        {"filled cell fixes run", {3}, "?????#????", "...??#??.."},
        {"too long for the line", {6}, "?????", ""},
        {"filled cell with no run", {}, "??#??", ""},
        {"empty cell splits the space", {3}, "??.????", "...?##?"},
        {"order of runs matters", {1, 3}, "???#?", "#.###"},
    };
    for (const Case& c : cases) {
        LineCells cells = Cells(c.before);
        const bool ok = SolveLine(c.runs, static_cast<int>(c.before.size()), cells);
        ASSERT_EQ(ok, !c.after.empty()) << c.name;
        if (ok) EXPECT_EQ(cells, Cells(c.after)) << c.name;
    }
}

TEST(LineSolver, WidestLines) {
    // A full row of 45 and 23 runs of 1 over 45 cells are decided outright.
    LineCells full;
    ASSERT_TRUE(SolveLine(Runs{45}, 45, full));
    EXPECT_EQ(full.Filled, (LineBits{1} << 45) - 1);
    LineCells alternate;
    ASSERT_TRUE(SolveLine(Runs(23, 1), 45, alternate));
    // 23 runs and 22 gaps take exactly 45 cells, so the even bits 0 to 44 are filled and the odd
    // ones empty.
    EXPECT_EQ(alternate.Filled, 0x155555555555ULL);
    EXPECT_EQ(alternate.Empty, 0x0AAAAAAAAAAAULL);
}
