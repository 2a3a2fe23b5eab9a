// The mouse on the board, through real Qt mouse events on the image controls.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <functional>

#include "ModalBoxes.h"
#include "WindowFixture.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;
using qor::platform::clBlack;
using qor::platform::clGray;
using qor::platform::clRed;
using qor::platform::clWhite;

constexpr int CS = 14;   // the clue slots' size, the window's default cell size

class PointerPlay : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Start(StageFile("p.qor", 2));
        ASSERT_EQ(form->StageNo, 1);
    }
    QPoint InWindow(QWidget* surface, QPoint at) const { return surface->mapTo(form.get(), at); }
    // One event as the window system hands it to the main window, with the
    // buttons it says are held; Qt Test's own record of buttons is not used.
    void SendToWindow(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QWidget* surface, QPoint at) {
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;   // never a double click
        const QPoint local = InWindow(surface, at);
        qt_handleMouseEvent(form->windowHandle(), local, form->windowHandle()->mapToGlobal(local), held, button, type,
                            Qt::NoModifier, QTest::lastMouseTimestamp);
    }
};

// The rules themselves are tabled in tests/control; here each button's press
// reaches its rule through a real mouse event, and redraws the cell.
TEST_F(PointerPlay, EachButtonReachesItsRule) {
    struct Case { std::int32_t before; Qt::MouseButton button; std::int32_t after; };
    const Case cases[] = {
        {qor::puzzle::cvCross, Qt::LeftButton, qor::puzzle::cvFilled},
        {qor::puzzle::cvCross, Qt::RightButton, qor::puzzle::cvQuery},
        {qor::puzzle::cvCross, Qt::MiddleButton, qor::puzzle::cvCross},
    };
    for (const auto& c : cases) {
        Red(3, 4) = c.before;
        form->Dragging = 0;
        QTest::mousePress(form->Image1, c.button, Qt::ShiftModifier, CellCentre(3, 4));
        QTest::mouseRelease(form->Image1, c.button, {}, CellCentre(3, 4));
        EXPECT_EQ(Red(3, 4), c.after) << c.before << " " << c.button;
        // Every accepted press redraws the cells, middle press included.
        EXPECT_EQ(GridPixel(3, 4), c.after == qor::puzzle::cvFilled ? clRed : clBlack);
    }
}

// A double click reaches the handler as a second press: cross, filled, blank.
TEST_F(PointerPlay, DoubleClickAppliesTheLeftRuleTwice) {
    Red(2, 2) = qor::puzzle::cvCross;
    // Through the window, as the window system delivers it: press, release,
    // then a second press that Qt turns into a double-click event.
    const QPoint at = form->Image1->mapTo(form.get(), CellCentre(2, 2));
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Red(2, 2), qor::puzzle::cvBlank);
}

TEST_F(PointerPlay, LeftDragInvertsEachEnteredCellReentersAndSkips) {
    Red(1, 0) = qor::puzzle::cvFilled;
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseMove(form->Image1, CellCentre(0, 0) + QPoint(3, 3));   // same cell: nothing
    QTest::mouseMove(form->Image1, CellCentre(1, 0));
    QTest::mouseMove(form->Image1, CellCentre(2, 0));
    QTest::mouseMove(form->Image1, CellCentre(1, 0));                  // back: applied again
    QTest::mouseMove(form->Image1, CellCentre(4, 0));                  // cell 3 skipped
    QTest::mouseMove(form->Image1, QPoint(-5, 3));                     // outside: ignored
    EXPECT_EQ(Red(0, 0), qor::puzzle::cvFilled);
    EXPECT_EQ(Red(1, 0), qor::puzzle::cvFilled);   // filled -> blank -> filled
    EXPECT_EQ(Red(2, 0), qor::puzzle::cvFilled);
    EXPECT_EQ(Red(3, 0), qor::puzzle::cvBlank);
    EXPECT_EQ(Red(4, 0), qor::puzzle::cvFilled);
    EXPECT_EQ(form->LastCellX, 4);
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, CellCentre(4, 0));
    EXPECT_EQ(form->Dragging, 0);
    QTest::mouseMove(form->Image1, CellCentre(4, 2));   // after the release: nothing
    EXPECT_EQ(Red(4, 2), qor::puzzle::cvBlank);
    EXPECT_EQ(GridPixel(4, 0), clRed);
}

// Through the window, as the window system delivers it: the grid that took
// the press also gets the release made over the clues, and the drag ends.
TEST_F(PointerPlay, RightDragReleasedOverTheCluesEndsOnTheGrid) {
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, InWindow(form->Image1, CellCentre(0, 1)));
    QTest::mouseMove(form->windowHandle(), InWindow(form->Image2, QPoint(3, 3)));
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, InWindow(form->Image2, QPoint(3, 3)));
    EXPECT_EQ(form->Dragging, 0);
    EXPECT_EQ(form->Answer[0].ColClueMarks[0][0], 0);
    QTest::mouseMove(form->windowHandle(), InWindow(form->Image1, CellCentre(2, 1)));
    EXPECT_EQ(Red(0, 1), qor::puzzle::cvCross);
    EXPECT_EQ(Red(2, 1), qor::puzzle::cvBlank);
    EXPECT_EQ(form->LastCellX, 0);
}

// A release the window system never delivers (the press and the release go
// to the window, the release is lost) is made good by the next movement,
// which shows no button held: it changes nothing and ends the drag.
TEST_F(PointerPlay, ALostReleaseEndsTheDragAtTheNextMovement) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        Red(0, 3) = Red(1, 3) = qor::puzzle::cvBlank;
        SendToWindow(QEvent::MouseButtonPress, button, button, form->Image1, CellCentre(0, 3));
        ASSERT_EQ(form->Dragging, 1);
        const std::int32_t pressed = Red(0, 3);
        SendToWindow(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, form->Image1, CellCentre(1, 3));
        EXPECT_EQ(form->Dragging, 0);
        EXPECT_EQ(Red(0, 3), pressed);
        EXPECT_EQ(Red(1, 3), qor::puzzle::cvBlank);
        EXPECT_EQ(form->LastCellX, 0);
    }
    EXPECT_TRUE(dialogs.Boxes.empty());
}

// A press that finishes the stage opens the completion box, a real modal
// window here; the release comes while it is open and the blocked main
// window never sees it.  The drag still ends: after the box, movements over
// the grid with no button held change nothing and announce nothing.
TEST_F(PointerPlay, FinishingPressUnderAModalBoxLeavesNoDrag) {
    form->Answer[1].Cells[0][1] = qor::puzzle::cvFilled;
    form->Answer[2].Cells[0][2] = qor::puzzle::cvFilled;
    const QPoint at = InWindow(form->Image1, CellCentre(0, 0));
    ModalBoxes boxes(dialogs, [&] {
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);   // dropped: the window is blocked
    });
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_EQ(Captions(), std::vector<QString>{QStringLiteral("完成!!")});
    EXPECT_EQ(form->Dragging, 0);
    const auto before = std::make_unique<qor::puzzle::PuzzleState>(static_cast<qor::puzzle::PuzzleState&>(*form));
    for (const QPoint cell : {QPoint(1, 0), QPoint(2, 0), QPoint(2, 1), QPoint(3, 3), QPoint(0, 0)})
        QTest::mouseMove(form->windowHandle(), InWindow(form->Image1, CellCentre(cell.x(), cell.y())));
    EXPECT_EQ(0, std::memcmp(before.get(), static_cast<qor::puzzle::PuzzleState*>(form.get()), sizeof(qor::puzzle::PuzzleState)));
    EXPECT_EQ(dialogs.Boxes.size(), 1u);
}

TEST_F(PointerPlay, CombinedViewIgnoresGridAndClues) {
    form->Col0Click(nullptr);
    const auto before = std::make_unique<qor::puzzle::PuzzleState>(static_cast<qor::puzzle::PuzzleState&>(*form));
    const QImage grid = form->Image1->Canvas().Image().copy();
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseMove(form->Image1, CellCentre(2, 0));
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, CellCentre(2, 0));
    QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(form->Image3, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(0, std::memcmp(before.get(), static_cast<qor::puzzle::PuzzleState*>(form.get()), sizeof(qor::puzzle::PuzzleState)));
    EXPECT_EQ(form->Image1->Canvas().Image(), grid);
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(PointerPlay, LeftPressStrikesAndRestoresClueOthersDoNothing) {
    // Column 2 and row 0 of stage 1 hold no number in slot 2: a mark goes anywhere.
    const QPoint colSlot(2 * CS + 5, 2 * CS + 5), rowSlot(2 * CS + 5, 0 * CS + 5);
    QTest::mouseClick(form->Image2, Qt::RightButton, {}, colSlot);
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 0);
    QTest::mouseClick(form->Image2, Qt::LeftButton, {}, colSlot);
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 1);
    EXPECT_EQ(form->Image2->Canvas().Pixel(2 * CS + 12, 2 * CS + 12), clGray);
    QTest::mouseClick(form->Image2, Qt::LeftButton, {}, colSlot);
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 0);
    EXPECT_EQ(form->Image2->Canvas().Pixel(2 * CS + 12, 2 * CS + 12), clWhite);

    form->Col2Click(nullptr);
    QTest::mouseClick(form->Image3, Qt::LeftButton, {}, rowSlot);
    EXPECT_EQ(form->Answer[1].RowClueMarks[2][0], 1);
    EXPECT_EQ(form->Answer[0].RowClueMarks[2][0], 0);
    QTest::mouseClick(form->Image3, Qt::LeftButton, {}, QPoint(-2, 5));   // outside: ignored
    QTest::mouseClick(form->Image3, Qt::LeftButton, {}, QPoint(3 * CS + 1, 5));
    EXPECT_EQ(form->Answer[1].RowClueMarks[0][0], 0);
}

TEST_F(PointerPlay, FinishingPressAnnouncesAndEveryLaterEditAgain) {
    form->Answer[1].Cells[0][1] = qor::puzzle::cvFilled;
    form->Answer[2].Cells[0][2] = qor::puzzle::cvFilled;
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
