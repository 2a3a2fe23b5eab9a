#include "solver/Reasoning.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace qor::solver {
namespace {

// The lines still to look at: bit y of Rows, bit x of Cols.
struct Dirty {
    LineBits Rows = 0, Cols = 0;
};

enum class PassEnd { FixedPoint, Contradiction, Capped };

// Solves one line and marks the crossing lines of every cell it fixed.
bool SolveLineOf(const PlaneClues& clues, Grid& grid, bool isRow, int index, Dirty& dirty) {
    LineCells cells = isRow ? grid.Row(index) : grid.Col(index);
    const LineCells before = cells;
    const Runs& runs = isRow ? clues.Rows[index] : clues.Cols[index];
    if (!SolveLine(runs, isRow ? clues.Width : clues.Height, cells)) return false;
    for (LineBits fresh = (cells.Filled & ~before.Filled) | (cells.Empty & ~before.Empty); fresh; fresh &= fresh - 1) {
        const int i = std::countr_zero(fresh);
        const bool filled = (cells.Filled >> i) & 1;
        if (isRow) {
            grid.Set(i, index, filled);
            dirty.Cols |= LineBits{1} << i;
        } else {
            grid.Set(index, i, filled);
            dirty.Rows |= LineBits{1} << i;
        }
    }
    return true;
}

// Passes of line logic, each the dirty rows and then the dirty columns (so
// a column sees what the rows of its own pass found), until nothing is left
// to look at, a line has no placement, or `maxPasses` are done.
PassEnd RunPasses(const PlaneClues& clues, Grid& grid, Dirty dirty, int maxPasses, int& passes) {
    passes = 0;
    while (dirty.Rows | dirty.Cols) {
        if (passes == maxPasses) return PassEnd::Capped;
        ++passes;
        for (LineBits rows = std::exchange(dirty.Rows, 0); rows; rows &= rows - 1)
            if (!SolveLineOf(clues, grid, true, std::countr_zero(rows), dirty)) return PassEnd::Contradiction;
        for (LineBits cols = std::exchange(dirty.Cols, 0); cols; cols &= cols - 1)
            if (!SolveLineOf(clues, grid, false, std::countr_zero(cols), dirty)) return PassEnd::Contradiction;
    }
    return PassEnd::FixedPoint;
}

Dirty AroundCell(int x, int y) { return {LineBits{1} << y, LineBits{1} << x}; }


// When no tried value fails: the cells on which both values of one tried
// cell agree, once each side's line logic has run to its end.  Returns the
// passes the longer side took, or 0 when no cell agrees anywhere.
int AgreeingCells(const PlaneClues& clues, Grid& grid) {
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if (grid.Known(x, y)) continue;
            Grid a = grid, b = grid;
            a.Set(x, y, true);
            b.Set(x, y, false);
            int passesA = 0, passesB = 0;
            RunPasses(clues, a, AroundCell(x, y), -1, passesA);
            RunPasses(clues, b, AroundCell(x, y), -1, passesB);
            bool learnt = false;
            for (int cy = 0; cy < grid.Height(); ++cy)
                for (int cx = 0; cx < grid.Width(); ++cx)
                    if (!grid.Known(cx, cy) && a.Known(cx, cy) && b.Known(cx, cy) &&
                        a.Filled(cx, cy) == b.Filled(cx, cy)) {
                        grid.Set(cx, cy, a.Filled(cx, cy));
                        learnt = true;
                    }
            if (learnt) return std::max(passesA, passesB);
        }
    }
    return 0;
}

Dirty Everything(const PlaneClues& clues) {
    return {LineMask(clues.Height), LineMask(clues.Width)};
}

}  // namespace

// Each probe stops at the best depth found so far, so a stall costs about
// two probes per open cell and little line logic.
Deduction ShallowestContradiction(const PlaneClues& clues, const Grid& grid) {
    Deduction best;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if (grid.Known(x, y)) continue;
            for (const bool value : {true, false}) {
                Grid probe = grid;
                probe.Set(x, y, value);
                int passes = 0;
                const int cap = best.Depth == INT_MAX ? -1 : best.Depth - 1;
                if (RunPasses(clues, probe, AroundCell(x, y), cap, passes) != PassEnd::Contradiction) continue;
                best = {x, y, !value, passes};
                if (passes <= 1) return best;   // nothing fails sooner
            }
        }
    }
    return best;
}

Reasoning ReasonPlane(const PlaneClues& clues, int maxTries) {
    Reasoning r;
    r.Stall = Grid(clues.Width, clues.Height);
    Grid& grid = r.Stall;
    Dirty dirty = Everything(clues);
    for (;;) {
        int passes = 0;
        if (RunPasses(clues, grid, dirty, -1, passes) == PassEnd::Contradiction) return r;
        r.Passes += passes;
        if (grid.Complete()) {
            r.Solved = true;
            return r;
        }
        if (r.Tries == maxTries) {
            r.Cut = true;
            return r;
        }
        const Deduction d = ShallowestContradiction(clues, grid);
        int depth = d.Depth;
        if (d.X >= 0) {
            grid.Set(d.X, d.Y, d.Filled);
            dirty = AroundCell(d.X, d.Y);
        } else {
            depth = AgreeingCells(clues, grid);
            if (depth == 0) return r;
            dirty = Everything(clues);
        }
        ++r.Tries;
        r.Depth = std::max(r.Depth, depth);
    }
}

Difficulty DifficultyOf(const Reasoning& r, int width, int height) {
    if (r.Tries == 0) return r.Passes <= EasyPassLimit ? Difficulty::Easy : Difficulty::Medium;
    const bool few = r.Tries <= HardTryLimit(width, height) && !r.Cut;
    return few && r.Depth <= HardDepthLimit ? Difficulty::Hard : Difficulty::Expert;
}

const char* DifficultyName(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Medium: return "medium";
        case Difficulty::Hard: return "hard";
        case Difficulty::Expert: return "expert";
    }
    return "";
}

}  // namespace qor::solver
