/*
 * Turns a TColor into a QColor. A value without SystemColourFlag is a literal colour; one with it
 * is looked up in the application's palette at every call, so a changed palette takes effect at
 * the next lookup.
 */
#include <QApplication>
#include <QColor>
#include <QPalette>

#include "platform/Types.h"

namespace qor::platform {

QColor ToQColor(TColor colour) {
    // The number is read as 0xRRGGBB, so 0xFF0000 is red.
    if ((colour & SystemColourFlag) == 0) return QColor::fromRgb(0xFF000000u | colour);
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case clBtnFace: return palette.color(QPalette::Button);
    case clScrollBar: return palette.color(QPalette::Midlight);
    case clMenu: return palette.color(QPalette::Window);
    case clWindowText: return palette.color(QPalette::WindowText);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clBtnShadow: return palette.color(QPalette::Dark);
    default: return palette.color(QPalette::Window);
    }
}

}  // namespace qor::platform
