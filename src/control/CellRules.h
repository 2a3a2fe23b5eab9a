// What a press or a movement does to one cell or one clue mark.  The rule is
// chosen by the buttons held at the time of the event, not by the button that
// caused it, so a drag keeps following the buttons as they change.
#pragma once

#include <cstdint>

namespace qor::control {

enum class CellRule { None, Left, Right };

// Left held: the left rule (also with the right one held); else right held:
// the right rule; else (middle button, or no button) no rule.
CellRule RuleForButtons(bool leftHeld, bool rightHeld);

// Left rule: filled becomes blank, every other value (blank, cross, query,
// anything unexpected) becomes filled.
std::int32_t ApplyLeftRule(std::int32_t value);

// Right rule: blank -> cross -> query -> blank; filled and any unexpected
// value stay as they are.
std::int32_t ApplyRightRule(std::int32_t value);

std::int32_t ApplyCellRule(CellRule rule, std::int32_t value);

// A clue mark: 0 and 1 swap, any other value stays.
std::int32_t ToggleMark(std::int32_t mark);

}  // namespace qor::control
