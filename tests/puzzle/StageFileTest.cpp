/*
 * The tests write stage files into a temporary folder and read them back with CountStages and
 * LoadStage. A file is one header line of three numbers followed by records of 2270 bytes, and a
 * stage is found by its position behind the header. LoadStage takes the stage to read from
 * StageNo, so a test sets that first. Unusable headers must fail without touching the caller's
 * data, while short or damaged records still load as far as they can be read. The last test holds
 * the stream forms to the same results as the path forms.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Fixtures.h"
#include "puzzle/StageFile.h"

using qortest::TempFolder;
using qortest::WriteBytes;

namespace {

// The only filled cell is red at column n of row 0, so a loaded picture shows which record it came
// from. That needs n to stay below the 45 columns.
std::string Record(int n, const std::string& title = "TITLE") {
    return qor::puzzle::FormatStageRecord(n, title, qortest::Picture([n](int e, int x, int y) { return e == 0 && x == n && y == 0; }));
}

struct CountCase {
    const char* name;
    std::string bytes;
    int expected;
};

TEST(CountStages, CountsRecordsAsTheReaderSeesThem) {
    const std::string hdr = qor::puzzle::FormatStageHeader(2, 2, 0);
    std::string three = hdr + Record(1) + Record(2) + Record(3);
    // Dropping the last line end leaves the final record one byte short of 2270, and it must still
    // count.
    std::string threeNoFinalEnd = three.substr(0, three.size() - 1);
    std::string crlf = "2,2,0\r\n" + qortest::WithCrLf(Record(1)) + qortest::WithCrLf(Record(2)) + qortest::WithCrLf(Record(3));
    // A good header counts as at least one stage even with nothing behind it. A started record
    // counts too: 200 bytes of a fourth cover its two 55-byte title lines and part of the data, so
    // the count is 4.
    const CountCase cases[] = {
        {"header only", hdr, 1},
        {"header without line end", "2,2,0", 1},
        {"three records", three, 3},
        {"three records, no final line end", threeNoFinalEnd, 3},
        {"three records and the first lines of a fourth", three + Record(4).substr(0, 200), 4},
        {"three CR LF records", crlf, 3},
        {"one record cut inside its data", hdr + Record(1).substr(0, 1000), 1},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        const std::string path = dir.File("count.qor");
        WriteBytes(path, c.bytes);
        // No count can be -7, so a call that reports success without writing the count is caught.
        std::int32_t count = -7;
        EXPECT_TRUE(qor::puzzle::CountStages(path, count)) << c.name;
        EXPECT_EQ(count, c.expected) << c.name;
    }
}

TEST(CountStages, UnusableFilesReportFailureAndLeaveTheCount) {
    TempFolder dir;
    // The sizes in the header are in units of five cells, up to 9 wide and 8 high, so 10 and 9 are
    // the first values past each limit. The binary case gives its length of 11 explicitly, because
    // the string would otherwise end at its zero byte.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"width 10", "10,2,0\n" + Record(1)},
        {"height 9", "2,9,0\n" + Record(1)},
        {"negative width", "-1,2,0\n" + Record(1)},
        {"not numbers", "a,b,c\n"},
        {"binary", std::string("\x01\x02\xff\x00garbage", 11)},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = dir.File("bad.qor");
        WriteBytes(path, bytes);
        std::int32_t count = 42;
        EXPECT_FALSE(qor::puzzle::CountStages(path, count)) << name;
        EXPECT_EQ(count, 42) << name;
    }
    std::int32_t count = 42;
    EXPECT_FALSE(qor::puzzle::CountStages(dir.File("missing.qor"), count));
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open is not enough to accept a path.
    EXPECT_FALSE(qor::puzzle::CountStages(dir.Path().string(), count)) << "a folder";
    EXPECT_FALSE(qor::puzzle::CountStages("", count));
    EXPECT_EQ(count, 42);
}

// Garbage behind a good header reads as many tiny records; only stages whose
// seek position lies inside the file count, so the first save cannot create
// an answer file far larger than the stage file warrants.
TEST(CountStages, GarbageCountsNoMoreStagesThanTheFileCanHold) {
    TempFolder dir;
    // The limits follow from the record length of 2270. In 5000 bytes records can start at 0, 2270
    // and 4540, which makes 3; 200000 bytes hold 88 whole records and the start of an 89th.
    const std::pair<size_t, int> cases[] = {{100, 1}, {5000, 3}, {200000, 89}};
    for (auto [size, most] : cases) {
        std::string junk(size, 'x');
        // Blanks at the odd positions turn the junk into one-letter words, so a reader that goes
        // word by word finds far more fields than real records of that length would have.
        for (size_t i = 1; i < junk.size(); i += 2) junk[i] = ' ';
        WriteBytes(dir.File("junk.qor"), "1,1,0\n" + junk);
        std::int32_t count = 0;
        EXPECT_TRUE(qor::puzzle::CountStages(dir.File("junk.qor"), count)) << size;
        EXPECT_GE(count, 1) << size;
        EXPECT_LE(count, most) << size;
    }
}

// The suffix 0 means the first of the five columns a number covers and 4 the last.
struct DecodeCase {
    long number;
    bool red0, red4, green0, blue0, blue4;
};

TEST(LoadStage, DecodesDataNumbersOnlyInsideTheirRange) {
    // A number packs five columns for three planes: bits 0 to 4 are red, 5 to 9 green and 10 to 14
    // blue, with the lowest bit as the leftmost column. So 1057 = 1024 + 32 + 1 fills the first
    // column in each plane. In 32769 bit 15 is ignored and bit 0 still counts, but 65537 and -1
    // are out of range and decode to nothing.
    const DecodeCase cases[] = {
        {31, true, true, false, false, false},
        {32767, true, true, true, true, true},
        {1057, true, false, true, true, false},
        {32768 + 1, true, false, false, false, false},
        {65536 + 1, false, false, false, false, false},
        {-1, false, false, false, false, false},
        {0, false, false, false, false, false},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        // Number k = 2 of line y = 3 covers columns 10..14 of row 3.
        std::vector<std::vector<long>> lines(4, std::vector<long>(9, 0));
        lines[3][2] = c.number;
        const std::string path = dir.File("decode.qor");
        WriteBytes(path, "9,8,0\n" + qortest::RecordWithNumbers("T", lines));
        auto s = std::make_unique<qor::puzzle::PuzzleState>();
        s->StageNo = 1;
        ASSERT_TRUE(qor::puzzle::LoadStage(*s, path));
        EXPECT_EQ(s->Solution[0][10][3], c.red0) << c.number;
        EXPECT_EQ(s->Solution[0][14][3], c.red4) << c.number;
        EXPECT_EQ(s->Solution[1][10][3], c.green0) << c.number;
        EXPECT_EQ(s->Solution[2][10][3], c.blue0) << c.number;
        EXPECT_EQ(s->Solution[2][14][3], c.blue4) << c.number;
        // The cells left, right and above the group must stay empty, which catches a group placed
        // one column or one row off.
        EXPECT_EQ(s->Solution[0][9][3] + s->Solution[0][15][3] + s->Solution[0][10][2], 0) << c.number;
    }
}

TEST(LoadStage, SetsSizesFromTheHeader) {
    struct Case {
        std::string header;
        int cols, rows, colClueRows, rowClueCols, narrow;
    };
    // The first two header numbers are multiplied by five, and the clue areas are half of that,
    // rounded up: 7 gives 35 columns and 18 clue columns. Zero sizes are accepted, and the third
    // number is taken as it is, even when negative.
    const Case cases[] = {
        {"9,8,0\n", 45, 40, 20, 23, 0},
        {"7,4,1\n", 35, 20, 10, 18, 1},
        {"1,1,0\n", 5, 5, 3, 3, 0},
        {"0,0,-3\n", 0, 0, 0, 0, -3},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        WriteBytes(dir.File("s.qor"), c.header + Record(1));
        auto s = std::make_unique<qor::puzzle::PuzzleState>();
        s->StageNo = 1;
        ASSERT_TRUE(qor::puzzle::LoadStage(*s, dir.File("s.qor"))) << c.header;
        EXPECT_EQ(s->ColCount, c.cols);
        EXPECT_EQ(s->ColClueCols, c.cols);
        EXPECT_EQ(s->RowCount, c.rows);
        EXPECT_EQ(s->RowClueRows, c.rows);
        EXPECT_EQ(s->ColClueRows, c.colClueRows);
        EXPECT_EQ(s->RowClueCols, c.rowClueCols);
        EXPECT_EQ(s->PreviewNarrow, c.narrow);
    }
}

// A CR LF header is one byte longer, so stage 3 starts at 7 + 2 * 2270 = 4547 instead of 4546. The
// offset therefore has to come from where the header really ends.
TEST(LoadStage, FindsEachRecordBehindLfAndCrLfHeaders) {
    TempFolder dir;
    const std::string lf = "2,2,0\n" + Record(1) + Record(2) + Record(3);
    const std::string crlf = "2,2,0\r\n" + qortest::WithCrLf(Record(1)) + qortest::WithCrLf(Record(2)) + qortest::WithCrLf(Record(3));
    for (const auto& bytes : {lf, crlf}) {
        WriteBytes(dir.File("s.qor"), bytes);
        for (int n = 1; n <= 3; ++n) {
            auto s = std::make_unique<qor::puzzle::PuzzleState>();
            s->StageNo = n;
            ASSERT_TRUE(qor::puzzle::LoadStage(*s, dir.File("s.qor")));
            // Record n fills column n only, so reading a neighbouring record shows up as a wrong
            // column.
            for (int x = 0; x < 5; ++x) EXPECT_EQ(s->Solution[0][x][0], x == n ? 1 : 0) << "stage " << n << " x " << x;
        }
    }
}

TEST(LoadStage, ReadsA54ByteTitleWhole) {
    // 27 double-byte characters: "あ" is 0x82 0xA0 in code page 932.
    std::string title;
    // The title takes the whole 54-byte field and leaves no padding, so StageTitle needs a 55th
    // byte for the terminator.
    for (int i = 0; i < 27; ++i) title += "\x82\xa0";
    TempFolder dir;
    WriteBytes(dir.File("t.qor"), "1,1,0\n" + qor::puzzle::FormatStageRecord(1, title, {}));
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageNo = 1;
    ASSERT_TRUE(qor::puzzle::LoadStage(*s, dir.File("t.qor")));
    EXPECT_EQ(std::string(s->StageTitle), title);
}

TEST(LoadStage, ClearsAnswersAndSolvedFlagsAndKeepsViewFields) {
    TempFolder dir;
    WriteBytes(dir.File("s.qor"), "1,1,0\n" + Record(1));
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageNo = 1;
    s->StageCount = 9;
    // These are the last cell and the last clue marks of their arrays, far outside the 5 x 5 stage
    // being loaded. Clearing only the stage's own area would leave them behind.
    s->Answer[2].Cells[44][39] = qor::puzzle::cvQuery;
    s->Answer[1].RowClueMarks[24][39] = 1;
    s->Answer[0].ColClueMarks[44][19] = 1;
    s->Solved[0] = s->Solved[1] = s->Solved[2] = 1;
    s->CurrentPlane = qor::puzzle::plBlue;
    s->CellSize = 26;
    s->PreviewScale = 3;
    s->BlankAnswer[0].Cells[0][0] = 0;
    ASSERT_TRUE(qor::puzzle::LoadStage(*s, dir.File("s.qor")));
    // A newly built state is the reference for empty answers, so one comparison covers the cells
    // and both kinds of clue mark.
    const auto zero = std::make_unique<qor::puzzle::PuzzleState>();
    EXPECT_EQ(std::memcmp(s->Answer, zero->Answer, sizeof s->Answer), 0);
    EXPECT_EQ(s->Solved[0] + s->Solved[1] + s->Solved[2], 0);
    EXPECT_EQ(s->CurrentPlane, qor::puzzle::plBlue);
    EXPECT_EQ(s->CellSize, 26);
    EXPECT_EQ(s->PreviewScale, 3);
    EXPECT_EQ(s->StageNo, 1);
    EXPECT_EQ(s->StageCount, 9);
}

TEST(LoadStage, UnusableFileChangesNothing) {
    TempFolder dir;
    // A width of 12 is past the limit of 9. The record behind it is good, so the refusal can only
    // come from the header.
    WriteBytes(dir.File("bad.qor"), "12,3,0\n" + Record(1));
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageNo = 1;
    s->Solution[0][0][0] = 1;
    s->Answer[0].Cells[0][0] = qor::puzzle::cvCross;
    std::strcpy(s->StageTitle, "old");
    // The comparison covers the whole state, so the header has to be accepted before LoadStage
    // writes any field, sizes and title included.
    const auto before = std::make_unique<qor::puzzle::PuzzleState>(*s);
    EXPECT_FALSE(qor::puzzle::LoadStage(*s, dir.File("bad.qor")));
    EXPECT_FALSE(qor::puzzle::LoadStage(*s, dir.File("missing.qor")));
    EXPECT_EQ(std::memcmp(s.get(), before.get(), sizeof(qor::puzzle::PuzzleState)), 0);
}

TEST(LoadStage, ShortOrDamagedRecordsDecodeWhatWasReadAndEmptyTheRest) {
    TempFolder dir;
    const std::string full = Record(1, "ABC");
    // The picture is filled with 1 before loading, so an empty cell afterwards proves that
    // LoadStage cleared it. The check inside is an EXPECT because ASSERT macros work only in
    // functions that return void, and this one returns the state.
    const auto load = [&](const std::string& bytes, int stageNo) {
        WriteBytes(dir.File("c.qor"), bytes);
        auto s = std::make_unique<qor::puzzle::PuzzleState>();
        for (auto& plane : s->Solution)
            for (auto& col : plane)
                for (auto& cell : col) cell = 1;
        s->StageNo = stageNo;
        EXPECT_TRUE(qor::puzzle::LoadStage(*s, dir.File("c.qor")));
        return s;
    };
    // Cut inside line 0's data: the number for columns 0..4 was read, the rest is empty.
    auto cut = load("2,2,0\n" + full.substr(0, 55 + 55 + 20), 1);
    // The cut keeps the two 55-byte lines and 20 bytes of data. Record 1 has red column 1 filled,
    // which is bit 1 of the first number, and that number lies whole within those 20 bytes.
    EXPECT_STREQ(cut->StageTitle, "ABC");
    EXPECT_EQ(cut->Solution[0][1][0], 1);
    EXPECT_EQ(cut->Solution[0][44][39], 0);
    // A stage beyond the end of the file: empty title, every cell empty.
    auto beyond = load("2,2,0\n" + full, 5);
    // A stage number past the end is no failure: the call still returns true and yields an empty
    // stage.
    EXPECT_STREQ(beyond->StageTitle, "");
    EXPECT_EQ(beyond->Solution[0][1][0], 0);
    // A title with a blank shifts the fields: the reading stops, nothing overruns.
    auto blank = load("2,2,0\n" + qor::puzzle::FormatStageRecord(1, "A B", {}), 1);
    // The title is read as one word, so "A" is taken and "B" stands where the first number is
    // expected. That ends the reading, and the remaining cells stay empty.
    EXPECT_STREQ(blank->StageTitle, "A");
    EXPECT_EQ(blank->Solution[0][0][0], 0);
    // Over-long words and titles are cut at 54 bytes.
    auto longTitle = load("2,2,0\nSTAGE" + std::string(5000, 'w') + " 1\n" + std::string(300, 'T') + "\n", 1);
    EXPECT_EQ(std::strlen(longTitle->StageTitle), 54u);
}

TEST(LoadStage, DecodesAllFortyLinesAndNineNumbersWhateverTheSize) {
    TempFolder dir;
    WriteBytes(dir.File("s.qor"), "1,1,0\n" + qor::puzzle::FormatStageRecord(1, "T", qortest::Picture([](int, int x, int y) {
                                      return x == 44 && y == 39;
                                  })));
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageNo = 1;
    ASSERT_TRUE(qor::puzzle::LoadStage(*s, dir.File("s.qor")));
    EXPECT_EQ(s->ColCount, 5);
    for (int e = 0; e < 3; ++e) EXPECT_EQ(s->Solution[e][44][39], 1);
}

}  // namespace

// The stream forms over bytes in memory (what the fuzz targets use) read
// exactly what the path forms read from a file of the same bytes: counts,
// and every stage state, for whole, cut, damaged and CR LF files.
TEST(StageFileStream, MemoryReadsAsTheFile) {
    const std::string hdr = qor::puzzle::FormatStageHeader(2, 2, 1);
    const std::string two = hdr + Record(1, "ONE") + Record(2, "TWO");
    // The set covers an empty file, a header alone, a record cut at 700 bytes, CR LF line ends and
    // a title with a blank. The last entry adds over-long words and then numbers out of range and
    // a letter among the data.
    const std::string files[] = {
        "",
        hdr,
        two,
        two + Record(3).substr(0, 700),
        "2,2,0\r\n" + qortest::WithCrLf(Record(1)) + qortest::WithCrLf(Record(2)),
        "2,2,0\n" + qor::puzzle::FormatStageRecord(1, "A B", {}),
        "9,8,0\nSTAGE" + std::string(3000, 'w') + " 1\n" + std::string(300, 'T') + "\n -1 70000 x 5",
    };
    TempFolder dir;
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes.substr(0, 20));
        const std::string path = dir.File("m.qor");
        WriteBytes(path, bytes);
        std::string buffer = bytes + '\0';   // fmemopen needs a buffer even for no bytes
        std::FILE* memory = ::fmemopen(buffer.data(), bytes.size(), "r");
        ASSERT_NE(memory, nullptr);
        // Both counts start from the same value, so they also agree when both forms fail and leave
        // them alone.
        std::int32_t fromFile = -7, fromMemory = -7;
        // One stream serves this count and the loads below without being rewound here, so the
        // stream forms must find their own position, even after an earlier call has reached the
        // end.
        EXPECT_EQ(qor::puzzle::CountStages(path, fromFile), qor::puzzle::CountStages(memory, fromMemory));
        EXPECT_EQ(fromFile, fromMemory);
        // Stage 0 lies before the first record and 3 or 4 can lie past the last, so the two forms
        // must also agree on numbers without a record.
        for (std::int32_t stage : {0, 1, 2, 3, 4}) {
            auto a = std::make_unique<qor::puzzle::PuzzleState>(), b = std::make_unique<qor::puzzle::PuzzleState>();
            a->StageNo = b->StageNo = stage;
            EXPECT_EQ(qor::puzzle::LoadStage(*a, path), qor::puzzle::LoadStage(*b, memory)) << stage;
            EXPECT_EQ(std::memcmp(a.get(), b.get(), sizeof *a), 0) << stage;
        }
        // The caller owns the stream; the stream forms must leave it open, or the later loads and
        // this close would fail.
        std::fclose(memory);
    }
}
