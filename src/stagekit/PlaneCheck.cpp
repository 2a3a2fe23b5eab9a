/*
 * Solves one plane's clues within a time budget and turns the result into a verdict, a grade and a
 * line of text. Each stage of the check runs only if the one before it succeeded, and fields not
 * reached keep their defaults. The plane grades made from these checks are then combined into one
 * for the stage.
 */
#include "stagekit/PlaneCheck.h"

#include <algorithm>

#include "solver/Verdicts.h"

namespace qor::stagekit {

PlaneCheck CheckPlane(const solver::PlaneClues& clues, const Picture& picture, double seconds) {
    PlaneCheck c;
    solver::SolveLimits limits;
    limits.Seconds = seconds;
    const auto start = std::chrono::steady_clock::now();
    const solver::SolveResult r = solver::SolvePlane(clues, limits);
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
        c.NeedsGuess = solver::NeedsGuess(r);
        if (!c.NeedsGuess) {
            c.Reasoning = solver::ReasonPlane(clues);
            c.Level = solver::DifficultyOf(c.Reasoning, clues.Width, clues.Height);
        }
    }
    // Covers the reasoning as well as the solving.
    c.Took = std::chrono::steady_clock::now() - start;
    return c;
}
std::optional<solver::Difficulty> PlaneGrade(const PlaneCheck& c) {
    // Level is Easy by default, so without this test a plane that was never graded would pass as
    // an easy one.
    if (!c.Unique || c.NeedsGuess) return std::nullopt;
    return c.Level;
}

std::optional<solver::Difficulty> StageGrade(std::span<const std::optional<solver::Difficulty>> planes) {
    // An empty span therefore grades as Easy.
    solver::Difficulty hardest = solver::Difficulty::Easy;
    for (const auto& grade : planes) {
        if (!grade) return std::nullopt;
        hardest = std::max(hardest, *grade);
    }
    return hardest;
}

// Meaningful only for a unique plane: otherwise NeedsGuess is false and Reasoning was never filled
// in.
std::string ReasoningText(const PlaneCheck& c) {
    if (c.NeedsGuess) return "needs a guess";
    const solver::Reasoning& r = c.Reasoning;
    std::string text = std::to_string(r.Passes) + (r.Passes == 1 ? " pass" : " passes");
    // One pass with one try at depth 2 reads "1 pass, 1 try to depth 2"; without tries the depth
    // is left out.
    if (r.Tries > 0)
        text += ", " + std::to_string(r.Tries) + (r.Tries == 1 ? " try" : " tries") + " to depth " +
                std::to_string(r.Depth);
    return text;
}

}  // namespace qor::stagekit
