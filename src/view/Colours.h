// The colours of the planes and of their additive mix.
#pragma once

#include "platform/Types.h"

namespace qor::view {

// clRed, clLime or clBlue for planes 1, 2 and 3.
constexpr qor::platform::TColor PlaneColour(int plane) {
    return plane == 1 ? qor::platform::clRed : plane == 2 ? qor::platform::clLime : qor::platform::clBlue;
}

// The colour of a cell where the given planes count: none black, one its
// own colour, two yellow, aqua or fuchsia, all three white.
constexpr qor::platform::TColor MixColour(bool red, bool green, bool blue) {
    return (red ? qor::platform::clRed : 0u) | (green ? qor::platform::clLime : 0u) | (blue ? qor::platform::clBlue : 0u);
}

// Shown for a cell value the game never stores (a damaged answer file).
constexpr qor::platform::TColor UnknownValueColour = qor::platform::clGray;

}  // namespace qor::view
