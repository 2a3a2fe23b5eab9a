/*
 * Turns the buttons held into a rule, and a rule and a value into the next value. Nothing is
 * stored here: the caller reads the cell and writes the result back.
 */
#include "control/CellRules.h"

#include "puzzle/PuzzleState.h"

namespace qor::control {

CellRule RuleForButtons(bool leftHeld, bool rightHeld) {
    if (leftHeld) return CellRule::Left;
    if (rightHeld) return CellRule::Right;
    return CellRule::None;
}

std::int32_t ApplyLeftRule(std::int32_t value) {
    return value == puzzle::cvFilled ? puzzle::cvBlank : puzzle::cvFilled;
}

// The cycle never reaches filled and never leaves it. A cross pressed twice with the left rule
// goes filled, then blank, so the cross is not restored.
std::int32_t ApplyRightRule(std::int32_t value) {
    switch (value) {
    case puzzle::cvBlank: return puzzle::cvCross;
    case puzzle::cvCross: return puzzle::cvQuery;
    case puzzle::cvQuery: return puzzle::cvBlank;
    default: return value;
    }
}

std::int32_t ApplyCellRule(CellRule rule, std::int32_t value) {
    switch (rule) {
    case CellRule::Left: return ApplyLeftRule(value);
    case CellRule::Right: return ApplyRightRule(value);
    case CellRule::None: break;
    }
    return value;
}

std::int32_t ToggleMark(std::int32_t mark) {
    if (mark == 0) return 1;
    if (mark == 1) return 0;
    return mark;
}

}  // namespace qor::control
