/*
 * Supplies the icon as pictures of a requested size and as SVG text. The pictures all derive from
 * ProgramIconImage, while the SVG writer works on whatever image it is handed, scanning it row by
 * row.
 */
#include "IconSet.h"

#include "app/AppIcon.h"

namespace icons {

const std::vector<int>& IconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage IconAt(int size) {
    // 64 takes this path and doubles each pixel; 48 leaves a remainder of 16 and is reduced from
    // the 256-pixel picture.
    if (size % 32 == 0) return ProgramIconImage(size);
    return ProgramIconImage(256).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString IconSvg(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                      "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
                      .arg(image.width())
                      .arg(image.height());
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            const QRgb colour = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == colour) ++end;
            // Fully transparent runs get no rectangle, but x still moves past them.
            if (qAlpha(colour) != 0) {
                // The mask drops alpha and the padding keeps six digits: 0xFF0000FF becomes
                // #0000ff.
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"#%4\"/>\n")
                           .arg(x)
                           .arg(y)
                           .arg(end - x)
                           .arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
            x = end;
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

}  // namespace icons
