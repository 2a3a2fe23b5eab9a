// Random stages that look like pictures: a picture is drawn in one of the
// styles (PictureStyles.h), the three planes follow from its colours, and
// the repair recolours the few cells that keep a plane from being unique
// and solvable by reasoning alone.  The stage is then graded by the
// reasoning it asks (solver/Reasoning.h); one of another grade is drawn
// again.  Everything comes from one fixed generator seeded by the caller,
// and the solver's budget is counted in work, not time, so a seed gives the
// same stages on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "stagekit/Canvas.h"
#include "stagekit/PictureStyles.h"
#include "solver/PlaneSolver.h"
#include "solver/Random.h"
#include "solver/Reasoning.h"

namespace qor::stagekit {

struct GenerateRequest {
    int Width = 10;
    int Height = 10;
    std::optional<solver::Difficulty> Level;   // none: any
    std::optional<Style> PictureStyle;         // none: one at random per stage
    long MaxProbes = 2'000'000;   // the solver's budget per plane
    long MaxAttempts = 2'000;     // pictures drawn per stage before giving up
    // Asked before each picture is drawn: true ends the search at once
    // (a player's cancel), with no stage.
    std::function<bool()> Cancelled;
};

struct GeneratedStage {
    Canvas Picture{0, 0, 0};
    Style PictureStyle = Style::Figure;
    solver::Difficulty Level = solver::Difficulty::Easy;
    long Attempts = 0;   // pictures drawn
    int Repaired = 0;    // cells the repair recoloured
};

// Nullopt when MaxAttempts pass without a stage that fits, or when
// Cancelled says so.
std::optional<GeneratedStage> GenerateStage(const GenerateRequest& request, solver::Random& random);

// One attempt of GenerateStage: a picture drawn, repaired and graded; the
// stage when it is of the kind asked (its Attempts left 1).
std::optional<GeneratedStage> TryPicture(const GenerateRequest& request, solver::Random& random);

// The stage's grade (StageGrade, PlaneCheck.h), each plane solved within
// the budget; nullopt when a plane is not unique or needs a guess.
std::optional<solver::Difficulty> StageDifficulty(const Canvas& picture, long maxProbes);

// The same from each plane as line logic and probing left it (`settled`,
// one per plane, as RepairResult::Settled gives them): nothing is solved
// again.
std::optional<solver::Difficulty> StageDifficulty(const Canvas& picture,
                                                  std::span<const solver::SolveResult> settled);

}  // namespace qor::stagekit
