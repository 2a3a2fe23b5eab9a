// Clue derivation: the run lengths of every row and column of the three
// solution planes, packed against the grid.
#pragma once

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

// Rewrites the clues of columns 0..ColClueCols-1 and rows 0..RowClueRows-1 of
// every plane; clues beyond the stage's size keep what an earlier stage left.
// The slot next to the grid is the last one used (ColClueRows - 1 for a
// column, RowClueCols - 1 for a row), so a line's numbers fill the slots
// nearest the grid and read in picture order from slot 0 upward.
void DeriveClues(PuzzleState& state);

}  // namespace qor::puzzle
