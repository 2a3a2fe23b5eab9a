/*
 * Checks how pointer positions in pixels become edits of the puzzle state. A position is divided
 * by the cell size into a column and row, a press applies its rule to that cell and opens a drag,
 * moves apply the rule to each newly entered cell, and a release closes the drag. Dragging and the
 * last cell, both kept in the state, link these calls, so a move has an effect only after a press.
 * Clue presses toggle marks in the selected plane. Where nothing may change, several tests compare
 * the whole state byte by byte with a copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "control/PointerEditing.h"

namespace {
using qor::control::CellRule;

// A 10 x 5 stage at cell size 14, red plane selected.
std::unique_ptr<qor::puzzle::PuzzleState> SmallStage() {
    // With 14 pixels to a cell the grid is 140 wide and 70 high, the column clues are 3 slots or
    // 42 pixels high, and the row clues 5 slots or 70 pixels wide. The limits used in the tests
    // below come from these numbers.
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->ColCount = s->ColClueCols = 10;
    s->RowCount = s->RowClueRows = 5;
    s->ColClueRows = 3;
    s->RowClueCols = 5;
    s->CellSize = 14;
    s->CurrentPlane = qor::puzzle::plRed;
    return s;
}

std::int32_t Red(const qor::puzzle::PuzzleState& s, int x, int y) { return s.Answer[0].Cells[x][y]; }

TEST(AreaIndex, PositionsOutsideTheAreaGiveNothing) {
    struct Case { int X, Y; bool inside; int a, b; };
    // 139 / 14 is 9 and 69 / 14 is 4, the last cell; 140 and 70 are the first pixels outside.
    // Integer division rounds towards zero, so -13 / 14 would give cell 0: negative positions need
    // a check of their own.
    const Case cases[] = {
        {0, 0, true, 0, 0},     {13, 13, true, 0, 0},  {14, 0, true, 1, 0},
        {139, 69, true, 9, 4},  {140, 0, false, 0, 0}, {0, 70, false, 0, 0},
        {-1, 0, false, 0, 0},   {0, -1, false, 0, 0},  {-13, -13, false, 0, 0},
        {100000, 5, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        const auto at = qor::control::AreaIndexAt(c.X, c.Y, 14, 10, 5);
        // ASSERT, so that a mismatch stops here and the indices are not compared for a position
        // whose answer is already wrong.
        ASSERT_EQ(at.has_value(), c.inside);
        if (at) {
            EXPECT_EQ(at->Column, c.a);
            EXPECT_EQ(at->Row, c.b);
        }
    }
}

TEST(GridPress, AppliesRuleStartsDragAndRemembersCell) {
    auto s = SmallStage();
    // 47 / 14 is column 3 and 29 / 14 is row 2; the offsets 5 and 1 show that a press need not hit
    // the cell's corner.
    ASSERT_TRUE(qor::control::PressGrid(*s, 3 * 14 + 5, 2 * 14 + 1, CellRule::Left));
    EXPECT_EQ(Red(*s, 3, 2), qor::puzzle::cvFilled);
    EXPECT_EQ(s->Dragging, 1);
    EXPECT_EQ(s->LastCellX, 3);
    EXPECT_EQ(s->LastCellY, 2);
    // A middle press changes nothing but is still accepted: check and redraws run.
    ASSERT_TRUE(qor::control::PressGrid(*s, 3 * 14, 2 * 14, CellRule::None));
    EXPECT_EQ(Red(*s, 3, 2), qor::puzzle::cvFilled);
}

TEST(GridPress, DoubleClickAppliesTheLeftRuleTwice) {
    struct Case { std::int32_t before, after; };
    // Blank goes to filled and back to blank, filled to blank and back to filled. Cross and query
    // both become filled at the first press and blank at the second, so they don't return to what
    // they were.
    for (const auto& c : {Case{qor::puzzle::cvBlank, qor::puzzle::cvBlank}, Case{qor::puzzle::cvFilled, qor::puzzle::cvFilled},
                          Case{qor::puzzle::cvCross, qor::puzzle::cvBlank}, Case{qor::puzzle::cvQuery, qor::puzzle::cvBlank}}) {
        auto s = SmallStage();
        s->Answer[0].Cells[1][1] = c.before;
        qor::control::PressGrid(*s, 20, 20, CellRule::Left);
        qor::control::PressGrid(*s, 20, 20, CellRule::Left);
        EXPECT_EQ(Red(*s, 1, 1), c.after) << c.before;
    }
}

TEST(GridPress, CombinedViewAndOutsidePositionsChangeNothing) {
    struct Case { int plane, X, Y; };
    // Pixel 20 lies in cell 1 both ways, so each case has one reason to be refused: the plane, or
    // a single coordinate outside the grid.
    const Case cases[] = {{qor::puzzle::plCombined, 20, 20}, {qor::puzzle::plRed, -1, 20}, {qor::puzzle::plRed, 20, -5},
                          {qor::puzzle::plRed, 140, 20}, {qor::puzzle::plRed, 20, 70}};
    for (const auto& c : cases) {
        auto s = SmallStage();
        s->CurrentPlane = c.plane;
        // (7,3) is not the cell under any of these positions, so a refused press that still stored
        // its cell would show in the comparison.
        s->LastCellX = 7;
        s->LastCellY = 3;
        const auto before = std::make_unique<qor::puzzle::PuzzleState>(*s);
        EXPECT_FALSE(qor::control::PressGrid(*s, c.X, c.Y, CellRule::Left));
        EXPECT_EQ(0, std::memcmp(before.get(), s.get(), sizeof(qor::puzzle::PuzzleState)))
            << c.plane << " " << c.X << "," << c.Y;
    }
}

TEST(GridDrag, EachEnteredCellJudgedByItsOwnValue) {
    auto s = SmallStage();
    // The neighbour starts out filled, so a drag that copied the first cell's new value would
    // leave it filled, whereas judging it by its own value makes it blank.
    s->Answer[0].Cells[1][0] = qor::puzzle::cvFilled;
    qor::control::PressGrid(*s, 5, 5, CellRule::Left);                  // (0,0) blank -> filled
    EXPECT_FALSE(qor::control::MoveOverGrid(*s, 10, 12, CellRule::Left)); // same cell: nothing
    EXPECT_TRUE(qor::control::MoveOverGrid(*s, 15, 5, CellRule::Left));   // (1,0) filled -> blank
    EXPECT_TRUE(qor::control::MoveOverGrid(*s, 29, 5, CellRule::Left));   // (2,0) blank -> filled
    EXPECT_EQ(Red(*s, 0, 0), qor::puzzle::cvFilled);
    EXPECT_EQ(Red(*s, 1, 0), qor::puzzle::cvBlank);
    EXPECT_EQ(Red(*s, 2, 0), qor::puzzle::cvFilled);
    // Back into the cell just left applies the rule again.
    EXPECT_TRUE(qor::control::MoveOverGrid(*s, 15, 5, CellRule::Left));
    // One last cell is remembered, not the whole path, so returning to (1,0) counts as a new entry
    // and fills it again.
    EXPECT_EQ(Red(*s, 1, 0), qor::puzzle::cvFilled);
}

TEST(GridDrag, SkippedCellsUntouchedAndOutsideMovesKeepTheLastCell) {
    auto s = SmallStage();
    qor::control::PressGrid(*s, 0, 0, CellRule::Right);
    EXPECT_TRUE(qor::control::MoveOverGrid(*s, 5 * 14, 0, CellRule::Right));  // jump from column 0 to 5
    for (int x = 1; x < 5; ++x) EXPECT_EQ(Red(*s, x, 0), qor::puzzle::cvBlank) << x;
    EXPECT_EQ(Red(*s, 5, 0), qor::puzzle::cvCross);
    // Neither move is over the grid: x is negative in the first, and in the second y 80 lies below
    // the 70 pixels. The last cell must stay (5,0), or coming back into it would apply the rule a
    // second time.
    EXPECT_FALSE(qor::control::MoveOverGrid(*s, -3, 0, CellRule::Right));
    EXPECT_FALSE(qor::control::MoveOverGrid(*s, 5 * 14, 80, CellRule::Right));
    EXPECT_EQ(s->LastCellX, 5);
    EXPECT_EQ(s->LastCellY, 0);
    // Re-entering the last cell after being outside is no new cell.
    EXPECT_FALSE(qor::control::MoveOverGrid(*s, 5 * 14 + 3, 0, CellRule::Right));
}

TEST(GridDrag, ReleaseEndsTheDragAndMovesAfterwardsDoNothing) {
    auto s = SmallStage();
    qor::control::PressGrid(*s, 0, 0, CellRule::Left);
    qor::control::ReleaseGrid(*s);
    EXPECT_EQ(s->Dragging, 0);
    // 30 / 14 is column 2, a different cell inside the grid, so the ended drag is what stops this
    // move.
    EXPECT_FALSE(qor::control::MoveOverGrid(*s, 30, 0, CellRule::Left));
    EXPECT_EQ(Red(*s, 2, 0), qor::puzzle::cvBlank);
    EXPECT_EQ(s->LastCellX, 0);  // the release keeps the last cell
}

TEST(GridDrag, RightDragReleasedOutsideGoesOnWithHeldButtons) {
    auto s = SmallStage();
    qor::control::PressGrid(*s, 0, 0, CellRule::Right);  // the release happens elsewhere
    // A cross makes the rule of the next move visible: either button would change it, no button
    // leaves it. That move still returns true, because entering a cell counts even when its value
    // stays.
    s->Answer[0].Cells[3][0] = qor::puzzle::cvCross;
    EXPECT_TRUE(qor::control::MoveOverGrid(*s, 3 * 14, 0, CellRule::None));  // no button: value stays
    EXPECT_EQ(Red(*s, 3, 0), qor::puzzle::cvCross);
    // The rule comes from the move and not from the press that began the drag, so a drag begun
    // with the right button fills here.
    EXPECT_TRUE(qor::control::MoveOverGrid(*s, 4 * 14, 0, CellRule::Left));
    EXPECT_EQ(Red(*s, 4, 0), qor::puzzle::cvFilled);
}

TEST(GridDrag, CombinedViewIgnoresMovesDuringADrag) {
    auto s = SmallStage();
    qor::control::PressGrid(*s, 0, 0, CellRule::Left);
    s->CurrentPlane = qor::puzzle::plCombined;
    EXPECT_FALSE(qor::control::MoveOverGrid(*s, 30, 0, CellRule::Left));
    // 30 would be column 2, so a last cell still at 0 shows that the move was dropped before it
    // was stored.
    EXPECT_EQ(s->LastCellX, 0);
}

TEST(GridPress, EditsOnlyTheSelectedPlane) {
    // Plane numbers run from 1 to 3 and the Answer entries from 0 to 2; looking at all three
    // entries catches a mark that lands in a neighbouring plane.
    for (int plane : {qor::puzzle::plRed, qor::puzzle::plGreen, qor::puzzle::plBlue}) {
        auto s = SmallStage();
        s->CurrentPlane = plane;
        qor::control::PressGrid(*s, 0, 0, CellRule::Left);
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(s->Answer[e].Cells[0][0], e == plane - 1 ? qor::puzzle::cvFilled : qor::puzzle::cvBlank) << plane << e;
    }
}

TEST(ClueMarks, LeftPressTogglesPressedSlotOthersIgnored) {
    auto s = SmallStage();
    s->CurrentPlane = qor::puzzle::plGreen;
    // Column clues: 10 columns x 3 slots.  Row clues: 5 slots x 5 rows.
    EXPECT_TRUE(qor::control::PressColClue(*s, 9 * 14 + 2, 2 * 14 + 2, true));
    // 128 / 14 is column 9 and 30 / 14 is slot 2. Column marks are indexed column then slot, row
    // marks slot then row, so both put x first.
    EXPECT_EQ(s->Answer[1].ColClueMarks[9][2], 1);
    EXPECT_TRUE(qor::control::PressColClue(*s, 9 * 14 + 2, 2 * 14 + 2, true));
    EXPECT_EQ(s->Answer[1].ColClueMarks[9][2], 0);
    EXPECT_TRUE(qor::control::PressRowClue(*s, 4 * 14, 3 * 14, true));
    EXPECT_EQ(s->Answer[1].RowClueMarks[4][3], 1);

    struct Case { bool col; int X, Y; bool left; int plane; };
    const Case ignored[] = {
        {true, 14, 14, false, qor::puzzle::plGreen},  {false, 14, 14, false, qor::puzzle::plGreen},  // right / middle
        {true, 14, 14, true, qor::puzzle::plCombined}, {false, 14, 14, true, qor::puzzle::plCombined},
        {true, 140, 0, true, qor::puzzle::plGreen},   {true, 0, 42, true, qor::puzzle::plGreen},     // beyond the area
        {false, 70, 0, true, qor::puzzle::plGreen},   {false, 0, 70, true, qor::puzzle::plGreen},
        {true, -1, 0, true, qor::puzzle::plGreen},    {false, 0, -1, true, qor::puzzle::plGreen},
    };
    // The state is shared by these cases and keeps the row mark set above. The copy is taken after
    // the plane is set, so choosing the plane doesn't count as a change.
    for (const auto& c : ignored) {
        s->CurrentPlane = c.plane;
        const auto before = std::make_unique<qor::puzzle::PuzzleState>(*s);
        const bool changed = c.col ? qor::control::PressColClue(*s, c.X, c.Y, c.left) : qor::control::PressRowClue(*s, c.X, c.Y, c.left);
        EXPECT_FALSE(changed) << c.col << " " << c.X << "," << c.Y;
        EXPECT_EQ(0, std::memcmp(before.get(), s.get(), sizeof(qor::puzzle::PuzzleState)));
    }
}

}  // namespace
