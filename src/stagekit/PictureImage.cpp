/*
 * Converts between PNG images and Canvas in both directions. Reading checks the header's size
 * first, then decodes to packed RGB bytes and turns each channel into one plane of a cell; writing
 * enlarges the cells to RGB pixels and encodes them in memory. Both directions keep libpng's state
 * in the same small owner, so a throw at any step still releases it.
 */
#include "stagekit/PictureImage.h"

#include <png.h>

#include <memory>
#include <vector>

#include "stagekit/ToolError.h"

namespace qor::stagekit {
namespace {

// libpng's simplified API: png_image_free on every way out.
struct PngImage {
    png_image Image{};
    // libpng's calls reject a png_image whose version is not set; the other fields must start as
    // zero, which the initialiser above sees to.
    PngImage() { Image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&Image); }
    std::string Error() const { return Image.message; }
};

}  // namespace

Canvas ReadPictureImage(const std::string& path) {
    PngImage png;
    if (!png_image_begin_read_from_file(&png.Image, path.c_str()))
        FailOn(path, "cannot read the image (" + png.Error() + ")");
    const int w = static_cast<int>(png.Image.width), h = static_cast<int>(png.Image.height);
    // Checked before the pixel buffer is sized, so a huge width or height in the header never
    // leads to a huge allocation.
    if (w > puzzle::MaxCols || h > puzzle::MaxRows)
        FailOn(path, "the image is " + std::to_string(w) + " x " + std::to_string(h) + "; a stage is at most 45 x 40");
    // Transparent pixels are composed over black, as a paint program shows them
    // on a black background.
    png.Image.format = PNG_FORMAT_RGB;
    const png_color black{0, 0, 0};
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(png.Image));
    // A row stride of 0 means rows packed without padding, which the index arithmetic below relies
    // on.
    if (!png_image_finish_read(&png.Image, &black, pixels.data(), 0, nullptr))
        FailOn(path, "cannot read the image (" + png.Error() + ")");
    Canvas out(w, h, colours::Black);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const png_byte* px = &pixels[(static_cast<size_t>(y) * w + x) * 3];
            Colour c = colours::Black;
            // Channel p decides plane p: a pixel of 200, 127, 128 fills planes 0 and 2 and leaves
            // plane 1 empty.
            for (int p = 0; p < puzzle::PlaneCount; ++p) c = WithPlane(c, p, px[p] >= 128);
            out.Put(x, y, c);
        }
    }
    return out;
}

std::string RenderPng(const Canvas& in, int scale) {
    const int w = in.Width() * scale, h = in.Height() * scale;
    std::vector<png_byte> pixels(static_cast<size_t>(w) * h * 3);
    // Integer division maps pixels back to cells: at scale 4, pixels 4 to 7 all read cell 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int p = 0; p < puzzle::PlaneCount; ++p)
                pixels[(static_cast<size_t>(y) * w + x) * 3 + p] = FillsPlane(in.At(x / scale, y / scale), p) ? 255 : 0;
    PngImage png;
    png.Image.width = static_cast<png_uint_32>(w);
    png.Image.height = static_cast<png_uint_32>(h);
    png.Image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second one writes the bytes and
    // updates the size, hence the resize.
    if (!png_image_write_to_memory(&png.Image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw ToolError("cannot encode the PNG image (" + png.Error() + ")");
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png.Image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw ToolError("cannot encode the PNG image (" + png.Error() + ")");
    bytes.resize(size);
    return bytes;
}

}  // namespace qor::stagekit
