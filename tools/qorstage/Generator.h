// Random stages whose every plane has exactly one solution.  A plane is a
// random field, smoothed so that it shows shapes rather than noise, and cut
// at a density drawn for that plane; the solver then grades it.  A plane
// with several solutions is altered (a cell where two solutions differ is
// flipped) a few times before it is drawn again; a plane of the wrong
// difficulty, or one the solver cannot decide within its budget, is drawn
// again.  Everything comes from one fixed generator seeded by the caller,
// and the solver's budget is counted in work, not time, so a seed gives the
// same stages on every machine.
#pragma once

#include <cstdint>
#include <optional>

#include "qorstage/StagePlanes.h"
#include "solver/PlaneSolver.h"
#include "solver/Random.h"

namespace qor::stagetool {

struct GenerateRequest {
    int Width = 10;
    int Height = 10;
    // The stage's difficulty (its hardest plane's); none: any.
    std::optional<solver::Difficulty> Level;
    long MaxProbes = 2'000'000;   // the solver's budget per plane
    long MaxAttempts = 20'000;    // pictures tried per stage before giving up
};

struct GeneratedStage {
    Picture Planes[puzzle::PlaneCount];   // [y][x]
    solver::Difficulty Level = solver::Difficulty::Easy;
    long Attempts = 0;   // pictures put to the solver, alterations included
};

// Nullopt when MaxAttempts pass without a stage that fits.
std::optional<GeneratedStage> GenerateStage(const GenerateRequest& request, solver::Random& random);

}  // namespace qor::stagetool
