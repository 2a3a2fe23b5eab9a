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

}  // namespace qor::view
