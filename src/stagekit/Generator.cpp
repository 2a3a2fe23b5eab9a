#include "stagekit/Generator.h"

#include <algorithm>
#include <vector>

#include "stagekit/PlaneCheck.h"
#include "stagekit/Repair.h"
#include "stagekit/StagePlanes.h"

namespace qor::stagekit {
namespace {

using solver::Difficulty;

// The most cells a repair may recolour: one for every 400 cells, at least 3
// (4 at 45 x 40).  A picture that needs more loses its shapes, and a failing
// repair is the generator's largest cost (at 45 x 40 about a third of a
// second a change), so drawing another is cheaper: measured on 80 pictures
// of 45 x 40, a hard stage took 0.65 s of CPU time on average with this
// limit, against 0.86 s with three times as many changes allowed.
int RepairLimit(int w, int h) { return std::max(3, w * h / 400); }

// A picture whose failing plane a change leaves with more open cells than
// this (and nearly all it had) is drawn again (RepairLimits::GiveUpAbove).
// Measured on 300 pictures of 45 x 40 of each grade: the same stages of
// every grade but expert (19 of them became 17) in 0.33 to 0.41 times the
// CPU time; the pictures given up had spent most of the generator's time.
constexpr int GiveUpAbove = 100;

// Small marks make a picture ask more reasoning: none for an easy stage,
// some for medium and more for the harder grades.  More than that buys no
// more hard or expert pictures, only more that the repair cannot mend.
int DetailFor(std::optional<Difficulty> level, solver::Random& random) {
    if (!level) return random.Below(3);
    switch (*level) {
        case Difficulty::Easy: return 0;
        case Difficulty::Medium: return 1;
        case Difficulty::Hard: return 2;
        case Difficulty::Expert: return 2;
    }
    return 0;
}

// The grade of a plane from what line logic and probing made of it.
std::optional<Difficulty> PlaneDifficulty(const solver::PlaneClues& clues, const solver::SolveResult& settled) {
    if (!solver::SolvableWithoutGuess(settled)) return std::nullopt;
    // Past the limits of hard the grade is expert however long the rest
    // takes; the solver has already said that no guess is needed.
    const int tries = solver::HardTryLimit(clues.Width, clues.Height) + 1;
    const solver::Reasoning reasoning = solver::ReasonPlane(clues, tries);
    if (!reasoning.Solved && !reasoning.Cut) return std::nullopt;
    return solver::DifficultyOf(reasoning, clues.Width, clues.Height);
}

solver::PlaneClues PlaneClues(const Canvas& picture, int plane) {
    return solver::CluesOfPicture(PlanePictureOf(picture, plane));
}

}  // namespace

std::optional<Difficulty> StageDifficulty(const Canvas& picture, long maxProbes) {
    std::optional<Difficulty> grades[puzzle::PlaneCount];
    for (int plane = 0; plane < puzzle::PlaneCount; ++plane) {
        const solver::PlaneClues clues = PlaneClues(picture, plane);
        solver::SolveLimits limits;
        limits.MaxProbes = maxProbes;
        limits.Branching = false;   // a plane that needs a guess is out anyway
        grades[plane] = PlaneDifficulty(clues, solver::SolvePlane(clues, limits));
        if (!grades[plane]) return std::nullopt;
    }
    return StageGrade(grades);
}

std::optional<Difficulty> StageDifficulty(const Canvas& picture, std::span<const solver::SolveResult> settled) {
    if (settled.size() != puzzle::PlaneCount) return std::nullopt;   // a repair that failed
    std::optional<Difficulty> grades[puzzle::PlaneCount];
    for (int plane = 0; plane < puzzle::PlaneCount; ++plane) {
        grades[plane] = PlaneDifficulty(PlaneClues(picture, plane), settled[plane]);
        if (!grades[plane]) return std::nullopt;
    }
    return StageGrade(grades);
}

std::optional<GeneratedStage> TryPicture(const GenerateRequest& q, solver::Random& random) {
    GeneratedStage stage;
    stage.Attempts = 1;
    stage.PictureStyle = q.PictureStyle ? *q.PictureStyle : AllStyles[random.Below(std::size(AllStyles))];
    stage.Picture = DrawPicture(stage.PictureStyle, q.Width, q.Height, DetailFor(q.Level, random), random);
    // The repair (Repair.h) is the one place the generator changes a
    // picture; one it cannot mend within the limit is drawn again.
    RepairLimits limits;
    limits.MaxChanges = RepairLimit(q.Width, q.Height);
    limits.MaxProbes = q.MaxProbes;
    limits.GiveUpAbove = GiveUpAbove;
    limits.Explain = false;
    const RepairResult repaired = RepairStage(stage.Picture, limits);
    if (repaired.FailedPlane) return std::nullopt;
    stage.Repaired = static_cast<int>(repaired.Changes.size());
    const auto level = StageDifficulty(stage.Picture, repaired.Settled);
    if (!level || (q.Level && *level != *q.Level)) return std::nullopt;
    stage.Level = *level;
    return stage;
}

std::optional<GeneratedStage> GenerateStage(const GenerateRequest& q, solver::Random& random) {
    for (long attempt = 1; attempt <= q.MaxAttempts; ++attempt) {
        if (q.Cancelled && q.Cancelled()) return std::nullopt;
        if (auto stage = TryPicture(q, random)) {
            stage->Attempts = attempt;
            return stage;
        }
    }
    return std::nullopt;
}

}  // namespace qor::stagekit
