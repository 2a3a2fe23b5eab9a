// The clue numbers of the selected plane with the player's strike marks.
// Each slot's interior takes white, or grey when struck, and its number in
// black ("%2d", so one digit stands after a blank; an empty slot gets the
// full-width blank) one pixel in from the interior's corner.  The combined
// view shows every slot empty and white.
#pragma once

#include "platform/Surface.h"
#include "puzzle/PuzzleState.h"

namespace qor::view {

void DrawColClues(qor::platform::Surface& colClues, const qor::puzzle::PuzzleState& state);
void DrawRowClues(qor::platform::Surface& rowClues, const qor::puzzle::PuzzleState& state);

// With the play aid that strikes settled numbers (puzzle/FinishedClues.h):
// a number the marks settle is drawn as a struck one.  The whole area, or
// only the slots of column x or row y, after an edit of a cell of it.
void DrawColCluesStrikingFinished(qor::platform::Surface& colClues, const qor::puzzle::PuzzleState& state);
void DrawRowCluesStrikingFinished(qor::platform::Surface& rowClues, const qor::puzzle::PuzzleState& state);
void DrawColCluesOf(qor::platform::Surface& colClues, const qor::puzzle::PuzzleState& state, int x);
void DrawRowCluesOf(qor::platform::Surface& rowClues, const qor::puzzle::PuzzleState& state, int y);

}  // namespace qor::view
