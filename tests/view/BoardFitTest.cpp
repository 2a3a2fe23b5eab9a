// The whole board in view: when a board is shown whole in a panel, and the
// window and cell size chosen for each stage size on small and large
// screens.
#include <gtest/gtest.h>

#include "view/BoardFit.h"

namespace {

using qor::view::BoardFit;
using qor::view::BoardShape;
using qor::view::BoardShownWhole;
using qor::view::CellSizes;
using qor::view::ChooseBoardFit;
using qor::view::FitRoom;
using qor::view::WindowSizes;

// A stage of w x h cells, its clue areas as the stage file gives them
// (half the other side, rounded up).
BoardShape Stage(int w, int h) { return {w, h, w, (h + 1) / 2, (w + 1) / 2, h, 14}; }

// The frame of a window as the platform assumes it before the window
// system reports one: 8 pixels across, 27 down and a 19-pixel menu bar.
FitRoom Screen(int width, int height) { return {8, 46, width, height}; }

TEST(BoardFit, ShownWholeOnlyInsideThePanelTheBitmapsAndClearOfTheSidePanel) {
    const struct {
        const char* name;
        BoardShape stage;
        int cellSize, panelWidth, panelHeight;
        bool whole;
    } cases[] = {
        {"the first board in the first window", Stage(35, 20), 14, 792, 526, true},
        {"the row clues just below the side panel", Stage(35, 20), 14, 792, 458, true},
        {"the row clues one pixel under the side panel", Stage(35, 20), 14, 792, 457, false},
        {"a panel just high enough", Stage(35, 20), 14, 2000, 421, true},
        {"the grid one pixel past the panel's bottom", Stage(35, 20), 14, 2000, 420, false},
        {"the column clues just clear of the side panel", Stage(35, 20), 14, 780, 526, true},
        {"the column clues one pixel under the side panel", Stage(35, 20), 14, 778, 526, false},
        {"45 columns of clues at 16 fill 720 of the bitmap's 793 pixels", Stage(45, 10), 16, 2000, 2000, true},
        {"45 columns of clues at 18 run past the bitmap", Stage(45, 10), 18, 2000, 2000, false},
        {"40 rows of clues at 20 fill the bitmap's 800 pixels", Stage(10, 40), 20, 2000, 2000, true},
        {"40 rows of clues at 22 run past it", Stage(10, 40), 22, 2000, 2000, false},
    };
    for (const auto& c : cases) EXPECT_EQ(BoardShownWhole(c.stage, c.cellSize, c.panelWidth, c.panelHeight), c.whole) << c.name;
}

TEST(BoardFit, ChoosesTheSmallestWindowThenTheLargestCellSize) {
    const struct {
        const char* name;
        int w, h;
        FitRoom room;
        BoardFit fit;
    } cases[] = {
        {"5 x 5: the first window, the largest cells", 5, 5, Screen(1280, 1024), {0, 26}},
        {"35 x 20 fills the first window at 14", 35, 20, Screen(1280, 1024), {0, 14}},
        {"25 x 25 needs the second window, at 18", 25, 25, Screen(1280, 1024), {1, 18}},
        {"45 x 40 only in the largest window, at 14", 45, 40, Screen(1280, 1024), {3, 14}},
        {"45 x 40 on a screen of 1024 x 768: the largest window it holds, the smallest cells", 45, 40, Screen(1024, 768), {1, 14}},
        {"a screen too small for any window: the first window", 45, 40, Screen(640, 480), {0, 14}},
        {"a taller frame leaves less room", 35, 20, {8, 160, 1280, 1024}, {1, 18}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseBoardFit(Stage(c.w, c.h), c.room), c.fit) << c.name;
}

// Every stage size on a large and a small screen: where any window the
// screen holds shows the board whole, the choice shows it whole, no smaller
// window shows it at any cell size, and no larger cell size at the chosen
// window; where none does, the largest window held and the smallest cells.
TEST(BoardFit, EveryStageSizeOnLargeAndSmallScreens) {
    for (const FitRoom& room : {Screen(1280, 1024), Screen(1024, 768), Screen(1920, 1080)}) {
        for (int w = 5; w <= 45; w += 5) {
            for (int h = 5; h <= 40; h += 5) {
                SCOPED_TRACE(testing::Message() << w << " x " << h << " on " << room.ScreenWidth << " x " << room.ScreenHeight);
                const BoardShape stage = Stage(w, h);
                const BoardFit fit = ChooseBoardFit(stage, room);
                const auto panel = [&](int window) {
                    return std::pair{WindowSizes[window].Width - room.FrameWidth, WindowSizes[window].Height - room.FrameHeight};
                };
                const auto wholeAt = [&](int window, int cellSize) {
                    const auto [pw, ph] = panel(window);
                    return BoardShownWhole(stage, cellSize, pw, ph);
                };
                int held = 0;
                bool any = false;
                for (int window = 0; window < 4; ++window) {
                    if (WindowSizes[window].Width > room.ScreenWidth || WindowSizes[window].Height > room.ScreenHeight) continue;
                    held = window;
                    for (int cs : CellSizes) any = any || wholeAt(window, cs);
                }
                if (!any) {
                    EXPECT_EQ(fit, (BoardFit{held, 14}));
                    continue;
                }
                EXPECT_TRUE(wholeAt(fit.Window, fit.CellSize));
                for (int window = 0; window < fit.Window; ++window)
                    for (int cs : CellSizes) EXPECT_FALSE(wholeAt(window, cs)) << "window " << window << " at " << cs;
                for (int cs : CellSizes)
                    if (cs > fit.CellSize) EXPECT_FALSE(wholeAt(fit.Window, cs)) << cs;
            }
        }
    }
}

}  // namespace
