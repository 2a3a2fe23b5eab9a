#include "platform/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Fonts.h"
#include "platform/TextStamps.h"

namespace platform {
namespace {

QRgb Opaque(TColor colour) { return 0xFF000000u | (colour & 0xFFFFFFu); }

}  // namespace

void Surface::EnsureCreated() {
    if (!image_.isNull()) return;
    image_ = QImage(std::max(width_, 1), std::max(height_, 1), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

const QImage& Surface::Image() {
    EnsureCreated();
    return image_;
}

TColor Surface::Pixel(int x, int y) {
    EnsureCreated();
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return clBlack;
    return Line(y)[x] & 0xFFFFFFu;
}

void Surface::Plot(int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) Line(y)[x] = colour;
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
    int cx = penX_, cy = penY_;
    const int dx = std::abs(x - cx), dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        Plot(cx, cy, colour);
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; cx += sx; }
        if (twice <= dx) { error += dx; cy += sy; }
    }
    penX_ = x;
    penY_ = y;
}

void Surface::TextRect(int left, int top, int right, int bottom, int x, int y, const QString& text) {
    FillRect(left, top, right, bottom);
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

void Surface::FloodFill(int x, int y, TColor border) {
    EnsureCreated();
    const int w = image_.width(), h = image_.height();
    const QRgb stop = Opaque(border), colour = Opaque(BrushColor);
    if (x < 0 || y < 0 || x >= w || y >= h || Line(y)[x] == stop) return;
    std::vector<bool> seen(static_cast<std::size_t>(w) * h, false);
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        const std::size_t at = static_cast<std::size_t>(py) * w + px;
        if (seen[at] || Line(py)[px] == stop) continue;
        seen[at] = true;
        Line(py)[px] = colour;
        pending.insert(pending.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
}

}  // namespace platform
