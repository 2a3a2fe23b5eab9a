/*
 * Turns an image file into a stage's three one-bit colour planes, and such planes back into PNG
 * bytes held in memory. On reading, one image pixel becomes one cell; on rendering, one cell
 * becomes a square of scale by scale pixels. Planes 0, 1 and 2 stand for red, green and blue, and
 * both directions index them column first, as [x][y].
 */
#include "PictureImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "ToolError.h"

namespace qor::stagetool {

StageImage ReadStageImage(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    QImage image = reader.read();
    if (image.isNull())
        FailOn(path, "cannot read the image (" + reader.errorString().toStdString() + ")");
    // Checked before any cell is written, because x and y index the planes directly below.
    if (image.width() > MaxCols || image.height() > MaxRows)
        FailOn(path, "the image is " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                         "; a stage is at most 45 x 40");
    image = image.convertToFormat(QImage::Format_ARGB32);
    StageImage out;
    out.Width = image.width();
    out.Height = image.height();
    for (int y = 0; y < out.Height; ++y) {
        for (int x = 0; x < out.Width; ++x) {
            const QRgb px = image.pixel(x, y);
            // Each channel is cut at 128 on its own, so a pixel of (200, 127, 128) sets planes 0
            // and 2 only; alpha is not read.
            out.Picture.Planes[0][x][y] = qRed(px) >= 128;
            out.Picture.Planes[1][x][y] = qGreen(px) >= 128;
            out.Picture.Planes[2][x][y] = qBlue(px) >= 128;
        }
    }
    return out;
}

std::string RenderPng(const StageImage& in, int scale) {
    QImage image(in.Width * scale, in.Height * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int cx = x / scale, cy = y / scale;
            const auto& p = in.Picture.Planes;
            image.setPixel(x, y, qRgb(p[0][cx][cy] ? 255 : 0, p[1][cx][cy] ? 255 : 0, p[2][cx][cy] ? 255 : 0));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace qor::stagetool
