// Repair of a stage's picture: recolours as few cells as it can so that
// every plane has one solution that a person finds by reasoning alone (line
// logic, or line logic and probing, never a guess).
//
// While a plane fails (several solutions, or unique but needs a guess), the
// cells worth changing are those line logic and probing leave open in it,
// row by row.  Reasoning without a guess decides those cells the same way
// whatever the search's order or tuning, so a change of the search never
// changes which cells are repaired; the search only names why a plane still
// fails when the repair gives up.  Each candidate cell gets the colour that
// suits its neighbours: the colour most of its eight neighbours have among
// those that flip the failing plane's bit there, the background colour
// first on a tie (then the colour most common two cells around).  Up to 16
// candidates, spread evenly, are tried and the change that leaves the
// fewest open cells over the three planes is kept (then the one that adds
// the fewest colour edges); a cell is changed at most once.  The solver's
// budget is counted in work, never in time, so the same picture gets the
// same changes on every machine.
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

// The cells to change in a plane that is not solvable without a guess:
// those line logic and probing left open (`result.Settled`), row by row.
// Only the reasoning decides them, never a search's solutions.
std::vector<Cell> CellsToChange(const solver::SolveResult& result);

struct RepairLimits {
    int MaxChanges = 20;            // cells per stage
    long MaxProbes = 2'000'000;     // the solver's budget per plane
    // Give up on a picture far from unique (0: never): when a change leaves
    // the plane it was made for with more than this many open cells, and
    // more than 7/8 of those it had, the picture is drawn again.  Such a
    // plane has a whole region line logic cannot start on; the changes
    // left rarely mend it, and each of their trials costs the most, as a
    // trial probes every open cell.  The generator sets it; a picture given
    // to build --repair gets every change it may have.
    int GiveUpAbove = 0;
    // Whether a failure is explained (RepairResult::Why): the explanation
    // needs a search of the failing plane, which the generator, drawing
    // another picture at once, does not need.
    bool Explain = true;
    // The search's choices.  They never choose the cells (reasoning does);
    // the search only says why a plane still fails.
    solver::SearchTuning Tuning;
};

struct CellChange {
    Cell At;
    int Old = 0;   // colours
    int New = 0;
};

struct RepairResult {
    std::vector<CellChange> Changes;   // in the order made
    // Set when the picture could not be repaired: the first plane that
    // still fails and why ("still has several solutions", ...; empty when
    // RepairLimits::Explain is off and the changes ran out).
    std::optional<int> FailedPlane;
    std::string Why;
    // Each plane as line logic and probing leave it after the changes, all
    // of them solvable without a guess, when the repair succeeded: what the
    // stage's grade starts from.
    std::vector<solver::SolveResult> Settled;
};

// Repairs `picture` in place: the one way the kit changes a picture, for
// build --repair and for the generator.  On failure the picture holds the
// changes made so far; a picture already fine is left untouched.
RepairResult RepairStage(Canvas& picture, const RepairLimits& limits = {});

}  // namespace qor::stagekit
