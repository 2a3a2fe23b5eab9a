// The grid's cells: only their interiors, so the lines stay.  A plane view
// shows the selected plane's marks (blank black, filled in the plane's
// colour, "×" and "？" white on black); the combined view mixes the planes'
// filled cells.
#pragma once

#include "platform/Surface.h"
#include "puzzle/PuzzleState.h"

namespace qor::view {

void DrawCells(qor::platform::Surface& grid, const qor::puzzle::PuzzleState& state);

// Fills the interior of cell (x, y) with the surface's current fill colour.
void FillCell(qor::platform::Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y);

}  // namespace qor::view
