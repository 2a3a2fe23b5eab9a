// solve FILE.qor N | solve PUZZLE.non [--budget SECONDS]: each plane's
// solution as text.  No budget unless one is given.
#include <fstream>
#include <sstream>

#include "qorstage/Commands.h"
#include "stagekit/PlanePuzzle.h"
#include "stagekit/StagePlanes.h"
#include "stagekit/ToolError.h"
#include "solver/Verdicts.h"

namespace qor::stagetool {
namespace {

// Where line logic alone gets stuck: "?" for every cell it leaves open.
// Tells a stage maker which part of a picture to change.
void PrintLineLogicStop(const solver::PlaneClues& clues, std::ostream& out) {
    // Starts again from an empty grid instead of using the solver's result, so cells found by
    // search don't show up here.
    solver::Grid grid(clues.Width, clues.Height);
    // When propagation fails there is no meaningful partial grid, so nothing is printed and the
    // verdict line stands alone.
    if (!solver::Propagate(clues, grid)) return;
    // Open cells are all cells less the known ones: a 10 x 10 plane with 73 known cells reports
    // 27.
    out << "line logic stops with " << clues.Width * clues.Height - grid.KnownCount() << " cells open:\n";
    for (int y = 0; y < clues.Height; ++y) {
        // Known is tested first, because an open cell is neither filled nor empty and must show as
        // a question mark.
        for (int x = 0; x < clues.Width; ++x) out << (!grid.Known(x, y) ? '?' : grid.Filled(x, y) ? '#' : '.');
        out << '\n';
    }
}

// The verdict line, then the solution, or the first two of several.
solver::SolveResult PrintSolution(const std::string& name, const solver::PlaneClues& clues, double seconds,
                                  std::ostream& out) {
    solver::SolveLimits limits;
    limits.Seconds = seconds;
    const solver::SolveResult r = solver::SolvePlane(clues, limits);
    out << name << ": " << VerdictText(r.Outcome) << '\n';
    // A plane that line logic solves completely has no stopping point to show; for the other
    // verdicts the partial grid comes before the solutions.
    if (r.Outcome != solver::Verdict::UniqueByLineLogic) PrintLineLogicStop(clues, out);
    for (size_t i = 0; i < r.Solutions.size(); ++i) {
        // Solutions are numbered only when there are more than one; with none, the loop prints
        // nothing.
        if (r.Solutions.size() > 1) out << "solution " << i + 1 << ":\n";
        out << PictureText(PictureOfGrid(r.Solutions[i]));
    }
    return r;
}

// Solves the planes one after another, each with the full budget: with 10 seconds given, a stage
// may take up to 10 for each plane. The status is ExitOk whatever the verdicts are.
int SolveStage(const std::string& path, const std::string& number, double seconds, std::ostream& out) {
    const auto state = LoadStageOrFail(path, ParseNumber(number, "the stage number", 1, 1 << 30));
    for (int p = 0; p < puzzle::PlaneCount; ++p) PrintSolution(PlaneNames[p], PlaneCluesOf(*state, p), seconds, out);
    return ExitOk;
}

int SolveNonPuzzle(const std::string& path, double seconds, std::ostream& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) FailOn(path, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    stagekit::PlanePuzzle puzzle;
    std::string error;
    if (!stagekit::ReadPlanePuzzle(text.str(), path, puzzle, error)) throw ToolError(error);
    const auto r = PrintSolution(puzzle.Title.empty() ? "puzzle" : puzzle.Title, puzzle.Clues, seconds, out);
    if (!puzzle.Goal.empty()) {
        // The goal can match only when exactly one solution came back; with none or several the
        // answer is "differs", even if one of several equals the goal.
        const bool matches = r.Solutions.size() == 1 && PictureOfGrid(r.Solutions[0]) == puzzle.Goal;
        out << (matches ? "goal: matches\n" : "goal: differs\n");
    }
    return ExitOk;
}

}  // namespace

// The count of plain words picks the form: two mean a stage file and a stage number, one means a
// puzzle file. Seconds stays 0, meaning no budget, unless the option is given.
int RunSolve(const Args& args, std::ostream& out) {
    std::vector<std::string> positional;
    double seconds = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--budget") {
            if (i + 1 >= args.size()) throw ToolError("solve: --budget needs a number of seconds");
            seconds = ParseSeconds(args[++i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() == 2) return SolveStage(positional[0], positional[1], seconds, out);
    if (positional.size() == 1) return SolveNonPuzzle(positional[0], seconds, out);
    throw ToolError("solve: give FILE.qor N or PUZZLE.non");
}

}  // namespace qor::stagetool
