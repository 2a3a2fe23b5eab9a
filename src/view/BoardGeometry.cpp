/*
 * Turns a board's sizes in cells into pixel rectangles on the panel; the PuzzleState overload only
 * extracts a BoardShape and hands it on.
 */
#include "view/BoardGeometry.h"

namespace qor::view {

BoardShape BoardShape::Of(const qor::puzzle::PuzzleState& s) {
    return {s.ColCount, s.RowCount, s.ColClueCols, s.ColClueRows, s.RowClueCols, s.RowClueRows, s.CellSize};
}

BoardGeometry ComputeBoardGeometry(const qor::puzzle::PuzzleState& state, int panelWidth, int panelHeight) {
    return ComputeBoardGeometry(BoardShape::Of(state), panelWidth, panelHeight);
}

BoardGeometry ComputeBoardGeometry(const BoardShape& state, int panelWidth, int panelHeight) {
    const int w = state.Cols, h = state.Rows, cs = state.CellSize;
    BoardGeometry board;
    // With 20 columns, 5 row-clue columns, 20-pixel cells and an 800-pixel panel: 25 / 2 = 12, 20
    // - 12 = 8, so GridLeft is 400 - 160 + 1 = 241 and the row clues start at 140.
    board.GridLeft = panelWidth / 2 - (w - (w + state.RowClueCols) / 2) * cs + 1;
    board.GridTop = panelHeight / 2 - (h - (h + state.ColClueRows) / 2) * cs + 1;
    board.Grid = {board.GridLeft, board.GridTop, w * cs, h * cs};
    board.ColClues = {board.GridLeft, board.GridTop - state.ColClueRows * cs - 1, state.ColClueCols * cs,
                      state.ColClueRows * cs};
    board.RowClues = {board.GridLeft - state.RowClueCols * cs - 1, board.GridTop, state.RowClueCols * cs,
                      state.RowClueRows * cs};
    return board;
}

}  // namespace qor::view
