/*
 * Finds a window and cell size for a stage by trial. ChooseBoardFit takes the frame off a window
 * size to get the client panel, and BoardShownWhole lays the board out there with
 * ComputeBoardGeometry and tests the resulting rectangles. Nothing is kept between calls.
 */
#include "view/BoardFit.h"

namespace qor::view {
namespace {

// The bitmaps of the clue areas, and the side panel on the client panel
// (left, top, width, height), as the main window is built.
constexpr int ColClueBitmapWidth = 793;
constexpr int RowClueBitmapHeight = 800;
constexpr SurfaceBounds SidePanel{5, 0, 260, 160};

bool Inside(const SurfaceBounds& b, int width, int height) {
    return b.Left >= 0 && b.Top >= 0 && b.Left + b.Width <= width && b.Top + b.Height <= height;
}

bool Overlap(const SurfaceBounds& a, const SurfaceBounds& b) {
    // Strict comparisons let areas touch: one starting at Left 265 is clear of the side panel,
    // which ends at 5 + 260.
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

bool ScreenHolds(const WindowSize& size, const FitRoom& room) {
    return size.Width <= room.ScreenWidth && size.Height <= room.ScreenHeight;
}

}  // namespace

bool BoardShownWhole(BoardShape shape, int cellSize, int panelWidth, int panelHeight) {
    shape.CellSize = cellSize;
    // The layout knows nothing of the bitmaps, so their limits are tested here: 30 clue columns of
    // 26 pixels (780) fit, 31 (806) do not.
    if (shape.ColClueCols * cellSize > ColClueBitmapWidth || shape.RowClueRows * cellSize > RowClueBitmapHeight) return false;
    const BoardGeometry board = ComputeBoardGeometry(shape, panelWidth, panelHeight);
    for (const SurfaceBounds& area : {board.Grid, board.ColClues, board.RowClues})
        if (!Inside(area, panelWidth, panelHeight) || Overlap(area, SidePanel)) return false;
    return true;
}

BoardFit ChooseBoardFit(const BoardShape& shape, const FitRoom& room) {
    int largestHeld = 0;
    for (int w = 0; w < 4; ++w) {
        const WindowSize& size = WindowSizes[w];
        if (!ScreenHolds(size, room)) continue;
        largestHeld = w;
        for (int c = 6; c >= 0; --c)
            if (BoardShownWhole(shape, CellSizes[c], size.Width - room.FrameWidth, size.Height - room.FrameHeight))
                return {w, CellSizes[c]};
    }
    return {largestHeld, CellSizes[0]};
}

}  // namespace qor::view
