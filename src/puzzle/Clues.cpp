#include "puzzle/Clues.h"

#include "solver/LineSolver.h"

namespace qor::puzzle {
namespace {

// Writes a line's runs into the slots nearest the grid, the last run in
// `lastSlot`, so that they read in picture order from slot 0 upward.  A line
// of n cells has at most HalfRoundedUp(n) runs, the number of slots in use,
// so no run falls below slot 0; the guard only keeps that true for any input
// (the runs farthest from the grid are the ones left out).
template <typename SlotAt>
void PackRuns(const solver::Runs& runs, int lastSlot, SlotAt slotAt) {
    int slot = lastSlot + 1 - static_cast<int>(runs.size());
    for (const int run : runs) {
        if (slot >= 0) slotAt(slot) = run;
        ++slot;
    }
}

}  // namespace

void DeriveClues(PuzzleState& s) {
    const int W = s.ColCount;
    const int H = s.RowCount;
    for (int p = 0; p < PlaneCount; ++p) {
        for (int x = 0; x < s.ColClueCols && x < MaxCols; ++x) {
            for (auto& slot : s.ColClues[p][x]) slot = 0;
            PackRuns(solver::RunsOfLine(H, [&](int y) { return s.Solution[p][x][y]; }), s.ColClueRows - 1,
                     [&](int slot) -> std::int32_t& { return s.ColClues[p][x][slot]; });
        }
    }
    for (int p = 0; p < PlaneCount; ++p) {
        for (int y = 0; y < s.RowClueRows && y < MaxRows; ++y) {
            for (int slot = 0; slot < MaxRowClueSlots; ++slot) s.RowClues[p][slot][y] = 0;
            PackRuns(solver::RunsOfLine(W, [&](int x) { return s.Solution[p][x][y]; }), s.RowClueCols - 1,
                     [&](int slot) -> std::int32_t& { return s.RowClues[p][slot][y]; });
        }
    }
}

}  // namespace qor::puzzle
