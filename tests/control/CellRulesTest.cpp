/*
 * Checks how a cell's old value and the mouse rule give its new value, which rule the held buttons
 * select, and how a mark toggles. The tests pass plain values straight to the functions, so they
 * need no stage.
 */
#include <gtest/gtest.h>

#include "control/CellRules.h"
#include "puzzle/PuzzleState.h"

namespace {
using qor::control::CellRule;

struct RuleCase {
    std::int32_t before;
    std::int32_t afterLeft;
    std::int32_t afterRight;
};

TEST(CellRules, LeftAndRightRuleTable) {
    // Left blanks a filled cell and fills any other listed value, even 4 or -1; Right leaves
    // filled and unknown values as they are.
    const RuleCase cases[] = {
        {qor::puzzle::cvBlank, qor::puzzle::cvFilled, qor::puzzle::cvCross},
        {qor::puzzle::cvFilled, qor::puzzle::cvBlank, qor::puzzle::cvFilled},
        {qor::puzzle::cvCross, qor::puzzle::cvFilled, qor::puzzle::cvQuery},
        {qor::puzzle::cvQuery, qor::puzzle::cvFilled, qor::puzzle::cvBlank},
        {4, qor::puzzle::cvFilled, 4},  // values the game never writes
        {-1, qor::puzzle::cvFilled, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(qor::control::ApplyCellRule(CellRule::Left, c.before), c.afterLeft);
        EXPECT_EQ(qor::control::ApplyCellRule(CellRule::Right, c.before), c.afterRight);
        EXPECT_EQ(qor::control::ApplyCellRule(CellRule::None, c.before), c.before);
    }
}

TEST(CellRules, RightRuleCyclesBlankCrossQuery) {
    // Each result feeds the next call, so the third step must close the cycle back at blank.
    std::int32_t v = qor::puzzle::cvBlank;
    for (std::int32_t expected : {qor::puzzle::cvCross, qor::puzzle::cvQuery, qor::puzzle::cvBlank}) {
        v = qor::control::ApplyRightRule(v);
        EXPECT_EQ(v, expected);
    }
}

TEST(CellRules, RuleFollowsHeldButtonsLeftFirst) {
    EXPECT_EQ(qor::control::RuleForButtons(true, false), CellRule::Left);
    EXPECT_EQ(qor::control::RuleForButtons(true, true), CellRule::Left);
    EXPECT_EQ(qor::control::RuleForButtons(false, true), CellRule::Right);
    EXPECT_EQ(qor::control::RuleForButtons(false, false), CellRule::None);
}

TEST(CellRules, MarkRuleSwapsZeroAndOneOnly) {
    EXPECT_EQ(qor::control::ToggleMark(0), 1);
    EXPECT_EQ(qor::control::ToggleMark(1), 0);
    // Other values must pass through: computing 1 - v would turn 2 into -1 and -7 into 8.
    EXPECT_EQ(qor::control::ToggleMark(2), 2);
    EXPECT_EQ(qor::control::ToggleMark(-7), -7);
}

}  // namespace
