// Where the board lies on the client panel: the grid with the column clues
// above it and the row clues to its left, one pixel of gap between each clue
// area and the grid, the whole centred on the panel.
#pragma once

#include "puzzle/PuzzleState.h"

namespace qor::view {

struct SurfaceBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const SurfaceBounds&) const = default;
};

struct BoardGeometry {
    int GridLeft = 0;
    int GridTop = 0;
    SurfaceBounds Grid;       // Image1
    SurfaceBounds ColClues;   // Image2
    SurfaceBounds RowClues;   // Image3
};

// Centring: across, the row-clue area starts (S + 1) div 2 cells left of the
// panel's middle and the grid ends S div 2 cells right of it, S being the
// grid's and the row clues' width in cells (an odd S puts the spare cell on
// the left); down likewise with the column clues.  Nothing is clamped: a
// board larger than the panel is cut off at its edges.
BoardGeometry ComputeBoardGeometry(const qor::puzzle::PuzzleState& state, int panelWidth, int panelHeight);

// The sizes in cells the board is laid out from, and the cell size.
struct BoardShape {
    int Cols = 0, Rows = 0;                 // the grid
    int ColClueCols = 0, ColClueRows = 0;   // the column clues
    int RowClueCols = 0, RowClueRows = 0;   // the row clues
    int CellSize = 0;
    static BoardShape Of(const qor::puzzle::PuzzleState& state);
};
BoardGeometry ComputeBoardGeometry(const BoardShape& shape, int panelWidth, int panelHeight);

}  // namespace qor::view
