// The records database kept and read back, and the databases it cannot use:
// each fault is found, reported as itself, and leaves the file as it was.
// Rows that need another user, a file-size limit or a second process holding
// the lock run in a child process (fork: no Qt, no threads here).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "StageFiles.h"
#include "TempFolder.h"
#include "records/RecordsDatabase.h"

namespace {
namespace fs = std::filesystem;
using namespace qor::records;
using qortest::ReadBytes;
using qortest::WriteBytes;

// Shared key of the tests and helpers: MakeRecords stores under it and Meet looks it up again in
// the child. The digest belongs to the key, so `other` in the first test, equal but for its
// digest, finds nothing.
const StageKey Stage3{"pack1.qor", 3, "0123456789abcdef"};

// Works through sqlite3 directly, so it can put a file into states RecordsDatabase would not make.
// A failed ASSERT returns from this helper alone; the calling test runs on.
void RawSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A database of ours with a little in it.
void MakeRecords(const fs::path& path) {
    RecordsDatabase db(path.string());
    // The attempt kept here must stay equal to the one Meet compares with, or the rows that expect
    // readable records lose their 16.
    ASSERT_TRUE(db.RecordEnd(Stage3, Outcome::Finished, 90'000, 1, 1'700'000'000, SavedAttempt{90'000, 1, false}, 90'000, 1));
}

TEST(RecordsDatabase, KeepsAttemptsBestTimesAndTotalsAcrossOpenings) {
    qortest::TempFolder folder("qor-records");
    // Neither "not" nor "yet" exists, so opening has to create the folders as well as the file.
    const fs::path path = folder.Path() / "not" / "yet" / "records.sqlite";
    const StageKey other{"pack1.qor", 3, "fedcba9876543210"};   // a different picture at the same place
    const StageKey stage4{"pack1.qor", 4, "1111111111111111"};
    {
        // The inner scope closes this database before the second opening, so the values checked
        // below come from the file.
        RecordsDatabase db(path.string());
        ASSERT_TRUE(db.CanWrite()) << db.FaultDetail();
        EXPECT_EQ(db.LoadAttempt(Stage3), SavedAttempt{});
        EXPECT_TRUE(db.SaveAttempt(Stage3, SavedAttempt{40'000, 2, true}, 40'000, 2));
        // The attempt carries running totals, the last two arguments what was added since the last
        // save: 75'500 - 40'000 = 35'500 ms and no further hints.
        EXPECT_TRUE(db.RecordEnd(Stage3, Outcome::Finished, 75'500, 2, 1'700'000'000, SavedAttempt{75'500, 2, false}, 35'500, 0));
        EXPECT_TRUE(db.RecordEnd(Stage3, Outcome::GivenUp, 10'000, 0, 1'700'000'100, SavedAttempt{10'000, 0, false}, 10'000, 0));
        EXPECT_TRUE(db.RecordEnd(Stage3, Outcome::Finished, 80'000, 0, 1'700'000'200, SavedAttempt{80'000, 0, false}, 80'000, 0));
        EXPECT_TRUE(db.SaveAttempt(stage4, SavedAttempt{5'000, 0, true}, 5'000, 0));
    }
    RecordsDatabase db(path.string());
    ASSERT_TRUE(db.CanWrite()) << db.FaultDetail();
    EXPECT_EQ(db.LoadAttempt(Stage3), (SavedAttempt{80'000, 0, false}));
    EXPECT_EQ(db.BestTime(Stage3), 75'500);   // the given-up 10 s is no finish
    EXPECT_EQ(db.LoadAttempt(other), SavedAttempt{});
    EXPECT_EQ(db.BestTime(other), -1);
    EXPECT_EQ(db.BestTime(stage4), -1);

    std::vector<StageRecord> pack = db.PackRecords("pack1.qor");
    // Sorted so that the checks do not depend on the order in which PackRecords returns its rows.
    std::sort(pack.begin(), pack.end(), [](const auto& a, const auto& b) { return a.StageNo < b.StageNo; });
    ASSERT_EQ(pack.size(), 2u);
    EXPECT_EQ(pack[0].Digest, Stage3.Digest);
    EXPECT_EQ(pack[0].BestMs, 75'500);
    EXPECT_TRUE(pack[0].FinishedWithoutHints);   // the 80 s finish used none
    // Sum of the added times, the given-up attempt included: 40'000 + 35'500 + 10'000 + 80'000.
    EXPECT_EQ(pack[0].PlayedMs, 165'500);
    EXPECT_EQ(pack[0].Hints, 2);
    // Stage 4 was saved but never ended: it has a record, yet no best time.
    EXPECT_EQ(pack[1].BestMs, -1);
    EXPECT_FALSE(pack[1].FinishedWithoutHints);
    EXPECT_TRUE(db.PackRecords("pack2.qor").empty());

    const Totals totals = db.AllTotals();
    // Stage 3 was finished twice but counts once. The time below is its 165'500 ms plus the 5'000
    // of stage 4.
    EXPECT_EQ(totals.StagesFinished, 1);
    EXPECT_EQ(totals.PlayedMs, 170'500);
    EXPECT_EQ(totals.Hints, 2);
}

// Runs `body` in a child process and returns its exit status.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    // _exit keeps the child from returning into the test run and from flushing stdio buffers
    // copied from the parent, which would print output twice.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // 200 stands for a child that did not exit normally, for example one killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// Root is not held back by permission bits, so the read-only rows need an ordinary user. The group
// goes first, because after setuid the process may no longer change it. There is no way back,
// hence the child process.
bool DropPrivileges() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }

// What the game meets: open, read the attempt, try to keep one.  The fault
// found, plus 16 when the records already there could still be read.
int Meet(const fs::path& path) {
    RecordsDatabase db(path.string());
    // Read before the save below, which would replace the attempt if it went through.
    const bool read = db.LoadAttempt(Stage3) == SavedAttempt{90'000, 1, false};
    const bool saved = db.SaveAttempt(Stage3, SavedAttempt{1, 1, true}, 1, 1);
    // A save must succeed exactly when no fault is reported; 99 marks a disagreement between the
    // two.
    if (saved != (db.FaultFound() == Fault::None)) return 99;
    // The sum stays unambiguous only while the Fault values are below 16.
    return static_cast<int>(db.FaultFound()) + (read ? 16 : 0);
}

// `setup` runs in the test process and makes the file; what `prepare` changes, such as user or
// limits, ends with the child.
struct FaultRow {
    const char* name;
    std::function<void(const fs::path& path)> setup;
    std::function<bool()> prepare;   // in the child, before it opens the database
    Fault expected;
    bool recordsRead;
};

TEST(RecordsDatabase, FaultsAreFoundAndLeaveTheFileAlone) {
    const FaultRow rows[] = {
        {"a newer schema",
         [](const fs::path& p) { MakeRecords(p); RawSql(p, "CREATE TABLE later (x); PRAGMA user_version = 2;"); },
         [] { return true; }, Fault::NewerSchema, false},
        {"not a database", [](const fs::path& p) { WriteBytes(p, std::string(8192, 'x')); }, [] { return true; }, Fault::Damaged, false},
        {"a database of another program",
         [](const fs::path& p) { RawSql(p, "CREATE TABLE notes (text TEXT);"); }, [] { return true; }, Fault::Damaged, false},
        {"a damaged page",
         [](const fs::path& p) {
             MakeRecords(p);
             std::string bytes = ReadBytes(p);
             // The first 4096 bytes, SQLite's file header among them, stay intact, so the file
             // still begins like a database and the damage lies further in.
             for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
             WriteBytes(p, bytes);
         },
         [] { return true; }, Fault::Damaged, false},
        {"a read-only file",
         [](const fs::path& p) { MakeRecords(p); fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
         DropPrivileges, Fault::ReadOnly, true},
        {"a read-only folder, no file yet",
         [](const fs::path& p) { fs::permissions(p.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec); },
         DropPrivileges, Fault::ReadOnly, false},
        {"a full disk",
         [](const fs::path& p) { MakeRecords(p); },
         [] {
             // By default a write past the size limit kills the process with SIGXFSZ; ignored, the
             // write fails with an error that SQLite can report.
             signal(SIGXFSZ, SIG_IGN);
             // Limits writing, not reading, so the existing records can still be loaded.
             const rlimit limit{1024, 1024};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         Fault::DiskFull, true},
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        qortest::TempFolder folder("qor-records");
        const fs::path dir = folder.Path() / "qorvan2";
        fs::create_directory(dir);
        // Set explicitly because the umask cuts the mode at creation. The child's other user needs
        // write access here, so that only what the row sets up stands in its way.
        fs::permissions(dir, fs::perms::all);
        const fs::path path = dir / "records.sqlite";
        row.setup(path);
        const bool existed = fs::exists(path);
        // Taken after setup, so the comparison is with the already faulty file.
        const std::string before = existed ? ReadBytes(path) : std::string();
        // 98 reports that the row's condition could not be set up, instead of testing without it.
        const int status = InChild([&] { return row.prepare() ? Meet(path) : 98; });
        EXPECT_EQ(status, static_cast<int>(row.expected) + (row.recordsRead ? 16 : 0));
        if (existed) EXPECT_TRUE(ReadBytes(path) == before) << "the file changed";
        else EXPECT_FALSE(fs::exists(path));
        // SQLite may roll a leftover journal back into the file at the next opening.
        EXPECT_FALSE(fs::exists(path.string() + "-journal")) << "a journal left behind";
    }
}

// Another process in the middle of a write: the wait is short and bounded,
// the fault is Locked, and the other process's write goes through intact.
TEST(RecordsDatabase, LockedByAnotherProcess) {
    qortest::TempFolder folder("qor-records");
    const fs::path path = folder.Path() / "records.sqlite";
    MakeRecords(path);
    // One pipe for each direction: `ready` tells the parent whether the lock is held, `release`
    // tells the holder to commit.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // BEGIN EXCLUSIVE takes the lock at once, and the transaction stays open until the COMMIT
        // below.
        const bool held = sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE stages SET hints = 7;", nullptr, nullptr, nullptr) == SQLITE_OK;
        char c = held ? 1 : 0;
        if (write(ready[1], &c, 1) != 1) _exit(2);
        // Blocks with the lock held until the parent writes its byte.
        if (read(release[0], &c, 1) != 1) _exit(3);
        _exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
    }
    char held = 0;
    // Waits for the holder's report; otherwise the parent could open the database before the lock
    // is taken.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    {
        // Started before the constructor, so the bound covers opening and saving together.
        const auto start = std::chrono::steady_clock::now();
        RecordsDatabase db(path.string());
        EXPECT_FALSE(db.SaveAttempt(Stage3, SavedAttempt{1, 1, true}, 1, 1));
        EXPECT_EQ(db.FaultFound(), Fault::Locked);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    RecordsDatabase after(path.string());
    ASSERT_TRUE(after.CanWrite());
    // MakeRecords stored 1 hint, so 7 can only come from the holder's update.
    EXPECT_EQ(after.PackRecords("pack1.qor").at(0).Hints, 7);
}

}  // namespace
