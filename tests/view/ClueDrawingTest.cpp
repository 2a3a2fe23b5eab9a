/*
 * Draws the column and row clue areas and counts black, white and grey pixels to check how
 * numbers, empty slots and strikes look. A fixture places a few numbers in the first plane and
 * draws once; tests that then change the state must call its Draw again before reading pixels. The
 * last test builds its own board to check drawing past the bitmap's edge.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "view/ClueDrawing.h"
#include "view/LineDrawing.h"

using namespace qor::platform;

namespace {

constexpr int CS = 14;

struct ClueBoard : TestBoard {
    ClueBoard() {
        // Column 4 of the red plane: clues 3 and 12 in the last two of 10 slots.
        State.ColClues[0][4][8] = 3;
        State.ColClues[0][4][9] = 12;
        // Row clues are indexed by slot and then row, column clues by column and then slot, so
        // both match the (c, r) order of CountInSquare. Slot 17 is the last of 18.
        State.RowClues[0][17][2] = 7;
        Draw();
    }
    // Lines before numbers, as the tests expect the lines to survive the drawing of the squares.
    void Draw() {
        qor::view::DrawColClueLines(ColClues, State);
        qor::view::DrawRowClueLines(RowClues, State);
        qor::view::DrawColClues(ColClues, State);
        qor::view::DrawRowClues(RowClues, State);
    }
    // Ink in the left and right halves of column-clue square (4, s)'s text:
    // each half-width character is 6 pixels, from one pixel in.
    int InkLeft(int s) { return CountColour(ColClues, 4 * CS + 1, s * CS, 4 * CS + 7, s * CS + CS - 1, clBlack); }
    // For column 4 the left half is x 57 to 62 and the right half 63 to 68, stopping short of the
    // line at 69.
    int InkRight(int s) { return CountColour(ColClues, 4 * CS + 7, s * CS, 4 * CS + 13, s * CS + CS - 1, clBlack); }
};

}  // namespace

TEST(ClueDrawing, OneDigitStandsAfterABlankAndTwoDigitsFillTheSquare) {
    ClueBoard board;
    EXPECT_EQ(board.InkLeft(8), 0);
    EXPECT_GT(board.InkRight(8), 0);
    EXPECT_GT(board.InkLeft(9), 0);
    EXPECT_GT(board.InkRight(9), 0);
    // Slots without a number stay blank; no 0 is drawn.
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(CountInSquare(board.ColClues, CS, 4, s, clWhite), 13 * 13);
    }
    // The number keeps off the interior's first pixel column and row.
    EXPECT_EQ(CountColour(board.ColClues, 4 * CS, 9 * CS, 4 * CS + 13, 9 * CS + 1, clBlack), 0);
    EXPECT_EQ(CountColour(board.ColClues, 4 * CS, 9 * CS, 4 * CS + 1, 9 * CS + 13, clBlack), 0);
    // The lines around the squares stay.
    EXPECT_EQ(board.ColClues.Pixel(4 * CS - 1, 9 * CS + 5), clSilver);
    // x = 69 ends the fifth column, so this line is olive where its neighbour at 55 is silver.
    EXPECT_EQ(board.ColClues.Pixel(4 * CS + 13, 9 * CS + 5), clOlive);
    EXPECT_EQ(board.ColClues.Pixel(4 * CS + 5, 9 * CS + 13), clSilver);
    EXPECT_GT(CountInSquare(board.RowClues, CS, 17, 2, clBlack), 0);
}

TEST(ClueDrawing, StrikesTurnSquaresGreyAndKeepTheNumberBlack) {
    ClueBoard board;
    const int inkBefore = CountInSquare(board.ColClues, CS, 4, 9, clBlack);
    board.State.Answer[0].ColClueMarks[4][9] = 1;   // a struck number
    board.State.Answer[0].ColClueMarks[4][0] = 1;   // a struck empty slot
    board.State.Answer[0].RowClueMarks[17][2] = 1;
    board.Draw();
    EXPECT_EQ(CountInSquare(board.ColClues, CS, 4, 9, clBlack), inkBefore);
    // Grey and ink fill all 169 pixels, so no white is left around the struck number.
    EXPECT_EQ(CountInSquare(board.ColClues, CS, 4, 9, clGray) + inkBefore, 13 * 13);
    EXPECT_EQ(CountInSquare(board.ColClues, CS, 4, 0, clGray), 13 * 13);
    EXPECT_GT(CountInSquare(board.RowClues, CS, 17, 2, clGray), 0);
    EXPECT_EQ(CountInSquare(board.ColClues, CS, 4, 1, clWhite), 13 * 13);

    board.State.Answer[0].ColClueMarks[4][9] = 0;   // struck again: white
    // Drawing repaints the square's ground, so a removed strike needs no separate clearing.
    board.Draw();
    EXPECT_EQ(CountInSquare(board.ColClues, CS, 4, 9, clGray), 0);
}

TEST(ClueDrawing, OtherPlanesShowTheirOwnNumbersAndTheCombinedViewNone) {
    ClueBoard board;
    // This strike belongs to the first plane and must not show up as grey in the combined view
    // below.
    board.State.Answer[0].ColClueMarks[4][9] = 1;
    board.State.ColClues[1][0][9] = 5;
    const int areaW = 35 * CS, areaH = 10 * CS;

    board.State.CurrentPlane = qor::puzzle::plGreen;
    board.Draw();
    EXPECT_EQ(CountInSquare(board.ColClues, CS, 4, 9, clBlack), 0);
    EXPECT_GT(CountInSquare(board.ColClues, CS, 0, 9, clBlack), 0);

    board.State.CurrentPlane = qor::puzzle::plCombined;
    board.Draw();
    EXPECT_EQ(CountColour(board.ColClues, 0, 0, areaW, areaH, clBlack), 0);
    EXPECT_EQ(CountColour(board.ColClues, 0, 0, areaW, areaH, clGray), 0);
    EXPECT_EQ(CountColour(board.RowClues, 0, 0, 18 * CS, 20 * CS, clBlack), 0);
}

TEST(ClueDrawing, LargestStageAtLargestCellIsClippedToTheBitmaps) {
    TestBoard board;
    board.Resize(45, 40);
    board.State.CellSize = 26;
    board.State.ClueFontSize = 18;
    // Numbers from 10 to 29 have two digits, so every square holds ink in both halves.
    for (int x = 0; x < 45; ++x)
        for (int s = 0; s < 20; ++s) board.State.ColClues[0][x][s] = 10 + s;
    qor::view::DrawColClueLines(board.ColClues, board.State);
    qor::view::DrawColClues(board.ColClues, board.State);
    // 45 x 26 = 1170 pixels wide: the bitmap ends at 793.
    EXPECT_GT(CountColour(board.ColClues, 780, 0, 793, 26, clBlack), 0);
}
