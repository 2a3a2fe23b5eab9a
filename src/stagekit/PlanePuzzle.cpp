/*
 * Turns the text of a .non file into the clues of a single plane. The general reader parses it,
 * puzzles with the wrong number of colours or too long a side are refused, and the coloured runs
 * are then reduced to bare lengths.
 */
#include "stagekit/PlanePuzzle.h"

#include "stagekit/PuzzleReaders.h"

namespace qor::stagekit {
namespace {

// A line without runs still gets its own empty entry, so indexes keep matching the puzzle's lines.
std::vector<solver::Runs> Lengths(const std::vector<ColouredLine>& lines) {
    std::vector<solver::Runs> runs;
    for (const ColouredLine& line : lines) {
        runs.emplace_back();
        for (const ColouredRun& run : line) runs.back().push_back(run.Length);
    }
    return runs;
}

}  // namespace

bool ReadPlanePuzzle(std::string_view text, const std::string& file, PlanePuzzle& out, std::string& error) {
    ForeignPuzzle p;
    XmlFault fault;
    if (!ReadNonText(text, file, p, fault)) {
        error = FaultMessage(file, fault);
        return false;
    }
    // The background counts as a colour here, so two entries mean one ink; the message subtracts
    // it again.
    if (p.Colours.size() != 2) {
        error = file + ": 白黒の問題ではありません（" + std::to_string(p.Colours.size() - 1) + " 色あります）";
        return false;
    }
    if (p.Width > solver::MaxPlaneSide || p.Height > solver::MaxPlaneSide) {
        error = file + ": 一辺 " + std::to_string(solver::MaxPlaneSide) + " マスより大きい問題は解けません";
        return false;
    }
    std::vector<ColouredLine> rows = p.Rows, cols = p.Cols;
    if (rows.empty()) CluesOfGoal(p, rows, cols);
    PlanePuzzle puzzle;
    puzzle.Title = p.Title;
    puzzle.Clues.Width = p.Width;
    puzzle.Clues.Height = p.Height;
    puzzle.Clues.Rows = Lengths(rows);
    puzzle.Clues.Cols = Lengths(cols);
    for (const auto& row : p.Goal) {
        puzzle.Goal.emplace_back();
        for (int colour : row) puzzle.Goal.back().push_back(colour != 0 ? 1 : 0);
    }
    // Assigned only after every check, so a failed read leaves the caller's puzzle as it was.
    out = std::move(puzzle);
    return true;
}

}  // namespace qor::stagekit
