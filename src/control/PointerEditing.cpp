/*
 * Turns pixel positions into cells or clue slots and edits the selected plane's marks there.
 * Presses and movements get their index from AreaIndexAt and are refused off the area or when the
 * plane is no colour plane. PressGrid sets Dragging and the last cell, MoveOverGrid relies on
 * both, and ReleaseGrid clears Dragging.
 */
#include "control/PointerEditing.h"

#include <algorithm>

namespace qor::control {
namespace {

std::int32_t& CurrentCell(puzzle::PuzzleState& s, const AreaIndex& cell) {
    // Checks nothing itself: callers must first make sure that the cell is in range and the plane
    // is a colour plane.
    return puzzle::SelectedAnswer(s).Cells[cell.Column][cell.Row];
}

void ApplyToCell(puzzle::PuzzleState& s, const AreaIndex& cell, CellRule rule) {
    std::int32_t& value = CurrentCell(s, cell);
    value = ApplyCellRule(rule, value);
    // Remembered so that MoveOverGrid can tell a new cell from further movement within this one.
    s.LastCellX = cell.Column;
    s.LastCellY = cell.Row;
}

std::optional<AreaIndex> GridCellAt(const puzzle::PuzzleState& s, int X, int Y) {
    return AreaIndexAt(X, Y, s.CellSize, std::min<int>(s.ColCount, puzzle::MaxCols), std::min<int>(s.RowCount, puzzle::MaxRows));
}

// A left press on a clue area toggles the pressed slot's mark; the area is
// also kept inside the marks' arrays whatever the stage's sizes say.
template <class MarkOf>
bool ToggleSlot(puzzle::PuzzleState& s, int X, int Y, bool leftHeld, int cols, int rows, MarkOf markOf) {
    const auto slot = AreaIndexAt(X, Y, s.CellSize, cols, rows);
    if (!slot || !leftHeld || !puzzle::IsColourPlane(s.CurrentPlane)) return false;
    // Reached only after the slot and the plane are checked, as both are used as they are to find
    // the mark.
    std::int32_t& mark = markOf(puzzle::SelectedAnswer(s), *slot);
    mark = ToggleMark(mark);
    return true;
}

}  // namespace

std::optional<AreaIndex> AreaIndexAt(int X, int Y, int cellSize, int cols, int rows) {
    // Refusing a cell size of 0 also keeps the divisions below from dividing by zero.
    if (cellSize <= 0 || X < 0 || Y < 0) return std::nullopt;
    const int a = X / cellSize;
    const int b = Y / cellSize;
    // With cells of 14 pixels, X = 30 gives column 2, which is outside an area of two columns.
    if (a >= cols || b >= rows) return std::nullopt;
    return AreaIndex{a, b};
}

bool PressGrid(puzzle::PuzzleState& s, int X, int Y, CellRule rule) {
    const auto cell = GridCellAt(s, X, Y);
    // Returns before Dragging is set, so a refused press starts no drag.
    if (!cell || !puzzle::IsColourPlane(s.CurrentPlane)) return false;
    ApplyToCell(s, *cell, rule);
    s.Dragging = 1;
    return true;
}

bool MoveOverGrid(puzzle::PuzzleState& s, int X, int Y, CellRule rule) {
    const auto cell = GridCellAt(s, X, Y);
    if (!cell || !puzzle::IsColourPlane(s.CurrentPlane) || s.Dragging != 1) return false;
    // The last cell outlasts a trip off the grid, so coming back into it does not apply the rule
    // again.
    if (cell->Column == s.LastCellX && cell->Row == s.LastCellY) return false;
    ApplyToCell(s, *cell, rule);
    return true;
}

void ReleaseGrid(puzzle::PuzzleState& s) { s.Dragging = 0; }

bool ApplyRuleToCell(puzzle::PuzzleState& s, int x, int y, CellRule rule) {
    const int cols = std::min<int>(s.ColCount, puzzle::MaxCols), rows = std::min<int>(s.RowCount, puzzle::MaxRows);
    if (x < 0 || y < 0 || x >= cols || y >= rows || !puzzle::IsColourPlane(s.CurrentPlane)) return false;
    // Does not go through ApplyToCell, which would overwrite the last cell that a mouse drag
    // compares with.
    std::int32_t& value = CurrentCell(s, AreaIndex{x, y});
    value = ApplyCellRule(rule, value);
    return true;
}

bool PressColClue(puzzle::PuzzleState& s, int X, int Y, bool leftHeld) {
    return ToggleSlot(s, X, Y, leftHeld, std::min<int>(s.ColClueCols, puzzle::MaxCols), std::min<int>(s.ColClueRows, puzzle::MaxColClueSlots),
                      [](puzzle::PlaneAnswer& a, AreaIndex i) -> std::int32_t& { return a.ColClueMarks[i.Column][i.Row]; });
}

bool PressRowClue(puzzle::PuzzleState& s, int X, int Y, bool leftHeld) {
    // Here the limits trade places: the area's columns are clue slots and its rows are grid rows.
    return ToggleSlot(s, X, Y, leftHeld, std::min<int>(s.RowClueCols, puzzle::MaxRowClueSlots), std::min<int>(s.RowClueRows, puzzle::MaxRows),
                      [](puzzle::PlaneAnswer& a, AreaIndex i) -> std::int32_t& { return a.RowClueMarks[i.Column][i.Row]; });
}

}  // namespace qor::control
