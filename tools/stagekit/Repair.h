// Repair of a stage's picture: recolours as few cells as it can so that
// every plane has one solution that a person finds by reasoning alone (line
// logic, or line logic and probing, never a guess).
//
// While a plane fails, the cells worth changing are those where two of its
// solutions differ, or, for a plane that is unique but needs a guess, the
// cells line logic and probing leave open.  Each such cell gets the colour
// that suits its neighbours: the colour most of its eight neighbours have
// among those that flip the failing plane's bit there, the background
// colour first on a tie (then the colour most common two cells around).  Several candidate cells are tried and the change
// that leaves the fewest open cells over the three planes is kept (then the
// one that adds the fewest colour edges); a cell is changed at most once.
// The solver's budget is counted in work, never in time, so the same
// picture gets the same changes on every machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stagekit/Canvas.h"
#include "solver/PlaneSolver.h"

namespace qor::stagekit {

struct Cell {
    int X = 0;
    int Y = 0;
    bool operator==(const Cell&) const = default;
};

// The cells to change in a plane the solver did not find solvable without
// a guess: where its first two solutions differ when it has several, else
// those line logic and probing left open (row by row).
std::vector<Cell> CellsToChange(const solver::SolveResult& result);

struct RepairLimits {
    int MaxChanges = 20;            // cells per stage
    long MaxProbes = 2'000'000;     // the solver's budget per plane
};

struct CellChange {
    Cell At;
    int Old = 0;   // colours
    int New = 0;
};

struct RepairResult {
    std::vector<CellChange> Changes;   // in the order made
    // Set when the picture could not be repaired: the first plane that
    // still fails and why ("still has several solutions", ...).
    std::optional<int> FailedPlane;
    std::string Why;
};

// Repairs `picture` in place: the one way the kit changes a picture, for
// build --repair and for the generator.  On failure the picture holds the
// changes made so far; a picture already fine is left untouched.
RepairResult RepairStage(Canvas& picture, const RepairLimits& limits = {});

}  // namespace qor::stagekit
