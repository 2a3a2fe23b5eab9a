// info FILE.qor [--check]: the file's size, preview flag and stages; with
// --check, every plane's verdict and the time the solver took.
#include <chrono>
#include <cstdio>

#include "Commands.h"
#include "StagePlanes.h"
#include "ToolError.h"
#include "Verdicts.h"
#include "puzzle/Cp932.h"

namespace qor::stagetool {
namespace {

std::string Milliseconds(std::chrono::steady_clock::duration d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", std::chrono::duration<double, std::milli>(d).count());
    return buf;
}

// Prints one plane's verdict; returns whether it is unique.
bool CheckPlane(const PuzzleState& state, int entry, std::ostream& out) {
    const auto start = std::chrono::steady_clock::now();
    const solver::SolveResult r = solver::SolvePlane(PlaneCluesOf(state, entry));
    const auto took = std::chrono::steady_clock::now() - start;
    std::string verdict = VerdictText(r.Outcome);
    bool unique = IsUnique(r.Outcome);
    // The clues come from the stored picture, so a unique answer is that
    // picture; anything else would be a fault of the solver.
    if (unique && PictureOfGrid(r.Solutions[0]) != PlanePictureOf(state, entry)) {
        verdict = "solved to another picture";
        unique = false;
    }
    out << "    " << PlaneNames[entry] << ": " << verdict << ", " << Milliseconds(took) << '\n';
    return unique;
}

}  // namespace

int RunInfo(const Args& args, std::ostream& out) {
    std::string path;
    bool check = false;
    for (const std::string& a : args) {
        if (a == "--check") {
            check = true;
        } else if (a.starts_with("-") || !path.empty()) {
            throw ToolError("info: unexpected argument \"" + a + "\"");
        } else {
            path = a;
        }
    }
    if (path.empty()) throw ToolError("info: the stage file is missing");
    const std::int32_t count = CountStagesOrFail(path);
    bool allUnique = true;
    for (std::int32_t n = 1; n <= count; ++n) {
        const auto state = LoadStageOrFail(path, n);
        if (n == 1)
            out << path << ": " << state->ColCount << " x " << state->RowCount << ", preview flag "
                << state->PreviewNarrow << (state->PreviewNarrow ? " (narrow)" : " (normal)") << ", " << count
                << (count == 1 ? " stage\n" : " stages\n");
        out << "  " << n << ' ' << Cp932ToUtf8(state->StageTitle);
        for (int p = 0; p < PlaneCount; ++p) out << "  " << PlaneNames[p] << ' ' << FilledCount(PlanePictureOf(*state, p));
        out << '\n';
        if (check)
            for (int p = 0; p < PlaneCount; ++p) allUnique = CheckPlane(*state, p, out) && allUnique;
    }
    return allUnique ? ExitOk : ExitNotUnique;
}

}  // namespace qor::stagetool
