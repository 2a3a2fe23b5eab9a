#include <gtest/gtest.h>

#include "app/AppIcon.h"

// The larger renditions are the 32-pixel picture enlarged by whole numbers,
// each pixel a sharp block, as a fast scaling gives it.
TEST(AppIcon, LargerRenditionsAreSharpBlocksOfTheSmallOne) {
    const QImage base = ProgramIconImage(32);
    for (int size : {64, 128, 256, 48}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ProgramIconImage(size), base.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    EXPECT_EQ(ProgramIconImage(64).pixel(63, 63), base.pixel(31, 31));
}
