#include <gtest/gtest.h>

#include "platform/Controls.h"

using namespace qor::platform;

// A control follows its parent's size by its anchors; an axis with neither
// side anchored moves by half the change.
TEST(Anchors, ControlsFollowTheirParentsSize) {
    struct Case { TAnchors anchors; int dw, dh; QRect expected; };
    const Case cases[] = {
        {akLeft | akTop, 100, 50, {20, 10, 30, 40}},
        {AllAnchors, 100, 50, {20, 10, 130, 90}},
        {akRight | akBottom, 100, 50, {120, 60, 30, 40}},
        {0, 100, 50, {70, 35, 30, 40}},
        {0, 101, -51, {70, -15, 30, 40}},   // odd changes: the half truncates
        {akLeft | akRight, -200, 0, {20, 10, 0, 40}},   // never below zero width
    };
    for (const Case& c : cases) {
        Panel parent(nullptr);
        parent.resize(300, 200);
        Panel child(&parent);
        child.Anchors = c.anchors;
        child.SetBounds(20, 10, 30, 40);
        parent.resize(300 + c.dw, 200 + c.dh);
        ArrangeChildren(&parent);
        SCOPED_TRACE(testing::Message() << int(c.anchors) << " " << c.dw << "," << c.dh);
        EXPECT_EQ(child.geometry(), c.expected);
    }
}

TEST(Anchors, BoundsSetByTheProgramAreTheNewBase) {
    Panel parent(nullptr);
    parent.resize(300, 200);
    Panel child(&parent);
    child.Anchors = 0;
    child.SetBounds(20, 10, 30, 40);
    parent.resize(400, 200);
    ArrangeChildren(&parent);
    EXPECT_EQ(child.Left(), 70);
    child.SetLeft(5);   // a new layout
    parent.resize(500, 200);
    ArrangeChildren(&parent);
    EXPECT_EQ(child.Left(), 55);
}
