#include "PointerEditing.h"

#include <algorithm>

namespace qor {
namespace {

std::int32_t& CurrentCell(PuzzleState& s, const AreaIndex& cell) {
    return SelectedAnswer(s).Cells[cell.Column][cell.Row];
}

void ApplyToCell(PuzzleState& s, const AreaIndex& cell, CellRule rule) {
    std::int32_t& value = CurrentCell(s, cell);
    value = ApplyCellRule(rule, value);
    s.LastCellX = cell.Column;
    s.LastCellY = cell.Row;
}

std::optional<AreaIndex> GridCellAt(const PuzzleState& s, int X, int Y) {
    return AreaIndexAt(X, Y, s.CellSize, std::min<int>(s.ColCount, MaxCols), std::min<int>(s.RowCount, MaxRows));
}

// A left press on a clue area toggles the pressed slot's mark; the area is
// also kept inside the marks' arrays whatever the stage's sizes say.
template <class MarkOf>
bool ToggleSlot(PuzzleState& s, int X, int Y, bool leftHeld, int cols, int rows, MarkOf markOf) {
    const auto slot = AreaIndexAt(X, Y, s.CellSize, cols, rows);
    if (!slot || !leftHeld || !IsColourPlane(s.CurrentPlane)) return false;
    std::int32_t& mark = markOf(SelectedAnswer(s), *slot);
    mark = ToggleMark(mark);
    return true;
}

}  // namespace

std::optional<AreaIndex> AreaIndexAt(int X, int Y, int cellSize, int cols, int rows) {
    if (cellSize <= 0 || X < 0 || Y < 0) return std::nullopt;
    const int a = X / cellSize;
    const int b = Y / cellSize;
    if (a >= cols || b >= rows) return std::nullopt;
    return AreaIndex{a, b};
}

bool PressGrid(PuzzleState& s, int X, int Y, CellRule rule) {
    const auto cell = GridCellAt(s, X, Y);
    if (!cell || !IsColourPlane(s.CurrentPlane)) return false;
    ApplyToCell(s, *cell, rule);
    s.Dragging = 1;
    return true;
}

bool MoveOverGrid(PuzzleState& s, int X, int Y, CellRule rule) {
    const auto cell = GridCellAt(s, X, Y);
    if (!cell || !IsColourPlane(s.CurrentPlane) || s.Dragging != 1) return false;
    if (cell->Column == s.LastCellX && cell->Row == s.LastCellY) return false;
    ApplyToCell(s, *cell, rule);
    return true;
}

void ReleaseGrid(PuzzleState& s) { s.Dragging = 0; }

bool PressColClue(PuzzleState& s, int X, int Y, bool leftHeld) {
    return ToggleSlot(s, X, Y, leftHeld, std::min<int>(s.ColClueCols, MaxCols), std::min<int>(s.ColClueRows, MaxColClueSlots),
                      [](PlaneAnswer& a, AreaIndex i) -> std::int32_t& { return a.ColClueMarks[i.Column][i.Row]; });
}

bool PressRowClue(PuzzleState& s, int X, int Y, bool leftHeld) {
    return ToggleSlot(s, X, Y, leftHeld, std::min<int>(s.RowClueCols, MaxRowClueSlots), std::min<int>(s.RowClueRows, MaxRows),
                      [](PlaneAnswer& a, AreaIndex i) -> std::int32_t& { return a.RowClueMarks[i.Column][i.Row]; });
}

}  // namespace qor
