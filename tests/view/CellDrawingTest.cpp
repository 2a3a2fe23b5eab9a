/*
 * Draws cells onto an in-memory grid surface and counts pixels to check the colour or glyph each
 * cell value gets, in single-plane views and in the combined one. Each test sets values in the
 * board state, draws the lines and then the cells, and reads the surface back. The cursor tests go
 * on to draw the frame over a finished board and compare images taken before and after, so they
 * depend on the cells being drawn first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "view/CellDrawing.h"
#include "view/Colours.h"
#include "view/LineDrawing.h"

using namespace qor::platform;

namespace {

constexpr int CS = 14;

// Lines go first and cells second. The cells fill just the interiors, so the line pixels the tests
// read must already be there.
struct CellBoard : TestBoard {
    void Draw() {
        qor::view::DrawGridLines(Grid, State);
        qor::view::DrawCells(Grid, State);
    }
    // The entry counts from 0 while the single-plane views count from 1, so view plane 1 shows
    // entry 0.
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
        // A cell of 14 pixels has its line in the last column and row, which leaves an interior of
        // 13 x 13.
        EXPECT_EQ(CountInSquare(board.Grid, CS, 3, 2, c.filled), 13 * 13);
        EXPECT_EQ(CountInSquare(board.Grid, CS, 4, 2, clBlack), 13 * 13);
        // x = 3 * 14 + 13 = 55 is the line at the right of column 3.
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
        // White and black together must make up all 169 pixels, so a glyph drawn with smoothed
        // edges in between colours would fail here.
        EXPECT_EQ(white + CountInSquare(board.Grid, CS, x, 0, clBlack), 13 * 13);
        // The glyph stands one pixel in from the interior's corner.
        EXPECT_EQ(CountColour(board.Grid, x * CS, 0, x * CS + 13, 1, clWhite), 0);
        EXPECT_EQ(CountColour(board.Grid, x * CS, 0, x * CS + 1, 13, clWhite), 0);
    }
    // Differing amounts of white show that the two values get different glyphs.
    EXPECT_NE(CountInSquare(board.Grid, CS, 5, 0, clWhite), CountInSquare(board.Grid, CS, 6, 0, clWhite));
    EXPECT_EQ(board.Grid.Pixel(5 * CS + 13, 3), clSilver);
}

TEST(CellDrawing, CombinedViewMixesTheFilledPlanes) {
    struct Case { int red, green, blue; TColor colour; };
    // A plane adds its colour only at value 1; 2 and 3 add nothing, so 2, 1, 0 is plain lime. One
    // value out of range decides the whole cell: 7, 1, 0 gets the fixed colour although green is
    // filled.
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
    // One value above the known range and one below it, as both must be caught.
    board.Plane(0).Cells[0][0] = 9;
    board.Plane(0).Cells[1][0] = -4;
    board.Draw();
    EXPECT_EQ(CountInSquare(board.Grid, CS, 0, 0, qor::view::UnknownValueColour), 13 * 13);
    EXPECT_EQ(CountInSquare(board.Grid, CS, 1, 0, qor::view::UnknownValueColour), 13 * 13);
}

TEST(CellDrawing, OnlyTheStageAreaIsPainted) {
    CellBoard board;
    // Resize changes the counts and leaves the answers alone, so marks outside the new stage stay
    // in the state and the drawing has to stop at the counts.
    board.Resize(5, 5);
    board.Plane(0).Cells[7][7] = qor::puzzle::cvFilled;   // left over from a larger stage
    board.Draw();
    // The 5 x 5 stage ends at pixel 70 and cell (7, 7) would start at 98, well inside the 200 x
    // 200 pixels counted.
    EXPECT_EQ(CountColour(board.Grid, 0, 0, 200, 200, clRed), 0);
}

// The keyboard's cursor: a white ring along the interior's edge and a black
// one inside it, on every value and colour a cell can show, at every cell
// size; the lines, the middle of the cell and the other cells stay.
TEST(CellDrawing, CursorFrameStandsOutOnEveryCellAndLeavesTheRest) {
    struct Look { int plane; std::int32_t red, green, blue; };
    std::vector<Look> looks;
    // Values 0 to 4 go into the viewed plane alone, the other two staying 0.
    for (int plane = 1; plane <= 3; ++plane)
        for (std::int32_t v = 0; v <= 4; ++v) looks.push_back({plane, plane == 1 ? v : 0, plane == 2 ? v : 0, plane == 3 ? v : 0});
    // The bits of mix are red, green and blue from the lowest up: 5 fills red and blue. With the
    // 15 looks above this makes 23 for each cell size.
    for (int mix = 0; mix < 8; ++mix) looks.push_back({0, mix & 1, (mix >> 1) & 1, (mix >> 2) & 1});
    for (const int cs : {14, 16, 18, 20, 22, 24, 26}) {
        // The white ring grows with the cell: 1 pixel at 14 to 18, 2 from 20 up. The black ring is
        // one pixel at every size.
        const int white = std::max(cs / 10, 1);
        for (const Look& look : looks) {
            SCOPED_TRACE(testing::Message() << "cell size " << cs << " plane " << look.plane << " values " << look.red << look.green
                                            << look.blue);
            CellBoard board;
            board.State.CellSize = cs;
            board.State.CurrentPlane = look.plane;
            board.Plane(0).Cells[3][2] = look.red;
            board.Plane(1).Cells[3][2] = look.green;
            board.Plane(2).Cells[3][2] = look.blue;
            board.Draw();
            const QRect around(2 * cs, 1 * cs, 3 * cs, 3 * cs);   // the cell and its neighbours
            // copy() makes a separate image, so drawing the cursor later cannot alter it.
            const QImage before = board.Grid.Image().copy(around);
            const TColor middle = board.Grid.Pixel(3 * cs + cs / 2, 2 * cs + cs / 2);
            qor::view::DrawCellCursor(board.Grid, board.State, 3, 2);
            const int left = 3 * cs, top = 2 * cs, last = cs - 2;   // the interior's last pixel from its corner
            // Both rings all round.
            EXPECT_EQ(CountColour(board.Grid, left, top, left + cs - 1, top + white, clWhite), (cs - 1) * white);
            EXPECT_EQ(CountColour(board.Grid, left, top, left + white, top + cs - 1, clWhite), (cs - 1) * white);
            EXPECT_EQ(CountColour(board.Grid, left, top + last + 1 - white, left + cs - 1, top + last + 1, clWhite), (cs - 1) * white);
            EXPECT_EQ(CountColour(board.Grid, left + last + 1 - white, top, left + last + 1, top + cs - 1, clWhite), (cs - 1) * white);
            // The black ring's outer edge is the interior less the white ring on both sides: 13 -
            // 2 = 11 at cell size 14, 19 - 4 = 15 at 20.
            const int inner = cs - 1 - 2 * white;   // the black ring's edge
            EXPECT_EQ(CountColour(board.Grid, left + white, top + white, left + white + inner, top + white + 1, clBlack), inner);
            EXPECT_EQ(CountColour(board.Grid, left + white, top + white, left + white + 1, top + white + inner, clBlack), inner);
            // The far corner, where the black ring's right and bottom edges meet.
            EXPECT_EQ(board.Grid.Pixel(left + last - white, top + last - white), clBlack);
            EXPECT_EQ(board.Grid.Pixel(3 * cs + cs / 2, 2 * cs + cs / 2), middle);
            // One ring or the other differs from what the cell showed there
            // all round; nothing outside the cell's interior changed.
            const QImage after = board.Grid.Image().copy(around);
            int changedOutside = 0, whiteRing = 0, whiteChanged = 0, blackRing = 0, blackChanged = 0;
            // QRect's right() and bottom() are the last pixels inside it, hence <= in both loops.
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x) {
                    const bool changed = after.pixel(x - around.left(), y - around.top()) != before.pixel(x - around.left(), y - around.top());
                    const int dx = x - left, dy = y - top;
                    const bool inside = dx >= 0 && dx <= last && dy >= 0 && dy <= last;
                    // Distance to the nearest edge, 0 on the edge itself. At cell size 14 depth 0
                    // is the white ring and depth 1 the black one.
                    const int depth = std::min({dx, dy, last - dx, last - dy});   // from the interior's edge
                    if (!inside) changedOutside += changed;
                    else if (depth < white) whiteRing++, whiteChanged += changed;
                    else if (depth == white) blackRing++, blackChanged += changed;
                }
            EXPECT_EQ(changedOutside, 0);
            // One ring is enough: on a white cell the white ring changes nothing and the black one
            // must show, on a black cell the other way round.
            EXPECT_TRUE(whiteChanged == whiteRing || blackChanged == blackRing)
                << whiteChanged << "/" << whiteRing << " " << blackChanged << "/" << blackRing;
            // Drawing the cells again takes the frame away.
            qor::view::DrawCells(board.Grid, board.State);
            // Only the cells were drawn again, not the lines, so equality also shows that the
            // frame never touched a line.
            EXPECT_EQ(board.Grid.Image().copy(around), before);
        }
    }
}

TEST(CellDrawing, CursorOutsideTheStageDrawsNothing) {
    CellBoard board;
    board.Resize(5, 5);
    board.Draw();
    const QImage before = board.Grid.Image().copy();
    // Columns and rows run from 0 to 4 here: one step past each end, then a cell beyond even the
    // largest stage.
    for (const auto& [x, y] : {std::pair{5, 0}, std::pair{0, 5}, std::pair{-1, 0}, std::pair{0, -1}, std::pair{45, 40}})
        qor::view::DrawCellCursor(board.Grid, board.State, x, y);
    EXPECT_EQ(board.Grid.Image(), before);
}
