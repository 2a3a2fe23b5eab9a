#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "view/LineDrawing.h"

using namespace qor::platform;

// 35 columns at cell size 14: lines at x = 13, 27, 41, ...; every fifth
// olive, every tenth green; the last, at 489, is the right edge.
TEST(LineDrawing, VerticalLineColoursOfGridAndColumnClues) {
    TestBoard board;
    qor::view::DrawGridLines(board.Grid, board.State);
    qor::view::DrawColClueLines(board.ColClues, board.State);
    struct Case { int x; TColor colour; };
    const Case cases[] = {{13, clSilver}, {27, clSilver}, {69, clOlive}, {139, clGreen}, {209, clOlive},
                          {279, clGreen}, {349, clOlive}, {419, clGreen}, {489, clOlive}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(board.Grid.Pixel(c.x, 5), c.colour);
        // Where lines cross, the stronger colour shows: green over olive over silver.
        EXPECT_EQ(board.Grid.Pixel(c.x, 69), c.colour == clSilver ? clOlive : c.colour);
        EXPECT_EQ(board.Grid.Pixel(c.x, 279), clGreen);   // the bottom edge (row 20) is green
        EXPECT_EQ(board.ColClues.Pixel(c.x, 5), c.colour);
        EXPECT_EQ(board.ColClues.Pixel(c.x, 139), c.colour);   // crossings take the vertical colour
    }
    EXPECT_EQ(board.Grid.Pixel(0, 0), clBlack);        // no line of its own at the left and top
    EXPECT_EQ(board.Grid.Pixel(490, 5), clWhite);      // beyond the grid: untouched bitmap
    EXPECT_EQ(board.ColClues.Pixel(5, 69), clSilver);  // slot rows are not grouped
}

TEST(LineDrawing, HorizontalLineColoursOfGridAndRowClues) {
    TestBoard board;
    qor::view::DrawGridLines(board.Grid, board.State);
    qor::view::DrawRowClueLines(board.RowClues, board.State);
    struct Case { int y; TColor colour; };
    const Case cases[] = {{13, clSilver}, {69, clOlive}, {139, clGreen}, {209, clOlive}, {279, clGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(board.Grid.Pixel(5, c.y), c.colour);
        EXPECT_EQ(board.RowClues.Pixel(5, c.y), c.colour);
        EXPECT_EQ(board.RowClues.Pixel(69, c.y), c.colour);   // crossings take the horizontal colour
    }
    EXPECT_EQ(board.RowClues.Pixel(69, 5), clSilver);       // slot columns are not grouped
    EXPECT_EQ(board.RowClues.Pixel(251, 5), clSilver);      // right edge of 18 slots
    EXPECT_EQ(board.RowClues.Pixel(0, 0), clWhite);
}

TEST(LineDrawing, BackgroundsCoverOnlyTheBoardAreas) {
    TestBoard board;
    board.Resize(20, 10);
    qor::view::DrawGridLines(board.Grid, board.State);
    qor::view::DrawColClueLines(board.ColClues, board.State);
    EXPECT_EQ(CountColour(board.Grid, 0, 0, 280, 140, clBlack), 20 * 10 * 13 * 13);
    EXPECT_EQ(CountColour(board.Grid, 280, 0, 400, 140, clWhite), 120 * 140);
    EXPECT_EQ(board.ColClues.Pixel(139, 69), clGreen);   // 5 slot rows: bottom line silver, column 10 green
    EXPECT_EQ(board.ColClues.Pixel(130, 69), clSilver);
}
