// Fuzz target: a stage file of any bytes.  Counts its stages, then loads the
// first stages, the last, and numbers outside the file, checking after every
// load that the state keeps its limits: sizes within the arrays, a title of
// at most 54 bytes that converts to valid UTF-8, a solution of 0 and 1, clues
// that are the runs of the solution, and no marks or solved flags left over.
// A load that fails must leave the state exactly as it was.  The input is
// read from memory through the readers' stream forms, as the game reads a file.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "puzzle/Cp932.h"
#include "puzzle/StageFile.h"

namespace {

using qor::puzzle::PuzzleState;

bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The runs of filled cells of a line, in picture order.
template <typename CellAt>
std::vector<std::int32_t> Runs(int length, CellAt cellAt) {
    std::vector<std::int32_t> runs;
    bool inRun = false;
    for (int i = 0; i < length; ++i) {
        if (cellAt(i) == 1) {
            if (!inRun) runs.push_back(0);
            ++runs.back();
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return runs;
}

// A line's clues: the runs in the slots next to the grid, zero before them.
template <typename SlotAt>
void RequireClues(const std::vector<std::int32_t>& runs, int slotsUsed, int slotCount, SlotAt slotAt) {
    QOR_FUZZ_REQUIRE(static_cast<int>(runs.size()) <= slotsUsed);
    const int first = slotsUsed - static_cast<int>(runs.size());
    for (int slot = 0; slot < slotCount; ++slot) {
        const std::int32_t expected = slot >= first && slot < slotsUsed ? runs[slot - first] : 0;
        QOR_FUZZ_REQUIRE(slotAt(slot) == expected);
    }
}

void RequireLoadedState(const PuzzleState& s) {
    QOR_FUZZ_REQUIRE(s.ColCount >= 0 && s.ColCount <= qor::puzzle::MaxCols && s.ColCount % 5 == 0);
    QOR_FUZZ_REQUIRE(s.RowCount >= 0 && s.RowCount <= qor::puzzle::MaxRows && s.RowCount % 5 == 0);
    QOR_FUZZ_REQUIRE(s.ColClueCols == s.ColCount && s.RowClueRows == s.RowCount);
    QOR_FUZZ_REQUIRE(s.ColClueRows <= qor::puzzle::MaxColClueSlots && s.RowClueCols <= qor::puzzle::MaxRowClueSlots);

    const size_t titleLength = strnlen(s.StageTitle, sizeof s.StageTitle);
    QOR_FUZZ_REQUIRE(titleLength <= qor::puzzle::MaxTitleBytes);
    QOR_FUZZ_REQUIRE(ValidUtf8(qor::puzzle::Cp932ToUtf8(std::string(s.StageTitle, titleLength))));

    for (int p = 0; p < qor::puzzle::PlaneCount; ++p) {
        QOR_FUZZ_REQUIRE(s.Solved[p] == 0);
        for (const auto& column : s.Solution[p])
            for (std::int32_t v : column) QOR_FUZZ_REQUIRE(v == 0 || v == 1);
        for (int x = 0; x < s.ColCount; ++x)
            RequireClues(Runs(s.RowCount, [&](int y) { return s.Solution[p][x][y]; }), s.ColClueRows,
                         qor::puzzle::MaxColClueSlots, [&](int slot) { return s.ColClues[p][x][slot]; });
        for (int y = 0; y < s.RowCount; ++y)
            RequireClues(Runs(s.ColCount, [&](int x) { return s.Solution[p][x][y]; }), s.RowClueCols,
                         qor::puzzle::MaxRowClueSlots, [&](int slot) { return s.RowClues[p][slot][y]; });
    }
    static const qor::puzzle::PlaneAnswer blank[qor::puzzle::PlaneCount] = {};
    QOR_FUZZ_REQUIRE(std::memcmp(s.Answer, blank, sizeof blank) == 0);
}

// Marks and flags a load must clear, so that leftovers would show.
void Scribble(PuzzleState& s) {
    std::memset(s.Answer, 0x5A, sizeof s.Answer);
    for (auto& solved : s.Solved) solved = 1;
    std::memset(s.StageTitle, 'T', sizeof s.StageTitle - 1);
}

void LoadAndCheck(PuzzleState& s, std::FILE* file, std::int32_t stage, bool headerUsable) {
    s.StageNo = stage;
    Scribble(s);
    // Static: a state is too large to allocate at every load and stay fast.
    static PuzzleState before;
    before = s;
    const bool loaded = qor::puzzle::LoadStage(s, file);
    QOR_FUZZ_REQUIRE(loaded == headerUsable);
    if (loaded) {
        QOR_FUZZ_REQUIRE(s.StageNo == stage);
        RequireLoadedState(s);
    } else {
        QOR_FUZZ_REQUIRE(std::memcmp(&before, &s, sizeof s) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const qorfuzz::MemoryFile file(data, size);

    std::int32_t count = -1;
    const bool counted = qor::puzzle::CountStages(file.get(), count);
    if (counted) QOR_FUZZ_REQUIRE(count >= 1 && static_cast<size_t>(count) <= size + 1);
    else QOR_FUZZ_REQUIRE(count == -1);

    static PuzzleState fresh;
    static PuzzleState state;
    state = fresh;
    state.StageCount = counted ? count : 0;
    // Every stage of a small file; the first and last few of a large one.
    const std::int32_t n = counted ? count : 0;
    for (std::int32_t stage = 1; stage <= n; ++stage) {
        if (stage > 4 && stage <= n - 4) continue;
        LoadAndCheck(state, file.get(), stage, counted);
    }
    // One number outside the file per input, taken in turn: each load costs
    // as much as a real one and finds nothing new after the first.
    const std::int32_t outside[] = {0, -1, n + 1, INT32_MAX, INT32_MIN};
    LoadAndCheck(state, file.get(), outside[size % std::size(outside)], counted);
    return 0;
}
