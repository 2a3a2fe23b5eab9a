// The keyboard's cell cursor: its moves, as tables, and how it stays inside
// the grid.
#include <gtest/gtest.h>

#include "control/CellCursor.h"

namespace {
using qor::control::CellCursor;
using M = qor::control::CursorMove;

// A shown cursor on cell (x, y) of a cols x rows grid.
CellCursor At(int x, int y, int cols, int rows) {
    CellCursor cursor;
    cursor.Move(M::FirstCell, cols, rows);
    for (int i = 0; i < x; ++i) cursor.Move(M::Right, cols, rows);
    for (int i = 0; i < y; ++i) cursor.Move(M::Down, cols, rows);
    return cursor;
}

TEST(CellCursor, MovesOnAGridOfTenByFive) {
    struct Case { int x, y; M move; int toX, toY; bool redraw; };
    const Case cases[] = {
        {3, 2, M::Left, 2, 2, true},        {3, 2, M::Right, 4, 2, true},     {3, 2, M::Up, 3, 1, true},
        {3, 2, M::Down, 3, 3, true},        {3, 2, M::RowStart, 0, 2, true},  {3, 2, M::RowEnd, 9, 2, true},
        {3, 2, M::FirstCell, 0, 0, true},   {3, 2, M::LastCell, 9, 4, true},
        // The edges stop it: nothing moves and nothing needs drawing.
        {0, 2, M::Left, 0, 2, false},       {9, 2, M::Right, 9, 2, false},    {3, 0, M::Up, 3, 0, false},
        {3, 4, M::Down, 3, 4, false},       {0, 4, M::RowStart, 0, 4, false}, {9, 0, M::RowEnd, 9, 0, false},
        {0, 0, M::FirstCell, 0, 0, false},  {9, 4, M::LastCell, 9, 4, false}, {0, 0, M::Left, 0, 0, false},
        {0, 0, M::Up, 0, 0, false},         {9, 4, M::Right, 9, 4, false},    {9, 4, M::Down, 9, 4, false},
        {9, 4, M::RowStart, 0, 4, true},    {0, 0, M::LastCell, 9, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " move " << static_cast<int>(c.move));
        CellCursor cursor = At(c.x, c.y, 10, 5);
        ASSERT_EQ(cursor.X(), c.x);
        ASSERT_EQ(cursor.Y(), c.y);
        EXPECT_EQ(cursor.Move(c.move, 10, 5), c.redraw);
        EXPECT_EQ(cursor.X(), c.toX);
        EXPECT_EQ(cursor.Y(), c.toY);
        EXPECT_TRUE(cursor.Shown());
    }
}

TEST(CellCursor, HiddenUntilTheFirstKeyWhichShowsItWhereItWasAndThenMoves) {
    CellCursor cursor;
    EXPECT_FALSE(cursor.Shown());
    EXPECT_EQ(cursor.X(), 0);
    EXPECT_EQ(cursor.Y(), 0);
    // The first key, even one that cannot move it, shows it: a redraw is due.
    EXPECT_TRUE(cursor.Move(M::Left, 10, 5));
    EXPECT_TRUE(cursor.Shown());
    EXPECT_EQ(cursor.X(), 0);
    cursor.Move(M::Right, 10, 5);
    cursor.Move(M::Down, 10, 5);
    EXPECT_TRUE(cursor.Hide());
    EXPECT_FALSE(cursor.Hide());
    EXPECT_FALSE(cursor.Shown());
    // Shown again on the cell where it was, then moved.
    EXPECT_TRUE(cursor.Move(M::Right, 10, 5));
    EXPECT_EQ(cursor.X(), 2);
    EXPECT_EQ(cursor.Y(), 1);
    cursor.Hide();
    EXPECT_TRUE(cursor.Show(10, 5));
    EXPECT_FALSE(cursor.Show(10, 5));
    EXPECT_EQ(cursor.X(), 2);
    EXPECT_EQ(cursor.Y(), 1);
}

// A stage of the same size keeps its cell, one of another size puts it back
// on the top-left cell, shown or hidden; the largest and smallest grids.
TEST(CellCursor, StaysInsideTheGridAcrossStages) {
    struct Case { int cols, rows, toX, toY; };
    const Case cases[] = {{10, 5, 7, 3}, {15, 5, 0, 0}, {10, 10, 0, 0}, {5, 5, 0, 0}, {45, 40, 0, 0}};
    for (const bool hidden : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << (hidden ? " hidden" : " shown"));
            CellCursor cursor = At(7, 3, 10, 5);
            if (hidden) cursor.Hide();
            cursor.FitTo(c.cols, c.rows);
            EXPECT_EQ(cursor.X(), c.toX);
            EXPECT_EQ(cursor.Y(), c.toY);
            EXPECT_EQ(cursor.Shown(), !hidden);
        }
    }
    CellCursor big = At(44, 39, 45, 40);
    EXPECT_EQ(big.X(), 44);
    EXPECT_EQ(big.Y(), 39);
    big.Move(M::Right, 45, 40);
    big.Move(M::Down, 45, 40);
    EXPECT_EQ(big.X(), 44);
    EXPECT_EQ(big.Y(), 39);
    // Moving on a grid of another size fits it first.
    EXPECT_TRUE(big.Move(M::Right, 5, 5));
    EXPECT_EQ(big.X(), 1);
    EXPECT_EQ(big.Y(), 0);
}

}  // namespace
