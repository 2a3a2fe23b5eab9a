// The hint key on the main window, through real key events: the step drawn
// over the cells and its line until the next key or press, the combined
// view, and wrong marks ringed and offered to be blanked or taken back
// through the undo history.
#include <QApplication>
#include <QTest>
#include <functional>

#include "WindowFixture.h"

namespace {
using namespace qortest;
using qor::platform::clBlack;
using qor::platform::clRed;
using qor::platform::clYellow;

// Stage 1 of the fixture's files: red (0, 0), green (0, 1), blue (0, 2);
// red's rows 1 to 4 have no runs, so the first hint is red's row 1.
class HintPlay : public WindowFixture {
protected:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(form.get(), key, modifiers); }
    void Hint() { Key(Qt::Key_H); }
    // The first pixel of a cell's interior: where the hint's ring lies.
    qor::platform::TColor RingPixel(int x, int y) const {
        return form->Image1->Canvas().Pixel(x * form->CellSize, y * form->CellSize);
    }
    bool LineShown() const { return form->HintLine() != nullptr && form->HintLine()->isVisible(); }
};

TEST_F(HintPlay, KeyDrawsTheStepUntilTheNextKeyAndMarksNothing) {
    StartActive(Q(StageFile("h.qor", 2)));
    const QImage before = form->Image1->Canvas().Image().copy();
    const std::string marks = MarksImage();
    EXPECT_EQ(form->HintLine(), nullptr);   // nothing of the hint before it is asked for

    Hint();
    ASSERT_TRUE(form->ShownHint());
    EXPECT_EQ(form->ShownHint()->Kind, qor::control::HintKind::LineStep);
    EXPECT_EQ(RingPixel(0, 1), clYellow);
    EXPECT_EQ(RingPixel(4, 1), clYellow);
    EXPECT_EQ(RingPixel(0, 2), clBlack);
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(form->HintLine()->Caption(), QStringLiteral(" ヒント（赤）：上から2行目の数字は0なので、すべて×です。"));
    EXPECT_EQ(MarksImage(), marks);

    Key(Qt::Key_Escape);   // not a key of the game: it still ends the hint
    EXPECT_FALSE(form->ShownHint());
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(form->Image1->Canvas().Image(), before);
}

TEST_F(HintPlay, PressEndsTheHintBeforeItsOwnWork) {
    StartActive(Q(StageFile("h.qor", 2)));
    Hint();
    ASSERT_TRUE(form->ShownHint());
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_FALSE(form->ShownHint());
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(Red(0, 0), qor::puzzle::cvFilled);
    EXPECT_EQ(RingPixel(0, 1), clBlack);
}

// The keys that are commands of their own (undo, redo, the stage list) and a
// menu opened from the keyboard end the hint as every other key does.
TEST_F(HintPlay, KeyCommandsAndMenusEndTheHint) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"undo", [this] { Key(Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [this] { Key(Qt::Key_Y, Qt::ControlModifier); }},
        {"stage list", [this] { Key(Qt::Key_L); }},
        {"game menu", [this] { Key(Qt::Key_G, Qt::AltModifier); }},
    };
    StartActive(Q(StageFile("h.qor", 2)));
    for (const auto& [what, act] : cases) {
        Hint();
        ASSERT_TRUE(form->ShownHint()) << what;
        act();
        EXPECT_FALSE(form->ShownHint()) << what;
        EXPECT_FALSE(LineShown()) << what;
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        if (QWidget* list = QApplication::activeModalWidget()) list->close();
        QApplication::processEvents();
        form->activateWindow();
    }
}

// In the combined view the key selects the first plane not solved, as the
// plane keys do; with every plane solved it only says so.
TEST_F(HintPlay, CombinedViewSelectsTheFirstUnsolvedPlane) {
    StartActive(Q(StageFile("h.qor", 2)));
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));   // red solved
    Key(Qt::Key_0);
    Hint();
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plGreen);
    EXPECT_EQ(form->Col2->BevelOuter(), qor::platform::bvLowered);
    ASSERT_TRUE(form->ShownHint());
    EXPECT_EQ(form->ShownHint()->Entry, 1);

    SolveOnForm(1);
    form->CheckSolved();
    dialogs.Boxes.clear();
    Key(Qt::Key_0);
    Hint();
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plCombined);
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(form->HintLine()->Caption(), QStringLiteral(" ヒント：すべての色が完成しています。"));
}

// A right fill, a wrong fill, a right cross: the wrong mark is ringed while
// the box asks, which names one wrong mark, two steps back and one right
// mark going with them.  Cancel keeps the marks and the ring until the next
// key; blanking takes the wrong mark alone, as one step undo brings back;
// going back takes both steps as undo does, and redo brings them again.
TEST_F(HintPlay, WrongMarksAreRingedAndBlankedOrTakenBack) {
    enum Choice { Blank, Back, Cancel };
    for (const Choice choice : {Cancel, Blank, Back}) {
        SCOPED_TRACE(choice);
        StartActive(Q(StageFile("h.qor", 2)));
        const QImage blank = form->Image1->Canvas().Image().copy();
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(0, 0));
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(1, 0));
        QTest::mouseClick(form->Image1, Qt::RightButton, {}, CellCentre(0, 1));
        const std::string marks = MarksImage();
        const QImage marked = form->Image1->Canvas().Image().copy();
        dialogs.Boxes.clear();
        std::vector<qor::platform::TColor> ringsDuringBox;
        dialogs.WhileBoxShown = [&] { ringsDuringBox = {RingPixel(1, 0), RingPixel(0, 0), RingPixel(0, 1)}; };
        dialogs.ChoiceAnswers = {choice};
        Hint();
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Caption, QStringLiteral("ヒント"));
        EXPECT_EQ(dialogs.Boxes[0].Text, QStringLiteral("赤の面に、絵と合わない印が1個あります（枠で囲んだマス）。\n"
                                                        "「間違いの前まで戻す」は2手を取り消し、正しい印も1個消えます。\n"
                                                        "[間違いだけ消す|間違いの前まで戻す|キャンセル]"));
        EXPECT_EQ(ringsDuringBox, (std::vector<qor::platform::TColor>{qor::platform::clFuchsia, clRed, clBlack}));
        switch (choice) {
        case Cancel:
            EXPECT_EQ(MarksImage(), marks);
            EXPECT_EQ(RingPixel(1, 0), qor::platform::clFuchsia);
            Key(Qt::Key_Escape);
            EXPECT_FALSE(form->ShownHint());
            EXPECT_EQ(form->Image1->Canvas().Image(), marked);
            break;
        case Blank:
            EXPECT_EQ(Red(1, 0), qor::puzzle::cvBlank);
            EXPECT_EQ(Red(0, 0), qor::puzzle::cvFilled);
            EXPECT_EQ(Red(0, 1), qor::puzzle::cvCross);
            EXPECT_FALSE(form->ShownHint());
            EXPECT_EQ(RingPixel(1, 0), clBlack);
            Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(MarksImage(), marks);
            break;
        case Back:
            EXPECT_EQ(Red(0, 0), qor::puzzle::cvFilled);
            EXPECT_EQ(Red(1, 0), qor::puzzle::cvBlank);
            EXPECT_EQ(Red(0, 1), qor::puzzle::cvBlank);
            EXPECT_NE(form->Image1->Canvas().Image(), blank);
            Key(Qt::Key_Y, Qt::ControlModifier);
            Key(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(MarksImage(), marks);
            EXPECT_EQ(GridPixel(1, 0), clRed);
            break;
        }
        dialogs.WhileBoxShown = nullptr;
    }
}

// Wrong marks the history does not hold (loaded with the stage) can only be
// blanked; the box's escape button changes nothing.
TEST_F(HintPlay, WrongMarksBeyondTheHistoryCanOnlyBeBlanked) {
    StartActive(Q(StageFile("h.qor", 2)));
    Red(3, 3) = qor::puzzle::cvFilled;
    dialogs.Boxes.clear();
    Hint();
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, QStringLiteral("赤の面に、絵と合わない印が1個あります（枠で囲んだマス）。\n"
                                                    "手の記録をさかのぼっても、間違いのない状態には戻れません。\n"
                                                    "[間違いだけ消す|キャンセル]"));
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvFilled);
    dialogs.ChoiceAnswers = {0};
    Hint();
    EXPECT_EQ(Red(3, 3), qor::puzzle::cvBlank);
}

}  // namespace
