#include <gtest/gtest.h>

#include "control/CellRules.h"
#include "puzzle/PuzzleState.h"

namespace {
using qor::CellRule;

struct RuleCase {
    std::int32_t before;
    std::int32_t afterLeft;
    std::int32_t afterRight;
};

TEST(CellRules, LeftAndRightRuleTable) {
    const RuleCase cases[] = {
        {qor::cvBlank, qor::cvFilled, qor::cvCross},
        {qor::cvFilled, qor::cvBlank, qor::cvFilled},
        {qor::cvCross, qor::cvFilled, qor::cvQuery},
        {qor::cvQuery, qor::cvFilled, qor::cvBlank},
        {4, qor::cvFilled, 4},  // values the game never writes
        {-1, qor::cvFilled, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(qor::ApplyCellRule(CellRule::Left, c.before), c.afterLeft);
        EXPECT_EQ(qor::ApplyCellRule(CellRule::Right, c.before), c.afterRight);
        EXPECT_EQ(qor::ApplyCellRule(CellRule::None, c.before), c.before);
    }
}

TEST(CellRules, RightRuleCyclesBlankCrossQuery) {
    std::int32_t v = qor::cvBlank;
    for (std::int32_t expected : {qor::cvCross, qor::cvQuery, qor::cvBlank}) {
        v = qor::ApplyRightRule(v);
        EXPECT_EQ(v, expected);
    }
}

TEST(CellRules, RuleFollowsHeldButtonsLeftFirst) {
    EXPECT_EQ(qor::RuleForButtons(true, false), CellRule::Left);
    EXPECT_EQ(qor::RuleForButtons(true, true), CellRule::Left);
    EXPECT_EQ(qor::RuleForButtons(false, true), CellRule::Right);
    EXPECT_EQ(qor::RuleForButtons(false, false), CellRule::None);
}

TEST(CellRules, MarkRuleSwapsZeroAndOneOnly) {
    EXPECT_EQ(qor::ToggleMark(0), 1);
    EXPECT_EQ(qor::ToggleMark(1), 0);
    EXPECT_EQ(qor::ToggleMark(2), 2);
    EXPECT_EQ(qor::ToggleMark(-7), -7);
}

}  // namespace
