// The two commands that change whole planes of the player's marks.
#pragma once

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

// Give up: every cell of all three planes becomes the picture (filled cells
// cvFilled, all others cvBlank, so crosses and queries go), over the full
// 45 x 40 extent; clue marks stay.  Then the solution check runs.  Selecting
// the combined view and redrawing are the caller's.
void GiveUpAnswers(PuzzleState& state);

// Erase: clears every cell and clue mark of the selected plane; nothing in the
// combined view.  Returns false when nothing was erased (combined view).  The
// solved flags are left as they were.
bool EraseCurrentPlane(PuzzleState& state);

}  // namespace qor::puzzle
