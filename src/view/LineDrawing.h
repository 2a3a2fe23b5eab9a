// Backgrounds and lines of the three board surfaces.  Each surface is cut
// into CellSize squares whose last pixel column and row carry the lines:
// silver between squares, olive every fifth line of the grid's columns and
// rows, green every tenth, the stronger colour drawn last.  Line 0 lies at
// -1, off the surface, so the panel shows through the gap to the left and
// above.
#pragma once

#include "platform/Surface.h"
#include "puzzle/PuzzleState.h"

namespace qor::view {

void DrawGridLines(qor::platform::Surface& grid, const qor::puzzle::PuzzleState& state);
void DrawColClueLines(qor::platform::Surface& colClues, const qor::puzzle::PuzzleState& state);
void DrawRowClueLines(qor::platform::Surface& rowClues, const qor::puzzle::PuzzleState& state);

}  // namespace qor::view
