// The whole board in view (the F key and the aid that widens the window for
// a large stage): which of the window sizes and cell sizes of the display
// menu show every cell and every clue of the stage.
//
// The board is shown whole when its three areas lie inside the client panel,
// clear of the side panel in its top-left corner, and inside their bitmaps
// (the column clues' 793 pixels across, the row clues' 800 down).  The
// choice is the smallest window size the screen holds at which some cell
// size shows it whole, with the largest such cell size; where none does,
// the largest window size the screen holds (the smallest of all when it
// holds none) with the smallest cell size.
#pragma once

#include "view/BoardGeometry.h"

namespace qor::view {

struct WindowSize {
    int Width = 0, Height = 0;   // outer, frame and menu bar included
    bool operator==(const WindowSize&) const = default;
};
// The window sizes and cell sizes of the display menu, smallest first.
inline constexpr WindowSize WindowSizes[4] = {{800, 572}, {1024, 740}, {1152, 836}, {1280, 996}};
inline constexpr int CellSizes[7] = {14, 16, 18, 20, 22, 24, 26};

// What the window adds around its client panel, and the screen's room for
// the window (its available area).
struct FitRoom {
    int FrameWidth = 0, FrameHeight = 0;
    int ScreenWidth = 0, ScreenHeight = 0;
};

struct BoardFit {
    int Window = 0;     // index into WindowSizes
    int CellSize = 0;
    bool operator==(const BoardFit&) const = default;
};

// The board of `shape` (its cell size ignored) at `cellSize` in a client
// panel of panelWidth x panelHeight.
bool BoardShownWhole(BoardShape shape, int cellSize, int panelWidth, int panelHeight);
BoardFit ChooseBoardFit(const BoardShape& shape, const FitRoom& room);

}  // namespace qor::view
