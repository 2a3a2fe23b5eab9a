// The exact line solver: given a line's runs and the cells already known,
// finds every cell on which all placements of the runs agree.
#pragma once

#include <cstdint>
#include <vector>

namespace qor::solver {

constexpr int MaxLineLength = 63;   // one bit per cell, and one per boundary
using LineBits = std::uint64_t;

// The known cells of one line, bit i for cell i.  A cell is never in both.
struct LineCells {
    LineBits Filled = 0;
    LineBits Empty = 0;
    bool operator==(const LineCells&) const = default;
};

using Runs = std::vector<int>;

// The clue of a line: the lengths of its runs of filled cells, first to
// last, where `cellAt(i)` is the value of cell i (0 .. length - 1) and a cell
// is filled when its value is not 0.  The one derivation of clues from a
// picture: the game's clue slots (puzzle/Clues), the hint's planes and the
// stage kit's (CluesOfPlane, CluesOfPicture) all come from it.
template <typename CellAt>
Runs RunsOfLine(int length, CellAt cellAt) {
    Runs runs;
    int run = 0;
    for (int i = 0; i < length; ++i) {
        if (cellAt(i) != 0) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// Adds to `cells` every cell that is filled (or empty) in all placements of
// `runs` over `length` cells that agree with what `cells` already holds.
// Returns false, leaving `cells` unchanged, when there is no such placement.
bool SolveLine(const Runs& runs, int length, LineCells& cells);

inline LineBits LineMask(int length) {
    return length >= 64 ? ~LineBits{0} : (LineBits{1} << length) - 1;
}

}  // namespace qor::solver
