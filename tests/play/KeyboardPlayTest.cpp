// Play from the keyboard through real key events on the main window: the
// cell cursor, Space and X held and repeated (also as an X server repeats
// them), the plane and stage keys, keys under a box, a menu or a mouse press
// ending a run, the mouse hiding the cursor, and the pixels as the mouse
// player has always seen them while the cursor is hidden.  The rules
// themselves are tabled in tests/control.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "ModalBoxes.h"
#include "WindowFixture.h"
#include "app/Qor2_ver.h"

namespace {
using namespace qortest;
using qor::platform::clBlack;
using qor::platform::clLime;
using qor::platform::clRed;
using qor::platform::clWhite;

class KeysPlay : public WindowFixture {
protected:
    // Keys as the window system hands them to the main window.
    QWindow* Window() const { return form->windowHandle(); }
    void Click(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Window(), key, modifiers); }
    void Down(Qt::Key key) { QTest::keyPress(Window(), key); }
    void Up(Qt::Key key) { QTest::keyRelease(Window(), key); }
    // What the keyboard sends while a key is held down: a release and a press,
    // both marked as repeated.
    void Repeat(Qt::Key key, int times = 1) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        for (int i = 0; i < times; ++i) {
            QTest::simulateEvent(Window(), false, key, {}, text, true);
            QTest::simulateEvent(Window(), true, key, {}, text, true);
        }
    }
    // A key as an X server without detectable auto-repeat sends it: with the
    // key's code and the server's timestamp, a held key's repeats as a
    // release and a press of one timestamp that nothing marks as a repeat.
    void XKey(bool press, Qt::Key key, std::uint32_t code, std::uint64_t time) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, {}, code, 0, 0, text);
        event.setTimestamp(time);
        QApplication::sendEvent(form.get(), &event);
    }
    void XRepeats(Qt::Key key, std::uint32_t code, std::uint64_t from, int times) {
        for (int i = 0; i < times; ++i) {
            XKey(false, key, code, from + 40 * i);
            XKey(true, key, code, from + 40 * i);
        }
    }
    // The frame's rings at the interior's top-left corner of cell (x, y).
    bool FrameOn(int x, int y) const {
        const int cs = form->CellSize, white = std::max(cs / 10, 1);
        return form->Image1->Canvas().Pixel(x * cs, y * cs) == clWhite &&
               form->Image1->Canvas().Pixel(x * cs + white, y * cs + white) == clBlack;
    }
    QImage Grid() const { return form->Image1->Canvas().Image().copy(); }
    std::string RedRow(int y) {
        std::string row;
        for (int x = 0; x < 5; ++x) row += static_cast<char>('0' + Red(x, y));
        return row;
    }
};

TEST_F(KeysPlay, CursorKeysShowAndMoveTheFrame) {
    StartActive(Q(StageFile("k.qor", 2)));
    const QImage untouched = Grid();
    Click(Qt::Key_Right);   // shown on the top-left cell, then moved
    EXPECT_TRUE(FrameOn(1, 0));
    EXPECT_FALSE(FrameOn(0, 0));
    Click(Qt::Key_Down);
    Click(Qt::Key_End);
    EXPECT_TRUE(FrameOn(4, 1));
    Click(Qt::Key_Right);   // the edge stops it
    EXPECT_TRUE(FrameOn(4, 1));
    Click(Qt::Key_Home);
    EXPECT_TRUE(FrameOn(0, 1));
    Click(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(FrameOn(4, 4));
    Click(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(FrameOn(0, 0));
    // Only the cursor's cell differs from the grid without it.
    const QImage shown = Grid();
    const QRect cell(0, 0, form->CellSize - 1, form->CellSize - 1);
    for (int y = 0; y < 5 * form->CellSize; ++y)
        for (int x = 0; x < 5 * form->CellSize; ++x)
            if (!cell.contains(x, y)) ASSERT_EQ(shown.pixel(x, y), untouched.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(form->Caption(), QStringLiteral("Qorvan"));
    EXPECT_TRUE(dialogs.Boxes.empty());
}

// Space held: its press marks the cursor's cell, each cell an arrow moves it
// into is marked by its own value, the keyboard's repeats mark nothing more,
// and the whole run is one undo step.
TEST_F(KeysPlay, HeldSpaceMarksARunAsADragDoes) {
    StartActive(Q(StageFile("k.qor", 2)));
    Red(2, 0) = qor::puzzle::cvFilled;
    Red(3, 0) = qor::puzzle::cvCross;
    Click(Qt::Key_Home);
    Down(Qt::Key_Space);
    Repeat(Qt::Key_Space, 3);
    Click(Qt::Key_Right);
    Repeat(Qt::Key_Space, 2);
    Click(Qt::Key_Right);
    Click(Qt::Key_Right);
    Up(Qt::Key_Space);
    Click(Qt::Key_Right);   // released: no more marks
    EXPECT_EQ(RedRow(0), "11010");
    EXPECT_EQ(GridPixel(1, 0), clRed);
    EXPECT_EQ(GridPixel(2, 0), clBlack);
    EXPECT_TRUE(FrameOn(4, 0));
    EXPECT_EQ(form->History().UndoCount(1), 1u);
    EXPECT_EQ(form->Dragging, 0);   // the mouse's drag was never started
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RedRow(0), "00120");
    EXPECT_EQ(GridPixel(0, 0), clBlack);
}

// Repeats that come unmarked, as release and press pairs of one timestamp:
// still one press, one mark, and the run goes on through them.  The last
// release counts before the next key, or on its own once nothing follows.
TEST_F(KeysPlay, UnmarkedRepeatPairsOfAnXServerAreRepeats) {
    constexpr std::uint32_t space = 65, x = 53, right = 114;
    StartActive(Q(StageFile("k.qor", 2)));
    Click(Qt::Key_Home);
    XKey(true, Qt::Key_Space, space, 1000);
    XRepeats(Qt::Key_Space, space, 1660, 5);
    XKey(true, Qt::Key_Right, right, 1900);
    XKey(false, Qt::Key_Right, right, 1980);
    XRepeats(Qt::Key_Space, space, 2000, 4);
    XKey(false, Qt::Key_Space, space, 2500);
    XKey(true, Qt::Key_Right, right, 2520);   // released: no mark
    XKey(false, Qt::Key_Right, right, 2600);
    EXPECT_EQ(RedRow(0), "11000");
    EXPECT_FALSE(form->Keyboard().RunActive());
    EXPECT_EQ(form->History().UndoCount(1), 1u);

    XKey(true, Qt::Key_X, x, 3000);
    XRepeats(Qt::Key_X, x, 3660, 6);
    XKey(false, Qt::Key_X, x, 4000);
    EXPECT_EQ(RedRow(0), "11200");
    QTRY_VERIFY(!form->History().StepOpen());   // nothing followed the release
    EXPECT_FALSE(form->Keyboard().RunActive());
    EXPECT_EQ(form->History().UndoCount(1), 2u);
    // Pressed again at once: a press of its own, the right rule again.
    XKey(true, Qt::Key_X, x, 4090);
    XKey(false, Qt::Key_X, x, 4150);
    EXPECT_EQ(RedRow(0), "11300");
}

// The hint key held past the keyboard's repeat delay: its repeats, marked
// or not, neither take the hint away nor ask for the next one.
TEST_F(KeysPlay, TheHintKeyHeldKeepsItsHint) {
    constexpr std::uint32_t h = 43;
    StartActive(Q(StageFile("k.qor", 2)));
    XKey(true, Qt::Key_H, h, 1000);
    ASSERT_TRUE(form->ShownHint());
    const qor::control::Hint shown = *form->ShownHint();
    XRepeats(Qt::Key_H, h, 1660, 5);
    Repeat(Qt::Key_H, 2);
    ASSERT_TRUE(form->ShownHint());
    EXPECT_EQ(form->ShownHint()->Reason, shown.Reason);
    XKey(false, Qt::Key_H, h, 2000);
    QTRY_VERIFY(!form->History().StepOpen());   // the release has settled
    EXPECT_TRUE(form->ShownHint());
    XKey(true, Qt::Key_Right, 114, 2100);   // the next key ends it
    EXPECT_FALSE(form->ShownHint());
}

TEST_F(KeysPlay, RepeatedXMarksOneCellOnce) {
    StartActive(Q(StageFile("k.qor", 2)));
    Click(Qt::Key_Down);
    Down(Qt::Key_X);
    Repeat(Qt::Key_X, 5);
    Up(Qt::Key_X);
    EXPECT_EQ(form->Answer[0].Cells[0][1], qor::puzzle::cvCross);
    Click(Qt::Key_X);
    Click(Qt::Key_X);
    EXPECT_EQ(form->Answer[0].Cells[0][1], qor::puzzle::cvBlank);
    EXPECT_EQ(form->History().UndoCount(1), 3u);
    // Held with Space: the key pressed last rules the cells entered.
    Click(Qt::Key_Home, Qt::ControlModifier);
    Down(Qt::Key_Space);
    Down(Qt::Key_X);
    Click(Qt::Key_Down);
    Up(Qt::Key_X);
    Click(Qt::Key_Down);
    Up(Qt::Key_Space);
    EXPECT_EQ(Red(0, 0), qor::puzzle::cvFilled);   // Space fills, then X leaves it filled
    EXPECT_EQ(Red(0, 1), qor::puzzle::cvCross);
    EXPECT_EQ(Red(0, 2), qor::puzzle::cvFilled);
    EXPECT_EQ(form->History().UndoCount(1), 4u);
}

// The last cell of the stage marked with Space: the check, the cells and the
// preview with its boxes, as a click.
TEST_F(KeysPlay, SpaceFinishesTheStageWithItsBoxes) {
    StartActive(Q(StageFile("k.qor", 2)));
    form->Answer[1].Cells[0][1] = form->Answer[2].Cells[0][2] = qor::puzzle::cvFilled;
    Click(Qt::Key_Home);
    Click(Qt::Key_Space);
    EXPECT_EQ(Captions(), std::vector<QString>{QStringLiteral("完成!!")});
    EXPECT_EQ(form->Solved[0] + form->Solved[1] + form->Solved[2], 3);
    EXPECT_EQ(form->Image5->Canvas().Pixel(0, 0), clRed);
}

TEST_F(KeysPlay, PlaneAndStageKeysDoWhatTheSelectorsAndSteppersDo) {
    StartActive(Q(StageFile("k.qor", 9)));
    Click(Qt::Key_2);
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plGreen);
    EXPECT_EQ(form->Col2->BevelOuter(), qor::platform::bvLowered);
    EXPECT_EQ(form->Col1->BevelOuter(), qor::platform::bvNone);
    Click(Qt::Key_Space);   // shows the cursor
    Click(Qt::Key_Space);
    EXPECT_EQ(form->Answer[1].Cells[0][0], qor::puzzle::cvFilled);
    EXPECT_EQ(GridPixel(0, 0), clLime);
    Click(Qt::Key_3);
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plBlue);
    Click(Qt::Key_0);
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plCombined);
    EXPECT_EQ(form->Col0->BevelOuter(), qor::platform::bvLowered);
    Click(Qt::Key_1);
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);

    Click(Qt::Key_PageDown);   // saves, steps, selects red
    EXPECT_EQ(form->StageNo, 2);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("2/9面"));
    EXPECT_EQ(StoredCell(AnswerPath("k.qor"), 1, 1, 0, 0), qor::puzzle::cvFilled);
    Click(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(form->StageNo, 7);
    Click(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(form->StageNo, 9);
    Click(Qt::Key_PageUp);
    EXPECT_EQ(form->StageNo, 8);
    Click(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(form->StageNo, 3);
    Repeat(Qt::Key_PageUp, 3);   // held: one step only, already taken
    EXPECT_EQ(form->StageNo, 3);
    Click(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(form->StageNo, 1);
    EXPECT_EQ(form->Answer[1].Cells[0][0], qor::puzzle::cvFilled);   // restored
    EXPECT_TRUE(FrameOn(0, 0));   // a stage of the same size keeps the cursor
    EXPECT_EQ(form->Caption(), QStringLiteral("Qorvan"));
    EXPECT_EQ(ProblemBoxes(), 0u);
}

// A stage of another size puts the cursor back on its top-left cell; the
// cell size moves the frame with the cells.
TEST_F(KeysPlay, CursorStaysInsideTheGrid) {
    StartActive(Q(StageFile("k.qor", 2)));
    Click(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(FrameOn(4, 4));
    form->N261Click(nullptr);
    EXPECT_TRUE(FrameOn(4, 4));
    form->N142Click(nullptr);
    form->NS4Click(nullptr);
    EXPECT_TRUE(FrameOn(4, 4));
    const auto bigger = dir / "big.qor";
    auto picture = std::make_unique<qor::puzzle::StagePicture>();
    picture->Planes[0][0][0] = picture->Planes[1][1][1] = picture->Planes[2][2][2] = 1;
    WriteBytes(bigger, qor::puzzle::FormatStageHeader(2, 2, 0) + qor::puzzle::FormatStageRecord(1, "BIG", *picture));
    DataLoad(bigger);
    ASSERT_EQ(form->ColCount, 10);
    EXPECT_TRUE(FrameOn(0, 0));
    EXPECT_EQ(form->Keyboard().Cursor().X(), 0);
    Click(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(FrameOn(9, 9));
}

TEST_F(KeysPlay, MousePressOnTheGridHidesTheCursor) {
    StartActive(Q(StageFile("k.qor", 2)));
    Click(Qt::Key_Right);
    ASSERT_TRUE(FrameOn(1, 0));
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(3, 3));
    EXPECT_FALSE(FrameOn(1, 0));
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvFilled);
    // Also in the combined view, where the press marks nothing.
    Click(Qt::Key_0);
    Click(Qt::Key_Right);   // shown again where it was, then moved
    ASSERT_TRUE(FrameOn(2, 0));
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(4, 4));
    EXPECT_FALSE(FrameOn(2, 0));
    // A press during a run ends it: Space still held marks no more.
    Click(Qt::Key_1);
    Click(Qt::Key_Left);
    Down(Qt::Key_Space);
    QTest::mouseClick(form->Image1, Qt::RightButton, {}, CellCentre(0, 4));
    Click(Qt::Key_Right);
    Up(Qt::Key_Space);
    EXPECT_EQ(Red(1, 0), qor::puzzle::cvFilled);
    EXPECT_EQ(Red(2, 0), qor::puzzle::cvBlank);
    EXPECT_EQ(Red(0, 4), qor::puzzle::cvCross);
}

// The combined view: the keys move the cursor and mark nothing.
TEST_F(KeysPlay, CombinedViewMovesTheCursorAndMarksNothing) {
    StartActive(Q(StageFile("k.qor", 2)));
    Click(Qt::Key_0);
    const std::string marks = MarksImage();
    Click(Qt::Key_Home);
    Down(Qt::Key_Space);
    Click(Qt::Key_Right);
    Click(Qt::Key_X);
    Click(Qt::Key_Down);
    Up(Qt::Key_Space);
    EXPECT_SAME_BYTES(MarksImage(), marks);
    EXPECT_TRUE(FrameOn(1, 1));
    EXPECT_EQ(form->History().UndoCount(1), 0u);
}

// With the cursor shown and hidden again by a press, every pixel of the
// window is what a mouse player sees after the same clicks.
TEST_F(KeysPlay, PixelsUnchangedWithTheCursorHidden) {
    StartActive(Q(StageFile("mouse.qor", 2)));
    for (const QPoint cell : {QPoint(1, 1), QPoint(2, 3), QPoint(4, 4)}) QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(cell.x(), cell.y()));
    QTest::mouseClick(form->Image1, Qt::RightButton, {}, CellCentre(3, 3));
    const QImage mouseGrid = Grid();
    const QImage mouseWindow = form->grab().toImage();
    form.reset();

    StartActive(Q(StageFile("keys.qor", 2)));
    Click(Qt::Key_Down);
    Click(Qt::Key_Right);
    Click(Qt::Key_Space);
    Click(Qt::Key_Down);
    Click(Qt::Key_Down);
    Click(Qt::Key_Right);
    Click(Qt::Key_Space);
    Click(Qt::Key_Right);
    Click(Qt::Key_X);
    ASSERT_NE(Grid(), mouseGrid);   // the frame on (3, 3)
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(4, 4));
    EXPECT_EQ(Grid(), mouseGrid);
    EXPECT_EQ(form->grab().toImage(), mouseWindow);
}

TEST_F(KeysPlay, KeysDoNothingBeforeAStageFileUnderABoxOrTheAboutWindow) {
    StartActive(QString());   // start-up dialog cancelled: the empty board
    const QImage empty = Grid();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_X, Qt::Key_2, Qt::Key_PageDown}) Click(key);
    EXPECT_EQ(Grid(), empty);
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("1面"));

    StartActive(Q(StageFile("k.qor", 2)));
    form->Answer[1].Cells[0][1] = form->Answer[2].Cells[0][2] = qor::puzzle::cvFilled;
    Click(Qt::Key_Home);
    std::string duringBox;
    dialogs.WhileBoxShown = [&] {
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_X, Qt::Key_3, Qt::Key_PageDown}) Click(key);
        duringBox = RedRow(0) + " plane " + std::to_string(form->CurrentPlane) + " stage " + std::to_string(form->StageNo) +
                    (FrameOn(0, 0) ? " frame on 0,0" : "");
    };
    Click(Qt::Key_Space);   // finishes the stage: its box comes up
    dialogs.WhileBoxShown = nullptr;
    EXPECT_EQ(duringBox, "10000 plane 1 stage 1 frame on 0,0");
    EXPECT_EQ(dialogs.Boxes.size(), 1u);

    TForm2 about;
    about.Show();
    ASSERT_FALSE(form->Enabled());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_3, Qt::Key_PageDown}) Click(key);
    qor::platform::TKey space = qor::platform::vkSpace;
    form->FormKeyDown(nullptr, space, {}, false);
    EXPECT_EQ(RedRow(0), "10000");
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);
    EXPECT_EQ(form->StageNo, 1);
    about.Button1Click(nullptr);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Click(Qt::Key_Space);
    EXPECT_EQ(Red(0, 0), qor::puzzle::cvBlank);
}

// A real modal box opened by Space takes the key's release, which the main
// window never sees; the window that lost the keyboard lets go of the key,
// so the arrows after the box mark nothing.
TEST_F(KeysPlay, ABoxTakesTheReleaseAndTheRunEnds) {
    StartActive(Q(StageFile("k.qor", 2)));
    form->Answer[1].Cells[0][1] = form->Answer[2].Cells[0][2] = qor::puzzle::cvFilled;
    Click(Qt::Key_Home);
    {
        ModalBoxes boxes(dialogs, [] {});
        Down(Qt::Key_Space);
    }
    ASSERT_EQ(Captions(), std::vector<QString>{QStringLiteral("完成!!")});
    EXPECT_FALSE(form->Keyboard().RunActive());
    EXPECT_FALSE(form->History().StepOpen());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Click(Qt::Key_Right);
    EXPECT_EQ(RedRow(0), "10000");
    EXPECT_TRUE(FrameOn(1, 0));
    Up(Qt::Key_Space);   // the key's own release, late: nothing
    EXPECT_EQ(RedRow(0), "10000");
}

// A menu opened during a run ends it, whether Alt with a key opens it or Alt
// alone gives the menu bar the keys: the menu takes the mark key's release,
// and the arrows after it move the cursor and mark nothing.
TEST_F(KeysPlay, AMenuEndsTheRun) {
    for (const bool altAlone : {false, true}) {
        SCOPED_TRACE(altAlone ? "Alt alone" : "Alt+G");
        StartActive(Q(StageFile(altAlone ? "alt.qor" : "altg.qor", 2)));
        Click(Qt::Key_Home);
        Down(Qt::Key_Space);
        ASSERT_TRUE(form->Keyboard().RunActive());
        if (altAlone) {
            Down(Qt::Key_Alt);
            Up(Qt::Key_Alt);
            ASSERT_TRUE(form->menuBar()->hasFocus()) << "Alt alone left the menu bar without the keys";
            QTest::keyRelease(form->menuBar(), Qt::Key_Space);
            QTest::keyClick(form->menuBar(), Qt::Key_Escape);
        } else {
            Click(Qt::Key_G, Qt::AltModifier);
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "Alt+G opened no menu";
            QTest::keyRelease(popup, Qt::Key_Space);
            while (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            if (form->menuBar()->hasFocus()) QTest::keyClick(form->menuBar(), Qt::Key_Escape);
        }
        EXPECT_FALSE(form->Keyboard().RunActive());
        EXPECT_FALSE(form->History().StepOpen());
        Click(Qt::Key_Right);
        Click(Qt::Key_Down);
        EXPECT_TRUE(FrameOn(1, 1)) << "the arrows did not reach the board";
        EXPECT_EQ(RedRow(0) + RedRow(1), "1000000000");
        EXPECT_EQ(form->History().UndoCount(1), 1u);
    }
}

// A mouse press anywhere in the window during a run ends it: a plane
// selector, a stage stepper, a clue area.  Space still held marks no more,
// on the plane or stage now shown or any other.
TEST_F(KeysPlay, AMousePressAnywhereEndsTheRun) {
    struct Target {
        const char* name;
        QWidget* (*widget)(TForm1&);
    };
    const Target targets[] = {
        {"green selector", [](TForm1& f) -> QWidget* { return f.Col2; }},
        {"+1 stepper", [](TForm1& f) -> QWidget* { return f.Panel4; }},
        {"column clues", [](TForm1& f) -> QWidget* { return f.Image2; }},
        {"row clues", [](TForm1& f) -> QWidget* { return f.Image3; }},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        StartActive(Q(StageFile(std::string(target.name) + ".qor", 2)));   // each its own answer file
        Click(Qt::Key_Home);
        Down(Qt::Key_Space);
        QWidget* widget = target.widget(*form);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(form->Keyboard().RunActive());
        Click(Qt::Key_Right);
        Up(Qt::Key_Space);
        EXPECT_TRUE(FrameOn(1, 0));
        for (int plane = 0; plane < 3; ++plane) EXPECT_EQ(form->Answer[plane].Cells[1][0], qor::puzzle::cvBlank) << plane;
        if (form->StageNo == 1) EXPECT_EQ(Red(0, 0), qor::puzzle::cvFilled);
    }
}

// Alt with a key stays the menus': the game menu opens, and the keys then
// go to the menu, not to the board.
TEST_F(KeysPlay, MenuAccessKeysStillWork) {
    StartActive(Q(StageFile("k.qor", 2)));
    Click(Qt::Key_G, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "Alt+G opened no menu";
    EXPECT_EQ(popup, form->File1->Action()->menu());
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->Keyboard().Cursor().Shown());
    Click(Qt::Key_X, Qt::AltModifier);   // no item of the menu bar: nothing
    EXPECT_FALSE(form->Keyboard().Cursor().Shown());
    EXPECT_EQ(Red(0, 0), qor::puzzle::cvBlank);
}

}  // namespace
