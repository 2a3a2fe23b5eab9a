/*
 * Lowers the selector whose index equals the given plane; a number outside 0 to 3 lowers none.
 */
#include "control/PlaneSelection.h"

namespace qor::control {

std::array<SelectorBevel, 4> SelectorBevels(int currentPlane) {
    std::array<SelectorBevel, 4> bevels{};
    for (int n = 0; n < 4; ++n) bevels[n] = n == currentPlane ? SelectorBevel::Lowered : SelectorBevel::None;
    return bevels;
}

}  // namespace qor::control
