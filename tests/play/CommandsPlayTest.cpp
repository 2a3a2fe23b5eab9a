// The DataLoad, Exit, Help, give up and Erase commands, start-up, and what
// closing the window saves.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QUrl>
#include <unistd.h>

#include "WindowFixture.h"
#include "app/Qor2_ver.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;

// Adds nothing to WindowFixture; a type of its own gives these tests their suite name. They share
// the main window `form`, the record of boxes and file dialogs in `dialogs`, and the folder `dir`.
class CommandsPlay : public WindowFixture {};

// Runs the program twice on one file: the first run solves stage 1 and exits to put marks on disk,
// the second must show them again without announcing the finished stage.
TEST_F(CommandsPlay, StartUpLoadsStageOneRedWithSavedMarksButNoAnnouncement) {
    const QString file = Q(StageFile("nine.qor", 9));
    Start(file);
    SolveOnForm(1);
    form->Exit1Click(nullptr);
    // StoredCell takes the stage counted from 1, the index into Answer counted from 0, then the
    // two indexes of Cells, so this reads what was Answer[2].Cells[0][2] on stage 1.
    ASSERT_EQ(StoredCell(AnswerPath("nine.qor"), 1, 2, 0, 2), qor::puzzle::cvFilled);
    // Drops whatever the first run showed, so the checks for no box below speak of the second
    // start alone. The list of open dialogs is kept, which is why it holds two entries after this
    // start.
    dialogs.Boxes.clear();

    Start(file);
    ASSERT_EQ(dialogs.OpenDialogsSeen.size(), 2u);
    EXPECT_EQ(dialogs.OpenDialogsSeen.back().Filter, QStringLiteral("面データ|*.qor"));
    EXPECT_EQ(dialogs.OpenDialogsSeen.back().Title, QStringLiteral("DataLoad"));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("1/9面"));
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);
    EXPECT_EQ(form->Answer[2].Cells[0][2], qor::puzzle::cvFilled);
    // The loaded marks solve the stage, but nothing has checked them yet:
    // the first Help draws the preview before its check, the second announces.
    EXPECT_TRUE(dialogs.Boxes.empty());
    form->Help2Click(nullptr);
    EXPECT_TRUE(dialogs.Boxes.empty());
    form->Help2Click(nullptr);
    EXPECT_EQ(Captions(), std::vector<QString>{QStringLiteral("完成!!")});
}

TEST_F(CommandsPlay, OpenDialogStartsInDataOfTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    fs::create_directories(dir / "Data");
    QDir::setCurrent(QFile::decodeName(dir.c_str()));
    Start(QString());
    // Put back before the first assertion, because a failing ASSERT returns at once and would
    // leave the whole test process in this test's folder.
    QDir::setCurrent(previous);
    ASSERT_EQ(dialogs.OpenDialogsSeen.size(), 1u);
    EXPECT_EQ(dialogs.OpenDialogsSeen[0].InitialDir, QFile::decodeName((dir / "Data").c_str()));
}

TEST_F(CommandsPlay, CancelledDataLoadOnStageFiveThenExitSavesStageFive) {
    Start(StageFile("nine.qor", 9));
    // Four steps of one from stage 1 reach stage 5, so the later checks can tell a kept stage from
    // one set back to 1.
    for (int i = 0; i < 4; ++i) form->Panel4Click(nullptr);
    form->Answer[1].Cells[2][3] = qor::puzzle::cvCross;
    // Answers are queued ahead because the dialog opens, and is answered, inside DATALOAD1Click.
    dialogs.FileAnswers.push_back(QString());
    form->DATALOAD1Click(nullptr);
    EXPECT_EQ(form->StageNo, 5);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("5/9面"));
    EXPECT_EQ(form->Answer[1].Cells[2][3], qor::puzzle::cvCross);
    form->Exit1Click(nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(StoredCell(AnswerPath("nine.qor"), 5, 1, 2, 3), qor::puzzle::cvCross);
    // The answer file has room for all nine stages even though play got no further than stage 5:
    // its size is nine records, not five.
    EXPECT_EQ(fs::file_size(AnswerPath("nine.qor")), 9u * qor::puzzle::AnswerRecordSize);
}

TEST_F(CommandsPlay, ClosingTheWindowSavesLikeExit) {
    Start(StageFile("c.qor", 3));
    form->Panel4Click(nullptr);
    form->Answer[0].Cells[4][0] = qor::puzzle::cvFilled;
    form->close();
    EXPECT_EQ(StoredCell(AnswerPath("c.qor"), 2, 0, 4, 0), qor::puzzle::cvFilled);
}

// The About window open: closing the main window still ends the program as
// Exit does.  The marks are saved once (each save here fails and is told,
// so the boxes count the saves) and no window is left that would keep the
// application from quitting.
TEST_F(CommandsPlay, ClosingTheMainWindowWithAboutOpenEndsTheProgram) {
    Start(StageFile("about.qor", 2));
    // A folder at the answer file's path cannot be opened for writing, and this is what makes the
    // saves fail.
    fs::create_directory(AnswerPath("about.qor"));
    TForm2 about;
    form->About1Click(nullptr);
    ASSERT_TRUE(about.Visible());
    // The main window is disabled while About is up, so the close below comes from code and not
    // from a click the player could make on it.
    ASSERT_FALSE(form->Enabled());
    form->close();
    // The signal is private to Qt and cannot be emitted from here, so it is invoked by name. The
    // direct connection runs its slots before the call returns, without ending the test's own
    // application. Since close() has already tried to save, a second save at this point would show
    // as a second box.
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(about.isVisible());
    for (const QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
}

// The window is never closed here, so the mark can reach the file only through the application's
// quit signal.
TEST_F(CommandsPlay, QuittingTheApplicationSavesAnOpenWindow) {
    Start(StageFile("q.qor", 3));
    form->Answer[1].Cells[2][2] = qor::puzzle::cvQuery;
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(StoredCell(AnswerPath("q.qor"), 1, 1, 2, 2), qor::puzzle::cvQuery);
}

TEST_F(CommandsPlay, SwitchingFilesSavesTheStageOnScreenFirst) {
    // The stage counts differ, 3 against 4, so the label "1/4面" proves that the second file is the
    // one loaded.
    const QString first = Q(StageFile("a.qor", 3)), second = Q(StageFile("b.qor", 4));
    Start(first);
    form->Panel4Click(nullptr);
    form->Answer[2].Cells[1][1] = qor::puzzle::cvQuery;
    dialogs.FileAnswers.push_back(second);
    form->DATALOAD1Click(nullptr);
    EXPECT_EQ(StoredCell(AnswerPath("a.qor"), 2, 2, 1, 1), qor::puzzle::cvQuery);
    EXPECT_EQ(form->OpenDialog1->FileName, second);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("1/4面"));
    EXPECT_EQ(form->Answer[2].Cells[1][1], qor::puzzle::cvBlank);
    // Loading a stage file creates no answer file for it; a.qor has one because its stage was
    // left.
    EXPECT_FALSE(fs::exists(AnswerPath("b.qor")));
}

TEST_F(CommandsPlay, AnUnusableChosenFileChangesNothingAndSaysSo) {
    const QString good = Q(StageFile("good.qor", 3));
    std::ofstream(dir / "bad.qor") << "not a stage file\n";
    struct Case { QString chosen; };
    for (const auto& c : {Case{QFile::decodeName((dir / "missing.qor").c_str())},
                          Case{QFile::decodeName((dir / "bad.qor").c_str())}}) {
        Start(good);
        // Moves off stage 1 first, so a failed load that still set the stage back would be noticed
        // in the number and the label.
        form->Panel4Click(nullptr);
        form->Answer[0].Cells[3][3] = qor::puzzle::cvFilled;
        dialogs.Boxes.clear();
        dialogs.FileAnswers.push_back(c.chosen);
        form->DATALOAD1Click(nullptr);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_TRUE(dialogs.Boxes[0].Text.contains(c.chosen)) << dialogs.Boxes[0].Text.toStdString();
        EXPECT_EQ(form->OpenDialog1->FileName, good);
        EXPECT_EQ(form->StageNo, 2);
        EXPECT_EQ(form->StageCount, 3);
        EXPECT_EQ(form->Answer[0].Cells[3][3], qor::puzzle::cvFilled);
        EXPECT_EQ(form->Label1->Caption(), QStringLiteral("2/3面"));
        form.reset();
    }
}

// StartOn hands the path over as the command line does, while Start gives it as the answer to the
// start-up dialog.
TEST_F(CommandsPlay, StageFileFromTheCommandLineSkipsTheDialog) {
    StartOn(StageFile("cl.qor", 2));
    EXPECT_TRUE(dialogs.OpenDialogsSeen.empty());
    EXPECT_EQ(form->StageCount, 2);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("1/2面"));
}

// A file from the command line that cannot be read is told, then the player
// chooses a file as at any start.
TEST_F(CommandsPlay, UnreadableFileFromTheCommandLineIsToldThenTheDialogOpens) {
    std::ofstream(dir / "bad.qor") << "not a stage file\n";
    for (const QString& given : {Q(dir / "missing.qor"), Q(dir / "bad.qor")}) {
        dialogs.Boxes.clear();
        // Both lists are emptied in each round, since the counts of one below are meant for this
        // start only.
        dialogs.OpenDialogsSeen.clear();
        dialogs.FileAnswers.push_back(Q(StageFile("chosen.qor", 3)));
        StartOn(given);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_TRUE(dialogs.Boxes[0].Text.contains(given)) << dialogs.Boxes[0].Text.toStdString();
        EXPECT_EQ(dialogs.OpenDialogsSeen.size(), 1u);
        EXPECT_EQ(form->Label1->Caption(), QStringLiteral("1/3面"));
        form.reset();
    }
}

// A save that fails is told with the file and the reason; the step stays on
// the stage with its marks, and the file stays as it was.
TEST_F(CommandsPlay, FailedSaveTellsThePlayerAndKeepsTheFile) {
    // `spoil` makes the answer file impossible to write and returns false where the system cannot
    // provide the failure; that case is then cleaned up and passed over.
    struct Case { const char* what; std::function<bool(const fs::path&)> spoil; };
    const Case cases[] = {
        {"read-only file", [](const fs::path& ans) {
             if (::geteuid() == 0) return false;   // the superuser writes anyway
             fs::permissions(ans, fs::perms::owner_read);
             return true;
         }},
        {"a folder in its place", [](const fs::path& ans) {
             fs::remove(ans);
             fs::create_directory(ans);
             return true;
         }},
        {"full disk", [](const fs::path& ans) {
             // Linux lets /dev/full be opened but fails each write for lack of space, so this case
             // fails while writing, where the other two already fail on opening.
             if (!fs::exists("/dev/full")) return false;
             fs::remove(ans);
             fs::create_symlink("/dev/full", ans);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(StageFile("r.qor", 2));
        form->Panel4Click(nullptr);   // creates the answer file
        const fs::path ans = AnswerPath("r.qor");
        if (!c.spoil(ans)) {
            form.reset();
            fs::remove_all(ans);
            continue;
        }
        // Only the read-only case has bytes to compare. The folder is no regular file, and the
        // link is followed to a device, so both give an empty string.
        const std::string before = fs::is_regular_file(ans) ? ReadBytes(ans) : std::string();
        form->Answer[0].Cells[0][0] = qor::puzzle::cvFilled;
        dialogs.Boxes.clear();
        // Tries to leave stage 2, which has to save first; the mark set just above is what would
        // be lost if the step went on.
        form->Panel5Click(nullptr);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        const QString text = dialogs.Boxes[0].Text;
        EXPECT_TRUE(text.contains(QFile::decodeName(ans.c_str()))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n印をなくさないよう、この面にとどまります。"))) << text.toStdString();
        EXPECT_EQ(form->StageNo, 2);   // play goes on where the unsaved marks are
        EXPECT_EQ(form->Answer[0].Cells[0][0], qor::puzzle::cvFilled);
        if (fs::is_regular_file(ans) && !fs::is_symlink(ans)) EXPECT_EQ(ReadBytes(ans), before);
        dialogs.Boxes.clear();
        // Exit tries the save again and tells of the failure once more, but unlike a step it goes
        // through: the window closes.
        form->Exit1Click(nullptr);
        EXPECT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_FALSE(form->isVisible());
        form.reset();
        // Not through the link to /dev/full, which only root may change.
        if (!fs::is_symlink(ans)) fs::permissions(ans, fs::perms::owner_all, fs::perm_options::add);
        // Removes the file, the folder or the link itself, never the link's target. The next round
        // uses the same name and needs its first step to create an ordinary answer file again.
        fs::remove_all(ans);
    }
}

// The cross lies on a cell the red picture leaves empty, so it must turn blank, while the struck
// column clue has to survive the fill.
TEST_F(CommandsPlay, GiveUpFillsThePictureKeepsStrikesAndAnnounces) {
    Start(StageFile("g.qor", 2));
    form->Answer[0].Cells[4][4] = qor::puzzle::cvCross;
    form->Answer[0].ColClueMarks[0][2] = 1;
    form->giveup1Click(nullptr);
    EXPECT_EQ(form->CurrentPlane, qor::puzzle::plCombined);
    EXPECT_EQ(form->Col0->BevelOuter(), qor::platform::bvLowered);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(form->Solved[p], 1);
    EXPECT_EQ(form->Answer[0].Cells[4][4], qor::puzzle::cvBlank);
    EXPECT_EQ(form->Answer[0].ColClueMarks[0][2], 1);
    EXPECT_EQ(Captions(), std::vector<QString>{QStringLiteral("完成!!")});
}

TEST_F(CommandsPlay, EraseClearsOnlyTheSelectedPlaneAndNothingInCombined) {
    Start(StageFile("e.qor", 2));
    // All three planes get the same cell and the same struck clue, so an erase that reached the
    // wrong plane would show.
    for (int p = 0; p < 3; ++p) {
        form->Answer[p].Cells[1][1] = qor::puzzle::cvFilled;
        form->Answer[p].RowClueMarks[0][1] = 1;
    }
    // In the combined view no single plane is selected, so the erase that follows must leave all
    // three as they are.
    form->Col0Click(nullptr);
    form->N2Click(nullptr);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(form->Answer[p].Cells[1][1], qor::puzzle::cvFilled);
    form->Col2Click(nullptr);
    form->N2Click(nullptr);
    for (int p = 0; p < 3; ++p) {
        // Col2 selects green, whose marks are in Answer[1]: index 1 loses both its cell and its
        // struck clue, and indexes 0 and 2 keep theirs.
        EXPECT_EQ(form->Answer[p].Cells[1][1], p == 1 ? qor::puzzle::cvBlank : qor::puzzle::cvFilled) << p;
        EXPECT_EQ(form->Answer[p].RowClueMarks[0][1], p == 1 ? 0 : 1) << p;
    }
}

// Help opens the page beside the program through the desktop's services;
// the test catches the request instead of starting a viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> Opened;
public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler and passes it the URL,
    // so the name and the single QUrl parameter must match that registration.
    void Open(const QUrl& url) { Opened.push_back(url); }
};

TEST_F(CommandsPlay, HelpOpensThePageBesideTheProgramOrNothing) {
    if (fs::exists(QOR_INSTALLED_HELP_PAGE)) GTEST_SKIP() << "an installed help page is found first";
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Start(QString());
    const fs::path page = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "help" / "Readme.htm";
    // Clears a page left by an earlier run, because the first Help has to find none and then do
    // nothing, without even a box.
    fs::remove_all(page.parent_path());
    form->Help2Click(nullptr);
    EXPECT_TRUE(catcher.Opened.empty());
    EXPECT_TRUE(dialogs.Boxes.empty());

    fs::create_directories(page.parent_path());
    std::ofstream(page) << "<html></html>";
    form->Help2Click(nullptr);
    // The handler is taken off and the folder removed before the assertion that may return early;
    // otherwise Qt would keep a pointer to a destroyed catcher and the page would stay beside the
    // test program.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    fs::remove_all(page.parent_path());
    ASSERT_EQ(catcher.Opened.size(), 1u);
    EXPECT_EQ(catcher.Opened[0], QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

}  // namespace

#include "CommandsPlayTest.moc"
