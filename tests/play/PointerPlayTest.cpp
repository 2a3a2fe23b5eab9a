// The mouse on the board, through real Qt mouse events on the image controls.
#include <QTest>
#include <QWindow>

#include "PlayFixture.h"

namespace {
using namespace playtest;
using platform::clBlack;
using platform::clGray;
using platform::clRed;
using platform::clWhite;

constexpr int CS = 14;
QPoint CellCentre(int x, int y) { return {x * CS + CS / 2, y * CS + CS / 2}; }

class PointerPlay : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Start(StageFile("p.qor", 2));
        ASSERT_EQ(form->StageNo, 1);
    }
    std::int32_t& Red(int x, int y) { return form->Answer[0].Cells[x][y]; }
    platform::TColor GridPixel(int x, int y) { return form->Image1->Canvas().Pixel(x * CS + 3, y * CS + 3); }
};

TEST_F(PointerPlay, PressRulesTable) {
    struct Case { std::int32_t before; Qt::MouseButton button; std::int32_t after; };
    const Case cases[] = {
        {qor::cvBlank, Qt::LeftButton, qor::cvFilled},  {qor::cvFilled, Qt::LeftButton, qor::cvBlank},
        {qor::cvCross, Qt::LeftButton, qor::cvFilled},  {qor::cvQuery, Qt::LeftButton, qor::cvFilled},
        {qor::cvBlank, Qt::RightButton, qor::cvCross},  {qor::cvFilled, Qt::RightButton, qor::cvFilled},
        {qor::cvCross, Qt::RightButton, qor::cvQuery},  {qor::cvQuery, Qt::RightButton, qor::cvBlank},
        {qor::cvCross, Qt::MiddleButton, qor::cvCross},
    };
    for (const auto& c : cases) {
        Red(3, 4) = c.before;
        form->Dragging = 0;
        QTest::mousePress(form->Image1, c.button, Qt::ShiftModifier, CellCentre(3, 4));
        QTest::mouseRelease(form->Image1, c.button, {}, CellCentre(3, 4));
        EXPECT_EQ(Red(3, 4), c.after) << c.before << " " << c.button;
        // Every accepted press redraws the cells, middle press included.
        EXPECT_EQ(GridPixel(3, 4), c.after == qor::cvFilled ? clRed : clBlack);
    }
}

TEST_F(PointerPlay, DoubleClickAppliesTheLeftRuleTwice) {
    struct Case { std::int32_t before, after; };
    for (const auto& c : {Case{qor::cvBlank, qor::cvBlank}, Case{qor::cvFilled, qor::cvFilled},
                          Case{qor::cvCross, qor::cvBlank}, Case{qor::cvQuery, qor::cvBlank}}) {
        Red(2, 2) = c.before;
        // Through the window, as the window system delivers it: press, release,
        // then a second press that Qt turns into a double-click event.
        const QPoint at = form->Image1->mapTo(form.get(), CellCentre(2, 2));
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(Red(2, 2), c.after) << c.before;
    }
}

TEST_F(PointerPlay, LeftDragInvertsEachEnteredCellReentersAndSkips) {
    Red(1, 0) = qor::cvFilled;
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseMove(form->Image1, CellCentre(0, 0) + QPoint(3, 3));   // same cell: nothing
    QTest::mouseMove(form->Image1, CellCentre(1, 0));
    QTest::mouseMove(form->Image1, CellCentre(2, 0));
    QTest::mouseMove(form->Image1, CellCentre(1, 0));                  // back: applied again
    QTest::mouseMove(form->Image1, CellCentre(4, 0));                  // cell 3 skipped
    QTest::mouseMove(form->Image1, QPoint(-5, 3));                     // outside: ignored
    EXPECT_EQ(Red(0, 0), qor::cvFilled);
    EXPECT_EQ(Red(1, 0), qor::cvFilled);   // filled -> blank -> filled
    EXPECT_EQ(Red(2, 0), qor::cvFilled);
    EXPECT_EQ(Red(3, 0), qor::cvBlank);
    EXPECT_EQ(Red(4, 0), qor::cvFilled);
    EXPECT_EQ(form->LastCellX, 4);
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, CellCentre(4, 0));
    EXPECT_EQ(form->Dragging, 0);
    QTest::mouseMove(form->Image1, CellCentre(4, 2));   // after the release: nothing
    EXPECT_EQ(Red(4, 2), qor::cvBlank);
    EXPECT_EQ(GridPixel(4, 0), clRed);
}

TEST_F(PointerPlay, RightDragReleasedOutsideKeepsDraggingWithNoRule) {
    Red(2, 1) = qor::cvCross;
    QTest::mousePress(form->Image1, Qt::RightButton, {}, CellCentre(0, 1));
    QTest::mouseRelease(form->Image2, Qt::RightButton, {}, QPoint(3, 3));  // released over the clues
    EXPECT_EQ(form->Dragging, 1);
    QTest::mouseMove(form->Image1, CellCentre(2, 1));   // no button held: value stays, cell is entered
    EXPECT_EQ(Red(0, 1), qor::cvCross);
    EXPECT_EQ(Red(2, 1), qor::cvCross);
    EXPECT_EQ(form->LastCellX, 2);
}

TEST_F(PointerPlay, CombinedViewIgnoresGridAndClues) {
    form->Col0Click(nullptr);
    const auto before = std::make_unique<qor::PuzzleState>(static_cast<qor::PuzzleState&>(*form));
    const QImage grid = form->Image1->Canvas().Image().copy();
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseMove(form->Image1, CellCentre(2, 0));
    QTest::mousePress(form->Image2, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(form->Image3, Qt::LeftButton, {}, QPoint(3, 3));   // QTest would hold it into the next test
    EXPECT_EQ(0, std::memcmp(before.get(), static_cast<qor::PuzzleState*>(form.get()), sizeof(qor::PuzzleState)));
    EXPECT_EQ(form->Image1->Canvas().Image(), grid);
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(PointerPlay, LeftPressStrikesAndRestoresClueOthersDoNothing) {
    // Column 2 and row 0 of stage 1 hold no number in slot 2: a mark goes anywhere.
    const QPoint colSlot(2 * CS + 5, 2 * CS + 5), rowSlot(2 * CS + 5, 0 * CS + 5);
    QTest::mousePress(form->Image2, Qt::RightButton, {}, colSlot);
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 0);
    QTest::mousePress(form->Image2, Qt::LeftButton, {}, colSlot);
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 1);
    EXPECT_EQ(form->Image2->Canvas().Pixel(2 * CS + 12, 2 * CS + 12), clGray);
    QTest::mousePress(form->Image2, Qt::LeftButton, {}, colSlot);
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 0);
    EXPECT_EQ(form->Image2->Canvas().Pixel(2 * CS + 12, 2 * CS + 12), clWhite);

    form->Col2Click(nullptr);
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, rowSlot);
    EXPECT_EQ(form->Answer[1].RowClueMarks[2][0], 1);
    EXPECT_EQ(form->Answer[0].RowClueMarks[2][0], 0);
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, QPoint(-2, 5));   // outside: ignored
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, QPoint(3 * CS + 1, 5));
    EXPECT_EQ(form->Answer[1].RowClueMarks[0][0], 0);
}

TEST_F(PointerPlay, FinishingPressAnnouncesAndEveryLaterEditAgain) {
    form->Answer[1].Cells[0][1] = qor::cvFilled;
    form->Answer[2].Cells[0][2] = qor::cvFilled;
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
    ASSERT_EQ(Captions(), std::vector<QString>{QStringLiteral("完成!!")});
    EXPECT_EQ(dialogs.Boxes[0].Text, QStringLiteral("S1"));
    // A right press on a filled cell changes nothing, but announces again.
    QTest::mousePress(form->Image1, Qt::RightButton, {}, CellCentre(0, 0));
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, CellCentre(0, 0));
    EXPECT_EQ(dialogs.Boxes.size(), 2u);
}

}  // namespace
