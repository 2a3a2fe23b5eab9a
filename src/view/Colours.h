// The colours of the planes and of their additive mix.
#pragma once

#include "platform/Types.h"

namespace view {

// clRed, clLime or clBlue for planes 1, 2 and 3.
constexpr platform::TColor PlaneColour(int plane) {
    return plane == 1 ? platform::clRed : plane == 2 ? platform::clLime : platform::clBlue;
}

// The colour of a cell where the given planes count: none black, one its
// own colour, two yellow, aqua or fuchsia, all three white.
constexpr platform::TColor MixColour(bool red, bool green, bool blue) {
    return (red ? platform::clRed : 0u) | (green ? platform::clLime : 0u) | (blue ? platform::clBlue : 0u);
}

// Shown for a cell value the game never stores (a damaged answer file).
constexpr platform::TColor UnknownValueColour = platform::clGray;

}  // namespace view
