/*
 * Maps face names to installed families and builds fonts sized in pixels.
 */
#include "platform/Fonts.h"

#include <cmath>

namespace qor::platform {

QString InstalledFamily(const QString& face) {
    if (face == FacePGothic) return QStringLiteral("IPAPGothic");
    if (face == FaceGothic) return QStringLiteral("IPAGothic");
    if (face == FaceMincho || face == FaceKaisho) return QStringLiteral("IPAMincho");
    return face;
}

// Rounds to the nearest pixel: 9 points give 12, and 10 give 13.33, so 13.
int PointsToPixels(int points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont MakeFont(const QString& face, int heightPixels, TFontStyle style) {
    QFont font(InstalledFamily(face));
    // Qt accepts only pixel sizes above zero.
    font.setPixelSize(heightPixels > 0 ? heightPixels : 1);
    font.setBold(style == fsBold);
    return font;
}

}  // namespace qor::platform
