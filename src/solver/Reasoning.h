// How much reasoning a plane asks of a person, measured by solving it the
// way a player does: line logic in passes (every row, then every column,
// each looked at again only once something on it changed), and, where line
// logic stalls, one cell tried both ways: the value whose line logic runs
// into a contradiction in the fewest passes is ruled out, and line logic
// goes on.  Where no value fails, the cells on which both values of a tried
// cell agree are taken.  A plane this never finishes needs a guess.
//
// The grades of a plane of W x H cells that reasoning finishes:
//   easy    line logic alone, in at most 4 passes
//   medium  line logic alone, in more passes
//   hard    a cell tried both ways at most (W + H) / 5 times, each
//           contradiction reached within 2 passes
//   expert  tried more often, or a contradiction deeper than that
// A stage's grade is its hardest plane's.  The thresholds were set on the
// bundled packs (docs/stages.md).
#pragma once

#include <climits>

#include "solver/PlaneSolver.h"

namespace qor::solver {

enum class Difficulty { Easy, Medium, Hard, Expert };

constexpr int EasyPassLimit = 4;
constexpr int HardDepthLimit = 2;
constexpr int HardTryLimit(int width, int height) { return (width + height) / 5; }

struct Reasoning {
    bool Solved = false;   // line logic and tried cells fill the plane
    bool Cut = false;      // stopped after `maxTries` tries, still open
    int Passes = 0;        // line-logic passes, summed over the whole solve
    int Tries = 0;         // stalls ended by trying a cell both ways
    int Depth = 0;         // the most passes one of those took to its contradiction
    Grid Stall;            // where reasoning stopped, when not solved
};

// A cell tried both ways: `Filled` is the value left to it, the other one
// running into a contradiction after `Depth` passes of line logic.
struct Deduction {
    int X = -1, Y = -1;   // -1: no tried value fails
    bool Filled = false;
    int Depth = INT_MAX;
    bool Found() const { return X >= 0; }
};

// Of the open cells of `grid` (taken as line logic left it), the tried value
// that fails in the fewest passes, the first such in reading order (rows top
// to bottom, each left to right; filled tried before empty).
Deduction ShallowestContradiction(const PlaneClues& clues, const Grid& grid);

// Reasoning alone on the plane's clues, stopping after `maxTries` tries.
// Its work is bounded by the plane (each try fixes a cell), so it needs no
// budget; a try costs about two probes of every open cell.
Reasoning ReasonPlane(const PlaneClues& clues, int maxTries = INT_MAX);

// The grade of a plane that reasoning solved, or cut short (expert: past
// the limits of hard).
Difficulty DifficultyOf(const Reasoning& reasoning, int width, int height);

// "easy", "medium", "hard", "expert".
const char* DifficultyName(Difficulty d);

}  // namespace qor::solver
