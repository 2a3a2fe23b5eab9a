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

// Adds to `cells` every cell that is filled (or empty) in all placements of
// `runs` over `length` cells that agree with what `cells` already holds.
// Returns false, leaving `cells` unchanged, when there is no such placement.
bool SolveLine(const Runs& runs, int length, LineCells& cells);

inline LineBits LineMask(int length) {
    return length >= 64 ? ~LineBits{0} : (LineBits{1} << length) - 1;
}

}  // namespace qor::solver
