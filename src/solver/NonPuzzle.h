// The plain-text nonogram format (.non) used to exchange puzzles: "width N",
// "height N", then a "rows" and a "columns" section with one clue per line
// (run lengths separated by commas; "0" or an empty line for an empty line),
// and optionally goal "0101…", the solution row by row.  Other lines
// (title, author, copyright) are kept only as far as the title.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "solver/PlaneSolver.h"

namespace qor::solver {

struct NonPuzzle {
    PlaneClues Clues;
    std::string Title;
    std::vector<std::vector<int>> Goal;   // [y][x], empty when the file has none
};

// Returns nullopt and a one-line reason in `error` when the text is not a
// usable puzzle.
std::optional<NonPuzzle> ParseNonPuzzle(std::istream& in, std::string& error);

}  // namespace qor::solver
