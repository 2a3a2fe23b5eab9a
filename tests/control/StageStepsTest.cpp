/*
 * Checks small rules on plain values, with no files or windows: how a step is kept within the
 * stages of a file, when a state counts as loaded, and which selector panel is lowered.
 */
#include <gtest/gtest.h>

#include "control/PlaneSelection.h"
#include "control/StageSteps.h"

namespace {

TEST(StageSteps, ClampedToTheFile) {
    struct Case { int stage, step, count, expected; };
    // Steps stop at the ends and never wrap: 6 + 5 of 9 gives 9, 5 - 5 gives 1, and 7 - 5 gives 2.
    const Case cases[] = {
        {4, +1, 120, 5},  {120, +1, 120, 120}, {1, -1, 120, 1},  {2, -1, 120, 1},
        {5, +5, 9, 9},    {6, +5, 9, 9},       {8, +5, 9, 9},    {9, +5, 9, 9},   {4, +5, 9, 9},
        {3, +5, 9, 8},    {2, -5, 9, 1},       {5, -5, 9, 1},    {6, -5, 9, 1},   {7, -5, 9, 2},
        {1, +1, 1, 1},    {1, +5, 1, 1},       {1, -1, 1, 1},    {1, -5, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qor::control::SteppedStageNo(c.stage, c.step, c.count), c.expected)
            << c.stage << " " << c.step << " of " << c.count;
}

TEST(StageSteps, LoadedFile) {
    qor::puzzle::PuzzleState s;
    EXPECT_FALSE(qor::control::StageFileLoaded(s));
    s.StageNo = 1;
    s.StageCount = 1;
    EXPECT_TRUE(qor::control::StageFileLoaded(s));
}

TEST(PlaneSelection, ExactlyTheSelectedPanelIsLowered) {
    using B = qor::control::SelectorBevel;
    for (int plane = 0; plane < 4; ++plane) {
        const auto bevels = qor::control::SelectorBevels(plane);
        // The printed pair is plane, then panel.
        for (int n = 0; n < 4; ++n) EXPECT_EQ(bevels[n], n == plane ? B::Lowered : B::None) << plane << n;
    }
}

}  // namespace
