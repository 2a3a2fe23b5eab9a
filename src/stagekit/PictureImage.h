// Pictures as PNG images through libpng: a pixel's red, green and blue
// channels at 128 or more fill that plane's cell; a rendered cell is the
// plane colour mix (each channel full where its plane is filled).
#pragma once

#include <string>

#include "stagekit/Canvas.h"

namespace qor::stagekit {

// Reads a PNG image (any colour type; transparency over black); throws ToolError naming the file when it
// cannot, or when the image is larger than a stage (45 x 40).
Canvas ReadPictureImage(const std::string& path);

// The PNG bytes of the picture, each cell `scale` x `scale` pixels.
std::string RenderPng(const Canvas& picture, int scale);

}  // namespace qor::stagekit
