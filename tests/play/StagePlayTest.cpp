// The plane selectors and the stage steppers of the side panel.
#include <QTest>

#include "WindowFixture.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;

// GoTo only goes forward, and its target must exist in the file: a +1 step on the last stage stays
// there, so a larger number would never end its loop.
class StagePlay : public WindowFixture {
protected:
    // Moves to `stage` of the loaded file with +1 clicks.
    void GoTo(int stage) {
        while (form->StageNo < stage) form->Panel4Click(nullptr);
    }
    // Sends a real press and release near the panel's corner, so the event path is tested too, not
    // just the handler that GoTo calls directly.
    void Click(qor::platform::Panel* panel) {
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // A step other than +1, -1 or +5 gets the -5 panel.
    qor::platform::Panel* Stepper(int step) {
        switch (step) {
        case +1: return form->Panel4;
        case -1: return form->Panel5;
        case +5: return form->Panel6;
        default: return form->Panel7;
        }
    }
};

TEST_F(StagePlay, StepperLimitsTable) {
    struct Case { int stages, from, step, to; };
    // Targets are held within 1 and the file's last stage: from 6 of 9, +5 would be 11 and gives
    // 9; from 4, -5 would be -1 and gives 1; 3 + 5 = 8 needs no limit.
    const Case cases[] = {
        {9, 5, +5, 9}, {9, 6, +5, 9}, {9, 7, +5, 9}, {9, 8, +5, 9}, {9, 4, +5, 9}, {9, 3, +5, 8},
        {9, 2, -5, 1}, {9, 3, -5, 1}, {9, 4, -5, 1}, {9, 5, -5, 1}, {9, 7, -5, 2},
        {9, 9, +1, 9}, {9, 1, -1, 1}, {9, 4, +1, 5},
        {1, 1, +1, 1}, {1, 1, -1, 1}, {1, 1, +5, 1}, {1, 1, -5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " of " << c.stages << " step " << c.step);
        Start(StageFile("s" + std::to_string(c.stages) + ".qor", c.stages));
        GoTo(c.from);
        // Leaves red first, so that the return to the red plane below shows even where the stage
        // number stays the same.
        form->Col3Click(nullptr);
        form->Answer[0].Cells[4][4] = qor::puzzle::cvQuery;   // left with the stepper: saved
        Click(Stepper(c.step));
        EXPECT_EQ(form->StageNo, c.to);
        EXPECT_EQ(form->Label1->Caption(), QStringLiteral("%1/%2面").arg(c.to).arg(c.stages));
        EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);
        EXPECT_EQ(form->Col1->BevelOuter(), qor::platform::bvLowered);
        EXPECT_EQ(form->Col3->BevelOuter(), qor::platform::bvNone);
        // The record checked is that of the stage left, which must be written even when the step
        // leads nowhere.
        EXPECT_EQ(StoredCell(AnswerPath("s" + std::to_string(c.stages) + ".qor"), c.from, 0, 4, 4), qor::puzzle::cvQuery);
        // Staying put reads the same stage and its marks back.
        EXPECT_EQ(form->Answer[0].Cells[4][4], c.to == c.from ? qor::puzzle::cvQuery : qor::puzzle::cvBlank);
        form.reset();
        // Cases share a file name. The first leaves its mark on stage 5 of s9, where {9, 4, +1, 5}
        // later lands and expects a blank cell.
        fs::remove(AnswerPath("s" + std::to_string(c.stages) + ".qor"));
    }
}

// Gives stage 2 a different kind of mark in each plane: a filled cell, a struck row clue and a
// query.
TEST_F(StagePlay, MarksSurviveSteppingAwayAndBackInAllPlanes) {
    Start(StageFile("m.qor", 3));
    form->Panel4Click(nullptr);
    form->Col1Click(nullptr);
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(7, 7));
    form->Col2Click(nullptr);
    // Pixel (31, 59) divided by the slot size 14 gives slot 2 across and 4 down, the indices read
    // from RowClueMarks.
    QTest::mouseClick(form->Image3, Qt::LeftButton, {}, QPoint(2 * 14 + 3, 4 * 14 + 3));
    form->Col3Click(nullptr);
    // Two right clicks on the same cell: the first makes a cross, the second turns it into a
    // query.
    QTest::mouseClick(form->Image1, Qt::RightButton, {}, QPoint(3 * 14 + 7, 2 * 14 + 7));
    QTest::mouseClick(form->Image1, Qt::RightButton, {}, QPoint(3 * 14 + 7, 2 * 14 + 7));
    form->Panel4Click(nullptr);
    // Stage 3 must show the cell blank; otherwise the marks found on return could simply have
    // stayed in memory.
    EXPECT_EQ(form->Answer[2].Cells[3][2], qor::puzzle::cvBlank);
    form->Panel5Click(nullptr);
    EXPECT_EQ(form->StageNo, 2);
    EXPECT_EQ(form->Answer[0].Cells[0][0], qor::puzzle::cvFilled);
    EXPECT_EQ(form->Answer[1].RowClueMarks[2][4], 1);
    EXPECT_EQ(form->Answer[2].Cells[3][2], qor::puzzle::cvQuery);
}

// With no stage loaded the number is 0, and a step must not write an answer file either, hence the
// empty folder.
TEST_F(StagePlay, SteppersBeforeAnyStageFileDoNothing) {
    Start(QString());   // the start-up dialog cancelled
    for (int step : {+1, -1, +5, -5}) Click(Stepper(step));
    EXPECT_EQ(form->StageNo, 0);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("1面"));
    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(StagePlay, SelectorsLowerTheirPanelAndRedrawButNeverCheck) {
    Start(StageFile("c.qor", 2));
    qor::platform::Panel* selectors[] = {form->Col0, form->Col1, form->Col2, form->Col3};
    // The index doubles as the plane number: 0 is the combined view, 1 to 3 the single planes.
    for (int plane = 0; plane < 4; ++plane) {
        Click(selectors[plane]);
        EXPECT_EQ(form->CurrentPlane, plane);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(selectors[n]->BevelOuter(), n == plane ? qor::platform::bvLowered : qor::platform::bvNone) << plane << n;
    }
    // The combined view shows the loaded marks while the preview stays dark.
    SolveOnForm(1);
    // The marks were set without a check, so selecting a plane draws them but brings up no box.
    Click(form->Col0);
    EXPECT_EQ(form->Image1->Canvas().Pixel(3, 3), qor::platform::clRed);
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(StagePlay, SteppingOntoAFinishedStageAnnouncesItOnce) {
    struct Case { int stages; std::vector<QString> captions; };
    const Case cases[] = {
        {3, {QStringLiteral("完成!!")}},                       // stage 2 of 3
        {2, {QStringLiteral("完成!!"), QStringLiteral("OK!!")}},  // stage 2 is the last
    };
    for (const auto& c : cases) {
        Start(StageFile("f" + std::to_string(c.stages) + ".qor", c.stages));
        form->Panel4Click(nullptr);
        SolveOnForm(2);
        form->Panel5Click(nullptr);   // saves the finished stage 2
        // Drops earlier boxes, so the captions compared next come from the step onto stage 2
        // alone.
        dialogs.Boxes.clear();
        form->Panel4Click(nullptr);
        EXPECT_EQ(Captions(), c.captions) << c.stages;
        EXPECT_EQ(dialogs.Boxes.front().Text, QStringLiteral("S2"));
        // Once finished, any plane selection announces it again.
        dialogs.Boxes.clear();
        form->Col2Click(nullptr);
        EXPECT_EQ(Captions(), c.captions);
        form.reset();
    }
}

}  // namespace
