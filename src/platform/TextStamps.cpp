/*
 * Turns text into horizontal pixel runs and caches them. StampFor looks up the face and pixel size
 * first, then the text, and calls Render only on a miss; Render paints white on black off-screen
 * and scans the rows for lit pixels. Nothing is removed from the tables, which keeps returned
 * references valid. The static tables have no lock, so calls must not overlap.
 */
#include "platform/TextStamps.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/Fonts.h"

namespace qor::platform {
namespace {

TextStamp Render(const QString& family, int pixelSize, const QString& text) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    // Ink can reach past the advance width, so the larger of the two measures sizes the mask.
    const int width = std::max(metrics.horizontalAdvance(text), bounds.right() + 1) + 2;
    const int height = std::max(metrics.height(), metrics.ascent() + bounds.bottom() + 1) + 2;

    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        // The enclosing block ends the painter before the mask's pixels are read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), text);
    }

    TextStamp stamp;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        int x = 0;
        while (x < width) {
            if (qGray(line[x]) < 128) { ++x; continue; }
            const int left = x;
            while (x < width && qGray(line[x]) >= 128) ++x;
            // Lit pixels at x = 3, 4 and 5 of row 2 become the run {2, 3, 6}.
            stamp.Runs.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(left),
                                  static_cast<std::int16_t>(x)});
        }
    }
    return stamp;
}

}  // namespace

const TextStamp& StampFor(const QString& family, int pixelSize, const QString& text) {
    // One table of texts per face and size; the last one used is kept at hand.
    using Texts = std::unordered_map<QString, std::unique_ptr<TextStamp>>;
    static std::map<std::pair<QString, int>, Texts> fonts;
    static std::pair<QString, int> lastFont;
    static Texts* lastTexts = nullptr;
    if (lastTexts == nullptr || lastFont.second != pixelSize || lastFont.first != family) {
        lastFont = {family, pixelSize};
        // Map entries stay put when others are added, so this pointer survives later insertions.
        lastTexts = &fonts[lastFont];
    }
    auto found = lastTexts->find(text);
    if (found == lastTexts->end()) {
        found = lastTexts->emplace(text, std::make_unique<TextStamp>(Render(family, pixelSize, text))).first;
    }
    return *found->second;
}

}  // namespace qor::platform
