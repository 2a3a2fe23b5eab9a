// Stage files at odd paths: blanks, quotes, shell characters, bytes that are
// not UTF-8, long paths, names without an extension.  Each row loads the file
// through DataLoad, marks, and exits; the answer file must be exactly the
// marks, beside the stage file under its expected name, and nothing else may
// appear.  Help is opened with such paths current and from a program folder
// with such a name: the page is handed over as a file, never through a shell.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <set>
#include <vector>

#include "ChildProcess.h"
#include "FaultFixture.h"

namespace {
using namespace faulttest;
using namespace qortest;

// Catches what the program asks the desktop to open, in place of a viewer.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    std::vector<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls.push_back(url); }
};

struct PathCase {
    const char* name;
    std::string stage;     // relative to the test folder; folders are made
    std::string answers;   // the expected answer file, empty when refused
};

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

const std::string Folder100(100, 'f');

std::vector<PathCase> PathCases() {
    return {
        {"blanks", "with blanks/a stage file.qor", "with blanks/a stage file.ans"},
        {"quotes", "q\"uo'te/\"set\".qor", "q\"uo'te/\"set\".ans"},
        {"dollar, semicolon, command substitution", "$HOME;ls/$(touch x);`touch y`.qor", "$HOME;ls/$(touch x);`touch y`.ans"},
        {"glob and redirection characters", "*?[a]<b>|c&.qor", "*?[a]<b>|c&.ans"},
        {"a leading dash", "-rf .qor", "-rf .ans"},
        {"a line feed", "line\nfeed.qor", "line\nfeed.ans"},
        {"non-UTF-8 bytes", "bytes \xff\xfe\x80.qor", ""},
        {"a path over 255 bytes", Folder100 + "/" + Folder100 + "/" + Folder100 + "/set.qor",
         Folder100 + "/" + Folder100 + "/" + Folder100 + "/set.ans"},
        {"no extension", "stages", "stages.ans"},
        {"a dot only in the folder name", "v1.2/stages", "v1.2/stages.ans"},
        {"a name ending in a dot", "stages.", "stages.ans"},
        {"a name that is only an extension", "dir/.qor", "dir/.ans"},
    };
}

std::set<fs::path> FilesUnder(const fs::path& dir) {
    std::set<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) files.insert(fs::relative(e.path(), dir));
    return files;
}

class PathFault : public FaultTest {
protected:
    // The help page where the program looks for it: beside the running program.
    fs::path HelpPage() {
        const fs::path page = fs::path(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()) / "help/Readme.htm";
        if (!fs::exists(page)) {
            fs::create_directories(page.parent_path());
            WriteBytes(page, "<html><body>help</body></html>\n");
        }
        return page;
    }
};

TEST_F(PathFault, Table) {
    const fs::path page = HelpPage();
    const fs::path cwd = fs::current_path();
    for (const auto& c : PathCases()) {
        SCOPED_TRACE(c.name);
        const fs::path stage = dir / c.stage;
        fs::create_directories(stage.parent_path());
        WriteBytes(stage, StageFileText(1));
        Start(StageFile("plain.qor", 1));
        dialogs.Boxes.clear();
        DataLoad(stage);
        if (c.answers.empty()) {
            EXPECT_EQ(ProblemBoxes(), 1u);
            EXPECT_EQ(form->OpenDialog1->FileName.toStdString(), Q(dir / "plain.qor").toStdString());
        } else {
            EXPECT_EQ(ProblemBoxes(), 0u);
            EXPECT_EQ(form->StageCount, 1);
        }
        MakeMarks();
        const std::string marks = MarksImage();
        {
            OpenedUrls opened;
            form->Help2Click(nullptr);
            ASSERT_EQ(opened.Urls.size(), 1u);
            EXPECT_EQ(opened.Urls[0].toLocalFile().toStdString(), QFile::decodeName(page.c_str()).toStdString());
        }
        form->Exit1Click(nullptr);
        form.reset();

        // DataLoad saves the file on screen first; a refused file leaves it on screen.
        std::set<fs::path> expected = {"plain.qor", "plain.ans", c.stage};
        if (!c.answers.empty()) expected.insert(c.answers);
        EXPECT_EQ(FilesUnder(dir), expected);
        EXPECT_SAME_BYTES(ReadBytes(dir / (c.answers.empty() ? "plain.ans" : c.answers)), marks);
        EXPECT_FALSE(fs::exists(cwd / "x") || fs::exists(cwd / "y"));
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path(), ec);
    }
}

// A path longer than the system takes (over 4096 bytes) cannot be opened:
// DataLoad refuses it and the file on screen stays.
TEST_F(PathFault, PathOverTheSystemsLimitIsRefused) {
    const fs::path cwd = fs::current_path();
    const std::string folder(200, 'd');
    fs::current_path(dir);
    for (int i = 0; i < 21; ++i) {   // made step by step: no single call sees the whole path
        fs::create_directory(folder);
        fs::current_path(folder);
    }
    WriteBytes("set.qor", StageFileText(1));
    fs::current_path(cwd);
    const fs::path stage = dir / Repeat(folder + "/", 21) / "set.qor";
    ASSERT_GT(stage.string().size(), 4096u);

    Start(StageFile("plain.qor", 1));
    dialogs.Boxes.clear();
    DataLoad(stage);
    EXPECT_EQ(ProblemBoxes(), 1u);
    EXPECT_EQ(form->OpenDialog1->FileName.toStdString(), Q(dir / "plain.qor").toStdString());
    form->Exit1Click(nullptr);
    EXPECT_TRUE(fs::exists(dir / "plain.ans"));
}

// Help from a program folder with blanks, quotes and shell characters in its
// name: a copy of this test program there opens its own help page.
TEST_F(PathFault, HelpFromAnOddProgramFolder) {
    const fs::path folder = dir / "odd $HOME; `touch z` \"q\" 'a'";
    fs::create_directories(folder / "help");
    fs::copy_file("/proc/self/exe", folder / "fault_tests");
    fs::permissions(folder / "fault_tests", fs::perms::owner_all);
    WriteBytes(folder / "help/Readme.htm", "<html><body>help</body></html>\n");
    const int status = WaitChild(StartChild([] { return true; }, "PathFault.HelpInChild", folder.string(),
                                            (folder / "fault_tests").string()));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(fs::current_path() / "z"));
}

TEST_F(PathFault, HelpInChild) {
    if (ChildFolder().empty()) GTEST_SKIP() << "run by HelpFromAnOddProgramFolder in a child process";
    Start(QString());   // the start-up dialog cancelled
    OpenedUrls opened;
    form->Help2Click(nullptr);
    const std::string expected = ChildFolder() + "/help/Readme.htm";
    const bool ok = opened.Urls.size() == 1 &&
                    QFile::encodeName(opened.Urls[0].toLocalFile()).toStdString() == expected && dialogs.Boxes.empty();
    form.reset();
    std::_Exit(ok ? 0 : 1);
}

}  // namespace

#include "PathFaultTest.moc"
