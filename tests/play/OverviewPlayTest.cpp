// The stage overview (ステージ一覧) beside the main window: opened by its key
// and by the stage label, what it shows of each pack, and choosing a stage
// in the pack in play and in another, through the main window's own paths.
#include <QListWidget>
#include <QTest>
#include <chrono>
#include <map>

#include "WindowFixture.h"
#include "app/StageOverview.h"
#include "app/StageTileGrid.h"
#include "puzzle/PackFolder.h"
#include "view/TileDrawing.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;
using qor::puzzle::StageProgress;

class OverviewPlay : public WindowFixture {
protected:
    // A record with the marks `mark` makes.
    static std::string Record(const std::function<void(qor::puzzle::PuzzleState&)>& mark) {
        auto s = std::make_unique<qor::puzzle::PuzzleState>();
        mark(*s);
        return qortest::MarksImage(*s);
    }
    TStageOverview* Overview() const { return form->StageOverview(); }
    int PackIndex(const std::string& name) const {
        const auto& packs = Overview()->Packs();
        for (size_t i = 0; i < packs.size(); ++i)
            if (fs::path(packs[i].File).filename() == name) return static_cast<int>(i);
        return -1;
    }
    // A left click in the middle of tile `stageNo` of the pack shown.
    void ClickTile(int stageNo) {
        StageTileGrid* grid = Overview()->Tiles();
        const int columns = grid->Columns(), index = stageNo - 1, gap = StageTileGrid::Gap;
        const QPoint at(gap + index % columns * (qor::view::TileWidth + gap) + qor::view::TileWidth / 2,
                        gap + index / columns * (qor::view::TileHeight + gap) + qor::view::TileHeight / 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Every file of the folder with its bytes and time of last writing.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot() const {
        std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
        for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = {ReadBytes(entry.path()), fs::last_write_time(entry.path())};
        return files;
    }
};

// In the pack in play: the marks on screen are saved as a stage step saves
// them, and the chosen stage comes with its own marks, its check and its box.
TEST_F(OverviewPlay, ChoosingAStageOfThePackInPlay) {
    const fs::path set = StageFile("set.qor", 6);
    WriteBytes(AnswerPath("set.qor"), WithRecord({}, 4, Record([](auto& s) { SolveStage(s, 4); })));
    StartActive(Q(set));
    MakeMarks();
    const std::string marks = MarksImage();

    QTest::keyClick(form.get(), Qt::Key_L);
    ASSERT_NE(Overview(), nullptr);
    ASSERT_TRUE(Overview()->isVisible());
    EXPECT_EQ(Overview()->windowTitle(), QStringLiteral("ステージ一覧"));
    ASSERT_EQ(Overview()->ShownPack(), PackIndex("set.qor"));
    EXPECT_EQ(Overview()->Tiles()->SelectedStage(), 1) << "opens on the current stage";
    const auto& stages = Overview()->Packs()[Overview()->ShownPack()].Progress.Stages;
    EXPECT_EQ(stages[0].Progress, StageProgress::Begun) << "the stage on screen as it is, before any save";
    EXPECT_EQ(stages[3].Progress, StageProgress::Finished);
    EXPECT_EQ(stages[3].Title, "S4");
    EXPECT_EQ(Overview()->PackLine(Overview()->ShownPack()), QStringLiteral("▶ set\n　完成 1 / 6　途中 1"));
    EXPECT_EQ(StoredCell(AnswerPath("set.qor"), 1, 0, 1, 4), 0) << "opening saves nothing";

    // Down goes a row; Left and Right along it; Enter chooses.
    QWidget* grid = Overview()->Tiles();
    for (const auto key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) QTest::keyClick(grid, key);
    EXPECT_EQ(Overview()->Tiles()->SelectedStage(), 3);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);

    EXPECT_FALSE(Overview()->isVisible());
    EXPECT_EQ(form->StageNo, 4);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("4/6面"));
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);
    EXPECT_SAME_BYTES(ReadBytes(AnswerPath("set.qor")).substr(0, Rec), marks);
    auto expected = std::make_unique<qor::puzzle::PuzzleState>();
    SolveStage(*expected, 4);
    EXPECT_SAME_BYTES(MarksImage(), qortest::MarksImage(*expected));
    EXPECT_EQ(dialogs.Boxes, (std::vector<RecordedBox>{{QStringLiteral("S4"), QStringLiteral("完成!!")}})) << "the box the step brings";

    // The stage label opens it again, on stage 4 now; a click on a tile goes.
    QTest::mouseClick(form->Label1, Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_TRUE(Overview()->isVisible());
    EXPECT_EQ(Overview()->Tiles()->SelectedStage(), 4);
    ClickTile(1);
    EXPECT_EQ(form->StageNo, 1);
    EXPECT_SAME_BYTES(MarksImage(), marks);
}

// The stage in play chosen again changes nothing, even where its marks
// cannot be saved; another stage whose save fails is not gone to, so the
// marks on screen and their undo history stay.
TEST_F(OverviewPlay, TheStageInPlayOrAFailedSaveKeepsTheMarksOnScreen) {
    StartActive(Q(StageFile("set.qor", 3)));
    MakeMarks();
    const std::string marks = MarksImage();
    const std::size_t steps = form->History().UndoCount(1);
    ASSERT_GT(steps, 0u);
    fs::create_directory(AnswerPath("set.qor"));   // every save fails
    dialogs.Boxes.clear();

    QTest::keyClick(form.get(), Qt::Key_L);
    QTest::keyClick(Overview()->Tiles(), Qt::Key_Return);
    EXPECT_FALSE(Overview()->isVisible());
    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_SAME_BYTES(MarksImage(), marks);
    EXPECT_EQ(form->History().UndoCount(1), steps);

    QTest::keyClick(form.get(), Qt::Key_L);
    QTest::keyClick(Overview()->Tiles(), Qt::Key_Right);
    QTest::keyClick(Overview()->Tiles(), Qt::Key_Return);
    EXPECT_EQ(form->StageNo, 1);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("1/3面"));
    ASSERT_EQ(dialogs.Boxes.size(), 1u) << "the failed save is told";
    EXPECT_SAME_BYTES(MarksImage(), marks);
    EXPECT_EQ(form->History().UndoCount(1), steps);
}

// Another pack: the marks on screen are saved, the chosen file is loaded as
// DataLoad loads it, and the chosen stage shows with its marks.  The chosen
// pack's answer file is neither written nor created.
TEST_F(OverviewPlay, ChoosingAStageOfAnotherPack) {
    const fs::path a = StageFile("a.qor", 3);
    StageFile("b.qor", 7);
    StageFile("c.qor", 4);
    const std::string bRecords = WithRecord({}, 5, Record([](auto& s) {
        s.Answer[1].Cells[2][2] = qor::puzzle::cvCross;
        s.Answer[2].RowClueMarks[0][1] = 1;
    }));
    WriteBytes(AnswerPath("b.qor"), bRecords);
    Start(a);
    form->Panel4Click(nullptr);
    MakeMarks();
    const std::string marks = MarksImage();
    form->Label1Click(nullptr);
    ASSERT_TRUE(Overview()->isVisible());
    EXPECT_EQ(Overview()->PackLine(PackIndex("b.qor")), QStringLiteral("b\n　完成 0 / 7　途中 1"));

    // ↓ in the pack list shows the next pack, on its first begun stage.
    Overview()->PackList()->setFocus();
    QTest::keyClick(Overview()->PackList(), Qt::Key_Down);
    ASSERT_EQ(Overview()->ShownPack(), PackIndex("b.qor"));
    EXPECT_EQ(Overview()->Tiles()->SelectedStage(), 5);
    ClickTile(5);

    EXPECT_EQ(form->StagePath(), (dir / "b.qor").string());
    EXPECT_EQ(form->OpenDialog1->FileName, Q(dir / "b.qor"));
    EXPECT_EQ(form->StageNo, 5);
    EXPECT_EQ(form->StageCount, 7);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("5/7面"));
    EXPECT_SAME_BYTES(ReadBytes(AnswerPath("a.qor")).substr(Rec, Rec), marks);
    EXPECT_SAME_BYTES(MarksImage(), bRecords.substr(4 * Rec, Rec));
    EXPECT_SAME_BYTES(ReadBytes(AnswerPath("b.qor")), bRecords);
    EXPECT_EQ(form->Answer[1].Cells[2][2], qor::puzzle::cvCross);

    // A pack without an answer file gets none by being chosen.
    form->Label1Click(nullptr);
    Overview()->ShowPack(PackIndex("c.qor"));
    QTest::keyClick(Overview()->Tiles(), Qt::Key_End);
    QTest::keyClick(Overview()->Tiles(), Qt::Key_Return);
    EXPECT_EQ(form->StageNo, 4);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("4/4面"));
    EXPECT_FALSE(fs::exists(AnswerPath("c.qor")));
    EXPECT_EQ(ProblemBoxes(), 0u);
}

// Escape closes it with nothing changed; a pack that cannot be read says so
// in one line and the others still work; opening and browsing, also in a
// read-only folder, writes nothing.
TEST_F(OverviewPlay, BadPacksAndReadOnlyFolder) {
    const fs::path a = StageFile("a.qor", 3);
    StageFile("z.qor", 2);
    WriteBytes(dir / "bad.qor", "no stage file\n");
    WriteBytes(AnswerPath("z.qor"), std::string(10, '\x01'));   // short: part of one cell
    StartActive(Q(a));
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::others_read);
    const auto before = Snapshot();

    QTest::keyClick(form.get(), Qt::Key_L);
    ASSERT_TRUE(Overview()->isVisible());
    const int bad = PackIndex("bad.qor");
    EXPECT_EQ(Overview()->PackLine(bad), QStringLiteral("bad：読み込めません"));
    Overview()->ShowPack(bad);
    QTest::keyClick(Overview()->Tiles(), Qt::Key_Return);
    EXPECT_TRUE(Overview()->isVisible()) << "nothing to choose";
    EXPECT_EQ(Overview()->PackLine(PackIndex("z.qor")), QStringLiteral("z\n　完成 0 / 2　途中 1"));
    Overview()->ShowPack(PackIndex("z.qor"));
    QTest::keyClick(Overview()->Tiles(), Qt::Key_Escape);
    EXPECT_FALSE(Overview()->isVisible());
    EXPECT_EQ(form->StagePath(), a.string());
    EXPECT_EQ(form->StageNo, 1);
    EXPECT_EQ(Snapshot(), before);
    fs::permissions(dir, fs::perms::owner_all);
}

// With no pack in play the overview shows the packs of the bundled packs'
// folder (none where the tests run without one).
TEST_F(OverviewPlay, WithNoPackInPlay) {
    StartActive(QString());
    QTest::keyClick(form.get(), Qt::Key_L);
    ASSERT_TRUE(Overview()->isVisible());
    std::vector<std::string> shown;
    for (const auto& pack : Overview()->Packs()) shown.push_back(pack.File);
    const std::string bundled = TForm1::BundledPacksFolder();
    EXPECT_EQ(shown, bundled.empty() ? std::vector<std::string>{} : qor::puzzle::StageFilesIn(bundled));
    QTest::keyClick(Overview()->Tiles(), Qt::Key_Return);
    EXPECT_EQ(form->Session().HasStageFile(), !shown.empty()) << "Enter goes to a stage of the first pack";
    Overview()->hide();
}

// The start-up dialog has the pack whose answer file was written last
// selected, whether it runs from the window's DataLoad or, as the program
// starts, before the window is built; a cancel leaves no stage file behind.
TEST_F(OverviewPlay, StartUpDialogPreselectsThePackPlayedLast) {
    fs::create_directories(dir / "Data");
    const auto now = fs::file_time_type::clock::now();
    for (const auto& [name, age] : {std::pair{"one", 3}, {"two", 1}, {"three", 2}}) {
        WriteBytes(dir / "Data" / (std::string(name) + ".qor"), StageFileText(2));
        WriteBytes(dir / "Data" / (std::string(name) + ".ans"), std::string(Rec, '\0'));
        fs::last_write_time(dir / "Data" / (std::string(name) + ".ans"), now - std::chrono::hours(age));
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Q(dir));
    for (const bool beforeTheWindow : {false, true}) {
        SCOPED_TRACE(beforeTheWindow ? "dialog before the window" : "dialog from DataLoad");
        dialogs.OpenDialogsSeen.clear();
        if (beforeTheWindow) {
            dialogs.FileAnswers.push_back(QString());
            form.reset(TForm1::StartUp(QString()));
            form->show();
        } else {
            Start(QString());
        }
        ASSERT_EQ(dialogs.OpenDialogsSeen.size(), 1u);
        EXPECT_EQ(dialogs.OpenDialogsSeen[0].FileName, Q(dir / "Data" / "two.qor"));
        EXPECT_TRUE(form->OpenDialog1->FileName.isEmpty()) << "cancelled: no stage file";
        EXPECT_FALSE(form->Session().HasStageFile());
        form.reset();
    }
    QDir::setCurrent(previous);
}

}  // namespace
