/*
 * Holds the picture as one vector of colours, row after row, and converts it to and from the
 * planes of a stage. Paint, Rect and the mirror write through Put, which drops cells outside the
 * canvas, so shapes may overhang it; At has no such check. The free functions at the end return
 * point tests that Paint calls with cell centres.
 */
#include "stagekit/Canvas.h"

#include <cmath>

namespace qor::stagekit {

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), cells_(static_cast<size_t>(width) * height, background) {}

void Canvas::Put(int x, int y, Colour c) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) cells_[y * width_ + x] = c;
}

void Canvas::Paint(const Shape& inside, Colour fill, int outline, bool edgeOutlined) {
    // The whole shape is sampled before any cell is painted, because the edge test also looks at
    // neighbours to the right and below.
    std::vector<char> in(cells_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) in[y * width_ + x] = inside(x + 0.5, y + 0.5);
    auto outside = [&](int x, int y) {
        // Without `edgeOutlined`, a shape cut off by the canvas border gets no outline along the
        // cut.
        if (x < 0 || x >= width_ || y < 0 || y >= height_) return edgeOutlined;
        return !in[y * width_ + x];
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!in[y * width_ + x]) continue;
            const bool edge = outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
            // Black is 0 and so a valid outline; only a negative value means none.
            Put(x, y, outline >= 0 && edge ? outline : fill);
        }
}

void Canvas::Rect(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) Put(x, y, c);
}

void Canvas::MirrorLeftToRight() {
    // An odd width leaves the middle column alone: at width 5, columns 0 and 1 are copied to 4 and
    // 3.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_ / 2; ++x) Put(width_ - 1 - x, y, At(x, y));
}

int Canvas::ColourCount() const {
    bool seen[8] = {};
    int n = 0;
    for (Colour c : cells_)
        if (!seen[c & 7]) seen[c & 7] = true, ++n;
    return n;
}

puzzle::StagePicture Canvas::ToStagePicture() const {
    puzzle::StagePicture p;
    // The planes are indexed x first, unlike `cells_`, and hold no more than the largest stage, so
    // the canvas must not exceed that.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (int plane = 0; plane < puzzle::PlaneCount; ++plane) p.Planes[plane][x][y] = FillsPlane(At(x, y), plane);
    return p;
}

Canvas Canvas::FromStagePicture(int width, int height, const puzzle::StagePicture& planes) {
    Canvas c(width, height, colours::Black);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // One statement per plane: GCC 12 at -O0 with the shift and bounds
            // checks of -fsanitize=undefined miscompiles the check of the
            // one-line form (a false "index out of bounds" on a cell inside).
            Colour colour = colours::Black;
            // Each filled plane sets its bit: planes 0 and 1 give 1 | 2 = 3, yellow.
            for (int p = 0; p < puzzle::PlaneCount; ++p)
                if (planes.Planes[p][x][y]) colour = WithPlane(colour, p, true);
            c.Put(x, y, colour);
        }
    return c;
}

Canvas::Shape Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

Canvas::Shape Box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Canvas::Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        // The sign tells on which side of the line p-q the point lies. Inside, all three signs
        // agree, and accepting either sign lets the corners come in either turning direction.
        auto side = [&](double px, double py, double qx, double qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
        const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
}

Canvas::Shape Diamond(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) { return std::abs(x - cx) / rx + std::abs(y - cy) / ry <= 1.0; };
}

}  // namespace qor::stagekit
