// The solution check: which planes of the player's answer match the picture,
// and the one rule of a right or wrong mark that the check and the hint share.
#pragma once

#include <cstdint>

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

// How one cell's mark stands against the picture's cell.
enum class MarkVerdict {
    Right,   // filled on a filled cell; blank, cross or query on an empty one
    Open,    // blank or query on a filled cell: not painted yet
    Wrong,   // filled on an empty cell, a cross on a filled one, or a value
             // that is none of the four marks (an answer record is read raw)
};
MarkVerdict JudgeMark(std::int32_t mark, std::int32_t picture);

// Sets Solved[p] to 1 when, inside the stage's W x H area, every cell of
// plane p is Right, else to 0: every filled cell of the picture is cvFilled
// and no other cell is (blanks, crosses and queries all count as empty).
// Clue marks and cells outside the area play no part.
void CheckSolved(PuzzleState& state);

// What CheckSolved would find, without writing `Solved`: true when all three
// planes are solved by the marks as they stand (the records of play ask it
// of a stage on arrival, where the game itself has not checked yet).
bool MarksSolveAll(const PuzzleState& state);

}  // namespace qor::puzzle
