/*
 * Paints stage tiles on a surface and reads single pixels back, and checks how times are turned
 * into text. Tile builds a stage with blank cells, a test lights a few of them, DrawStageTile
 * paints, and the expectations probe cell centres or, through AnyPixel, a band of rows where the
 * exact shape of a sign does not matter. Both drawing tests reuse one surface for several tiles,
 * so a later drawing must also cover what the earlier one left.
 */
#include <gtest/gtest.h>

#include "platform/Types.h"
#include "view/PlayTime.h"
#include "view/TileDrawing.h"

namespace {
using namespace qor::platform;
using qor::puzzle::StageProgress;

qor::puzzle::StageTile Tile(StageProgress progress, int w, int h, bool narrow = false) {
    qor::puzzle::StageTile t;
    t.StageNo = 12;
    t.Progress = progress;
    t.ColCount = w;
    t.RowCount = h;
    t.Narrow = narrow;
    // Lit holds a value per cell, row after row, so cell (x, y) is Lit[y * w + x]. An untouched
    // tile is given none, so a test must not index it.
    if (progress != StageProgress::Untouched) t.Lit.assign(static_cast<size_t>(w * h), 0);
    return t;
}

bool AnyPixel(Surface& s, TColor colour, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < qor::view::TileWidth; ++x)
            if (s.Pixel(x, y) == colour) return true;
    return false;
}

// A 5 x 5 picture takes cells of 17 pixels from (17, 9); a narrow 10 x 5
// one cells 8 wide and 16 high from (20, 12).
TEST(StageTile, PictureSignsAndFrame) {
    Surface s(qor::view::TileWidth, qor::view::TileHeight);

    auto finished = Tile(StageProgress::Finished, 5, 5);
    finished.Lit[0] = 1;
    // Index 13 is column 3 of row 2. The value 7 comes out white, where 1 gives red and 2 gives
    // lime.
    finished.Lit[2 * 5 + 3] = 7;
    finished.Title = "\x83\x4c";   // キ
    qor::view::DrawStageTile(s, finished, true, false);
    EXPECT_EQ(s.Pixel(17 + 8, 9 + 8), clRed);
    EXPECT_EQ(s.Pixel(17 + 17 + 8, 9 + 8), clBlack) << "a cell no plane lights";
    EXPECT_EQ(s.Pixel(17 + 3 * 17 + 8, 9 + 2 * 17 + 8), clWhite);
    EXPECT_EQ(s.Pixel(2, 2), clBlue) << "the selection's frame";
    EXPECT_FALSE(AnyPixel(s, clYellow, 96, 124));

    auto begun = Tile(StageProgress::Begun, 10, 5, true);
    begun.Lit[4 * 10 + 9] = 2;
    qor::view::DrawStageTile(s, begun, false, true);
    EXPECT_EQ(s.Pixel(20 + 9 * 8 + 4, 12 + 4 * 16 + 8), clLime);
    // Column 9 covers x 92 to 99, so x 101 lies just past the picture.
    EXPECT_EQ(s.Pixel(20 + 9 * 8 + 9, 12 + 4 * 16 + 8), clSilver) << "narrow cells are half as wide";
    EXPECT_EQ(s.Pixel(0, 0), clGray);
    EXPECT_EQ(s.Pixel(2, 2), clSilver) << "no selection frame";
    EXPECT_TRUE(AnyPixel(s, clYellow, 96, 124)) << "the sign of a begun stage";
    EXPECT_EQ(qor::view::TileNumberText(begun, true), QStringLiteral("▶12"));

    qor::view::DrawStageTile(s, Tile(StageProgress::Untouched, 5, 5), false, false);
    // The narrow picture drawn before had its first cell here, so silver also shows that it is
    // gone.
    EXPECT_EQ(s.Pixel(17 + 8, 9 + 8), clSilver) << "no picture, only the number";
    EXPECT_TRUE(AnyPixel(s, clBlack, 40, 80)) << "the number";
    EXPECT_FALSE(AnyPixel(s, clYellow, 0, qor::view::TileHeight));
}

// A finished stage's best time in a badge over the picture's lower right
// corner; no badge without a best time, nor on a stage not finished now.
TEST(StageTile, RecordBadge) {
    Surface s(qor::view::TileWidth, qor::view::TileHeight);
    const TColor badge = 0xFFFFE1;
    const qor::view::TileRecord best{605'900, true};
    const std::tuple<const char*, StageProgress, qor::view::TileRecord, bool> cases[] = {
        {"finished with a best time", StageProgress::Finished, best, true},
        {"finished, no record", StageProgress::Finished, {}, false},
        {"begun again after a finish", StageProgress::Begun, best, false},
    };
    // The case with a badge comes first, so the other two also fail if an old badge stays on the
    // surface.
    for (const auto& [name, progress, record, shown] : cases) {
        SCOPED_TRACE(name);
        qor::view::DrawStageTile(s, Tile(progress, 5, 5), false, false, record);
        EXPECT_EQ(s.Pixel(109, 94) == badge, shown);
        EXPECT_EQ(s.Pixel(12, 94) == badge, false) << "only the corner";
    }
    EXPECT_EQ(qor::view::TileRecordText(best), QStringLiteral("★10:05"));
    EXPECT_EQ(qor::view::TileRecordText({61'000, false}), QStringLiteral("1:01"));
}

TEST(PlayTime, Text) {
    // Milliseconds are cut off, not rounded; hours run on past a day (90,061 s is 25:01:01), and a
    // negative time reads as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00"}, {999, "0:00"}, {59'999, "0:59"}, {60'000, "1:00"}, {3'599'999, "59:59"},
        {3'600'000, "1:00:00"}, {90'061'000, "25:01:01"}, {-5, "0:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(qor::view::PlayTimeText(ms), QString::fromUtf8(text)) << ms;
}

}  // namespace
