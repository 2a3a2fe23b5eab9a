// The solution check: which planes of the player's answer match the picture.
#pragma once

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

// Sets Solved[p] to 1 when, inside the stage's W x H area, every filled cell
// of plane p's picture is cvFilled and no other cell is (blanks, crosses and
// queries all count as empty), else to 0.  Clue marks and cells outside the
// area play no part.
void CheckSolved(PuzzleState& state);

}  // namespace qor::puzzle
