// Fonts by the names the windows give them.  Those faces are not installed
// on Linux; each maps to the nearest IPA face from Debian's archive.  Sizes
// are exact pixels: a size in points becomes round(points * 96 / 72) pixels
// whatever the screen reports, so drawing is the same everywhere.
#pragma once

#include <QFont>
#include <QString>

#include "platform/Types.h"

namespace qor::platform {

inline const QString FacePGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString FaceGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString FaceMincho = QStringLiteral("ＭＳ 明朝");
inline const QString FaceKaisho = QStringLiteral("HG正楷書体-PRO");

// The face a drawing surface uses, since the board never chooses one: a
// fixed-pitch gothic whose half-width digits put two in one clue square.
inline const QString SurfaceDefaultFace = FaceGothic;

// The installed family that stands in for `face`; other names pass through.
QString InstalledFamily(const QString& face);

int PointsToPixels(int points);

enum TFontStyle { fsRegular, fsBold };

// A font `heightPixels` high (the character height), in the mapped family.
QFont MakeFont(const QString& face, int heightPixels, TFontStyle style = fsRegular);

// The fonts of the windows' controls carry their own colour in VCL style.
struct TFont {
    QString Name = FacePGothic;
    int Height = 12;  // pixels
    TFontStyle Style = fsRegular;
    TColor Color = clWindowText;
    QFont ToQFont() const { return MakeFont(Name, Height, Style); }
};

}  // namespace qor::platform
