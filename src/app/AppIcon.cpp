#include "app/AppIcon.h"

#include <array>

namespace {

constexpr QRgb Black = 0xFF000000, White = 0xFFFFFFFF, Silver = 0xFFC0C0C0, Red = 0xFFFF0000,
               Lime = 0xFF00FF00, Blue = 0xFF0000FF;

// Digits of a 3 x 5 pixel font, one string per row.
constexpr std::array<const char*, 5> SmallTwo = {"###", "..#", "###", "#..", "###"};
constexpr std::array<const char*, 5> SmallZero = {"###", "#.#", "#.#", "#.#", "###"};
// The large figure, 5 x 7, drawn three pixels to a dot.
constexpr std::array<const char*, 7> LargeTwo = {"#####", "....#", "....#", "#####", "#....", "#....", "#####"};

template <std::size_t Rows>
void Stamp(QImage& image, const std::array<const char*, Rows>& rows, int left, int top, int dot, QRgb colour) {
    for (int r = 0; r < static_cast<int>(Rows); ++r) {
        for (int c = 0; rows[r][c] != '\0'; ++c) {
            if (rows[r][c] != '#') continue;
            for (int dy = 0; dy < dot; ++dy)
                for (int dx = 0; dx < dot; ++dx) image.setPixel(left + c * dot + dx, top + r * dot + dy, colour);
        }
    }
}

QImage Draw32() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Silver);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 32; ++x) image.setPixel(x, y, White);    // column clues
    for (int y = 8; y < 32; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, White);     // row clues
    const QRgb cells[3][3] = {{Red, Lime, Blue}, {Lime, Blue, Red}, {Blue, Red, Lime}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool line = x == 7 || y == 7;
                    image.setPixel(8 + c * 8 + x, 8 + r * 8 + y, line ? Black : cells[r][c]);
                }
        }
    }
    const std::array<const char*, 5>* clues[3] = {&SmallTwo, &SmallTwo, &SmallZero};
    for (int i = 0; i < 3; ++i) {
        Stamp(image, *clues[i], 10 + i * 8, 1, 1, Black);   // above the columns
        Stamp(image, *clues[i], 2, 9 + i * 8, 1, Black);    // left of the rows
    }
    // The figure with a black outline so it stands out on every cell.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) Stamp(image, LargeTwo, 13 + dx, 10 + dy, 3, Black);
    Stamp(image, LargeTwo, 13, 10, 3, White);
    return image;
}

// Each pixel becomes a block of `factor` x `factor` pixels: what a fast
// scaling by a whole number gives, without a painter and its cleared image.
QImage Enlarged(const QImage& image, int factor) {
    QImage large(image.width() * factor, image.height() * factor, image.format());
    for (int y = 0; y < large.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y / factor));
        auto* to = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x) to[x] = from[x / factor];
    }
    return large;
}

}  // namespace

QImage ProgramIconImage(int size) {
    static const QImage base = Draw32();
    if (size == 32) return base;
    if (size % 32 == 0) return Enlarged(base, size / 32);
    return base.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Drawn once: the application and both windows share it.  Never destroyed,
// so no pixmap outlives the application object's end in a destructor.
QIcon ProgramIcon() {
    static const QIcon* const icon = [] {
        auto* drawn = new QIcon;
        for (int size : {32, 64, 128, 256}) drawn->addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
        return drawn;
    }();
    return *icon;
}
