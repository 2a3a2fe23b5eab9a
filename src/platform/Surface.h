// A drawing surface: the off-screen bitmap behind an image control.  The
// bitmap is created white, at the size given here, the first time anything
// uses it, and is never resized; drawing beyond it is clipped.  Settings
// (fill, pen, font size and colour) stay until changed, as on a canvas.
//
// Until something other than a flood fill draws on it, the bitmap is all one
// colour and holds no pixels in memory: a flood fill then colours all of it
// or nothing.  Pixels are made, in that colour, only as far as drawing (or
// showing) reaches from the top-left corner, so a large bitmap of which a
// small board uses a corner costs only that corner.
//
// Pixel rules: a filled rectangle (l, t, r, b) covers x = l..r-1 and
// y = t..b-1; a line covers its start pixel and stops one short of its end;
// text in a rectangle fills the rectangle with the fill colour and draws the
// text from a top-left point, clipped to the rectangle.
#pragma once

#include <QImage>
#include <algorithm>
#include <QString>

#include "platform/Types.h"

namespace qor::platform {

class Surface {
public:
    Surface(int width, int height) : width_(width), height_(height) {}

    TColor BrushColor = clWhite;   // the fill colour
    TColor PenColor = clBlack;
    int FontSize = 8;              // points
    TColor FontColor = clBlack;
    QString FontName = QString();  // empty: the surface's default face

    void FillRect(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextRect(int left, int top, int right, int bottom, int x, int y, const QString& text);
    // Fills with the fill colour every pixel reachable from (x, y) through
    // pixels that are not `border` (4-neighbours).
    void FloodFill(int x, int y, TColor border);

    TColor Pixel(int x, int y);   // 0xRRGGBB; clBlack outside the bitmap
    const QImage& Image();        // all of the bitmap; creates it at its first use
    // An image whose pixels are the bitmap's from (0, 0) to at least
    // (right, bottom), clipped to the bitmap; it may be smaller than the bitmap.
    const QImage& ImageCovering(int right, int bottom);
    bool Created() const { return created_; }
    int Width() const { return std::max(width_, 1); }
    int Height() const { return std::max(height_, 1); }

private:
    QRgb* Line(int y) { return bits_ + y * stride_; }
    // Makes the pixels from (0, 0) to (right, bottom) if need be and takes
    // them for writing; each drawing operation calls it once.
    void Reach(int right, int bottom);

    int width_;
    int height_;
    int penX_ = 0;
    int penY_ = 0;
    bool created_ = false;
    QRgb background_ = 0xFFFFFFFF;   // the colour of every pixel beyond image_
    QImage image_;                   // the pixels made so far, from (0, 0)
    QRgb* bits_ = nullptr;
    qsizetype stride_ = 0;   // pixels per line
};

}  // namespace qor::platform
