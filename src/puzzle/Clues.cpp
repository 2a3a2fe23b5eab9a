#include "puzzle/Clues.h"

namespace qor::puzzle {
namespace {

// The run scan, walking a line from its last cell to its first.  The slot
// moves only when a run ends and a number is written only when a run starts,
// so r runs use exactly the r slots nearest the grid.  A line of n cells has
// at most HalfRoundedUp(n) runs, the number of slots in use, so a write never
// lands below slot 0; the guard only keeps that true for any input.
class RunScan {
public:
    explicit RunScan(int firstSlot) : slot_(firstSlot) {}

    template <typename SlotAt>
    void Step(int cell, SlotAt slotAt) {
        if (cell == 1) {
            if (!inRun_) {
                inRun_ = true;
                if (slot_ >= 0) slotAt(slot_) = 1;
            } else if (slot_ >= 0) {
                slotAt(slot_) += 1;
            }
        } else if (inRun_) {
            inRun_ = false;
            --slot_;
        }
    }

private:
    int slot_;
    bool inRun_ = false;
};

}  // namespace

void DeriveClues(PuzzleState& s) {
    const int W = s.ColCount;
    const int H = s.RowCount;
    for (int p = 0; p < PlaneCount; ++p) {
        for (int x = 0; x < s.ColClueCols && x < MaxCols; ++x) {
            for (auto& slot : s.ColClues[p][x]) slot = 0;
            RunScan scan(s.ColClueRows - 1);
            for (int y = H - 1; y >= 0; --y)
                scan.Step(s.Solution[p][x][y], [&](int slot) -> std::int32_t& { return s.ColClues[p][x][slot]; });
        }
    }
    for (int p = 0; p < PlaneCount; ++p) {
        for (int y = 0; y < s.RowClueRows && y < MaxRows; ++y) {
            for (int slot = 0; slot < MaxRowClueSlots; ++slot) s.RowClues[p][slot][y] = 0;
            RunScan scan(s.RowClueCols - 1);
            for (int x = W - 1; x >= 0; --x)
                scan.Step(s.Solution[p][x][y], [&](int slot) -> std::int32_t& { return s.RowClues[p][slot][y]; });
        }
    }
}

}  // namespace qor::puzzle
