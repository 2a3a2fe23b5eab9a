// Solving one black-and-white plane from its clues: line logic to a fixed
// point, then probing and backtracking that stop at the second solution.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/LineSolver.h"

namespace qor::solver {

constexpr int MaxPlaneSide = MaxLineLength;

// A plane's clues: the runs of every row (left to right) and column (top to
// bottom).  A line with no runs is empty.
struct PlaneClues {
    int Width = 0;
    int Height = 0;
    std::vector<Runs> Rows;   // Height entries
    std::vector<Runs> Cols;   // Width entries
};

// The known cells of a plane, held both by row (bit x of row y) and by column
// (bit y of column x) so that either line is at hand for the line solver.
//
// The search copies a grid for every probe, tens of thousands of times on
// a hard plane: a copy takes only the lines the plane has, and the lines
// past them are never set, read or copied (a grid of 64 lines each way is
// 2 KB, a 10 x 11 plane uses a tenth of that).
class Grid {
public:
    Grid() {}
    Grid(int width, int height);
    Grid(const Grid& o) { CopyFrom(o); }
    Grid& operator=(const Grid& o) {
        if (this != &o) CopyFrom(o);
        return *this;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    LineCells Row(int y) const { return {rows_[y].Filled, rows_[y].Empty}; }
    LineCells Col(int x) const { return {cols_[x].Filled, cols_[x].Empty}; }
    bool Filled(int x, int y) const { return (rows_[y].Filled >> x) & 1; }
    bool Known(int x, int y) const { return ((rows_[y].Filled | rows_[y].Empty) >> x) & 1; }
    void Set(int x, int y, bool filled);   // of a cell not yet known
    int KnownCount() const { return known_; }
    bool Complete() const { return known_ == width_ * height_; }
    bool operator==(const Grid& o) const;

private:
    struct Bits {   // a LineCells left unset until the plane's size says it is used
        LineBits Filled, Empty;
    };
    void CopyFrom(const Grid& o);

    int width_ = 0;
    int height_ = 0;
    int known_ = 0;
    Bits rows_[MaxPlaneSide];
    Bits cols_[MaxPlaneSide];
};

enum class Verdict {
    UniqueByLineLogic,   // line logic alone fills the plane
    UniqueBySearch,      // one solution, but line logic alone stops short
    Several,             // two solutions or more
    None,                // no solution
    Undecided,           // the time ran out first
};

struct SolveStats {
    long LineSolves = 0;
    long Probes = 0;
    long Nodes = 0;
    long Branches = 0;   // nodes that had to guess
    long Restarts = 0;
};

// The search's choices, each measured in the stage benchmark on hard unique
// planes, the sample puzzles and seeded sparse random planes; the defaults
// are what won there.
struct SearchTuning {
    // Give up a search after a node budget and start again with twice the
    // budget and a shuffled branch order: a first guess that leads into a
    // huge subtree without solutions no longer traps the search.
    bool Restarts = true;
    long FirstNodeBudget = 64;
    // Go first into the side of a guess whose probe fixed more cells.
    bool MoreKnownSideFirst = true;
    // Below the root, probe only the cells on lines that changed since the
    // parent's full pass (and then since the last deduction).
    bool ProbeAroundChanges = true;
    // Between two runs that guess the cell whose both sides fix much (small
    // trees, what a proof needs), a run that guesses the cell whose better
    // side fixes most (a fast dive to a solution, what planes with many
    // solutions need).  A dive run gets DivePercent of the node budget and
    // never proves anything but by running to its end.  Without Restarts
    // the first run is the only one.
    bool AlternateDives = true;
    long DivePercent = 10;
    // A proving run that starts with a solution already found goes
    // unbudgeted and takes the side of each guess that leads to it first.
    bool TowardKnownSolution = true;
    // One kind of run only, diving until a first solution is found and then
    // guessing for a small tree: fast on sparse planes, slow on hard unique
    // ones.  Only with AlternateDives off.
    bool DiveUntilFirstSolution = false;
};

struct SolveLimits {
    double Seconds = 0;   // 0: no time limit
    // Seconds of the process's CPU time (std::clock) instead of the wall
    // clock: a budget that other work on a shared machine does not shrink,
    // for measuring.
    bool CpuSeconds = false;
    // A limit on the work instead of the time (0: none): the verdict is then
    // the same on every machine.
    long MaxProbes = 0;
    // False: stop after line logic and probing at the root.  A plane they
    // cannot finish is then Undecided, and only Settled tells how far they
    // got: all that is asked when the question is whether a person can
    // solve the plane without a guess.
    bool Branching = true;
    SearchTuning Tuning;
};

struct SolveResult {
    Verdict Outcome = Verdict::None;
    std::vector<Grid> Solutions;   // none, one, or the first two found
    // The cells line logic and probing decide before any guess (all of them
    // when no guess is needed; as far as they got when the budget ran out).
    Grid Settled;
    SolveStats Stats;
};

// Line logic over every line until nothing changes.  Returns false when some
// line has no placement left.
bool Propagate(const PlaneClues& clues, Grid& grid, SolveStats* stats = nullptr);

// The whole verdict.  Clues larger than MaxPlaneSide give None.  When the
// time runs out before the verdict is sure it is Undecided, with the one
// solution found so far, if any.
SolveResult SolvePlane(const PlaneClues& clues, const SolveLimits& limits = {});

// Whether a plane the solver found unique needs a guess: line logic and
// probing alone do not finish it, so the search had to branch.
bool NeedsGuess(const SolveResult& result);

// Unique, and line logic or line logic and probing finish it: what a person
// can solve by reasoning alone.
bool SolvableWithoutGuess(const SolveResult& result);

// The clues of a finished plane of width x height cells, `cellAt(x, y)` the
// value of cell (x, y), filled when not 0 (RunsOfLine).
template <typename CellAt>
PlaneClues CluesOfPlane(int width, int height, CellAt cellAt) {
    PlaneClues c;
    c.Width = width;
    c.Height = height;
    for (int y = 0; y < height; ++y) c.Rows.push_back(RunsOfLine(width, [&](int x) { return cellAt(x, y); }));
    for (int x = 0; x < width; ++x) c.Cols.push_back(RunsOfLine(height, [&](int y) { return cellAt(x, y); }));
    return c;
}

// The clues of a finished picture: `cells[y][x]` nonzero for a filled cell.
PlaneClues CluesOfPicture(const std::vector<std::vector<int>>& cells);

}  // namespace qor::solver
