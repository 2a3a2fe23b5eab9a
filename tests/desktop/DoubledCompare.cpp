// Checks that a screenshot taken at twice the scale shows the given areas of
// a screenshot at scale 1 with every pixel doubled, in both directions and
// in the same colour: one-pixel lines become sharp two-pixel lines, with no
// blended colours beside them.
//   compare-doubled ONE.png TWO.png x,y,w,h...
// The areas are in the pixels of ONE.png.  Exit status 0 when all match.
#include <QImage>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace {

// The number of pixels of `area` in `one` whose 2 x 2 block in `two` differs.
long Mismatches(const QImage& one, const QImage& two, const QRect& area, QSet<QRgb>& colours) {
    long bad = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb want = one.pixel(x, y);
            colours.insert(want);
            for (int d = 0; d < 4; ++d)
                if (two.pixel(2 * x + d % 2, 2 * y + d / 2) != want) {
                    if (bad == 0)
                        std::printf("first difference at (%d, %d): #%06x at scale 1, #%06x at scale 2\n", x, y,
                                    want & 0xFFFFFF, two.pixel(2 * x + d % 2, 2 * y + d / 2) & 0xFFFFFF);
                    ++bad;
                    break;
                }
        }
    return bad;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: compare-doubled ONE.png TWO.png x,y,w,h...\n");
        return 2;
    }
    const QImage one = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage two = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (one.isNull() || two.isNull() || two.size() != one.size() * 2) {
        std::printf("the screenshots are %dx%d and %dx%d; the second must be twice the first\n", one.width(),
                    one.height(), two.width(), two.height());
        return 1;
    }
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        const QStringList n = QString::fromLatin1(argv[i]).split(QLatin1Char(','));
        const QRect area = n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
        if (area.isEmpty() || !one.rect().contains(area)) {
            std::printf("area %s is empty or outside the screenshot\n", argv[i]);
            status = 1;
            continue;
        }
        QSet<QRgb> colours;
        const long bad = Mismatches(one, two, area, colours);
        std::printf("area %s: %lld pixels, %d colours, %ld not doubled\n", argv[i],
                    static_cast<long long>(area.width()) * area.height(), static_cast<int>(colours.size()), bad);
        // A one-colour area would pass whatever the scaling did.
        if (bad != 0 || colours.size() < 2) status = 1;
    }
    return status;
}
