// The plane selectors of the side panel: the panel of the selected plane is
// lowered, the other three flat.
#pragma once

#include <array>

namespace qor::control {

enum class SelectorBevel { None, Lowered };

// The outer bevels of the selectors Col0..Col3 (combined, red, green, blue)
// for the selected plane.
std::array<SelectorBevel, 4> SelectorBevels(int currentPlane);

}  // namespace qor::control
