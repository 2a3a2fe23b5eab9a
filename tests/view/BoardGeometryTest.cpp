/*
 * Checks where the grid and both clue areas land when the block they form is centred in a 792 x
 * 527 panel, for the default stage, the largest one and a larger cell size.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "view/BoardGeometry.h"

using qor::view::ComputeBoardGeometry;
using qor::view::SurfaceBounds;

TEST(BoardGeometry, DefaultBoardIsCentredInThePanel) {
    TestBoard board;
    const auto g = ComputeBoardGeometry(board.State, 792, 527);
    // 18 clue and 35 grid columns make 53, so 27 go left of the middle: 396 - 27 * 14 = 18, then
    // 252 of clues and one pixel give 271.
    EXPECT_EQ(g.GridLeft, 271);
    EXPECT_EQ(g.GridTop, 194);
    EXPECT_EQ(g.Grid, (SurfaceBounds{271, 194, 490, 280}));
    EXPECT_EQ(g.ColClues, (SurfaceBounds{271, 53, 490, 140}));
    EXPECT_EQ(g.RowClues, (SurfaceBounds{18, 194, 252, 280}));
}

TEST(BoardGeometry, LargestStageRunsOffThePanel) {
    TestBoard board;
    board.Resize(45, 40);
    const auto g = ComputeBoardGeometry(board.State, 792, 527);
    EXPECT_EQ(g.GridLeft, 243);
    EXPECT_EQ(g.GridTop, 124);
    // Nothing is clamped to the panel: 34 of 68 columns left of the middle give 396 - 34 * 14 =
    // -80.
    EXPECT_EQ(g.RowClues.Left, -80);
    EXPECT_EQ(g.ColClues.Top, -157);
    EXPECT_EQ(g.Grid.Top + g.Grid.Height, 684);
    EXPECT_EQ(g.ColClues.Width, 630);
    EXPECT_EQ(g.RowClues.Width, 322);
}

TEST(BoardGeometry, CellSizeScalesAroundTheSameCentre) {
    TestBoard board;
    board.State.CellSize = 26;
    const auto g = ComputeBoardGeometry(board.State, 792, 527);
    // 53 cells across, the odd one on the left: 27 left of the middle.
    EXPECT_EQ(g.RowClues.Left, 396 - 27 * 26);
    EXPECT_EQ(g.Grid.Left + g.Grid.Width, 396 + 26 * 26 + 1);
    EXPECT_EQ(g.ColClues.Top, 263 - 15 * 26);
}
