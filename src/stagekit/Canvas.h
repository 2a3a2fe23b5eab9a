// A stage's picture in the eight stage colours (Colours.h), cell by cell:
// the one picture model of the stage kit.  The generator draws on it, a PNG
// is read into it and written from it, the repair recolours it, and the
// planes of a stage follow from it.  At most 45 x 40 when it becomes a stage.
#pragma once

#include <functional>
#include <vector>

#include "puzzle/StageWriter.h"
#include "stagekit/Colours.h"

namespace qor::stagekit {

class Canvas {
public:
    Canvas(int width, int height, Colour background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour At(int x, int y) const { return cells_[y * width_ + x]; }
    void Put(int x, int y, Colour c);   // outside the canvas: nothing

    // The cells whose centres (x + 0.5, y + 0.5) lie inside get `fill`; with
    // an outline colour, those of them next to a cell outside (or to the
    // canvas edge when `edgeOutlined`) get the outline instead.
    using Shape = std::function<bool(double x, double y)>;
    void Paint(const Shape& inside, Colour fill, int outline = -1, bool edgeOutlined = false);

    void Rect(int x0, int y0, int x1, int y1, Colour c);   // inclusive corners
    // The right half becomes the left half's mirror image.
    void MirrorLeftToRight();

    int ColourCount() const;   // colours used
    puzzle::StagePicture ToStagePicture() const;
    // The picture of a stage's planes over its W x H.
    static Canvas FromStagePicture(int width, int height, const puzzle::StagePicture& planes);

private:
    int width_, height_;
    std::vector<Colour> cells_;
};

// Shapes for Paint, in cell units.
Canvas::Shape Ellipse(double cx, double cy, double rx, double ry);
Canvas::Shape Box(double x0, double y0, double x1, double y1);
Canvas::Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy);
Canvas::Shape Diamond(double cx, double cy, double rx, double ry);

}  // namespace qor::stagekit
