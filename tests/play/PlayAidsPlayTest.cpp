// The play aids of the settings window through the main window's real
// handlers: each off changes nothing, each on does its part at once; the F
// key; and continuing on the stage shown last of the pack played last.
#include <QDir>
#include <QPainter>
#include <QTest>
#include <chrono>

#include "WindowFixture.h"
#include "app/StageOverview.h"
#include "app/StageTileGrid.h"
#include "platform/Controls.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;
using qor::platform::clGray;
using qor::platform::clWhite;

class AidsPlay : public WindowFixture {
protected:
    QWindow* Window() const { return form->windowHandle(); }
    // The interior's bottom-left pixel of the slot holding row y's last
    // number, and column x's: clear of the number's glyph.
    qor::platform::TColor RowClueSlot(int y) const {
        const int cs = form->CellSize;
        return form->Image3->Canvas().Pixel((form->RowClueCols - 1) * cs + 1, y * cs + cs - 3);
    }
    qor::platform::TColor ColClueSlot(int x) const {
        const int cs = form->CellSize;
        return form->Image2->Canvas().Pixel(x * cs + 1, (form->ColClueRows - 1) * cs + cs - 3);
    }
    QImage Clues() const {
        QImage both(1200, 2000, QImage::Format_RGB32);
        QPainter painter(&both);
        painter.drawImage(0, 0, form->Image2->Canvas().Image());
        painter.drawImage(0, 1200, form->Image3->Canvas().Image());
        return both;
    }
    void Drag(int x0, int y0, const std::vector<std::pair<int, int>>& cells, bool release = true) {
        qor::platform::TShiftState left;
        left << qor::platform::ssLeft;
        const int cs = form->CellSize;
        form->Image1MouseDown(nullptr, qor::platform::mbLeft, left, x0 * cs + 1, y0 * cs + 1);
        for (const auto& [x, y] : cells) form->Image1MouseMove(nullptr, left, x * cs + 1, y * cs + 1);
        if (release) form->Image1MouseUp(nullptr, qor::platform::mbLeft, {}, 0, 0);
    }
};

// Stage 1's red picture is cell (0, 0): row 0 and column 0 hold "1".
TEST_F(AidsPlay, SettledCluesAreStruckOnlyWhileTheAidIsOn) {
    StartActive(Q(StageFile("set.qor", 2)));
    const QImage before = Clues();
    PressCell(0, 0);
    EXPECT_EQ(RowClueSlot(0), clWhite);
    EXPECT_EQ(Clues(), before) << "off: the clues never change with the cells";
    const std::string marksOff = MarksImage();
    PressCell(0, 0);

    form->SetAid(&PlayAids::StrikeFinished, true);
    EXPECT_EQ(Clues(), before) << "nothing settled yet";
    Drag(0, 0, {{1, 0}});   // (0, 0) filled, (1, 0) filled: row 0 over-filled
    EXPECT_EQ(ColClueSlot(0), clGray) << "column 0 matches its clue";
    EXPECT_EQ(RowClueSlot(0), clWhite) << "row 0 holds two filled cells for its 1";
    PressCell(1, 0);
    EXPECT_EQ(RowClueSlot(0), clGray);
    EXPECT_TRUE(MarksImage() == marksOff) << "the stored strikes are the player's alone";

    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);   // (1, 0) filled again
    EXPECT_EQ(RowClueSlot(0), clWhite);
    EXPECT_EQ(ColClueSlot(0), clGray);

    form->SetAid(&PlayAids::StrikeFinished, false);
    EXPECT_EQ(ColClueSlot(0), clWhite) << "turned off, at once";
    form->Col0Click(nullptr);
    form->Col1Click(nullptr);
    EXPECT_EQ(ColClueSlot(0), clWhite);
}

TEST_F(AidsPlay, RunLengthBesideTheCellWhileARunIsMarked) {
    StartActive(Q(StageFile("set.qor", 2)));
    Drag(1, 3, {{2, 3}, {4, 3}}, false);
    EXPECT_EQ(form->RunLengthLabel(), nullptr) << "off: no label";
    form->Image1MouseUp(nullptr, qor::platform::mbLeft, {}, 0, 0);

    form->SetAid(&PlayAids::RunLength, true);
    const auto cellRect = [&](int x, int y) {
        const int cs = form->CellSize;
        return QRect(form->Image1->x() + x * cs, form->Image1->y() + y * cs, cs, cs);
    };
    const struct {
        std::vector<std::pair<int, int>> cells;
        const char* shown;   // nullptr: hidden
    } steps[] = {{{}, "1"}, {{{2, 2}, {3, 2}, {4, 2}}, "4"}, {{{4, 3}}, nullptr}, {{{1, 3}, {1, 4}}, "3"}};
    qor::platform::TShiftState left;
    left << qor::platform::ssLeft;
    const int cs = form->CellSize;
    form->Image1MouseDown(nullptr, qor::platform::mbLeft, left, 1 * cs + 1, 2 * cs + 1);
    for (const auto& step : steps) {
        for (const auto& [x, y] : step.cells) form->Image1MouseMove(nullptr, left, x * cs + 1, y * cs + 1);
        qor::platform::Label* label = form->RunLengthLabel();
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(step.shown ? step.shown : "hidden");
        EXPECT_EQ(label->isVisible(), step.shown != nullptr);
        if (step.shown == nullptr) continue;
        EXPECT_EQ(label->Caption(), QString::fromLatin1(step.shown));
        EXPECT_FALSE(label->geometry().intersects(cellRect(form->LastCellX, form->LastCellY))) << "over the cell reached";
    }
    form->Image1MouseUp(nullptr, qor::platform::mbLeft, {}, 0, 0);
    EXPECT_FALSE(form->RunLengthLabel()->isVisible()) << "the run ended";

    // Space held while the cursor moves: from the top row, the label goes
    // below the cell.
    QTest::keyClick(Window(), Qt::Key_Home);
    QTest::keyPress(Window(), Qt::Key_Space);
    QTest::keyClick(Window(), Qt::Key_Right);
    QTest::keyClick(Window(), Qt::Key_Right);
    EXPECT_TRUE(form->RunLengthLabel()->isVisible());
    EXPECT_EQ(form->RunLengthLabel()->Caption(), QStringLiteral("3"));
    EXPECT_FALSE(form->RunLengthLabel()->geometry().intersects(cellRect(2, 0)));
    QTest::keyRelease(Window(), Qt::Key_Space);
    EXPECT_FALSE(form->RunLengthLabel()->isVisible());
}

// The offscreen screen (800 x 600) holds only the first window size.
TEST_F(AidsPlay, FitKeyChoosesTheSizesOnceAndAgainDoesNothing) {
    StartActive(Q(StageFile("set.qor", 2)));
    SolveOnForm(1);
    form->CheckSolved();
    dialogs.Boxes.clear();
    QTest::keyClick(form.get(), Qt::Key_F);
    EXPECT_EQ(form->CellSize, 26);
    EXPECT_TRUE(form->N261->Checked());
    EXPECT_EQ(form->OuterWidth(), 800);
    EXPECT_EQ(form->OuterHeight(), 572);
    EXPECT_TRUE(form->BoardShownWhole());
    EXPECT_EQ(Captions(), (std::vector<QString>{QStringLiteral("完成!!")})) << "the cell-size command ran";
    QTest::keyClick(form.get(), Qt::Key_F);
    EXPECT_EQ(Captions().size(), 1u) << "a key that changes nothing does nothing";
}

// A stage that is not whole at the cell size chosen gets the fit when the
// aid is turned on and whenever such a stage is shown, laid out once.
TEST_F(AidsPlay, LargeStagesWidenTheWindowWhileTheAidIsOn) {
    auto picture = std::make_unique<qor::puzzle::StagePicture>();
    std::string text = qor::puzzle::FormatStageHeader(7, 4, 0);
    for (int n = 1; n <= 2; ++n) text += qor::puzzle::FormatStageRecord(n, "W", *picture);
    WriteBytes(dir / "wide.qor", text);
    StartActive(Q(dir / "wide.qor"));
    form->N261Click(nullptr);
    EXPECT_FALSE(form->BoardShownWhole());
    form->Panel4Click(nullptr);
    EXPECT_EQ(form->CellSize, 26) << "off: as chosen";
    form->SetAid(&PlayAids::WidenForLargeStages, true);
    EXPECT_EQ(form->CellSize, 14);
    EXPECT_TRUE(form->BoardShownWhole());
    form->N261Click(nullptr);
    form->Panel5Click(nullptr);
    EXPECT_EQ(form->CellSize, 14);
    EXPECT_TRUE(form->N142->Checked());
    EXPECT_TRUE(form->BoardShownWhole());
}

// The pack played last, taken as the start-up dialog offers it, continues on
// its stage shown last with its marks; another pack chosen starts on stage
// 1; the overview opens a pack not in play on its stage shown last.
TEST_F(AidsPlay, StartUpContinuesThePackPlayedLastWhereItWasLeft) {
    fs::create_directories(dir / "Data");
    const fs::path one = dir / "Data" / "one.qor", two = dir / "Data" / "two.qor";
    WriteBytes(one, StageFileText(6));
    WriteBytes(two, StageFileText(6));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Q(dir));

    Start(one);   // one.qor: left on stage 3
    form->Panel4Click(nullptr);
    form->Panel4Click(nullptr);
    form.reset();
    Start(two);   // two.qor, played last: left on stage 4 with a mark
    for (int n = 0; n < 3; ++n) form->Panel4Click(nullptr);
    PressCell(2, 2);
    const std::string marks = MarksImage();
    form->Session().SaveCurrent();   // as closing the window does
    form.reset();

    dialogs.FileAnswers.push_back(Q(two));   // taken as offered
    form.reset(TForm1::StartUp(QString()));
    form->show();
    ASSERT_EQ(dialogs.OpenDialogsSeen.back().FileName, Q(two)) << "the pack played last is offered";
    EXPECT_EQ(form->StageNo, 4);
    EXPECT_TRUE(MarksImage() == marks) << "the marks of stage 4";
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("4/6面"));

    form->OpenStageOverview();   // one.qor, not in play, on its stage 3
    TStageOverview* overview = form->StageOverview();
    int packOne = -1;
    for (size_t i = 0; i < overview->Packs().size(); ++i)
        if (fs::path(overview->Packs()[i].File).filename() == "one.qor") packOne = static_cast<int>(i);
    ASSERT_GE(packOne, 0);
    overview->ShowPack(packOne);
    EXPECT_EQ(overview->Tiles()->SelectedStage(), 3);
    overview->hide();
    form.reset();

    Start(one);   // another pack than the one offered
    EXPECT_EQ(dialogs.OpenDialogsSeen.back().FileName, Q(two));
    EXPECT_EQ(form->StageNo, 1) << "a pack the player chose starts on stage 1";
    form.reset();
    QDir::setCurrent(previous);
}

}  // namespace
