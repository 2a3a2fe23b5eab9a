/*
 * Works out a hint from the player's marks and, through the undo history, how far back the last
 * state without wrong marks lies. NextHint counts the wrong marks first and stops there if it
 * finds one; then come the lines, read by the line solver, and last a cell tried both ways. Each
 * stage relies on the one before having found nothing. Entries count planes from 0, while
 * CurrentPlane and HintPlane count them from 1 and keep plCombined for the combined view.
 */
#include "control/Hint.h"

#include <bit>
#include <numeric>
#include <tuple>
#include <utility>

#include "solver/LineSolver.h"
#include "solver/PlaneSolver.h"
#include "puzzle/SolutionCheck.h"
#include "solver/Reasoning.h"

namespace qor::control {
namespace {

using puzzle::PuzzleState;
using solver::LineBits;

// The clues are computed from the picture itself, so the picture is always one solution of them.
solver::PlaneClues CluesOf(const PuzzleState& s, int entry) {
    return solver::CluesOfPlane(s.ColCount, s.RowCount, [&](int x, int y) { return s.Solution[entry][x][y]; });
}

// The player's marks as known cells: filled is filled, a cross is empty.
solver::Grid GridOfMarks(const PuzzleState& s, int entry) {
    // Blanks and queries are not set, so the solver sees them as open cells.
    solver::Grid grid(s.ColCount, s.RowCount);
    for (int y = 0; y < s.RowCount; ++y)
        for (int x = 0; x < s.ColCount; ++x) {
            const int v = s.Answer[entry].Cells[x][y];
            if (v == puzzle::cvFilled || v == puzzle::cvCross) grid.Set(x, y, v == puzzle::cvFilled);
        }
    return grid;
}

// Indices count from 0 and the text from 1: row 0 is "上から1行目".
std::string LineName(bool isRow, int index) {
    return (isRow ? "上から" : "左から") + std::to_string(index + 1) + (isRow ? "行目" : "列目");
}

// One line before and after the solver has looked at it. Bit i of the masks is cell i, from the
// left in a row and from the top in a column. The smaller Rank wins: Exact with 2 cells, (1, -2),
// beats Overlap with 5, (3, -5), and among overlaps -5 beats -2.
struct LineStep {
    bool IsRow = true;
    int Index = 0;
    LineReason Why = LineReason::Placements;
    solver::LineCells Before, After;
    int Settled() const { return std::popcount((After.Filled & ~Before.Filled) | (After.Empty & ~Before.Empty)); }
    // Earlier kinds first, then more cells; rows and lower indices win ties
    // by coming first.
    auto Rank() const { return std::make_tuple(static_cast<int>(Why), -Settled()); }
};

// The order of the tests matters. A line without runs has sum 0 and would otherwise pass as
// AllPainted when nothing is filled, and an exact fit on an unmarked line would pass as Overlap.
// Runs 3 and 1 on 5 cells are exact: 4 + 2 - 1 = 5.
LineReason ReasonOf(const solver::Runs& runs, int length, const solver::LineCells& before) {
    const int sum = std::accumulate(runs.begin(), runs.end(), 0);
    if (runs.empty()) return LineReason::NoRuns;
    if (sum + static_cast<int>(runs.size()) - 1 == length) return LineReason::Exact;
    if (std::popcount(before.Filled) == sum) return LineReason::AllPainted;
    // With room to spare and no marks, each cell is covered by some placement, so the step settles
    // filled cells alone. Runs 3 and 1 on 6 cells have one cell of slack, which leaves 2 cells of
    // the 3 fixed.
    if ((before.Filled | before.Empty) == 0) return LineReason::Overlap;
    return LineReason::Placements;
}

// The counts in the text are the newly settled cells, not the line's totals. An exact line with a
// single run has that run equal to the length, so n serves for both numbers.
std::string LineReasonText(const LineStep& step, const solver::Runs& runs, int length) {
    const std::string name = LineName(step.IsRow, step.Index);
    const int filled = std::popcount(step.After.Filled & ~step.Before.Filled);
    const int empty = std::popcount(step.After.Empty & ~step.Before.Empty);
    const std::string n = std::to_string(length);
    switch (step.Why) {
    case LineReason::NoRuns: return name + "の数字は0なので、すべて×です。";
    case LineReason::Exact:
        if (runs.size() == 1) return name + "の" + n + "は、" + n + "マスをすべて埋めます。";
        return name + "は数字と間の1マスずつで" + n + "マスちょうどなので、すべて決まります。";
    case LineReason::AllPainted:
        return name + "は数字のぶんをすべて塗ってあるので、残りの" + std::to_string(empty) + "マスは×です。";
    case LineReason::Overlap:
        if (runs.size() == 1)
            return name + "の" + std::to_string(runs[0]) + "は、" + n + "マスのどこに置いても真ん中の" +
                   std::to_string(filled) + "マスを覆います。";
        return name + "の数字を左に詰めても右に詰めても重なる" + std::to_string(filled) + "マスは塗られます。";
    case LineReason::Placements: break;
    }
    // At least one of the two counts is above 0, because BestLineStep drops lines that settle
    // nothing.
    const std::string lead = name + "は今の印に合う数字の置き方のどれでも、";
    if (filled == 0) return lead + std::to_string(empty) + "マスには届きません。×です。";
    if (empty == 0) return lead + std::to_string(filled) + "マスが塗られます。";
    return lead + std::to_string(filled) + "マスが塗られ、" + std::to_string(empty) + "マスには届きません。";
}

// The line a person sees first, if any line settles a cell.
bool BestLineStep(const solver::PlaneClues& clues, const solver::Grid& grid, LineStep& best) {
    bool found = false;
    for (const bool isRow : {true, false}) {
        const int count = isRow ? clues.Height : clues.Width;
        for (int i = 0; i < count; ++i) {
            const solver::Runs& runs = isRow ? clues.Rows[i] : clues.Cols[i];
            const int length = isRow ? clues.Width : clues.Height;
            LineStep step{isRow, i, LineReason::Placements, isRow ? grid.Row(i) : grid.Col(i), {}};
            // SolveLine narrows After in place, so it has to start from the marks already there;
            // Before stays as it was for the comparison.
            step.After = step.Before;
            // A line the marks contradict has no placement: left alone, the
            // wrong marks are found before any line is looked at.
            if (!solver::SolveLine(runs, length, step.After) || step.Settled() == 0) continue;
            step.Why = ReasonOf(runs, length, step.Before);
            // The strict comparison keeps the earlier line on a tie, which is what puts rows
            // before columns.
            if (!found || step.Rank() < best.Rank()) best = step;
            found = true;
        }
    }
    return found;
}

Hint LineHint(const solver::PlaneClues& clues, const LineStep& step, int entry) {
    Hint h;
    h.Kind = HintKind::LineStep;
    h.Entry = entry;
    h.IsRow = step.IsRow;
    h.Line = step.Index;
    h.Why = step.Why;
    const int length = step.IsRow ? clues.Width : clues.Height;
    for (int i = 0; i < length; ++i) {
        const LineBits bit = LineBits{1} << i;
        // Skips cells that were known before and cells still open after, leaving just those this
        // step settles.
        if (((step.Before.Filled | step.Before.Empty) & bit) || !((step.After.Filled | step.After.Empty) & bit)) continue;
        const bool filled = (step.After.Filled & bit) != 0;
        h.Cells.push_back(step.IsRow ? HintCell{i, step.Index, filled} : HintCell{step.Index, i, filled});
    }
    h.Reason = LineReasonText(step, step.IsRow ? clues.Rows[step.Index] : clues.Cols[step.Index], length);
    return h;
}

// d.Filled is the value that remains, so the sentence names the opposite one as the trial that
// fails: for a cell to fill, it says what happens with a cross.
Hint TriedHint(const solver::Deduction& d, int entry) {
    Hint h;
    h.Kind = HintKind::TriedCell;
    h.Entry = entry;
    h.Cells.push_back({d.X, d.Y, d.Filled});
    h.Depth = d.Depth;
    const std::string cell = LineName(false, d.X) + "・" + LineName(true, d.Y) + "のマスは、";
    h.Reason = cell + (d.Filled ? "×にすると" : "塗ると") + "行と列の" + std::to_string(d.Depth) + "巡で数字に合わなくなるので、" +
               (d.Filled ? "塗るマスです。" : "×です。");
    return h;
}

using puzzle::JudgeMark;
using puzzle::MarkVerdict;

MarkVerdict VerdictAt(const PuzzleState& s, int entry, int x, int y) {
    return JudgeMark(s.Answer[entry].Cells[x][y], s.Solution[entry][x][y]);
}

struct MarkCounts {
    std::vector<HintCell> Wrong;   // by the check's rule, column by column
    int Open = 0;                  // filled cells of the picture not (yet) filled
};

// One pass gives both answers NextHint needs: whether something is wrong, and whether the picture
// still lacks filled cells.
MarkCounts CountMarks(const PuzzleState& s, int entry) {
    MarkCounts n;
    for (int x = 0; x < s.ColCount; ++x)
        for (int y = 0; y < s.RowCount; ++y) {
            const MarkVerdict v = VerdictAt(s, entry, x, y);
            if (v == MarkVerdict::Wrong) n.Wrong.push_back({x, y, s.Solution[entry][x][y] != 0});
            n.Open += v == MarkVerdict::Open;
        }
    return n;
}

// The marks made now (filled or crossed, on any plane) that are right and
// that the earlier state does not hold.
int RightMarksGone(const PuzzleState& earlier, const MarkImage& now) {
    int gone = 0;
    for (int p = 0; p < puzzle::PlaneCount; ++p)
        for (int x = 0; x < earlier.ColCount; ++x)
            for (int y = 0; y < earlier.RowCount; ++y) {
                // The image is flat: plane by plane, then column by column, with MaxRows places to
                // a column whatever the stage's height.
                const std::int32_t mark = now[p * MarksPerPlane + x * puzzle::MaxRows + y];
                // Blanks and queries are left out here, so losing one does not count as losing a
                // right mark.
                const bool made = mark == puzzle::cvFilled || mark == puzzle::cvCross;
                gone += made && JudgeMark(mark, earlier.Solution[p][x][y]) == MarkVerdict::Right &&
                        earlier.Answer[p].Cells[x][y] != mark;
            }
    return gone;
}

}  // namespace

int WrongMarkCount(const PuzzleState& s, int entry) { return static_cast<int>(CountMarks(s, entry).Wrong.size()); }

// Writes the cells and nothing else: the Solved flags and the undo history are not touched here.
int ClearWrongMarks(PuzzleState& s, int entry) {
    const std::vector<HintCell> wrong = CountMarks(s, entry).Wrong;
    for (const HintCell& cell : wrong) s.Answer[entry].Cells[cell.X][cell.Y] = puzzle::cvBlank;
    return static_cast<int>(wrong.size());
}

int HintPlane(const PuzzleState& s) {
    if (s.CurrentPlane != puzzle::plCombined) return s.CurrentPlane;
    // With red solved and green not, entry 1 is the first open one and the result is 2, the plane
    // number. NextHint takes the entry, one less.
    for (int entry = 0; entry < puzzle::PlaneCount; ++entry)
        if (s.Solved[entry] == 0) return entry + 1;
    return puzzle::plCombined;
}

Hint NextHint(const PuzzleState& s, int entry) {
    Hint h;
    h.Entry = entry;
    MarkCounts counts = CountMarks(s, entry);
    h.WrongCount = static_cast<int>(counts.Wrong.size());
    if (h.WrongCount > 0) {
        h.Kind = HintKind::WrongMarks;
        h.Cells = std::move(counts.Wrong);
        h.Reason = "間違った印が" + std::to_string(h.WrongCount) + "個あります。";
        return h;
    }
    // Solved as the check decides it: blanks may stand for empty cells.
    if (counts.Open == 0) {
        h.Reason = "この色は完成しています。";
        return h;
    }
    // No mark is wrong from here on, so the picture fits each line together with the marks, and
    // what the solver settles agrees with the picture.
    const solver::PlaneClues clues = CluesOf(s, entry);
    const solver::Grid grid = GridOfMarks(s, entry);
    LineStep step;
    if (BestLineStep(clues, grid, step)) return LineHint(clues, step, entry);
    const solver::Deduction d = solver::ShallowestContradiction(clues, grid);
    if (d.Found()) return TriedHint(d, entry);
    h.Kind = HintKind::Stuck;
    h.Reason = "今の印からは、行と列の数字でもひとマスの試しでも進めません。";
    return h;
}

// Undoes until the plane has no wrong mark or the stage's history runs out, measures, then redoes
// the same number of steps. With no wrong mark at the start the answer is 0 steps and 0 marks.
TakeBack TakeBackToNoWrongMarks(MarkHistory& history, PuzzleState& state, int entry) {
    history.EndStep(state);
    MarkImage now;
    CopyMarks(state, now);
    int steps = 0;
    while (WrongMarkCount(state, entry) > 0 && history.UndoCount(state.StageNo) > 0) {
        history.Undo(state);
        ++steps;
    }
    TakeBack back;
    // Has to run before the redo loop, while state still holds the earlier marks to compare with
    // the image taken at the start. If wrong marks remain, back keeps its -1.
    if (WrongMarkCount(state, entry) == 0) back = TakeBack{steps, RightMarksGone(state, now)};
    for (int i = 0; i < steps; ++i) history.Redo(state);
    return back;
}

// Takes the Steps found by TakeBackToNoWrongMarks, which holds as long as no mark is made in
// between. With 0 or -1 the loop does not run and the result asks for no redrawing.
MarkRedraw TakeBackSteps(MarkHistory& history, PuzzleState& state, int steps) {
    MarkRedraw all;
    for (int i = 0; i < steps; ++i) {
        const MarkRedraw r = history.Undo(state);
        all.Cells |= r.Cells;
        all.ColClues |= r.ColClues;
        all.RowClues |= r.RowClues;
    }
    return all;
}

}  // namespace qor::control
