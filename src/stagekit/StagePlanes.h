// A stage as the game reads it, and its planes in the solver's terms.  The
// stage file is read with the game's own reader, so the tool sees exactly
// the pictures and clues a player gets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PuzzleState.h"
#include "stagekit/Canvas.h"
#include "solver/PlaneSolver.h"

namespace qor::stagekit {

using Picture = std::vector<std::vector<int>>;   // [y][x], 1 = filled

extern const char* const PlaneNames[puzzle::PlaneCount];   // "red", "green", "blue"

// The number of stages; throws ToolError when the file cannot be read or is
// not a stage file.
std::int32_t CountStagesOrFail(const std::string& path);

// Stage `number` (from 1); throws ToolError when it is out of range.
std::unique_ptr<puzzle::PuzzleState> LoadStageOrFail(const std::string& path, std::int32_t number);

// The plane entry's clues, taken from the clue slots the game derived.
solver::PlaneClues PlaneCluesOf(const puzzle::PuzzleState& state, int entry);

// The plane entry's picture over the stage's W x H.
Picture PlanePictureOf(const puzzle::PuzzleState& state, int entry);
// The same of a picture not yet in a stage file (read from a PNG, drawn by
// the generator).
Picture PlanePictureOf(const Canvas& picture, int entry);

int FilledCount(const Picture& picture);

// The picture a solved grid shows.
Picture PictureOfGrid(const solver::Grid& grid);

// Rows of "#" (filled) and "." (empty), each ending in a line feed.
std::string PictureText(const Picture& picture);

}  // namespace qor::stagekit
