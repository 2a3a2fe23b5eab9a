// Editing the selected plane with the mouse, on the state alone: the grid
// (press, movement, release) and the two clue areas.  Each function says
// whether it changed the state so that the caller runs its check and
// redraws; drawing is the caller's.
//
// Positions are pixels relative to the surface; a cell or slot is position
// div CellSize.  A surface keeps receiving movements and presses outside
// itself while a button pressed on it is held, negative positions included,
// so every position outside the area is ignored altogether: no change, the
// last cell kept, nothing to redraw.
#pragma once

#include <optional>

#include "control/CellRules.h"
#include "puzzle/PuzzleState.h"

namespace qor::control {

// A square of a surface cut into CellSize squares: its column and row.  On
// the grid they are the cell's x and y; on the column clues the column and
// the slot; on the row clues the slot and the row.
struct AreaIndex {
    int Column = 0;
    int Row = 0;
};

// The index under (X, Y) in an area of cols x rows cells, or nothing outside
// it (negative positions included: integer division truncates toward zero,
// so -1 div 14 would wrongly give cell 0).
std::optional<AreaIndex> AreaIndexAt(int X, int Y, int cellSize, int cols, int rows);

// A press on the grid: applies the rule to the pressed cell of the current
// plane and starts a drag.  True when the press was accepted (then the caller
// runs the check, the cell redraw and the preview redraw), also when the rule
// left the value as it was.
bool PressGrid(puzzle::PuzzleState& state, int X, int Y, CellRule rule);

// A movement over the grid: during a drag, entering a cell other than the last
// one applies the rule to it.  True when a cell was entered (check and
// redraws due).  Cells crossed between two movement events are not touched.
bool MoveOverGrid(puzzle::PuzzleState& state, int X, int Y, CellRule rule);

// A release reported by the grid ends the drag, for any button and plane.
void ReleaseGrid(puzzle::PuzzleState& state);

// The length in cells of a run being marked from the start cell to the
// cell reached, both counted, while they lie on one row or column; 0 once
// the run has left the line (the label of the run's length goes).
constexpr int RunLength(int startX, int startY, int x, int y) {
    if (startY == y) return (x > startX ? x - startX : startX - x) + 1;
    if (startX == x) return (y > startY ? y - startY : startY - y) + 1;
    return 0;
}

// The keyboard's press and run (control/KeyboardPlay.h): the rule applied to
// cell (x, y) of the current plane, as a press or a drag applies it to the
// cell under the pointer, leaving the mouse's drag (Dragging, the last cell)
// alone.  True when accepted, a colour plane and a cell of the grid (then the
// caller runs the check and the redraws, also when the value stayed).
bool ApplyRuleToCell(puzzle::PuzzleState& state, int x, int y, CellRule rule);

// A press on the column clues or the row clues: a left press toggles the mark
// of the pressed slot in the current plane.  True when a mark changed (the
// caller redraws that clue area).
bool PressColClue(puzzle::PuzzleState& state, int X, int Y, bool leftHeld);
bool PressRowClue(puzzle::PuzzleState& state, int X, int Y, bool leftHeld);

}  // namespace qor::control
