/*
 * Draws filled rectangles, lines, text and flood fills into a 32-bit image that is made only as
 * far as drawing needs. A drawing method clips to the surface, calls Reach to make the pixels and
 * refresh the row pointers, and then writes whole opaque values. Pixels not yet made count as the
 * background colour, both when read and when the image grows. Reach must therefore come before any
 * write through Line.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Fonts.h"
#include "platform/TextStamps.h"

namespace qor::platform {
namespace {

// Stored pixels carry a full alpha byte, so 0x123456 becomes 0xFF123456. Colours compared with
// stored pixels need this form too.
QRgb Opaque(TColor colour) { return 0xFF000000u | (colour & 0xFFFFFFu); }

}  // namespace

// The pixels are made as far as drawing reaches, in whole blocks, and grow
// when it reaches further; beyond them the bitmap is its one first colour.
void Surface::Reach(int right, int bottom) {
    created_ = true;
    // The bounds are exclusive, and at least one pixel is made even for a reach of 0 or less.
    // Width and Height must be at least 1 for the clamp to be valid.
    right = std::clamp(right, 1, Width()), bottom = std::clamp(bottom, 1, Height());
    if (right > image_.width() || bottom > image_.height()) {
        constexpr int Block = 64;
        const auto grown = [](int reach, int made, int whole) {
            // With a width of 200 and 64 made, a reach of 70 gives 128 and a reach of 195 gives
            // 200, not 256. Taking the larger of this and what is made keeps one side from
            // shrinking when only the other grows.
            return std::max(made, std::min((reach + Block - 1) / Block * Block, whole));
        };
        QImage image(grown(right, image_.width(), Width()), grown(bottom, image_.height(), Height()),
                     QImage::Format_RGB32);
        const int madeWidth = image_.width(), madeHeight = image_.height();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const int kept = y < madeHeight ? madeWidth : 0;
            if (kept > 0) std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), kept, line);
            std::fill(line + kept, line + image.width(), background_);
        }
        image_ = std::move(image);
    }
    // Done even when nothing grew, since bits() can move the pixels if a copy of the image is held
    // elsewhere.
    bits_ = reinterpret_cast<QRgb*>(image_.bits());   // unshares the pixels once per operation
    stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
}

const QImage& Surface::Image() { return ImageCovering(Width(), Height()); }

// The image returned may be larger than asked for, as it grows in blocks, and later drawing
// changes it.
const QImage& Surface::ImageCovering(int right, int bottom) {
    Reach(right, bottom);
    return image_;
}

TColor Surface::Pixel(int x, int y) {
    created_ = true;
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
    // Answered without Reach, so reading a pixel never makes the image grow.
    if (x >= image_.width() || y >= image_.height()) return background_ & 0xFFFFFFu;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x] & 0xFFFFFFu;
}

// Right and bottom are left out: from -5 to 10 fills columns 0 to 9.
void Surface::FillRect(int left, int top, int right, int bottom) {
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(right, Width()), b = std::min(bottom, Height());
    created_ = true;
    if (l >= r || t >= b) return;
    Reach(r, b);
    const QRgb colour = Opaque(BrushColor);
    for (int y = t; y < b; ++y) std::fill(Line(y) + l, Line(y) + r, colour);
}

void Surface::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

// Bresenham's line from the pen to (x, y), leaving out the end pixel.
void Surface::LineTo(int x, int y) {
    // One more than the larger coordinate, as Reach takes exclusive bounds. It clamps them, so a
    // line may run off the surface.
    Reach(std::max(penX_, x) + 1, std::max(penY_, y) + 1);
    const QRgb colour = Opaque(PenColor);
    const int w = Width(), h = Height();
    int cx = penX_, cy = penY_;
    const int dx = std::abs(x - cx), dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        // Clipped pixel by pixel, so the visible part keeps the same steps as the whole line.
        if (cx >= 0 && cy >= 0 && cx < w && cy < h) Line(cy)[cx] = colour;
        // Taken once for both tests, so one round can step both ways. From (0,0) to (3,1) the
        // error starts at 2 and the pixels are (0,0), (1,0) and (2,1).
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; cx += sx; }
        if (twice <= dx) { error += dx; cy += sy; }
    }
    penX_ = x;
    penY_ = y;
}

void Surface::TextRect(int left, int top, int right, int bottom, int x, int y, const QString& text) {
    FillRect(left, top, right, bottom);   // also makes and takes the pixels
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(right, Width()), b = std::min(bottom, Height());
    if (l >= r || t >= b || text.isEmpty()) return;
    const QString family = InstalledFamily(FontName.isEmpty() ? SurfaceDefaultFace : FontName);
    const TextStamp& stamp = StampFor(family, PointsToPixels(FontSize), text);
    const QRgb colour = Opaque(FontColor);
    for (const TextRun& run : stamp.Runs) {
        const int py = y + run.Y;
        if (py < t || py >= b) continue;
        // Runs are clipped to the rectangle as well as the surface. With x at 10, a run from 2 to
        // 6 covers columns 12 to 15, or 12 and 13 when r is 14.
        const int from = std::max(x + run.Left, l), to = std::min(x + run.Right, r);
        if (from < to) std::fill(Line(py) + from, Line(py) + to, colour);
    }
}

// Scanline fill: each popped seed fills its whole run across, then seeds
// the runs above and below it.  Filled pixels are remembered apart from
// their colour, so a fill colour equal to the old colour ends as well.
void Surface::FloodFill(int x, int y, TColor border) {
    const int w = Width(), h = Height();
    if (image_.isNull()) {   // one colour: the fill reaches every pixel or none
        created_ = true;
        const bool inside = x >= 0 && y >= 0 && x < w && y < h;
        // Only the background changes, and no pixels are made; Reach will later paint new pixels
        // with it.
        if (inside && background_ != Opaque(border)) background_ = Opaque(BrushColor);
        return;
    }
    // The fill can spread anywhere, so every pixel has to exist before it starts.
    Reach(w, h);
    const QRgb stop = Opaque(border), colour = Opaque(BrushColor);
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::vector<bool> done(static_cast<std::size_t>(w) * h, false);
    const auto open = [&](int px, int py) {
        return Line(py)[px] != stop && !done[static_cast<std::size_t>(py) * w + px];
    };
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        // Another seed's run may have filled this pixel since it was pushed.
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right + 1 < w && open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) {
            Line(sy)[px] = colour;
            done[static_cast<std::size_t>(sy) * w + px] = true;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int px = left; px <= right; ++px) {
                // One seed for each open stretch: with a run from 2 to 8 and a border pixel at 5
                // in the next row, the seeds are 2 and 6. A stretch reaching past the run's ends
                // is widened when its seed is popped.
                if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
            }
        }
    }
}

}  // namespace qor::platform
