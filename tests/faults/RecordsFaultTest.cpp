// A records database the game cannot use: play goes on, the player is told
// once, in one box, and the answer file gets every mark as without records.
#include <QApplication>
#include <sqlite3.h>

#include "FaultFixture.h"

namespace {
using namespace faulttest;
using namespace qortest;

class RecordsFault : public FaultTest {};

struct Row {
    const char* name;
    std::string bytes;   // the records file before the game starts
    const char* told;    // a part of the box's text
};

// Returns the bytes of a real SQLite file whose user_version is 9. The connection is closed before
// the file is read, so the string holds a finished database.
std::string NewerSchema(const fs::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE stages (x); PRAGMA user_version = 9;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(scratch);
}

TEST_F(RecordsFault, UnusableDatabaseIsToldOnceAndLosesNoMark) {
    // The first row is 4096 equal bytes, which lack the header that SQLite files begin with; the
    // second opens as a database and differs only in what it holds.
    const Row rows[] = {
        {"not a database", std::string(4096, '\x5a'), "壊れています"},
        {"a newer schema", NewerSchema(dir / "scratch.sqlite"), "新しい版"},
    };
    const fs::path records = PlayRecords::DatabasePath();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::create_directories(records.parent_path());
        WriteBytes(records, row.bytes);
        StageFile("set.qor", 3);
        Start(dir / "set.qor");
        QApplication::processEvents();
        MakeMarks();
        // Taken before the step to stage 2, since MarksImage reads the marks of the stage on
        // screen.
        const std::string stage1 = MarksImage();
        form->Panel4Click(nullptr);
        SolveOnForm(2);
        form->CheckSolved();
        form->Panel5Click(nullptr);
        form->Exit1Click(nullptr);
        // Handles events still queued, so that a box raised late is counted too.
        QApplication::processEvents();

        // One box for the whole run, from start to exit. This must be an ASSERT, because front()
        // below needs a box to exist.
        ASSERT_EQ(ProblemBoxes(), 1u);
        const RecordedBox& box = dialogs.Boxes.front();
        EXPECT_EQ(box.Caption, QStringLiteral("Qorvan2"));
        EXPECT_TRUE(box.Text.contains(QString::fromUtf8(row.told))) << box.Text.toStdString();
        EXPECT_TRUE(box.Text.contains(QStringLiteral("記録"))) << box.Text.toStdString();
        const std::string answers = ReadBytes(dir / "set.ans");
        EXPECT_TRUE(answers.compare(0, Rec, stage1) == 0) << "stage 1's marks";
        EXPECT_EQ(StoredCell(dir / "set.ans", 2, 0, FilledColumn(2), 0), qor::puzzle::cvFilled) << "stage 2's marks";
        EXPECT_TRUE(ReadBytes(records) == row.bytes) << "the records file was changed";
        form.reset();
        // The count above is per row, so the boxes must not carry over.
        dialogs.Boxes.clear();
        fs::remove(dir / "set.ans");
    }
}

}  // namespace
