/*
 * Each test lays out a picture by setting Solution cells in a PuzzleState from Sized, runs
 * DeriveClues on it and compares the clue slots it wrote. RowSlots and ColSlots read a whole line
 * of slots and Padded stretches the expected list with zeros, so a stray number in an unused slot
 * fails too. The sizes must be set before DeriveClues runs, because they decide which slot lies
 * next to the grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzle/Clues.h"

namespace {

// The number of clue slots follows from the other dimension: a row 45 wide has at most 23 separate
// runs, so RowClueCols becomes 23.
std::unique_ptr<qor::puzzle::PuzzleState> Sized(int w, int h) {
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->ColCount = s->ColClueCols = w;
    s->RowCount = s->RowClueRows = h;
    s->ColClueRows = qor::puzzle::HalfRoundedUp(h);
    s->RowClueCols = qor::puzzle::HalfRoundedUp(w);
    return s;
}

// Row clues are indexed by slot before row, so one row's numbers are not adjacent in memory and
// must be gathered slot by slot.
std::vector<int> RowSlots(const qor::puzzle::PuzzleState& s, int e, int y) {
    std::vector<int> v;
    for (int slot = 0; slot < qor::puzzle::MaxRowClueSlots; ++slot) v.push_back(s.RowClues[e][slot][y]);
    return v;
}

std::vector<int> ColSlots(const qor::puzzle::PuzzleState& s, int e, int x) {
    return {s.ColClues[e][x], s.ColClues[e][x] + qor::puzzle::MaxColClueSlots};
}

std::vector<int> Padded(std::vector<int> v, size_t n) {
    v.resize(n, 0);
    return v;
}

TEST(DeriveClues, HalfRoundedUpTruncatesLikeTheSlotCount) {
    const std::pair<int, int> cases[] = {{0, 0}, {5, 3}, {20, 10}, {25, 13}, {35, 18}, {40, 20}, {45, 23}};
    for (auto [n, half] : cases) EXPECT_EQ(qor::puzzle::HalfRoundedUp(n), half) << n;
}

struct RowCase {
    const char* name;
    int width;
    std::string cells;       // '#' filled, from the left
    std::vector<int> slots;  // slots 0 upward; the rest are 0
};

std::string Alternating(int n) {
    std::string s;
    for (int x = 0; x < n; ++x) s += x % 2 ? '.' : '#';
    return s;
}

TEST(DeriveClues, RowsPackAgainstTheGridInPictureOrder) {
    // A width of 45 uses slots 0 to 22, so a single run lands in slot 22, behind 22 zeros.
    std::vector<int> full45(22, 0);
    full45.push_back(45);
    const RowCase cases[] = {
        {"three runs in 10", 10, "##.###..#.", {0, 0, 2, 3, 1}},
        {"empty row", 10, "..........", {}},
        {"full 45", 45, std::string(45, '#'), full45},
        {"23 runs of 1", 45, Alternating(45), std::vector<int>(23, 1)},
    };
    for (const auto& c : cases) {
        auto s = Sized(c.width, 5);
        for (int x = 0; x < c.width; ++x) s->Solution[1][x][2] = c.cells[x] == '#';
        qor::puzzle::DeriveClues(*s);
        EXPECT_EQ(RowSlots(*s, 1, 2), Padded(c.slots, qor::puzzle::MaxRowClueSlots)) << c.name;
        EXPECT_EQ(RowSlots(*s, 0, 2), Padded({}, qor::puzzle::MaxRowClueSlots)) << c.name << ": other planes stay empty";
    }
}

TEST(DeriveClues, ColumnsPackAgainstTheGrid) {
    auto s = Sized(5, 5);
    const char* cells = "#.##.";  // from the top
    for (int y = 0; y < 5; ++y) s->Solution[2][3][y] = cells[y] == '#';
    qor::puzzle::DeriveClues(*s);
    EXPECT_EQ(ColSlots(*s, 2, 3), Padded({0, 1, 2}, qor::puzzle::MaxColClueSlots));

    // Shift 0 starts a run at the top edge. Shift 1 ends one on row 39, where no blank cell
    // follows to close it. Both give 20 runs of 1.
    for (int shift = 0; shift < 2; ++shift) {
        auto tall = Sized(5, 40);
        for (int y = shift; y < 40; y += 2) tall->Solution[0][0][y] = 1;
        qor::puzzle::DeriveClues(*tall);
        EXPECT_EQ(ColSlots(*tall, 0, 0), std::vector<int>(20, 1)) << "shift " << shift;
    }
}

TEST(DeriveClues, LeavesLinesBeyondTheStageAsAnEarlierStageLeftThem) {
    auto s = Sized(45, 40);
    for (int x = 0; x < 45; ++x)
        for (int y = 0; y < 40; ++y) s->Solution[0][x][y] = 1;
    qor::puzzle::DeriveClues(*s);
    s->ColCount = s->ColClueCols = 20;
    s->RowCount = s->RowClueRows = 10;
    s->ColClueRows = 5;
    s->RowClueCols = 10;
    for (int x = 0; x < 45; ++x)
        for (int y = 0; y < 40; ++y) s->Solution[0][x][y] = 0;
    qor::puzzle::DeriveClues(*s);
    // Slot 19 was next to the grid at height 40. Column 0 is still in the stage, so its old 40
    // must go although only 5 slots are now in use.
    EXPECT_EQ(s->ColClues[0][0][19], 0);
    EXPECT_EQ(s->RowClues[0][22][0], 0);
    EXPECT_EQ(s->ColClues[0][20][19], 40) << "column 20 is beyond the new width";
    EXPECT_EQ(s->RowClues[0][22][10], 45) << "row 10 is beyond the new height";
}

}  // namespace
