/*
 * Judges each mark against its picture cell and reduces the verdicts to one result per plane.
 * CheckSolved stores those results and MarksSolveAll only reports them; both go through
 * PlaneSolved, so they apply the same rule.
 */
#include "puzzle/SolutionCheck.h"

namespace qor::puzzle {

MarkVerdict JudgeMark(std::int32_t mark, std::int32_t picture) {
    const bool filled = picture != 0;
    switch (mark) {
    case cvFilled: return filled ? MarkVerdict::Right : MarkVerdict::Wrong;
    case cvCross: return filled ? MarkVerdict::Wrong : MarkVerdict::Right;
    case cvBlank:
    case cvQuery: return filled ? MarkVerdict::Open : MarkVerdict::Right;
    default: return MarkVerdict::Wrong;
    }
}

namespace {

bool PlaneSolved(const PuzzleState& s, int p) {
    // An Open cell fails the plane just as a Wrong one does. With zero rows or columns nothing can
    // fail, so the plane counts as solved.
    for (int y = 0; y < s.RowCount; ++y)
        for (int x = 0; x < s.ColCount; ++x)
            if (JudgeMark(s.Answer[p].Cells[x][y], s.Solution[p][x][y]) != MarkVerdict::Right) return false;
    return true;
}

}  // namespace

void CheckSolved(PuzzleState& s) {
    for (int p = 0; p < PlaneCount; ++p) s.Solved[p] = PlaneSolved(s, p) ? 1 : 0;
}

bool MarksSolveAll(const PuzzleState& s) {
    for (int p = 0; p < PlaneCount; ++p)
        if (!PlaneSolved(s, p)) return false;
    return true;
}

}  // namespace qor::puzzle
