/*
 * Compares a line's marks with its numbers and returns the settled ones as a bit mask. The row and
 * column functions copy the selected plane's marks and clues into plain arrays and pass them to
 * FinishedClues. That tries an exact match of all runs first, and otherwise counts settled numbers
 * inward from both ends and joins the two results.
 */
#include "puzzle/FinishedClues.h"

namespace qor::puzzle {
namespace {

// How many numbers are settled from one end of the line (the left or top,
// else the right or bottom, the numbers taken from that end too); -1 when
// the marks close more runs than there are numbers.
int SettledFromEnd(const std::int32_t* cells, int length, const std::int32_t* clues, int count, bool fromLeft) {
    const auto cell = [&](int i) { return cells[fromLeft ? i : length - 1 - i]; };
    const auto clue = [&](int k) { return clues[fromLeft ? k : count - 1 - k]; };
    int settled = 0;
    for (int i = 0;;) {
        while (i < length && cell(i) == cvCross) ++i;
        if (i == length || cell(i) != cvFilled) return settled;   // the end, or an undecided cell
        const int start = i;
        while (i < length && cell(i) == cvFilled) ++i;
        if (i < length && cell(i) != cvCross) return settled;     // the run is still open
        // Tested before clue(settled) is read, which keeps that index below count.
        if (settled == count) return -1;
        // A closed run of the wrong length ends the count; the numbers before it stay settled.
        if (i - start != clue(settled)) return settled;
        ++settled;
    }
}

bool RunsMatch(const std::int32_t* cells, int length, const std::int32_t* clues, int count) {
    int runs = 0;
    for (int i = 0; i < length;) {
        if (cells[i] != cvFilled) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && cells[i] == cvFilled) ++i;
        if (runs == count || i - start != clues[runs]) return false;
        ++runs;
    }
    return runs == count;
}

std::uint32_t Bits(int from, int to) {   // bits from..to-1
    std::uint32_t bits = 0;
    for (int k = from; k < to; ++k) bits |= 1u << k;
    return bits;
}

}  // namespace

std::uint32_t FinishedClues(const std::int32_t* cells, int length, const std::int32_t* clues, int count) {
    if (count == 0) return 0;
    if (RunsMatch(cells, length, clues, count)) return Bits(0, count);
    const int left = SettledFromEnd(cells, length, clues, count, true);
    const int right = SettledFromEnd(cells, length, clues, count, false);
    // With three numbers, two settled from each end give 4 > 3: the marks hold four closed runs, a
    // contradiction, so none counts.
    if (left < 0 || right < 0 || left + right > count) return 0;
    // With count 4, left 1 and right 2 this is 0001 | 1100 = 1101: numbers 0, 2 and 3.
    return Bits(0, left) | Bits(count - right, count);
}

std::uint32_t FinishedRowClues(const PuzzleState& s, int y) {
    if (!IsColourPlane(s.CurrentPlane)) return 0;
    const int entry = SelectedEntry(s);
    std::int32_t cells[MaxCols], clues[MaxRowClueSlots];
    int count = 0;
    // Empty slots are skipped, so bits count numbers, not slots: slots 0, 0, 3, 1 give clues {3,
    // 1}, and bit 0 stands for the 3.
    for (int slot = 0; slot < s.RowClueCols && slot < MaxRowClueSlots; ++slot)
        if (s.RowClues[entry][slot][y] != 0) clues[count++] = s.RowClues[entry][slot][y];
    for (int x = 0; x < s.ColCount; ++x) cells[x] = s.Answer[entry].Cells[x][y];
    return FinishedClues(cells, s.ColCount, clues, count);
}

std::uint32_t FinishedColClues(const PuzzleState& s, int x) {
    if (!IsColourPlane(s.CurrentPlane)) return 0;
    const int entry = SelectedEntry(s);
    std::int32_t cells[MaxRows], clues[MaxColClueSlots];
    int count = 0;
    for (int slot = 0; slot < s.ColClueRows && slot < MaxColClueSlots; ++slot)
        if (s.ColClues[entry][x][slot] != 0) clues[count++] = s.ColClues[entry][x][slot];
    for (int y = 0; y < s.RowCount; ++y) cells[y] = s.Answer[entry].Cells[x][y];
    return FinishedClues(cells, s.RowCount, clues, count);
}

}  // namespace qor::puzzle
