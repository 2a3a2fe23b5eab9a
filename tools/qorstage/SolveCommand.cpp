// solve FILE.qor N | solve PUZZLE.non: each plane's solution as text.
#include <fstream>

#include "Commands.h"
#include "StagePlanes.h"
#include "ToolError.h"
#include "Verdicts.h"
#include "solver/NonPuzzle.h"

namespace qor::stagetool {
namespace {

// The verdict line, then the solution, or the first two of several.
void PrintSolution(const std::string& name, const solver::SolveResult& r, std::ostream& out) {
    out << name << ": " << VerdictText(r.Outcome) << '\n';
    for (size_t i = 0; i < r.Solutions.size(); ++i) {
        if (r.Solutions.size() > 1) out << "solution " << i + 1 << ":\n";
        out << PictureText(PictureOfGrid(r.Solutions[i]));
    }
}

int SolveStage(const std::string& path, const std::string& number, std::ostream& out) {
    const auto state = LoadStageOrFail(path, ParseNumber(number, "the stage number", 1, 1 << 30));
    for (int p = 0; p < PlaneCount; ++p) PrintSolution(PlaneNames[p], solver::SolvePlane(PlaneCluesOf(*state, p)), out);
    return ExitOk;
}

int SolveNonPuzzle(const std::string& path, std::ostream& out) {
    std::ifstream in(path);
    if (!in) FailOn(path, "cannot open the file");
    std::string error;
    const auto puzzle = solver::ParseNonPuzzle(in, error);
    if (!puzzle) FailOn(path, error);
    const solver::SolveResult r = solver::SolvePlane(puzzle->Clues);
    PrintSolution(puzzle->Title.empty() ? "puzzle" : puzzle->Title, r, out);
    if (!puzzle->Goal.empty() && r.Solutions.size() == 1)
        out << (PictureOfGrid(r.Solutions[0]) == puzzle->Goal ? "goal: matches\n" : "goal: differs\n");
    return ExitOk;
}

}  // namespace

int RunSolve(const Args& args, std::ostream& out) {
    if (args.size() == 2) return SolveStage(args[0], args[1], out);
    if (args.size() == 1) return SolveNonPuzzle(args[0], out);
    throw ToolError("solve: give FILE.qor N or PUZZLE.non");
}

}  // namespace qor::stagetool
