// The drawing surface's pixel rules.
#include <gtest/gtest.h>

#include "platform/Surface.h"

using namespace qor::platform;

namespace {

int Count(Surface& surface, int left, int top, int right, int bottom, TColor colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += surface.Pixel(x, y) == colour;
    return n;
}

}  // namespace

TEST(Surface, IsCreatedWhiteAtItsFirstUseAndKeepsItsSize) {
    Surface surface(30, 20);
    EXPECT_FALSE(surface.Created());
    EXPECT_EQ(surface.Pixel(29, 19), clWhite);
    EXPECT_TRUE(surface.Created());
    EXPECT_EQ(surface.Image().size(), QSize(30, 20));
}

TEST(Surface, FillRectCoversLeftToRightLessOneAndClips) {
    Surface surface(30, 20);
    surface.BrushColor = clRed;
    surface.FillRect(2, 3, 5, 7);
    EXPECT_EQ(Count(surface, 0, 0, 30, 20, clRed), 3 * 4);
    EXPECT_EQ(surface.Pixel(2, 3), clRed);
    EXPECT_EQ(surface.Pixel(4, 6), clRed);
    EXPECT_EQ(surface.Pixel(5, 6), clWhite);
    EXPECT_EQ(surface.Pixel(4, 7), clWhite);

    surface.BrushColor = clBlue;
    surface.FillRect(-10, -10, 100, 2);   // beyond the bitmap: clipped, no fault
    EXPECT_EQ(Count(surface, 0, 0, 30, 20, clBlue), 30 * 2);
    surface.FillRect(5, 5, 5, 9);         // empty
    surface.FillRect(9, 9, 5, 5);         // reversed
    EXPECT_EQ(Count(surface, 0, 0, 30, 20, clBlue), 30 * 2);
}

TEST(Surface, LineCoversItsStartAndStopsOneShortOfItsEnd) {
    struct Case { int x1, y1, x2, y2, pixels; };
    const Case cases[] = {
        {0, 5, 10, 5, 10},    // across
        {3, 0, 3, 8, 8},      // down
        {10, 5, 0, 5, 10},    // backwards
        {0, 0, 6, 6, 6},      // diagonal
        {-1, 4, 30, 4, 30},   // starting off the bitmap: clipped
        {4, 4, 4, 4, 0},      // a point: nothing
    };
    for (const Case& c : cases) {
        Surface surface(30, 20);
        surface.PenColor = clGreen;
        surface.MoveTo(c.x1, c.y1);
        surface.LineTo(c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        EXPECT_EQ(Count(surface, 0, 0, 30, 20, clGreen), c.pixels);
        if (c.pixels > 0 && c.x1 >= 0) EXPECT_EQ(surface.Pixel(c.x1, c.y1), clGreen);
        EXPECT_NE(surface.Pixel(c.x2, c.y2), clGreen);
    }
}

TEST(Surface, TextRectFillsTheRectangleAndClipsTheText) {
    Surface surface(60, 40);
    surface.BrushColor = clBlack;
    surface.FillRect(0, 0, 60, 40);
    surface.BrushColor = clGray;
    surface.FontColor = clWhite;
    surface.FontSize = 18;   // 24 pixels: taller than the rectangle
    surface.TextRect(10, 10, 20, 20, 11, 11, QStringLiteral("88"));
    EXPECT_EQ(Count(surface, 10, 10, 20, 20, clGray) + Count(surface, 10, 10, 20, 20, clWhite), 100);
    EXPECT_GT(Count(surface, 10, 10, 20, 20, clWhite), 0);
    EXPECT_EQ(Count(surface, 0, 0, 60, 40, clBlack), 60 * 40 - 100);   // nothing outside
}

TEST(Surface, TextHasOnlyTheTwoColours) {
    Surface surface(40, 40);
    surface.BrushColor = clWhite;
    surface.FontColor = clBlack;
    surface.FontSize = 9;
    surface.TextRect(0, 0, 40, 40, 1, 1, QStringLiteral("12×？"));
    EXPECT_GT(Count(surface, 0, 0, 40, 40, clBlack), 10);
    EXPECT_EQ(Count(surface, 0, 0, 40, 40, clBlack) + Count(surface, 0, 0, 40, 40, clWhite), 1600);
}

TEST(Surface, FloodFillSpreadsOverEverythingButTheBorderColour) {
    Surface surface(20, 20);
    surface.PenColor = clBlack;
    for (int i = 0; i < 4; ++i) {   // a closed black square from (5,5) to (14,14)
        const int corners[5][2] = {{5, 5}, {14, 5}, {14, 14}, {5, 14}, {5, 5}};
        surface.MoveTo(corners[i][0], corners[i][1]);
        surface.LineTo(corners[i + 1][0], corners[i + 1][1]);
    }
    surface.BrushColor = clRed;
    surface.FloodFill(1, 1, clBlack);
    EXPECT_EQ(surface.Pixel(0, 0), clRed);
    EXPECT_EQ(surface.Pixel(19, 19), clRed);
    EXPECT_EQ(surface.Pixel(5, 5), clBlack);
    EXPECT_EQ(surface.Pixel(9, 9), clWhite);   // inside the square: not reached

    surface.BrushColor = clBlack;   // the window's first fill: all black
    surface.FloodFill(1, 1, clBlack);
    EXPECT_EQ(Count(surface, 0, 0, 20, 20, clBlack), 20 * 20 - 8 * 8);
}

// A bitmap nothing has drawn on yet is one colour: the fill takes all of it
// or none of it, and what is drawn later lands on the filled colour.
TEST(Surface, FloodFillOfAFreshBitmap) {
    struct Case { int x, y; TColor border, brush, everywhere; };
    const Case cases[] = {
        {1, 1, clBlack, clRed, clRed},       // white is not the border: all of it
        {19, 19, clBlack, clBlack, clBlack}, // from the far corner
        {1, 1, clWhite, clRed, clWhite},     // white is the border: nothing
        {-1, 5, clBlack, clRed, clWhite},    // the seed outside: nothing
        {5, 20, clBlack, clRed, clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Surface surface(20, 20);
        surface.BrushColor = c.brush;
        surface.FloodFill(c.x, c.y, c.border);
        EXPECT_TRUE(surface.Created());
        EXPECT_EQ(Count(surface, 0, 0, 20, 20, c.everywhere), 20 * 20);
        surface.BrushColor = clBlue;
        surface.FillRect(2, 2, 4, 4);
        EXPECT_EQ(Count(surface, 0, 0, 20, 20, c.everywhere), 20 * 20 - 4);
        EXPECT_EQ(surface.Image().pixel(19, 0) & 0xFFFFFFu, c.everywhere);
    }
}

// Pixels are made as far as drawing reaches; the rest keeps the bitmap's
// first colour, also when the made part grows and when the whole is shown.
TEST(Surface, MakesPixelsOnlyAsFarAsDrawingReaches) {
    Surface surface(1200, 800);
    surface.BrushColor = clBlack;
    surface.FloodFill(1, 1, clBlack);
    surface.BrushColor = clRed;
    surface.FillRect(10, 10, 20, 20);
    EXPECT_LT(surface.ImageCovering(20, 20).width(), 1200);
    EXPECT_EQ(surface.Pixel(1199, 799), clBlack);

    surface.PenColor = clGreen;
    surface.MoveTo(0, 500);
    surface.LineTo(700, 500);
    EXPECT_EQ(surface.Pixel(15, 15), clRed);
    EXPECT_EQ(surface.Pixel(699, 500), clGreen);
    EXPECT_EQ(surface.Pixel(700, 500), clBlack);
    EXPECT_EQ(surface.Pixel(25, 15), clBlack);
    const QImage& whole = surface.Image();
    ASSERT_EQ(whole.size(), QSize(1200, 800));
    EXPECT_EQ(whole.pixel(15, 15) & 0xFFFFFFu, clRed);
    EXPECT_EQ(whole.pixel(1199, 0) & 0xFFFFFFu, clBlack);
    EXPECT_EQ(whole.pixel(0, 799) & 0xFFFFFFu, clBlack);
}
