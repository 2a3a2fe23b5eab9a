/*
 * The tests follow a stage's progress from marks in memory up to a folder of packs. ProgressOf
 * judges one PuzzleState, and ReadPackProgress does the same for the stages of a stage file,
 * taking the marks from the .ans file of the same name beside it. The fixture writes both files
 * into its own temporary folder, with Record building the marks of one stage. The remaining tests
 * cover listing packs, finding the one played last and deciding whether two paths mean the same
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "StageFiles.h"
#include "TempFolder.h"
#include "puzzle/PackFolder.h"
#include "puzzle/PackProgress.h"
#include "puzzle/StageProgress.h"

namespace {
using qor::puzzle::PuzzleState;
using qor::puzzle::StageProgress;

// A 5 x 5 stage: red picture the left column, green empty, blue the top row.
std::unique_ptr<PuzzleState> Stage() {
    auto s = std::make_unique<PuzzleState>();
    s->ColCount = 5;
    s->RowCount = 5;
    for (int i = 0; i < 5; ++i) {
        s->Solution[0][0][i] = 1;
        s->Solution[2][i][0] = 1;
    }
    return s;
}

// Green's picture is empty, so copying it just leaves that plane blank, which counts as solved.
void Solve(PuzzleState& s) {
    for (int p = 0; p < 3; ++p)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) s.Answer[p].Cells[x][y] = s.Solution[p][x][y];
}

TEST(StageProgress, FromTheSavedMarks) {
    using M = std::function<void(PuzzleState&)>;
    // Finished is decided by the picture and comes before the question whether anything was
    // marked, so an empty picture is Finished with no mark at all. Otherwise a fill, cross or
    // query inside the 5 x 5 area makes the stage Begun. Green is solved from the start, yet the
    // stage without marks is Untouched: a plane that needs nothing is no progress. Struck clue
    // numbers and cells outside the area never count here.
    struct Case {
        const char* name;
        M mark;
        StageProgress expected;
    } const cases[] = {
        {"no marks", [](PuzzleState&) {}, StageProgress::Untouched},
        {"a cross", [](PuzzleState& s) { s.Answer[1].Cells[2][2] = qor::puzzle::cvCross; }, StageProgress::Begun},
        {"a query", [](PuzzleState& s) { s.Answer[2].Cells[4][4] = qor::puzzle::cvQuery; }, StageProgress::Begun},
        {"one plane solved, others not", [](PuzzleState& s) { for (int y = 0; y < 5; ++y) s.Answer[0].Cells[0][y] = 1; }, StageProgress::Begun},
        {"a fill outside the stage's area", [](PuzzleState& s) { s.Answer[0].Cells[5][0] = 1; s.Answer[0].Cells[0][5] = 1; }, StageProgress::Untouched},
        {"struck clue numbers only", [](PuzzleState& s) { s.Answer[0].RowClueMarks[0][0] = 1; s.Answer[2].ColClueMarks[0][0] = 1; }, StageProgress::Untouched},
        {"every plane solved", [](PuzzleState& s) { Solve(s); }, StageProgress::Finished},
        {"solved, crosses and queries on empty cells", [](PuzzleState& s) { Solve(s); s.Answer[1].Cells[3][3] = qor::puzzle::cvCross; s.Answer[0].Cells[4][4] = qor::puzzle::cvQuery; }, StageProgress::Finished},
        {"solved but a picture cell crossed", [](PuzzleState& s) { Solve(s); s.Answer[2].Cells[1][0] = qor::puzzle::cvCross; }, StageProgress::Begun},
        {"solved with a stray fill outside the area", [](PuzzleState& s) { Solve(s); s.Answer[1].Cells[6][6] = 1; }, StageProgress::Finished},
        {"an empty picture needs no mark", [](PuzzleState& s) { std::memset(s.Solution, 0, sizeof s.Solution); }, StageProgress::Finished},
    };
    for (const Case& c : cases) {
        auto s = Stage();
        c.mark(*s);
        EXPECT_EQ(qor::puzzle::ProgressOf(*s), c.expected) << c.name;
    }
}

// Stage n of StageFileText has one filled cell per plane in column (n-1) % 5.
class PackProgressTest : public testing::Test {
protected:
    // Empty answers mean that no .ans file is written, not an empty one. An .ans file from an
    // earlier call in the same test would stay, so a case without answers has to come first.
    std::string Pack(int stages, const std::string& answers) {
        qortest::WriteBytes(folder_ / "pack.qor", qortest::StageFileText(stages));
        if (!answers.empty()) qortest::WriteBytes(folder_ / "pack.ans", answers);
        return folder_.File("pack.qor");
    }
    // The marks are put on a new state, so whatever the callback does not set is stored as
    // unmarked.
    static std::string Record(const std::function<void(PuzzleState&)>& mark) {
        auto s = std::make_unique<PuzzleState>();
        mark(*s);
        return qortest::MarksImage(*s);
    }
    qortest::TempFolder folder_{"qor-progress"};
};

TEST_F(PackProgressTest, EachStageFromItsRecord) {
    std::string answers = qortest::WithRecord({}, 1, Record([](PuzzleState& s) { qortest::SolveStage(s, 1); }));
    // Stage 2: red solved and a green cross; green and blue unsolved.
    answers = qortest::WithRecord(answers, 2, Record([](PuzzleState& s) {
        s.Answer[0].Cells[1][0] = 1;
        s.Answer[1].Cells[3][3] = qor::puzzle::cvCross;
    }));
    // The zero bytes give stage 3 a record without marks, while stage 4 has no record at all. Both
    // must read as Untouched.
    const auto pack = qor::puzzle::ReadPackProgress(Pack(4, answers + std::string(qortest::Rec, '\0')));
    ASSERT_TRUE(pack.Readable);
    ASSERT_EQ(pack.Stages.size(), 4u);
    EXPECT_EQ(pack.Count(StageProgress::Finished), 1);
    EXPECT_EQ(pack.Count(StageProgress::Begun), 1);

    const auto& finished = pack.Stages[0];
    EXPECT_EQ(finished.Progress, StageProgress::Finished);
    EXPECT_EQ(finished.Title, "S1");
    EXPECT_EQ(finished.ColCount, 5);
    // Lit holds one value per cell, row by row, so cell (x, y) is at y * 5 + x. The value adds 1
    // for red, 2 for green and 4 for blue.
    ASSERT_EQ(finished.Lit.size(), 25u);
    EXPECT_EQ(finished.Lit[0 * 5 + 0], 1) << "red at (0, 0)";
    EXPECT_EQ(finished.Lit[1 * 5 + 0], 2) << "green at (0, 1)";
    EXPECT_EQ(finished.Lit[2 * 5 + 0], 4) << "blue at (0, 2)";

    const auto& begun = pack.Stages[1];
    EXPECT_EQ(begun.Progress, StageProgress::Begun);
    EXPECT_EQ(begun.Title, "") << "a title shows only once its stage is finished";
    // Index 1 is cell (1, 0), the one red cell of stage 2. Planes are revealed one by one as they
    // are solved, even while the stage is only Begun.
    EXPECT_EQ(begun.Lit[0 * 5 + 1], 1) << "the solved red plane shows";
    EXPECT_EQ(begun.Lit[3 * 5 + 3], 0) << "the unsolved green plane does not";

    // Stage numbers start at 1 and the vector at 0. An untouched stage has no picture at all, not
    // one of 25 zeros.
    for (int n : {3, 4}) {
        EXPECT_EQ(pack.Stages[n - 1].Progress, StageProgress::Untouched) << n;
        EXPECT_TRUE(pack.Stages[n - 1].Lit.empty()) << n;
        EXPECT_EQ(pack.Stages[n - 1].StageNo, n);
    }
}

TEST_F(PackProgressTest, MissingOrShortAnswerFileMeansNoMarks) {
    // This runs before an .ans file exists in the folder; the second Pack call below writes one.
    EXPECT_EQ(qor::puzzle::ReadPackProgress(Pack(3, "")).Count(StageProgress::Untouched), 3);
    // The file ends inside stage 1's red cells: the cells it holds count.
    std::string cut = Record([](PuzzleState& s) { s.Answer[0].Cells[0][2] = qor::puzzle::cvCross; }).substr(0, 100);
    // The crossed cell comes early in the record and survives the cut at 100 bytes, so a partial
    // record must not be thrown away. Stages 2 and 3 lie past the end of the file.
    const auto pack = qor::puzzle::ReadPackProgress(Pack(3, cut));
    EXPECT_EQ(pack.Stages[0].Progress, StageProgress::Begun);
    EXPECT_EQ(pack.Stages[1].Progress, StageProgress::Untouched);
    EXPECT_EQ(pack.Stages[2].Progress, StageProgress::Untouched);
}

TEST_F(PackProgressTest, AnswerFileThatIsAPipeReadsAsNoMarks) {
    const std::string pack = Pack(2, "");
    // Opening a pipe for reading normally waits until something opens it for writing. Nothing does
    // so here, so a reader that opened it like a plain file would hang the test.
    ASSERT_EQ(::mkfifo((folder_ / "pack.ans").c_str(), 0600), 0);
    EXPECT_EQ(qor::puzzle::ReadPackProgress(pack).Count(StageProgress::Untouched), 2);
}

TEST_F(PackProgressTest, UnreadableStageFile) {
    qortest::WriteBytes(folder_ / "bad.qor", "not a stage file\n");
    EXPECT_FALSE(qor::puzzle::ReadPackProgress(folder_.File("bad.qor")).Readable);
    EXPECT_FALSE(qor::puzzle::ReadPackProgress(folder_.File("gone.qor")).Readable);
    // The folder carries the right extension, so the name alone must not make it a readable pack.
    std::filesystem::create_directory(folder_ / "folder.qor");
    EXPECT_FALSE(qor::puzzle::ReadPackProgress(folder_.File("folder.qor")).Readable);
}

TEST_F(PackProgressTest, PacksOfAFolderAndThePackPlayedLast) {
    // The names are written out of order to show that the list is sorted. The capital extension,
    // the text file and the folder sub.qor must all be left out.
    for (const char* name : {"b.qor", "a.qor", "c.qor", "d.QOR", "notes.txt"}) qortest::WriteBytes(folder_ / name, qortest::StageFileText(1));
    std::filesystem::create_directory(folder_ / "sub.qor");
    const auto packs = qor::puzzle::StageFilesIn(folder_.Path().string());
    EXPECT_EQ(packs, (std::vector<std::string>{folder_.File("a.qor"), folder_.File("b.qor"), folder_.File("c.qor")}));

    EXPECT_FALSE(qor::puzzle::LastPlayedStageFile(folder_.Path().string())) << "no answer file yet";
    const auto now = std::filesystem::file_time_type::clock::now();
    // The times are set by hand, since files written in quick succession could share one. The
    // newest, c.ans at 10 minutes, is neither the first nor the last written, so the order of
    // creation cannot give the answer.
    for (const auto& [name, age] : {std::pair{"a.ans", 30}, {"c.ans", 10}, {"b.ans", 20}}) {
        qortest::WriteBytes(folder_ / name, "x");
        // This has to follow the write, which would set the time back to now.
        std::filesystem::last_write_time(folder_ / name, now - std::chrono::minutes(age));
    }
    // Its time is not changed, so it is the newest answer file of all. It would win if the search
    // did not require a matching stage file.
    qortest::WriteBytes(folder_ / "orphan.ans", "x");   // no stage file of that name
    EXPECT_EQ(qor::puzzle::LastPlayedStageFile(folder_.Path().string()), folder_.File("c.qor"));
    EXPECT_FALSE(qor::puzzle::LastPlayedStageFile(folder_.File("missing")));
}

// The one rule of "the same stage file": another spelling or a link is the
// same file, a copy is not, and an empty path is never the stage in play.
TEST_F(PackProgressTest, SameFileSeesThroughSpellingsAndLinks) {
    qortest::WriteBytes(folder_ / "a.qor", qortest::StageFileText(1));
    // The copy has the same bytes as a.qor, so comparing contents would wrongly call them the same
    // file.
    qortest::WriteBytes(folder_ / "copy.qor", qortest::StageFileText(1));
    std::filesystem::create_symlink(folder_ / "a.qor", folder_ / "link.qor");
    const std::string a = folder_.File("a.qor");
    struct Case { std::string other; bool same; };
    const Case cases[] = {
        {a, true},
        {(folder_ / "." / "a.qor").string(), true},
        {folder_.File("link.qor"), true},
        {folder_.File("copy.qor"), false},
        {folder_.File("gone.qor"), false},
        {"", false},
    };
    // Both argument orders are tried, so a missing or empty path must give false on either side.
    for (const auto& c : cases) {
        EXPECT_EQ(qor::puzzle::SameFile(a, c.other), c.same) << c.other;
        EXPECT_EQ(qor::puzzle::SameFile(c.other, a), c.same) << c.other;
    }
    // The two strings are equal, so a plain text comparison made first would answer true here.
    EXPECT_FALSE(qor::puzzle::SameFile("", ""));
}

}  // namespace
