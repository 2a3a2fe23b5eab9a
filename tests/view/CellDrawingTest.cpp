#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "view/CellDrawing.h"
#include "view/Colours.h"
#include "view/LineDrawing.h"

using namespace qor::platform;

namespace {

constexpr int CS = 14;

struct CellBoard : TestBoard {
    void Draw() {
        qor::view::DrawGridLines(Grid, State);
        qor::view::DrawCells(Grid, State);
    }
    qor::puzzle::PlaneAnswer& Plane(int entry) { return State.Answer[entry]; }
};

}  // namespace

TEST(CellDrawing, PlaneViewsPaintTheirColours) {
    struct Case { int plane; TColor filled; };
    for (const Case c : {Case{qor::puzzle::plRed, clRed}, Case{qor::puzzle::plGreen, clLime}, Case{qor::puzzle::plBlue, clBlue}}) {
        CellBoard board;
        board.State.CurrentPlane = c.plane;
        board.Plane(c.plane - 1).Cells[3][2] = qor::puzzle::cvFilled;
        board.Plane(c.plane == 1 ? 1 : 0).Cells[4][2] = qor::puzzle::cvFilled;   // another plane's mark: not shown
        board.Draw();
        SCOPED_TRACE(c.plane);
        EXPECT_EQ(CountInSquare(board.Grid, CS, 3, 2, c.filled), 13 * 13);
        EXPECT_EQ(CountInSquare(board.Grid, CS, 4, 2, clBlack), 13 * 13);
        EXPECT_EQ(board.Grid.Pixel(3 * CS + 13, 2 * CS + 4), clSilver);   // the line stays
    }
}

TEST(CellDrawing, CrossesAndQueriesAreWhiteGlyphsOnBlack) {
    CellBoard board;
    board.Plane(0).Cells[5][0] = qor::puzzle::cvCross;
    board.Plane(0).Cells[6][0] = qor::puzzle::cvQuery;
    board.Draw();
    for (int x : {5, 6}) {
        SCOPED_TRACE(x);
        const int white = CountInSquare(board.Grid, CS, x, 0, clWhite);
        EXPECT_GT(white, 5);
        EXPECT_EQ(white + CountInSquare(board.Grid, CS, x, 0, clBlack), 13 * 13);
        // The glyph stands one pixel in from the interior's corner.
        EXPECT_EQ(CountColour(board.Grid, x * CS, 0, x * CS + 13, 1, clWhite), 0);
        EXPECT_EQ(CountColour(board.Grid, x * CS, 0, x * CS + 1, 13, clWhite), 0);
    }
    EXPECT_NE(CountInSquare(board.Grid, CS, 5, 0, clWhite), CountInSquare(board.Grid, CS, 6, 0, clWhite));
    EXPECT_EQ(board.Grid.Pixel(5 * CS + 13, 3), clSilver);
}

TEST(CellDrawing, CombinedViewMixesTheFilledPlanes) {
    struct Case { int red, green, blue; TColor colour; };
    const Case cases[] = {
        {0, 0, 0, clBlack},     {1, 0, 0, clRed},       {0, 1, 0, clLime},      {0, 0, 1, clBlue},
        {1, 1, 0, clYellow},    {0, 1, 1, clAqua},      {1, 0, 1, clFuchsia},   {1, 1, 1, clWhite},
        {2, 1, 0, clLime},      {2, 2, 2, clBlack},     {3, 3, 3, clBlack},     {3, 1, 2, clLime},
        {7, 1, 0, qor::view::UnknownValueColour},
    };
    CellBoard board;
    board.State.CurrentPlane = qor::puzzle::plCombined;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        board.Plane(0).Cells[i][1] = cases[i].red;
        board.Plane(1).Cells[i][1] = cases[i].green;
        board.Plane(2).Cells[i][1] = cases[i].blue;
    }
    board.Draw();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].red << cases[i].green << cases[i].blue);
        EXPECT_EQ(CountInSquare(board.Grid, CS, i, 1, cases[i].colour), 13 * 13);
    }
}

TEST(CellDrawing, DamagedValueInAPlaneViewGetsTheFixedColour) {
    CellBoard board;
    board.Plane(0).Cells[0][0] = 9;
    board.Plane(0).Cells[1][0] = -4;
    board.Draw();
    EXPECT_EQ(CountInSquare(board.Grid, CS, 0, 0, qor::view::UnknownValueColour), 13 * 13);
    EXPECT_EQ(CountInSquare(board.Grid, CS, 1, 0, qor::view::UnknownValueColour), 13 * 13);
}

TEST(CellDrawing, OnlyTheStageAreaIsPainted) {
    CellBoard board;
    board.Resize(5, 5);
    board.Plane(0).Cells[7][7] = qor::puzzle::cvFilled;   // left over from a larger stage
    board.Draw();
    EXPECT_EQ(CountColour(board.Grid, 0, 0, 200, 200, clRed), 0);
}
