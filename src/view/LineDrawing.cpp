/*
 * Prepares the three board surfaces by filling each with its background and then ruling it. Each
 * fill covers the whole board area and wipes what stood there, so cells and clue numbers have to
 * be drawn afterwards. Rows and Cols use whatever pen colour was set last, which is why each
 * change of PenColor comes before the lines it is meant for.
 */
#include "view/LineDrawing.h"

#include "platform/Types.h"

namespace qor::view {
namespace {

using qor::platform::Surface;

void Line(Surface& surface, int x1, int y1, int x2, int y2) {
    surface.MoveTo(x1, y1);
    surface.LineTo(x2, y2);
}

// Lines across at every `step`-th square boundary from 0 to `rows`.
void Rows(Surface& surface, int rows, int step, int width, int cs) {
    // Both ends are included. With 15 rows, step 5 and 20-pixel cells the lines lie at -1, 99, 199
    // and 299, the last closing the final row.
    for (int i = 0; i <= rows; i += step) Line(surface, 0, i * cs - 1, width, i * cs - 1);
}

// Lines down at every `step`-th square boundary from 0 to `cols`.
void Cols(Surface& surface, int cols, int step, int height, int cs) {
    for (int j = 0; j <= cols; j += step) Line(surface, j * cs - 1, 0, j * cs - 1, height);
}

void Background(Surface& surface, qor::platform::TColor colour, int width, int height) {
    surface.BrushColor = colour;
    surface.FillRect(0, 0, width, height);
}

}  // namespace

void DrawGridLines(Surface& grid, const qor::puzzle::PuzzleState& state) {
    const int cs = state.CellSize, w = state.ColCount, h = state.RowCount;
    Background(grid, qor::platform::clBlack, w * cs, h * cs);
    grid.PenColor = qor::platform::clSilver;
    Rows(grid, h, 1, w * cs, cs);
    Cols(grid, w, 1, h * cs, cs);
    grid.PenColor = qor::platform::clOlive;
    Rows(grid, h, 5, w * cs, cs);
    Cols(grid, w, 5, h * cs, cs);
    grid.PenColor = qor::platform::clGreen;
    Rows(grid, h, 10, w * cs, cs);
    Cols(grid, w, 10, h * cs, cs);
}

void DrawColClueLines(Surface& colClues, const qor::puzzle::PuzzleState& state) {
    const int cs = state.CellSize, width = state.ColClueCols * cs, height = state.ColClueRows * cs;
    Background(colClues, qor::platform::clWhite, width, height);
    colClues.PenColor = qor::platform::clSilver;
    Rows(colClues, state.ColClueRows, 1, width, cs);
    // The lines down count the grid's columns, so they continue the grid's own; the fives and tens
    // have no meaning across the slots, which stay silver.
    Cols(colClues, state.ColCount, 1, height, cs);
    colClues.PenColor = qor::platform::clOlive;
    Cols(colClues, state.ColCount, 5, height, cs);
    colClues.PenColor = qor::platform::clGreen;
    Cols(colClues, state.ColCount, 10, height, cs);
}

void DrawRowClueLines(Surface& rowClues, const qor::puzzle::PuzzleState& state) {
    const int cs = state.CellSize, width = state.RowClueCols * cs, height = state.RowClueRows * cs;
    Background(rowClues, qor::platform::clWhite, width, height);
    rowClues.PenColor = qor::platform::clSilver;
    // Mirrors the column clues: here the lines across follow the grid's rows and carry the olive
    // and green.
    Rows(rowClues, state.RowCount, 1, width, cs);
    Cols(rowClues, state.RowClueCols, 1, height, cs);
    rowClues.PenColor = qor::platform::clOlive;
    Rows(rowClues, state.RowCount, 5, width, cs);
    rowClues.PenColor = qor::platform::clGreen;
    Rows(rowClues, state.RowCount, 10, width, cs);
}

}  // namespace qor::view
