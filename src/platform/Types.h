// The small vocabulary the windows and the board drawing share: colours,
// mouse buttons and shift states, bevels and anchors.
#pragma once

#include <cstdint>

class QObject;
class QColor;

namespace qor::platform {

// The sender of an event: the control or menu item that raised it.
using TObject = QObject;

// A colour: 0xRRGGBB for a fixed colour; a value with SystemColourFlag set
// names a colour of the desktop's palette, looked up when it is used.
using TColor = std::uint32_t;
constexpr TColor SystemColourFlag = 0x80000000u;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clOlive = 0x808000;
constexpr TColor clGreen = 0x008000;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clAqua = 0x00FFFF;
constexpr TColor clFuchsia = 0xFF00FF;
// Pale yellow, as tooltips are: the game's notes over the board and the
// overview's badges.
constexpr TColor clNote = 0xFFFFE1;

constexpr TColor clBtnFace = SystemColourFlag | 1;
constexpr TColor clScrollBar = SystemColourFlag | 2;
constexpr TColor clMenu = SystemColourFlag | 3;
constexpr TColor clWindowText = SystemColourFlag | 4;
constexpr TColor clBtnHighlight = SystemColourFlag | 5;
constexpr TColor clBtnShadow = SystemColourFlag | 6;

// The colour as Qt paints it; system colours come from the application's
// palette.
QColor ToQColor(TColor colour);

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// The mouse buttons and modifier keys held at an event.
class TShiftState {
public:
    TShiftState() = default;
    TShiftState& operator<<(TShiftFlag flag) { bits_ |= Bit(flag); return *this; }
    TShiftState& operator>>(TShiftFlag flag) { bits_ &= static_cast<std::uint8_t>(~Bit(flag)); return *this; }
    bool Contains(TShiftFlag flag) const { return (bits_ & Bit(flag)) != 0; }
    bool Empty() const { return bits_ == 0; }
    bool operator==(const TShiftState&) const = default;

private:
    static std::uint8_t Bit(TShiftFlag flag) { return static_cast<std::uint8_t>(1u << flag); }
    std::uint8_t bits_ = 0;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;
constexpr TAnchors DefaultAnchors = akLeft | akTop;
constexpr TAnchors AllAnchors = akLeft | akTop | akRight | akBottom;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace qor::platform
