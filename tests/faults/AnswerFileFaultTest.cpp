// Answer files that are damaged, unwritable or interrupted.  Every row loads
// stage 1 of a three-stage file, makes marks in all planes, steps to stage 2
// (saving stage 1) and exits (saving stage 2); the answer file's bytes are
// then checked against what those two saves must have written.
#include <random>

#include "ChildProcess.h"
#include "FaultFixture.h"

namespace {
using namespace faulttest;
using namespace qortest;

std::int32_t CellOf(const std::string& record, int plane, int x, int y) {
    std::int32_t v;
    std::memcpy(&v, record.data() + 14800 * plane + 4 * (40 * x + y), 4);
    return v;
}

std::string WithCell(std::string file, int plane, int x, int y, std::int32_t v) {
    std::memcpy(file.data() + 14800 * plane + 4 * (40 * x + y), &v, 4);
    return file;
}

class AnswerFileFault : public FaultTest {
protected:
    // The images go to a folder anyone may write, so that a child process
    // without privileges can leave them even beside a read-only answer file.
    void SetUp() override {
        FaultTest::SetUp();
        images = dir / "images";
        std::error_code ec;
        fs::create_directory(images, ec);
        fs::permissions(images, fs::perms::all, ec);
    }

    // The marks of stage 1 after the edits and of stage 2 on arrival, as the
    // two saves write them; kept in files so that a child process can tell.
    int PlayAndSave() {
        Start(dir / "set.qor");   // written beforehand: the folder may be read-only by now
        MakeMarks();
        PressCell(1, 0);   // a value the file may hold outside 0..3 takes the left rule
        WriteBytes(images / "stage1.img", MarksImage());
        const size_t before = ProblemBoxes();
        form->Panel4Click(nullptr);
        WriteBytes(images / "stage2.img", MarksImage());
        form->Exit1Click(nullptr);
        return static_cast<int>(ProblemBoxes() - before);
    }
    fs::path images;
    std::string Saved(const std::string& initial) {
        return WithRecord(WithRecord(initial, 1, ReadBytes(images / "stage1.img")), 2, ReadBytes(images / "stage2.img"));
    }
};

struct UsableCase {
    const char* name;
    bool exists;
    std::string initial;
};

// Files the game can use: every byte outside the two saved records stays.
TEST_F(AnswerFileFault, UsableFilesTable) {
    std::string odd = PatternedRecords(1);
    for (auto [x, y, v] : {std::tuple{0, 0, -1}, {1, 0, 4}, {2, 0, INT32_MAX}, {0, 1, INT32_MIN}})
        odd = WithCell(odd, 0, x, y, v);
    const UsableCase cases[] = {
        {"no answer file yet", false, std::string(3 * Rec, '\0')},
        {"shorter than one record", true, PatternedRecords(1).substr(0, 100)},
        {"one record and a part", true, PatternedRecords(2).substr(0, Rec + 999)},
        {"longer than the stage count", true, PatternedRecords(5)},
        {"cell values outside 0..3", true, odd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFile("set.qor", 3);
        if (c.exists) WriteBytes(dir / "set.ans", c.initial);
        EXPECT_EQ(PlayAndSave(), 0);
        EXPECT_SAME_BYTES(ReadBytes(dir / "set.ans"), Saved(c.initial));
        if (std::string(c.name) == "cell values outside 0..3") {
            const std::string stage1 = ReadBytes(images / "stage1.img");
            EXPECT_EQ(CellOf(stage1, 0, 0, 0), -1);
            EXPECT_EQ(CellOf(stage1, 0, 1, 0), qor::puzzle::cvFilled);
            EXPECT_EQ(CellOf(stage1, 0, 2, 0), INT32_MAX);
        }
        form.reset();
        fs::remove(dir / "set.ans");
    }
}

struct FailingCase {
    const char* name;
    std::function<void(const fs::path& dir)> setup;
    bool (*prepare)();                   // run in the child before playing
    // The bytes expected afterwards, given the initial ones and stage 1's marks.
    std::function<std::string(const std::string& initial, const std::string& stage1)> expected;
    bool fileExpected;
    int problemBoxes;                    // one for each save that failed
};

// Files the game cannot write: each failed save is told once, and no byte
// of the file changes (or no file appears).  Played in a child process.
TEST_F(AnswerFileFault, FailingFilesTable) {
    const std::string three = PatternedRecords(3);
    const std::string one = PatternedRecords(1);
    auto unchanged = [](const std::string& initial, const std::string&) { return initial; };
    const FailingCase cases[] = {
        {"read-only file",
         [&](const fs::path& d) { WriteBytes(d / "set.ans", three); fs::permissions(d / "set.ans", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
         DropPrivileges, unchanged, true, 2},
        {"read-only folder, no file yet",
         [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec); },
         DropPrivileges, unchanged, false, 2},
        {"a folder in its place", [](const fs::path& d) { fs::create_directory(d / "set.ans"); },
         [] { return true; }, unchanged, false, 2},
        {"full disk, no file yet", [](const fs::path&) {}, [] { return LimitFileSize(100000); }, unchanged, false, 2},
        {"full disk, second record beyond the end", [&](const fs::path& d) { WriteBytes(d / "set.ans", one); },
         [] { return LimitFileSize(Rec + 1000); },
         [](const std::string& initial, const std::string& stage1) { return WithRecord(initial, 1, stage1); },
         true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string initial = c.name == std::string("full disk, second record beyond the end") ? one : three;
        StageFile("set.qor", 3);
        c.setup(dir);
        const int boxes = WaitChild(StartChild(c.prepare, "AnswerFileFault.PlayInChild", dir.string()));
        EXPECT_EQ(boxes, c.problemBoxes);
        if (c.fileExpected) EXPECT_SAME_BYTES(ReadBytes(dir / "set.ans"), c.expected(initial, ReadBytes(images / "stage1.img")));
        else EXPECT_FALSE(fs::is_regular_file(dir / "set.ans"));
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(dir / "set.ans", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir / "set.ans", ec);
    }
}

// The part of a row played in a child process; it leaves the folder as it is
// and reports through its exit status.  Skipped when run on its own.
TEST_F(AnswerFileFault, PlayInChild) {
    if (ChildFolder().empty()) GTEST_SKIP() << "run by the other tests in a child process";
    const int boxes = PlayAndSave();
    form.reset();
    std::_Exit(boxes);
}

// A save killed at any moment leaves every other stage's record intact: a
// child steps between stages 1 and 2, editing, until it is killed.
TEST_F(AnswerFileFault, SaveKilledAnywhereLeavesTheOtherRecords) {
    const std::string initial = PatternedRecords(5);
    std::mt19937 random(12345);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        StageFile("set.qor", 5);
        WriteBytes(dir / "set.ans", initial);
        fs::remove(images / "ready");
        const pid_t child = StartChild([] { return true; }, "AnswerFileFault.SaveLoopInChild", dir.string());
        // Slow starts (a sanitizer build, a busy machine) get up to two minutes.
        for (int wait = 0; wait < 24000 && !fs::exists(images / "ready"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool ready = fs::exists(images / "ready");
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(random() % 200000));
        kill(child, SIGKILL);   // on every path: the child never ends by itself
        EXPECT_EQ(WaitChild(child), -SIGKILL);
        ASSERT_TRUE(ready);

        const std::string after = ReadBytes(dir / "set.ans");
        ASSERT_EQ(after.size(), initial.size());
        EXPECT_TRUE(after.compare(2 * Rec, 3 * Rec, initial, 2 * Rec, 3 * Rec) == 0) << "records 3 to 5 changed";
        for (long i = 0; i < 2 * Rec; i += 4) {
            std::int32_t v;
            std::memcpy(&v, after.data() + i, 4);
            ASSERT_TRUE(v >= 0 && v <= 3) << "byte " << i << " holds " << v;
        }
    }
}

TEST_F(AnswerFileFault, SaveLoopInChild) {
    if (ChildFolder().empty()) GTEST_SKIP() << "run by the other tests in a child process";
    Start(dir / "set.qor");
    WriteBytes(images / "ready", "");
    for (int n = 0;; ++n) {
        PressCell(n % 5, n / 5 % 5);
        form->Panel4Click(nullptr);
        PressCell(n / 5 % 5, n % 5, qor::platform::ssRight);
        form->Panel5Click(nullptr);
    }
}

}  // namespace
