// The stage overview's new packs: N (then Enter for the defaults) makes a
// pack of generated stages in the player's own folder, which the overview
// then lists and shows; a cancel writes nothing; a folder that cannot be
// written is told.  I imports a puzzle file with its report.
#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <fstream>

#include "WindowFixture.h"
#include "app/NewPackWindow.h"
#include "app/OverviewPacks.h"
#include "app/StageOverview.h"
#include "puzzle/PackProgress.h"
#include "stagekit/PackFiles.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;

// Each test runs with XDG_DATA_HOME pointing at a temporary folder of its own, so the packs it
// makes or imports land there and OwnPacks can count them from zero. The fixture also remembers
// the new pack window last found, so that a test which stops early at a failed ASSERT does not
// leave stages being generated behind it.
class NewPackPlay : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(Q(data_.Path())));
    }
    void TearDown() override {
        // Cancelling comes before the base class teardown, while the window is still there.
        // newPack_ must therefore be null once a test has seen the window close.
        if (newPack_) newPack_->Cancel();
        qputenv("XDG_DATA_HOME", oldData_);
        WindowFixture::TearDown();
    }
    TStageOverview* OpenOverview() {
        StartActive(Q(StageFile("set.qor", 3)));
        QTest::keyClick(form.get(), Qt::Key_L);
        return form->StageOverview();
    }
    // Searches the visible top-level windows and remembers the one found. When there is none it
    // returns null but leaves newPack_ as it was, so the tests clear that themselves.
    TNewPackWindow* NewPackWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<TNewPackWindow*>(w); window && window->isVisible()) return newPack_ = window;
        return nullptr;
    }
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception, so "nothing written" also holds where the folder was never made.
    std::vector<fs::path> OwnPacks() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(PlayerOwnPacksFolder(), ec)) files.push_back(e.path());
        return files;
    }
    TempFolder data_{"qor-newpack-data"};
    QByteArray oldData_;
    TNewPackWindow* newPack_ = nullptr;
};

TEST_F(NewPackPlay, NThenEnterMakesAPackTheOverviewShows) {
    TStageOverview* overview = OpenOverview();
    ASSERT_NE(overview, nullptr);
    QTest::keyClick(overview, Qt::Key_N);
    TNewPackWindow* window = NewPackWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("新しいパック"));
    // The defaults shown: 25 x 20, medium, mixed styles, 10 stages.
    const auto request = window->Request();
    EXPECT_EQ(request.Stage.Width, 25);
    EXPECT_EQ(request.Stage.Height, 20);
    EXPECT_EQ(request.Stage.Level, qor::solver::Difficulty::Medium);
    EXPECT_FALSE(request.Stage.PictureStyle);
    EXPECT_EQ(request.Count, 10);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(window->Running());
    // The macro keeps the event loop running and looks again until no window is visible, which is
    // how the end of the run is noticed.
    QTRY_VERIFY_WITH_TIMEOUT(!NewPackWindow(), 120'000);
    newPack_ = nullptr;

    const auto files = OwnPacks();
    ASSERT_EQ(files.size(), 1u);
    // The name is put together from the request: grade (ふつう, medium), size, then style (いろいろ,
    // mixed).
    EXPECT_EQ(files[0].filename().string(), "ふつう-25x20-いろいろ.qor");
    const auto progress = qor::puzzle::ReadPackProgress(files[0].string());
    ASSERT_TRUE(progress.Readable);
    EXPECT_EQ(progress.Stages.size(), 10u);
    ASSERT_TRUE(overview->isVisible());
    // Guards the index below: a negative value would read outside the list of packs.
    ASSERT_GE(overview->ShownPack(), 0);
    EXPECT_EQ(fs::path(overview->Packs()[overview->ShownPack()].File), files[0]) << "the new pack is shown";

    // The same request again gets a name of its own; so does a name whose
    // answer file is left over from a pack taken away.
    std::ofstream(files[0].parent_path() / "ふつう-25x20-いろいろ-2.ans") << "old marks";
    // The plain name is taken by the pack just made and -2 by its leftover .ans, so -3 is the
    // first free one. A pack named -2 would be paired with the old marks.
    EXPECT_EQ(fs::path(qor::stagekit::UniquePackPath(files[0].parent_path().string(), "ふつう-25x20-いろいろ")).filename(),
              "ふつう-25x20-いろいろ-3.qor");
}

TEST_F(NewPackPlay, CancelWritesNothing) {
    QTest::keyClick(OpenOverview(), Qt::Key_N);
    TNewPackWindow* window = NewPackWindow();
    ASSERT_NE(window, nullptr);
    window->Widths()->setCurrentIndex(window->Widths()->count() - 1);
    window->Heights()->setCurrentIndex(window->Heights()->count() - 1);
    window->Grades()->setCurrentIndex(window->Grades()->count() - 1);
    window->Count()->setValue(50);
    window->Start();
    ASSERT_TRUE(window->Running());
    // Waits with events being handled, so Escape reaches a run already under way.
    QTest::qWait(300);
    QTest::keyClick(window, Qt::Key_Escape);
    newPack_ = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(!NewPackWindow(), 10'000);
    EXPECT_TRUE(OwnPacks().empty());
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(NewPackPlay, AFolderThatCannotBeWrittenIsTold) {
    // A file where the player's packs folder would be (the records of play,
    // beside it, stay usable).
    fs::create_directories(data_.Path() / "qorvan2");
    // A regular file of that name keeps the folder from being created, whatever rights the user
    // running the tests has.
    std::ofstream(data_.Path() / "qorvan2" / "MyPacks") << "a file where the folder would be";
    QTest::keyClick(OpenOverview(), Qt::Key_N);
    TNewPackWindow* window = NewPackWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_FALSE(window->Running());
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_TRUE(dialogs.Boxes[0].Text.startsWith(QStringLiteral("パックを書き込めるフォルダーがありません。")));
    EXPECT_TRUE(window->isVisible()) << "the player may still cancel";
}

TEST_F(NewPackPlay, ImportWithItsReport) {
    const fs::path file = dir / "two.non";
    // Every row and column wants one cell, so either diagonal of the 2 x 2 grid fits.
    std::ofstream(file) << "title \"Two\"\nwidth 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n";   // two solutions
    const fs::path good = dir / "cross.non";
    // The middle row and column are full, and their cells already meet the outer clues of 1, so
    // the cross is the only solution.
    std::ofstream(good) << "title \"Cross\"\nwidth 3\nheight 3\nrows\n1\n3\n1\ncolumns\n1\n3\n1\n";
    TStageOverview* overview = OpenOverview();
    dialogs.FileAnswers = {Q(file), Q(good)};
    QTest::keyClick(overview, Qt::Key_I);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, QStringLiteral("1 問のうち 0 問を取り込みました\n取り込まなかった問題 1 問:\n  Two (two.non): 答えが複数あります\n"));
    EXPECT_TRUE(OwnPacks().empty());
    QTest::keyClick(overview, Qt::Key_I);
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    // Boxes still holds the first report, hence index 1. The pack is named after the file, cross,
    // not after the title, Cross.
    EXPECT_EQ(dialogs.Boxes[1].Text, QStringLiteral("1 問のうち 1 問を取り込みました：取り込み-cross\n"));
    ASSERT_GE(overview->ShownPack(), 0);
    EXPECT_EQ(fs::path(overview->Packs()[overview->ShownPack()].File).filename(), "取り込み-cross.qor");
}

}  // namespace
