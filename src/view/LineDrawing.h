// Backgrounds and lines of the three board surfaces.  Each surface is cut
// into CellSize squares whose last pixel column and row carry the lines:
// silver between squares, olive every fifth line of the grid's columns and
// rows, green every tenth, the stronger colour drawn last.  Line 0 lies at
// -1, off the surface, so the panel shows through the gap to the left and
// above.
#pragma once

#include "platform/Surface.h"
#include "puzzle/PuzzleState.h"

namespace view {

void DrawGridLines(platform::Surface& grid, const qor::PuzzleState& state);
void DrawColClueLines(platform::Surface& colClues, const qor::PuzzleState& state);
void DrawRowClueLines(platform::Surface& rowClues, const qor::PuzzleState& state);

}  // namespace view
