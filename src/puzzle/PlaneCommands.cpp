/*
 * Overwrites marks in place, either all planes from the picture or the selected plane with zeros.
 */
#include "puzzle/PlaneCommands.h"

#include <cstring>

#include "puzzle/SolutionCheck.h"

namespace qor::puzzle {

void GiveUpAnswers(PuzzleState& s) {
    for (int p = 0; p < PlaneCount; ++p)
        for (int x = 0; x < MaxCols; ++x)
            for (int y = 0; y < MaxRows; ++y) s.Answer[p].Cells[x][y] = s.Solution[p][x][y];
    CheckSolved(s);
}

bool EraseCurrentPlane(PuzzleState& s) {
    if (!IsColourPlane(s.CurrentPlane)) return false;
    // The test above must come first: the combined view would index entry -1.
    std::memset(&SelectedAnswer(s), 0, sizeof(PlaneAnswer));
    return true;
}

}  // namespace qor::puzzle
