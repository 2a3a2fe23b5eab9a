// Damaged stage files chosen in DataLoad, and stage files that change under
// the program after they were loaded.  Each row states what the program does
// and the answer files are checked byte for byte afterwards.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include "FaultFixture.h"

namespace {
using namespace faulttest;
using namespace qortest;

enum class Outcome { Refused, Loaded };

struct DamagedCase {
    std::string name;
    std::string bytes;     // the file's bytes; ignored for the special rows
    Outcome outcome;
    int stageCount = 0;    // when loaded; 0 means any count of at least 1
    std::string title = {};   // when loaded and not empty: the title read
};

std::string Record(int n, const std::string& title = "T") {
    qor::puzzle::StagePicture picture;
    picture.Planes[0][0][0] = 1;
    return qor::puzzle::FormatStageRecord(n, title, picture);
}

std::vector<DamagedCase> DamagedCases() {
    const std::string header = "1,1,0\n";
    const std::string two = header + Record(1) + Record(2);
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 131 + 17) % 256);
    std::vector<DamagedCase> cases = {
        {"empty", "", Outcome::Refused},
        {"binary garbage", garbage, Outcome::Refused},
        {"garbage behind a good header", header + garbage, Outcome::Loaded},
        {"header only", header, Outcome::Loaded, 1},
        {"header without its line end", "1,1,0", Outcome::Loaded, 1},
        {"width out of range", "10,1,0\n" + Record(1), Outcome::Refused},
        {"height out of range", "1,9,0\n" + Record(1), Outcome::Refused},
        {"negative header", "-1,1,0\n" + Record(1), Outcome::Refused},
        {"huge header numbers", "99999999999,1,0\n" + Record(1), Outcome::Refused},
        {"header of words", "a,b,c\n" + Record(1), Outcome::Refused},
        {"numbers with signs and huge values",
         header + std::string(Record(1)).replace(110, 11, "   +1 -9999"), Outcome::Loaded, 1},
        {"title of 54 bytes", header + Record(1, std::string(54, 'A')), Outcome::Loaded, 1, std::string(54, 'A')},
        {"title of 300 bytes", header + Record(1, std::string(300, 'B')), Outcome::Loaded, 0, std::string(54, 'B')},
        {"title of invalid code page 932 bytes", header + Record(1, "\x81\x7f\x80\xfd\xff\xa0"), Outcome::Loaded, 1,
         "\x81\x7f\x80\xfd\xff\xa0"},
        {"title with markup", header + Record(1, "<b>x</b>&amp;"), Outcome::Loaded, 1, "<b>x</b>&amp;"},
    };
    // A record cut in the header, in its first line, in the title, in the
    // data, one byte short; and the second record cut likewise.
    for (size_t cut : {size_t{3}, size_t{7}, size_t{40}, size_t{61}, size_t{100}, size_t{120}, size_t{1000}, size_t{2275}})
        cases.push_back({"first record cut at byte " + std::to_string(cut), two.substr(0, cut),
                         cut < 5 ? Outcome::Refused : Outcome::Loaded, 1});
    for (size_t cut : {size_t{2276}, size_t{2300}, size_t{4000}, size_t{4545}})
        cases.push_back({"second record cut at byte " + std::to_string(cut), two.substr(0, cut), Outcome::Loaded,
                         cut == 2276 ? 1 : 2});
    return cases;
}

class DamagedStageFile : public FaultTest {};

// Stage 1 of a good file has marks on screen when the damaged file is chosen.
// A refused file changes nothing and saves nothing; a loaded one first saves
// the marks into the good file's answers, then shows its stage 1.
TEST_F(DamagedStageFile, Table) {
    for (const auto& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        const fs::path good = StageFile("good.qor", 3);
        Start(good);
        MakeMarks();
        const std::string marks = MarksImage();
        dialogs.Boxes.clear();
        WriteBytes(dir / "bad.qor", c.bytes);
        DataLoad(dir / "bad.qor");

        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(ProblemBoxes(), 1u);
            EXPECT_EQ(form->OpenDialog1->FileName.toStdString(), Q(good).toStdString());
            EXPECT_EQ(form->StageNo, 1);
            EXPECT_EQ(form->StageCount, 3);
            EXPECT_EQ(form->Label1->Caption().toStdString(), "1/3面");
            EXPECT_STREQ(form->StageTitle, "S1");
            EXPECT_SAME_BYTES(MarksImage(), marks);
            EXPECT_FALSE(fs::exists(dir / "good.ans"));
        } else {
            EXPECT_EQ(ProblemBoxes(), 0u);
            EXPECT_EQ(form->OpenDialog1->FileName.toStdString(), Q(dir / "bad.qor").toStdString());
            EXPECT_EQ(form->StageNo, 1);
            if (c.stageCount) EXPECT_EQ(form->StageCount, c.stageCount);
            else EXPECT_GE(form->StageCount, 1);
            if (!c.title.empty()) EXPECT_STREQ(form->StageTitle, c.title.c_str());
            EXPECT_SAME_BYTES(ReadBytes(dir / "good.ans"), WithRecord(std::string(3 * Rec, '\0'), 1, marks));
            // Play goes on with the damaged file: a step saves into its own answers.
            form->Panel4Click(nullptr);
            EXPECT_EQ(fs::file_size(dir / "bad.ans"), static_cast<uintmax_t>(Rec * form->StageCount));
        }
        form.reset();
        fs::remove(dir / "good.ans");
        fs::remove(dir / "bad.ans");
    }
}

TEST_F(DamagedStageFile, FolderOrMissingFileIsRefused) {
    for (const char* name : {"folder.qor", "missing.qor"}) {
        SCOPED_TRACE(name);
        const fs::path good = StageFile("good.qor", 3);
        Start(good);
        MakeMarks();
        dialogs.Boxes.clear();
        if (std::string(name) == "folder.qor") fs::create_directory(dir / name);
        DataLoad(dir / name);
        EXPECT_EQ(ProblemBoxes(), 1u);
        EXPECT_EQ(form->OpenDialog1->FileName.toStdString(), Q(good).toStdString());
        EXPECT_EQ(form->StageCount, 3);
        EXPECT_FALSE(fs::exists(dir / "good.ans"));
        EXPECT_FALSE(fs::exists(dir / "folder.ans"));
        EXPECT_FALSE(fs::exists(dir / "missing.ans"));
        form.reset();
    }
}

// A title with markup is announced as it is, through the real message box.
TEST_F(DamagedStageFile, TitleWithMarkupIsShownAsPlainText) {
    const std::string title = "<b>x</b>&amp;<img>";
    qor::puzzle::StagePicture picture;
    picture.Planes[0][0][0] = 1;
    WriteBytes(dir / "markup.qor", "1,1,0\n" + qor::puzzle::FormatStageRecord(1, title, picture));
    Start(dir / "markup.qor");
    std::vector<std::pair<std::string, Qt::TextFormat>> shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.emplace_back(box->text().toStdString(), box->textFormat());
            box->accept();
        }
    });
    closer.start(10);
    qor::platform::SetDialogSeam(nullptr);   // the real boxes from here on
    PressCell(0, 0);                    // solves the stage, which announces its title
    qor::platform::SetDialogSeam(&dialogs);
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, title);
    EXPECT_EQ(shown[0].second, Qt::PlainText);
}

// The stage file changes between loading it and pressing "+1" on stage 1.
struct ChangedCase {
    const char* name;
    void (*change)(const fs::path& stageFile);
    bool readable;      // the new stage can be read
    int colCount;       // its width when readable
};

const ChangedCase ChangedCases[] = {
    {"deleted", [](const fs::path& f) { fs::remove(f); }, false, 0},
    {"emptied", [](const fs::path& f) { WriteBytes(f, ""); }, false, 0},
    {"replaced by a folder", [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }, false, 0},
    {"replaced by garbage", [](const fs::path& f) { WriteBytes(f, std::string(500, '\x9c')); }, false, 0},
    {"truncated to its header", [](const fs::path& f) { fs::resize_file(f, 6); }, true, 5},
    {"truncated inside stage 2", [](const fs::path& f) { fs::resize_file(f, 2276 + 300); }, true, 5},
    {"replaced by 45 x 40 stages",
     [](const fs::path& f) { WriteBytes(f, qor::puzzle::FormatStageHeader(9, 8, 0) + Record(1) + Record(2) + Record(3)); },
     true, 45},
};

class ChangedStageFile : public FaultTest {};

TEST_F(ChangedStageFile, Table) {
    for (const auto& c : ChangedCases) {
        SCOPED_TRACE(c.name);
        const fs::path file = StageFile("set.qor", 3);
        Start(file);
        MakeMarks();
        form->Col2Click(nullptr);
        const std::string marks = MarksImage();
        dialogs.Boxes.clear();
        c.change(file);
        form->Panel4Click(nullptr);

        // The leaving stage's marks are saved in every case.
        EXPECT_SAME_BYTES(ReadBytes(dir / "set.ans"), WithRecord(std::string(3 * Rec, '\0'), 1, marks));
        if (c.readable) {
            EXPECT_EQ(ProblemBoxes(), 0u);
            EXPECT_EQ(form->StageNo, 2);
            EXPECT_EQ(form->Label1->Caption().toStdString(), "2/3面");
            EXPECT_EQ(form->ColCount, c.colCount);
            EXPECT_EQ(form->CurrentPlane, qor::puzzle::plRed);
        } else {
            EXPECT_EQ(ProblemBoxes(), 1u);
            EXPECT_EQ(form->StageNo, 1);
            EXPECT_EQ(form->Label1->Caption().toStdString(), "1/3面");
            EXPECT_STREQ(form->StageTitle, "S1");
            EXPECT_EQ(form->CurrentPlane, qor::puzzle::plGreen);
            EXPECT_EQ(form->Col2->BevelOuter(), qor::platform::bvLowered);
            EXPECT_SAME_BYTES(MarksImage(), marks);
            // Exit still saves the stage on screen into its own record.
            form->Answer[0].Cells[0][0] = qor::puzzle::cvQuery;
            const std::string edited = MarksImage();
            form->Exit1Click(nullptr);
            EXPECT_SAME_BYTES(ReadBytes(dir / "set.ans"), WithRecord(std::string(3 * Rec, '\0'), 1, edited));
        }
        form.reset();
        std::error_code ec;
        fs::remove_all(file, ec);
        fs::remove(dir / "set.ans");
    }
}

}  // namespace
