// The desktop's icon set must show the program's own icon at every size.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

#include "IconSet.h"
#include "app/AppIcon.h"

namespace {

QImage RenderSvg(const QString& svg, int size) {
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The SVG, drawn at the program icon's size and at whole multiples of it,
// gives exactly the program's pixels: no cell lost, merged or blurred.
TEST(IconSet, SvgDrawsTheProgramIconPixelForPixel) {
    const QString svg = icons::IconSvg(ProgramIconImage(32));
    for (int size : {32, 64, 256}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(RenderSvg(svg, size), ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32));
    }
}

}  // namespace
