/*
 * Derives a stage's progress from its marks, looking for single marks only when some plane is
 * unsolved.
 */
#include "puzzle/StageProgress.h"

#include "puzzle/SolutionCheck.h"

namespace qor::puzzle {
bool AnyCellMarked(const PuzzleState& s) {
    for (int p = 0; p < PlaneCount; ++p)
        for (int x = 0; x < s.ColCount; ++x)
            for (int y = 0; y < s.RowCount; ++y)
                if (s.Answer[p].Cells[x][y] != cvBlank) return true;
    return false;
}

StageProgress ProgressOf(PuzzleState& s) {
    // Must precede AllSolved, which only reads the flags that this call refreshes.
    CheckSolved(s);
    if (AllSolved(s)) return StageProgress::Finished;
    return AnyCellMarked(s) ? StageProgress::Begun : StageProgress::Untouched;
}

}  // namespace qor::puzzle
