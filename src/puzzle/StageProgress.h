// How far the player has come with a stage, from its marks: finished, begun
// or untouched.  The stage overview shows it for every stage of every pack,
// from the answer file's records.
#pragma once

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

enum class StageProgress {
    Untouched,   // no cell of the stage is marked
    Begun,       // some cell is marked (filled, crossed or queried)
    Finished,    // the solution check finds all three planes solved
};

// The progress of the stage in `state`, whose picture and sizes are loaded
// and whose `Answer` holds its marks.  Finished is what the game announces
// with its completion box: the solution check (CheckSolved, which this runs,
// so `Solved` then holds its flags) finds all three planes solved.  So a
// stage whose picture is empty in every plane is finished with no marks at
// all, as the game announces it on arrival.  Otherwise a stage is begun when
// a cell of its W x H area holds any mark; struck clue numbers alone do not
// count, nor do cells outside the area.
StageProgress ProgressOf(PuzzleState& state);

// True when a cell of the stage's W x H area holds any mark (filled,
// crossed or queried); clue strikes do not count.
bool AnyCellMarked(const PuzzleState& state);

}  // namespace qor::puzzle
