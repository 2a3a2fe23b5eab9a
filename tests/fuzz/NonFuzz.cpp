// Fuzz target: the stage tool's inputs.  The text is read as a .non puzzle
// for the solver (PlanePuzzle.h); a puzzle the reader accepts must have one
// clue per line of its size, runs that fit, and a goal of its size, and line
// logic (and, for small planes, the whole solver) must run on it.  Each line of the text is also offered as
// a stage title to the `build` check: an accepted title must be what the
// stage reader reads back whole, at most 54 bytes with no blank.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "stagekit/PlanePuzzle.h"
#include "stagekit/StageTitle.h"
#include "stagekit/ToolError.h"
#include "solver/PlaneSolver.h"

namespace {

using namespace qor::solver;

void RequireLines(const std::vector<Runs>& lines, size_t count, int length) {
    QOR_FUZZ_REQUIRE(lines.size() == count);
    for (const Runs& runs : lines) {
        int used = 0;
        for (int run : runs) {
            QOR_FUZZ_REQUIRE(run >= 1);
            used += run;
        }
        // Runs that fill more than the line are refused; runs that only
        // need more gaps than it has make a puzzle with no solution.
        QOR_FUZZ_REQUIRE(used <= length);
    }
}

void CheckPuzzle(const qor::stagekit::PlanePuzzle& p) {
    const PlaneClues& c = p.Clues;
    QOR_FUZZ_REQUIRE(c.Width >= 1 && c.Width <= MaxPlaneSide && c.Height >= 1 && c.Height <= MaxPlaneSide);
    RequireLines(c.Rows, c.Height, c.Width);
    RequireLines(c.Cols, c.Width, c.Height);
    if (!p.Goal.empty()) {
        QOR_FUZZ_REQUIRE(p.Goal.size() == static_cast<size_t>(c.Height));
        for (const auto& row : p.Goal) QOR_FUZZ_REQUIRE(row.size() == static_cast<size_t>(c.Width));
    }
    Grid grid(c.Width, c.Height);
    Propagate(c, grid);
    if (c.Width * c.Height <= 64) {
        const SolveResult r = SolvePlane(c);
        QOR_FUZZ_REQUIRE(r.Solutions.size() <= 2);
    }
}

void CheckTitle(const std::string& utf8) {
    std::string bytes;
    try {
        bytes = qor::stagekit::StageTitleBytes(utf8, "fuzz.png");
    } catch (const qor::stagekit::ToolError&) {
        return;
    }
    QOR_FUZZ_REQUIRE(!bytes.empty() && bytes.size() <= 54);
    char read[55] = {};
    QOR_FUZZ_REQUIRE(std::sscanf(bytes.c_str(), "%54s", read) == 1);
    QOR_FUZZ_REQUIRE(bytes == read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qor::stagekit::PlanePuzzle puzzle;
    std::string error;
    if (qor::stagekit::ReadPlanePuzzle(text, "fuzz.non", puzzle, error)) CheckPuzzle(puzzle);
    else QOR_FUZZ_REQUIRE(!error.empty());

    // Command-line arguments and file names hold no NUL: titles stop there.
    std::istringstream lines(text.substr(0, text.find('\0')));
    std::string line;
    for (int n = 0; n < 8 && std::getline(lines, line); ++n) CheckTitle(line);
    return 0;
}
