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

// The keyboard's cell cursor on cell (x, y), drawn over what DrawCells
// painted there: a frame inside the cell's interior, a white ring along its
// edge (CellSize / 10 pixels wide, at least one) and a black ring of one
// pixel inside that, so that one of the two stands out on every value and
// colour a cell can show.  The lines stay, and the middle of the cell still
// shows its value; drawing the cells again takes the frame away.
void DrawCellCursor(qor::platform::Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y);

// The hint, drawn over what DrawCells painted and inside the interiors only,
// so drawing the cells again takes it away.  A cell of the line the hint
// names gets a yellow ring with a black one inside (as wide as the
// cursor's); a cell tried both ways a wider aqua ring instead.  The value the
// hint settles stands in the middle: a white-framed square of the plane's
// colour for a filled cell, a yellow cross of two lines for an empty one.
void DrawHintRing(qor::platform::Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y, bool tried);
void DrawHintValue(qor::platform::Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y, bool filled);

// A wrong mark the hint found: a fuchsia ring as wide as the tried cell's,
// then a white ring and a black one of a pixel each inside it, so that one
// of the three stands out on every value a cell can show; the middle still
// shows the mark.
void DrawWrongMarkRing(qor::platform::Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y);

}  // namespace qor::view
