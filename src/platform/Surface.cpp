#include "platform/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Fonts.h"
#include "platform/TextStamps.h"

namespace qor::platform {
namespace {

QRgb Opaque(TColor colour) { return 0xFF000000u | (colour & 0xFFFFFFu); }

}  // namespace

void Surface::EnsureCreated() {
    created_ = true;
    if (image_.isNull()) {
        image_ = QImage(std::max(width_, 1), std::max(height_, 1), QImage::Format_RGB32);
        image_.fill(background_);
    }
    bits_ = reinterpret_cast<QRgb*>(image_.bits());   // unshares the pixels once per operation
    stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
}

const QImage& Surface::Image() {
    EnsureCreated();
    return image_;
}

TColor Surface::Pixel(int x, int y) {
    created_ = true;
    if (x < 0 || y < 0 || x >= std::max(width_, 1) || y >= std::max(height_, 1)) return clBlack;
    if (image_.isNull()) return background_ & 0xFFFFFFu;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x] & 0xFFFFFFu;
}


void Surface::FillRect(int left, int top, int right, int bottom) {
    EnsureCreated();
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(right, image_.width()), b = std::min(bottom, image_.height());
    if (l >= r || t >= b) return;
    const QRgb colour = Opaque(BrushColor);
    for (int y = t; y < b; ++y) std::fill(Line(y) + l, Line(y) + r, colour);
}

void Surface::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

// Bresenham's line from the pen to (x, y), leaving out the end pixel.
void Surface::LineTo(int x, int y) {
    EnsureCreated();
    const QRgb colour = Opaque(PenColor);
    const int w = image_.width(), h = image_.height();
    int cx = penX_, cy = penY_;
    const int dx = std::abs(x - cx), dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        if (cx >= 0 && cy >= 0 && cx < w && cy < h) Line(cy)[cx] = colour;
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; cx += sx; }
        if (twice <= dx) { error += dx; cy += sy; }
    }
    penX_ = x;
    penY_ = y;
}

void Surface::TextRect(int left, int top, int right, int bottom, int x, int y, const QString& text) {
    FillRect(left, top, right, bottom);   // also takes the pixels
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(right, image_.width()), b = std::min(bottom, image_.height());
    if (l >= r || t >= b || text.isEmpty()) return;
    const QString family = InstalledFamily(FontName.isEmpty() ? SurfaceDefaultFace : FontName);
    const TextStamp& stamp = StampFor(family, PointsToPixels(FontSize), text);
    const QRgb colour = Opaque(FontColor);
    for (const TextRun& run : stamp.Runs) {
        const int py = y + run.Y;
        if (py < t || py >= b) continue;
        const int from = std::max(x + run.Left, l), to = std::min(x + run.Right, r);
        if (from < to) std::fill(Line(py) + from, Line(py) + to, colour);
    }
}

// Scanline fill: each popped seed fills its whole run across, then seeds
// the runs above and below it.  Filled pixels are remembered apart from
// their colour, so a fill colour equal to the old colour ends as well.
void Surface::FloodFill(int x, int y, TColor border) {
    if (image_.isNull()) {   // one colour: the fill reaches every pixel or none
        created_ = true;
        const bool inside = x >= 0 && y >= 0 && x < std::max(width_, 1) && y < std::max(height_, 1);
        if (inside && background_ != Opaque(border)) background_ = Opaque(BrushColor);
        return;
    }
    EnsureCreated();
    const int w = image_.width(), h = image_.height();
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
                if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
            }
        }
    }
}

}  // namespace qor::platform
