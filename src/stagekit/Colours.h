// The eight colours a cell of a stage picture can show, and which planes
// each one fills: bit p of a colour is plane p (red 0, green 1, blue 2).
// The one table of them in the stage kit; the art scripts keep theirs in
// art/pixelart.py.
#pragma once

#include "puzzle/PuzzleState.h"

namespace qor::stagekit {

using Colour = int;
namespace colours {
constexpr Colour Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Fuchsia = 5, Aqua = 6, White = 7;
}
constexpr int ColourCount = 8;

constexpr bool FillsPlane(Colour c, int plane) { return ((c >> plane) & 1) != 0; }
constexpr Colour WithPlane(Colour c, int plane, bool filled) {
    return filled ? c | (1 << plane) : c & ~(1 << plane);
}

// "black", "red", "green", "yellow", "blue", "fuchsia", "aqua", "white".
inline const char* ColourName(Colour c) {
    static const char* const names[ColourCount] = {"black", "red", "green", "yellow", "blue", "fuchsia", "aqua", "white"};
    return c >= 0 && c < ColourCount ? names[c] : "";
}

static_assert(puzzle::PlaneCount == 3, "a colour has one bit per plane");

}  // namespace qor::stagekit
