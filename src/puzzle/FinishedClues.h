// Which clue numbers of a line the player's marks settle, for the clues
// drawn struck by themselves (a play aid).  It only reads the marks: the
// strike marks of the answer file are the player's alone.
//
// A line's filled runs (cells filled; blank, cross and "？" are not) that
// match its numbers exactly settle all of them.  Otherwise a number is
// settled from an end of the line when everything from that end to its run
// is decided (filled or crossed, no blank or "？" in between), its run is
// closed on both sides by the edge or a cross, has the number's length, and
// every run before it from that end is settled so too.  Marks that
// contradict the numbers (more closed runs than numbers) settle none.
#pragma once

#include <cstdint>

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

// Bit k set: number k of the line (from the left or the top) is settled.
// `cells`: the line's `length` marks in order; `clues`: its `count`
// numbers in order (no empty slots).
std::uint32_t FinishedClues(const std::int32_t* cells, int length, const std::int32_t* clues, int count);

// The same for row y or column x of the selected plane of `state`, read
// from its marks and its clue tables; 0 in the combined view.
std::uint32_t FinishedRowClues(const PuzzleState& state, int y);
std::uint32_t FinishedColClues(const PuzzleState& state, int x);

}  // namespace qor::puzzle
