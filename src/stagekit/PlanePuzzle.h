// A black-and-white .non puzzle as the solver takes it: the one .non reader
// (PuzzleReaders.h) reads the file, and a puzzle of one colour becomes the
// clues of one plane.  The stage tool's `solve`, the benchmarks and the
// tests read .non files only through it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "solver/PlaneSolver.h"

namespace qor::stagekit {

struct PlanePuzzle {
    solver::PlaneClues Clues;
    std::string Title;                    // UTF-8, empty when the file gives none
    std::vector<std::vector<int>> Goal;   // [y][x], 1 filled; empty when the file has none
};

// False and a one-line message naming the place in `file` when the text is
// no .non puzzle, has more than one colour or a side beyond the solver's.
// A puzzle given by its goal alone gets the goal's clues.
bool ReadPlanePuzzle(std::string_view text, const std::string& file, PlanePuzzle& out, std::string& error);

}  // namespace qor::stagekit
