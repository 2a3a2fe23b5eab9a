// The desktop's renditions of the program's icon: PNGs for the hicolor
// theme's fixed sizes and an SVG, all made from the program's own 32 x 32
// picture so that the menu, the file manager and the window show one icon.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace icons {

// The fixed sizes of the hicolor theme that the game installs.
const std::vector<int>& IconSizes();

// The icon at `size` pixels: the 32 x 32 picture enlarged pixel by pixel
// when `size` is a whole multiple of 32; otherwise that largest enlargement
// smoothly resampled, since an uneven pixel grid would look worse than a
// soft one.
QImage IconAt(int size);

// The 32 x 32 picture as SVG: one rectangle per run of equal pixels in a
// row, so that it scales to any size with the same sharp cells.
QString IconSvg(const QImage& picture);

}  // namespace icons
