#include "qorstage/PlaneCheck.h"

#include "qorstage/Verdicts.h"

namespace qor::stagetool {

PlaneCheck CheckPlane(const solver::PlaneClues& clues, const Picture& picture, double seconds) {
    PlaneCheck c;
    solver::SolveLimits limits;
    limits.Seconds = seconds;
    const auto start = std::chrono::steady_clock::now();
    const solver::SolveResult r = solver::SolvePlane(clues, limits);
    c.Took = std::chrono::steady_clock::now() - start;
    c.Outcome = r.Outcome;
    c.VerdictText = VerdictText(r.Outcome);
    c.Unique = IsUnique(r.Outcome);
    // The clues come from the stored picture, so a unique answer is that
    // picture; anything else would be a fault of the solver.
    if (c.Unique && PictureOfGrid(r.Solutions[0]) != picture) {
        c.VerdictText = "solved to another picture";
        c.Unique = false;
    }
    if (c.Unique) {
        c.Level = solver::DifficultyOf(r);
        c.NeedsGuess = solver::NeedsGuess(r);
    }
    return c;
}

const char* DifficultyName(solver::Difficulty d) {
    switch (d) {
        case solver::Difficulty::Easy: return "easy";
        case solver::Difficulty::Medium: return "medium";
        case solver::Difficulty::Hard: return "hard";
    }
    return "";
}

}  // namespace qor::stagetool
