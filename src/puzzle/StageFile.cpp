#include "puzzle/StageFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "puzzle/Clues.h"
#include "puzzle/OwnedFiles.h"

namespace qor::puzzle {
namespace {

// One record as read: what a short or damaged record does not hold stays 0
// (empty cells) and the title is what could be read.
struct StageRecord {
    char Title[MaxTitleBytes + 1] = {};
    std::int32_t Numbers[MaxRows][DataNumbersPerLine] = {};
};

bool HeaderUsable(const StageHeader& h) {
    return h.Width5 >= 0 && h.Width5 <= MaxCols / 5 && h.Height5 >= 0 && h.Height5 <= MaxRows / 5;
}

bool ReadHeader(std::FILE* f, StageHeader& h) {
    int a = 0, b = 0, c = 0;
    if (std::fscanf(f, "%d,%d,%d\n", &a, &b, &c) != 3) return false;
    h = StageHeader{a, b, c};
    return HeaderUsable(h);
}

// Reads one record from the current position.  The formats' whitespace skips
// blanks, tabs and any line end, so the line structure is not enforced.
void ReadRecord(std::FILE* f, StageRecord& r) {
    // The first line's word and integer are unused: read and dropped, so a
    // word of any length needs no buffer.
    // A field the record does not hold keeps its zero, so the matches are
    // not counted.
    [[maybe_unused]] int matched = std::fscanf(f, "%*s %*d\n");
    matched = std::fscanf(f, "%54s\n", r.Title);
    for (auto& line : r.Numbers) {
        matched = std::fscanf(f, "%5d %5d %5d %5d %5d %5d %5d %5d %5d\n", &line[0], &line[1], &line[2], &line[3],
                              &line[4], &line[5], &line[6], &line[7], &line[8]);
    }
}

File OpenStageFile(const std::string& path) {
    if (path.empty()) return nullptr;
    return File(std::fopen(path.c_str(), "r"));
}

// The number's bits are taken once, then each cell is one bit of them.
void DecodeSolution(const StageRecord& r, PuzzleState& s) {
    for (int y = 0; y < MaxRows; ++y)
        for (int k = 0; k < DataNumbersPerLine; ++k) {
            const std::int32_t bits = DataBits(r.Numbers[y][k]);
            for (int j = 0; j < 15; ++j) s.Solution[j / 5][5 * k + j % 5][y] = (bits >> j) & 1;
        }
}

// Stage N is read from byte 2270 * N - 2264, so no stage whose position lies
// beyond the end of the file can be read.  Records shorter than 2270 bytes
// (or plain garbage cut into many small "records") would otherwise count far
// more stages than the file holds, and the first save would create an answer
// file of 44400 bytes for each of them.  At least one stage is counted, as
// for a file holding only its header.
std::int32_t SeekableStages(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return INT32_MAX;
    const long size = std::ftell(f);
    const long stages = (size + StageRecordSize - StageHeaderSize) / StageRecordSize;
    return static_cast<std::int32_t>(std::clamp<long>(stages, 1, INT32_MAX));
}

}  // namespace

std::int32_t DataBits(std::int32_t number) { return number >= 0 && number <= 65535 ? number : 0; }

bool DataCellFilled(std::int32_t number, int bit) { return ((DataBits(number) >> bit) & 1) != 0; }

bool CountStages(std::FILE* f, std::int32_t& stageCount) {
    std::rewind(f);
    StageHeader h;
    if (!ReadHeader(f, h)) return false;
    std::int32_t count = 0;
    StageRecord scratch;
    do {
        const long before = std::ftell(f);
        ReadRecord(f, scratch);
        ++count;
        // A read error, or a record that consumed nothing, would otherwise
        // repeat for ever without reaching the end of the file.
        if (std::ferror(f) || std::ftell(f) == before) break;
    } while (!std::feof(f) && count < INT32_MAX);
    stageCount = std::min(count, SeekableStages(f));
    return true;
}

bool CountStages(const std::string& path, std::int32_t& stageCount) {
    File f = OpenStageFile(path);
    return f && CountStages(f.get(), stageCount);
}

bool LoadStage(PuzzleState& state, const std::string& path) {
    File f = OpenStageFile(path);
    return f && LoadStage(state, f.get());
}

bool LoadStage(PuzzleState& s, std::FILE* f) {
    if (!LoadStagePicture(s, f)) return false;
    DeriveClues(s);
    return true;
}

bool LoadStagePicture(PuzzleState& s, std::FILE* f) {
    std::rewind(f);
    StageHeader h;
    if (!ReadHeader(f, h)) return false;
    StageRecord r;
    const long offset = StageRecordSize * static_cast<long>(s.StageNo) - (StageRecordSize - StageHeaderSize);
    if (offset >= 0 && std::fseek(f, offset, SEEK_SET) == 0) ReadRecord(f, r);

    std::memset(s.StageTitle, 0, sizeof s.StageTitle);
    std::memcpy(s.StageTitle, r.Title, std::strlen(r.Title));
    DecodeSolution(r, s);
    std::memset(s.Answer, 0, sizeof s.Answer);
    s.ColCount = 5 * h.Width5;
    s.RowCount = 5 * h.Height5;
    s.ColClueCols = s.ColCount;
    s.ColClueRows = HalfRoundedUp(s.RowCount);
    s.RowClueRows = s.RowCount;
    s.RowClueCols = HalfRoundedUp(s.ColCount);
    s.PreviewNarrow = h.Narrow;
    for (auto& solved : s.Solved) solved = 0;
    return true;
}

}  // namespace qor::puzzle
