#include "puzzle/SolutionCheck.h"

namespace qor::puzzle {
namespace {

bool CellRight(std::int32_t answer, std::int32_t solution) {
    return answer == solution || ((answer == cvCross || answer == cvQuery) && solution == 0);
}

bool PlaneSolved(const PuzzleState& s, int p) {
    for (int y = 0; y < s.RowCount; ++y)
        for (int x = 0; x < s.ColCount; ++x)
            if (!CellRight(s.Answer[p].Cells[x][y], s.Solution[p][x][y])) return false;
    return true;
}

}  // namespace

void CheckSolved(PuzzleState& s) {
    for (int p = 0; p < PlaneCount; ++p) s.Solved[p] = PlaneSolved(s, p) ? 1 : 0;
}

}  // namespace qor::puzzle
