/*
 * Checks how puzzle answers are written to and read from a binary file of fixed-size records, one
 * per stage, stored beside the stage file under the extension .ans. The tests build a PuzzleState,
 * save or load it in a temporary folder, then compare raw bytes at computed offsets, so the
 * on-disk layout is pinned independently of the loader. Stages are numbered from 1, so stage n
 * occupies bytes (n-1)*Rec up to n*Rec. Failure cases that need lost privileges or a file-size
 * limit run the save in a forked child, which passes its status and errno back through a pipe
 * while the parent inspects the files.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "Fixtures.h"
#include "puzzle/AnswerFile.h"

using qortest::ReadBytes;
using qortest::TempFolder;
using qortest::WriteBytes;

namespace {

// Works out at 44400 bytes: three planes of 14800, each made of 7200 for cells, 4000 for row clue
// marks and 3600 for column clue marks.
constexpr long Rec = qor::puzzle::AnswerRecordSize;

std::unique_ptr<qor::puzzle::PuzzleState> State(int stageCount) {
    // make_unique value-initialises the object, and the tests rely on marks they haven't set being
    // zero.
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageCount = stageCount;
    return s;
}

std::int32_t IntAt(const std::string& bytes, long offset) {
    std::int32_t v;
    // Copying the bytes avoids an unaligned read and takes them in the machine's own byte order.
    // There is no bounds check, so offset + 4 must not exceed the size of the string.
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// The range is half-open: `to` itself is not examined, so adjoining records can be checked with a
// shared boundary.
bool AllZero(const std::string& bytes, long from, long to) {
    for (long i = from; i < to; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

TEST(AnswerFilePath, ReplacesTheFileNamesExtension) {
    // Only the last dot of the file name counts, so set.1.qor keeps its ".1", and a dot in a
    // folder name is no extension. An empty path stays empty instead of becoming ".ans".
    const std::pair<std::string, std::string> cases[] = {
        {"/d/set1.qor", "/d/set1.ans"},
        {"set1.qor", "set1.ans"},
        {"/d/set.1.qor", "/d/set.1.ans"},
        {"/d/my.folder/set1.qor", "/d/my.folder/set1.ans"},
        {"/d/my.folder/set1", "/d/my.folder/set1.ans"},
        {"/d/noext", "/d/noext.ans"},
        {"/d/a b/$x;'q\".qor", "/d/a b/$x;'q\".ans"},
        {"", ""},
    };
    for (const auto& [stage, answer] : cases) EXPECT_EQ(qor::puzzle::AnswerFilePath(stage), answer) << stage;
}

TEST(SaveAnswers, FirstSaveCreatesBlankRecordsForEveryStage) {
    TempFolder dir;
    auto s = State(12);
    // Sets the first and the last value of a record, so the two checks below fix both ends of it.
    s->Answer[0].Cells[0][0] = qor::puzzle::cvFilled;
    s->Answer[2].ColClueMarks[44][19] = 1;
    ASSERT_TRUE(qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 5).Ok());
    const std::string bytes = ReadBytes(dir.File("set.ans"));
    // Saving stage 5 of 12 gives a file of full length at once, with zeros for the four records
    // before it and the seven after.
    ASSERT_EQ(bytes.size(), 12u * Rec);
    EXPECT_TRUE(AllZero(bytes, 0, 4 * Rec));
    EXPECT_EQ(IntAt(bytes, 4 * Rec), qor::puzzle::cvFilled);
    EXPECT_EQ(IntAt(bytes, 5 * Rec - 4), 1) << "the last value of the record is blue's last column mark";
    EXPECT_TRUE(AllZero(bytes, 5 * Rec, 12 * Rec));
}

TEST(SaveAnswers, StoresTheDocumentedByteLayout) {
    TempFolder dir;
    auto s = State(3);
    s->Answer[1].Cells[7][9] = qor::puzzle::cvQuery;
    s->Answer[2].RowClueMarks[24][39] = 1;
    s->Answer[0].ColClueMarks[3][2] = 1;
    ASSERT_TRUE(qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 2).Ok());
    const std::string bytes = ReadBytes(dir.File("set.ans"));
    // Offsets are record, plane, block, then index times 4. Here plane 1, cell [7][9] is 44400 +
    // 14800 + 4 * 289 = 60356. Rows of cells and row marks hold 40 values, those of column marks
    // 20.
    EXPECT_EQ(IntAt(bytes, Rec + 14800 * 1 + 4 * (40 * 7 + 9)), 3);
    EXPECT_EQ(IntAt(bytes, Rec + 14800 * 2 + 7200 + 4 * (40 * 24 + 39)), 1);
    EXPECT_EQ(IntAt(bytes, Rec + 7200 + 4000 + 4 * (20 * 3 + 2)), 1);
}

TEST(SaveAnswers, OverwritesInPlaceAndExtendsAShortFile) {
    TempFolder dir;
    auto s = State(20);
    s->Answer[0].Cells[1][1] = qor::puzzle::cvCross;
    ASSERT_TRUE(qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 1).Ok());
    s->Answer[0].Cells[1][1] = qor::puzzle::cvFilled;
    ASSERT_TRUE(qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 1).Ok());
    EXPECT_EQ(ReadBytes(dir.File("set.ans")).size(), 20u * Rec) << "saving again keeps the length";

    // Ten blank records stand in for a file shorter than the stage count; saving stage 20 has to
    // fill the gap, records 11 to 19, with zeros.
    WriteBytes(dir.File("ten.ans"), std::string(10 * Rec, '\0'));
    ASSERT_TRUE(qor::puzzle::SaveAnswers(*s, dir.File("ten.qor"), 20).Ok());
    const std::string bytes = ReadBytes(dir.File("ten.ans"));
    ASSERT_EQ(bytes.size(), 20u * Rec);
    EXPECT_TRUE(AllZero(bytes, 10 * Rec, 19 * Rec));
    EXPECT_EQ(IntAt(bytes, 19 * Rec + 4 * (40 * 1 + 1)), qor::puzzle::cvFilled);
}

TEST(SaveAnswers, MarksComeBackUnchanged) {
    TempFolder dir;
    auto s = State(4);
    s->Answer[2].Cells[10][20] = qor::puzzle::cvQuery;
    s->Answer[1].RowClueMarks[3][4] = 1;
    const auto saved = std::make_unique<qor::puzzle::PuzzleState>(*s);
    ASSERT_TRUE(qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 3).Ok());
    // Clears the marks in memory so that what is compared afterwards can only have come from the
    // file.
    std::memset(s->Answer, 0, sizeof s->Answer);
    qor::puzzle::LoadAnswers(*s, dir.File("set.qor"), 2);
    EXPECT_EQ(s->Answer[2].Cells[10][20], 0) << "another stage's record is blank";
    qor::puzzle::LoadAnswers(*s, dir.File("set.qor"), 3);
    EXPECT_EQ(std::memcmp(s->Answer, saved->Answer, sizeof s->Answer), 0);
}

TEST(SaveAnswers, WithoutAStageFileOrAValidStageDoesNothing) {
    TempFolder dir;
    auto s = State(3);
    EXPECT_EQ(qor::puzzle::SaveAnswers(*s, "", 1).Status, qor::puzzle::SaveStatus::NoStageFile);
    // Covers both sides of the range 1 to 3, plus a number whose byte offset would not fit in 32
    // bits.
    for (int stage : {0, -1, 4, 1 << 30})
        EXPECT_EQ(qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), stage).Status, qor::puzzle::SaveStatus::StageOutOfRange) << stage;
    EXPECT_FALSE(std::filesystem::exists(dir.File("set.ans")));
}

// Runs `save` in a child process that `prepare` has set up (given up its
// privileges, limited its file size) and returns the child's result.
qor::puzzle::SaveResult SaveInChild(const std::function<bool()>& prepare, const std::function<qor::puzzle::SaveResult()>& save) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        // The child keeps just the write end and the parent just the read end. If the parent held
        // its write end open, a child that died before writing would leave the read below waiting
        // forever.
        close(pipeFds[0]);
        qor::puzzle::SaveResult r;
        r.Status = qor::puzzle::SaveStatus::NoStageFile;   // what the parent sees if `prepare` failed
        if (prepare()) r = save();
        // Only these two numbers cross the pipe, so AnswerPath is not filled in from the child's
        // result.
        const int out[2] = {static_cast<int>(r.Status), r.Errno};
        (void)!write(pipeFds[1], out, sizeof out);
        // _exit skips exit handlers, stdio flushing and destructors, so the child neither repeats
        // the test program's output nor removes the temporary folder the parent still needs.
        _exit(0);
    }
    close(pipeFds[1]);
    // Stays at -1 if the child ends without reporting, which keeps a crash from passing for a real
    // outcome.
    int in[2] = {-1, -1};
    (void)!read(pipeFds[0], in, sizeof in);
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    qor::puzzle::SaveResult r;
    r.Status = static_cast<qor::puzzle::SaveStatus>(in[0]);
    r.Errno = in[1];
    return r;
}

// Runs `save` as an unprivileged user: root writes through permission bits,
// so as root the save runs in a child process that has given them up.
qor::puzzle::SaveResult SaveWithoutPrivileges(const std::function<qor::puzzle::SaveResult()>& save) {
    if (geteuid() != 0) return save();
    // The group has to go first, because after setuid the process may no longer change it. If
    // either call fails, the save is skipped and the NoStageFile status makes the caller's
    // expectation fail.
    return SaveInChild([] { return setgid(65534) == 0 && setuid(65534) == 0; }, save);
}

// An existing answer file that cannot be opened for update is never emptied
// or replaced, and the failure is reported with the system's reason.
TEST(SaveAnswers, ReadOnlyExistingFileStaysIntactAndTheSaveFails) {
    TempFolder dir;
    std::string original(3 * Rec, '\0');
    // A nonzero byte makes the original distinguishable from a freshly blanked file of the same
    // length.
    original[5] = 7;
    WriteBytes(dir.File("set.ans"), original);
    chmod(dir.File("set.ans").c_str(), 0444);
    auto s = State(3);
    s->Answer[0].Cells[0][0] = 1;
    const auto r = SaveWithoutPrivileges([&] { return qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 2); });
    EXPECT_EQ(r.Status, qor::puzzle::SaveStatus::Failed);
    EXPECT_EQ(r.Errno, EACCES);
    EXPECT_EQ(ReadBytes(dir.File("set.ans")), original);
}

// In a read-only folder no answer file can be created; nothing is left behind.
TEST(SaveAnswers, ReadOnlyFolderFailsAndCreatesNothing) {
    TempFolder dir;
    chmod(dir.Path().c_str(), 0555);
    auto s = State(3);
    const auto r = SaveWithoutPrivileges([&] { return qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 1); });
    EXPECT_EQ(r.Status, qor::puzzle::SaveStatus::Failed);
    EXPECT_EQ(r.Errno, EACCES);
    EXPECT_FALSE(std::filesystem::exists(dir.File("set.ans")));
}

TEST(SaveAnswers, FolderInThePlaceOfTheFileFailsWithoutHarm) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("set.ans"));
    // The file inside shows that the folder was neither replaced nor emptied.
    WriteBytes(dir.File("set.ans/keep"), "x");
    auto s = State(3);
    const auto r = qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), 1);
    EXPECT_EQ(r.Status, qor::puzzle::SaveStatus::Failed);
    EXPECT_EQ(r.Errno, EISDIR);
    EXPECT_EQ(ReadBytes(dir.File("set.ans/keep")), "x");
}

// A full disk, simulated by a file-size limit: a save that cannot be written
// whole fails with the system's reason and leaves the file exactly as it was,
// its length included (no part of a record is left behind).
TEST(SaveAnswers, FullDiskFailsAndLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        long existing;   // bytes of an existing file, -1 for none
        int stage;
        long limit;
        bool saved;
    };
    // With five stages a new file needs 222000 bytes, so a limit of 100000 stops it although
    // record 1 alone would fit. The second case lets 1000 bytes of the record through before
    // failing, the third none. The last overwrites bytes 44400 to 88800 of a 133200-byte file, so
    // nothing has to grow, even though the file holds fewer records than there are stages.
    const Case cases[] = {
        {"new file larger than the limit", -1, 1, 100000, false},
        {"record beyond the end, limit inside it", 2 * Rec, 3, 2 * Rec + 1000, false},
        {"record beyond the end, limit at the end", 2 * Rec, 3, 2 * Rec, false},
        {"record in place at the limit", 3 * Rec, 2, 3 * Rec, true},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        std::string original;
        if (c.existing >= 0) {
            original.assign(c.existing, '\0');
            // Scatters values 0 to 3 through the file; as 97 is odd, they fall on differing
            // positions within the 4-byte integers.
            for (long i = 0; i < c.existing; i += 97) original[i] = static_cast<char>(i % 4);
            WriteBytes(dir.File("set.ans"), original);
        }
        auto s = State(5);
        for (auto& plane : s->Answer) plane.Cells[1][1] = qor::puzzle::cvQuery;
        const auto r = SaveInChild(
            [&] {
                // By default this signal ends the process; when it is ignored, the write fails
                // with EFBIG. Both this setting and the limit stay confined to the child.
                signal(SIGXFSZ, SIG_IGN);   // as the game does: the write fails instead
                const rlimit limit{static_cast<rlim_t>(c.limit), static_cast<rlim_t>(c.limit)};
                return setrlimit(RLIMIT_FSIZE, &limit) == 0;
            },
            [&] { return qor::puzzle::SaveAnswers(*s, dir.File("set.qor"), c.stage); });
        if (c.saved) {
            EXPECT_EQ(r.Status, qor::puzzle::SaveStatus::Saved) << c.name;
            // Cells[1][1] is value 40 * 1 + 1 = 41 of the record's first plane.
            EXPECT_EQ(IntAt(ReadBytes(dir.File("set.ans")), Rec * (c.stage - 1) + 4 * 41), qor::puzzle::cvQuery) << c.name;
            continue;
        }
        EXPECT_EQ(r.Status, qor::puzzle::SaveStatus::Failed) << c.name;
        EXPECT_EQ(r.Errno, EFBIG) << c.name;
        if (c.existing < 0) EXPECT_FALSE(std::filesystem::exists(dir.File("set.ans"))) << c.name;
        else {
            const std::string after = ReadBytes(dir.File("set.ans"));
            EXPECT_EQ(after.size(), original.size()) << c.name;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary
            // content.
            EXPECT_TRUE(after == original) << c.name;
        }
    }
}

TEST(SaveAnswers, MissingFolderFailsAndCreatesNothing) {
    TempFolder dir;
    auto s = State(3);
    const auto r = qor::puzzle::SaveAnswers(*s, dir.File("gone/set.qor"), 1);
    EXPECT_EQ(r.Status, qor::puzzle::SaveStatus::Failed);
    EXPECT_EQ(r.Errno, ENOENT);
    // The path that was tried is reported even when the save fails.
    EXPECT_EQ(r.AnswerPath, dir.File("gone/set.ans"));
}

TEST(LoadAnswers, TakesWhatTheFileHoldsAndLeavesTheRestBlank) {
    TempFolder dir;
    std::string hundred(100, '\0');
    // Writes the low byte of 25 little-endian integers, so the 100 bytes cover Cells[0][0] to
    // Cells[0][24] and the file ends long before the record does.
    for (int i = 0; i < 25; ++i) hundred[4 * i] = static_cast<char>(i % 4);
    WriteBytes(dir.File("set.ans"), hundred);
    auto s = State(3);
    qor::puzzle::LoadAnswers(*s, dir.File("set.qor"), 1);
    for (int y = 0; y < 25; ++y) EXPECT_EQ(s->Answer[0].Cells[0][y], y % 4);
    EXPECT_EQ(s->Answer[0].Cells[0][25], 0);
    auto other = State(3);
    // Stage 2 would start at byte 44400, far past the end of this file, so nothing is there to
    // load.
    qor::puzzle::LoadAnswers(*other, dir.File("set.qor"), 2);
    const auto blank = State(3);
    EXPECT_EQ(std::memcmp(other->Answer, blank->Answer, sizeof other->Answer), 0);
    qor::puzzle::LoadAnswers(*other, dir.File("none.qor"), 1);
    qor::puzzle::LoadAnswers(*other, "", 1);
    EXPECT_EQ(std::memcmp(other->Answer, blank->Answer, sizeof other->Answer), 0);
}

}  // namespace
