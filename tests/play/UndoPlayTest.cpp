// Undo and redo through real key events on the main window, with the mouse
// and the commands that make the steps.
#include <QTest>

#include "WindowFixture.h"
#include "app/Qor2_ver.h"

namespace {
using namespace qortest;
using qor::platform::clBlack;
using qor::platform::clGray;
using qor::platform::clRed;
using qor::platform::clWhite;

constexpr int CS = 14;   // the clue slots' size, the window's default cell size

class UndoPlay : public WindowFixture {
protected:
    void Undo() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier); }
    void RedoY() { QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier); }
    void RedoShiftZ() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void ClickCell(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(form->Image1, button, {}, CellCentre(x, y));
    }
};

TEST_F(UndoPlay, KeysTakeBackAndRedoAClickAndRedrawTheCells) {
    StartActive(Q(StageFile("u.qor", 2)));
    ClickCell(3, 4);
    ClickCell(2, 2, Qt::RightButton);
    ASSERT_EQ(Red(3, 4), qor::puzzle::cvFilled);
    Undo();
    EXPECT_EQ(form->Answer[0].Cells[2][2], qor::puzzle::cvBlank);
    Undo();
    EXPECT_EQ(Red(3, 4), qor::puzzle::cvBlank);
    EXPECT_EQ(GridPixel(3, 4), clBlack);
    RedoY();
    EXPECT_EQ(Red(3, 4), qor::puzzle::cvFilled);
    EXPECT_EQ(GridPixel(3, 4), clRed);
    RedoShiftZ();
    EXPECT_EQ(form->Answer[0].Cells[2][2], qor::puzzle::cvCross);
    RedoShiftZ();   // nothing more to redo
    EXPECT_EQ(form->Answer[0].Cells[2][2], qor::puzzle::cvCross);
}

// A right press while the left drag goes on joins the drag; a key in the
// middle of it takes back the drag so far, and the rest is a step of its own.
TEST_F(UndoPlay, PressDuringADragAndAKeyKeepTheStepsWhole) {
    StartActive(Q(StageFile("u.qor", 2)));
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, CellCentre(0, 3));
    QTest::mouseMove(form->Image1, CellCentre(1, 3));
    QTest::mousePress(form->Image1, Qt::RightButton, {}, CellCentre(2, 3));
    ASSERT_EQ(Red(0, 3) + Red(1, 3) + Red(2, 3), 3);   // left still held: the left rule
    Undo();
    EXPECT_EQ(Red(0, 3) + Red(1, 3) + Red(2, 3), 0);
    EXPECT_EQ(GridPixel(0, 3), clBlack);
    QTest::mouseMove(form->Image1, CellCentre(3, 3));
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, CellCentre(3, 3));
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, CellCentre(3, 3));
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvFilled);
    Undo();
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvBlank);
    Undo();   // the first part's redo went with the new step: nothing left
    RedoY();
    RedoY();
    EXPECT_EQ(Red(0, 3) + Red(1, 3) + Red(2, 3), 0);
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvFilled);
}

// Taking back the move that finished the stage and doing it again announces
// it again, as any edit does; the plane on screen stays.
TEST_F(UndoPlay, RedoOfTheFinishingMoveAnnouncesAgain) {
    StartActive(Q(StageFile("u.qor", 2)));
    form->Answer[1].Cells[0][1] = form->Answer[2].Cells[0][2] = qor::puzzle::cvFilled;
    ClickCell(0, 0);
    ASSERT_EQ(Captions(), std::vector<QString>{QStringLiteral("完成!!")});
    Undo();
    EXPECT_EQ(form->Solved[0], 0);
    EXPECT_EQ(Captions().size(), 1u);
    RedoY();
    EXPECT_EQ(form->Solved[0], 1);
    EXPECT_EQ(Captions(), (std::vector<QString>{QStringLiteral("完成!!"), QStringLiteral("完成!!")}));
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);
}

// Give up over all three planes is one step; its undo keeps the combined
// view on screen and redraws it, and runs the check.
TEST_F(UndoPlay, GiveUpUndoneInTheCombinedView) {
    StartActive(Q(StageFile("u.qor", 2)));
    ClickCell(4, 4);
    form->giveup1->Click();
    ASSERT_EQ(form->CurrentPlane, qor::puzzle::plCombined);
    ASSERT_EQ(GridPixel(0, 0), clRed);
    ASSERT_EQ(GridPixel(4, 4), clBlack);
    Undo();
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plCombined);
    EXPECT_EQ(form->Solved[0] + form->Solved[1] + form->Solved[2], 0);
    EXPECT_EQ(form->Answer[0].Cells[0][0] + form->Answer[1].Cells[0][1], 0);
    EXPECT_EQ(GridPixel(0, 0), clBlack);
    EXPECT_EQ(GridPixel(4, 4), clRed);
    Undo();
    EXPECT_EQ(GridPixel(4, 4), clBlack);
}

TEST_F(UndoPlay, ClueStrikeAndEraseUndoneRedrawTheClues) {
    StartActive(Q(StageFile("u.qor", 2)));
    const QPoint colSlot(2 * CS + 5, 2 * CS + 5);
    QTest::mousePress(form->Image2, Qt::LeftButton, {}, colSlot);
    QTest::mouseRelease(form->Image2, Qt::LeftButton, {}, colSlot);
    ClickCell(1, 1);
    form->N2->Click();   // Erase
    EXPECT_EQ(form->Image2->Canvas().Pixel(2 * CS + 12, 2 * CS + 12), clWhite);
    Undo();
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 1);
    EXPECT_EQ(form->Image2->Canvas().Pixel(2 * CS + 12, 2 * CS + 12), clGray);
    EXPECT_EQ(GridPixel(1, 1), clRed);
    Undo();
    Undo();
    EXPECT_EQ(form->Answer[0].ColClueMarks[2][2], 0);
    EXPECT_EQ(form->Image2->Canvas().Pixel(2 * CS + 12, 2 * CS + 12), clWhite);
}

// Each stage keeps its steps while the player steps away and back; undo
// writes nothing; another stage file starts with none.
TEST_F(UndoPlay, HistoryPerStageNeverSavedClearedByDataLoad) {
    StartActive(Q(StageFile("u.qor", 2)));
    ClickCell(3, 3);
    form->Panel4Click(nullptr);
    ClickCell(4, 4);
    form->Panel5Click(nullptr);
    const std::string stored = ReadBytes(AnswerPath("u.qor"));
    Undo();
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvBlank);
    EXPECT_EQ(ReadBytes(AnswerPath("u.qor")), stored);
    form->Panel4Click(nullptr);
    Undo();
    EXPECT_EQ(Red(4, 4), qor::puzzle::cvBlank);

    ClickCell(1, 1);
    DataLoad(StageFile("other.qor", 2));
    EXPECT_EQ(form->History().UndoCount(2), 0u);
    RedoY();   // stage 1 of the first file could redo its click on (3, 3)
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvBlank);
}

TEST_F(UndoPlay, KeysDoNothingBeforeAStageFileNorUnderABoxOrTheAboutWindow) {
    StartActive(QString());   // start-up dialog cancelled: the empty board
    ClickCell(1, 1);
    Undo();
    EXPECT_EQ(Red(1, 1), qor::puzzle::cvFilled);

    StartActive(Q(StageFile("u.qor", 2)));
    form->Answer[1].Cells[0][1] = form->Answer[2].Cells[0][2] = qor::puzzle::cvFilled;
    std::int32_t duringBox = -1;
    dialogs.WhileBoxShown = [&] {
        Undo();
        duringBox = Red(0, 0);
    };
    ClickCell(0, 0);   // finishes the stage: its box comes up
    dialogs.WhileBoxShown = nullptr;
    EXPECT_EQ(duringBox, qor::puzzle::cvFilled);

    TForm2 about;
    about.Show();
    ASSERT_FALSE(form->Enabled());
    Undo();
    form->UndoKeyDown(nullptr);
    EXPECT_EQ(Red(0, 0), qor::puzzle::cvFilled);
    about.Button1Click(nullptr);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Undo();
    EXPECT_EQ(Red(0, 0), qor::puzzle::cvBlank);
}

}  // namespace
