// The keyboard: keys that run a command of a window without a menu item, as
// the desktop's shortcuts, and the keys a window sees going down and up
// (Form's OnKeyDown and OnKeyUp), named by the desktop's virtual-key codes.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Controls.h"

class QKeyEvent;
class QWidget;

namespace qor::platform {

class Form;

// A key by its virtual-key code: letters and digits are their capital
// ASCII codes ('X', '1'), the others named here; 0 for a key the program
// has no name for.
using TKey = std::uint16_t;
constexpr TKey vkNone = 0;
constexpr TKey vkSpace = 0x20;
constexpr TKey vkPrior = 0x21;   // Page Up
constexpr TKey vkNext = 0x22;    // Page Down
constexpr TKey vkEnd = 0x23;
constexpr TKey vkHome = 0x24;
constexpr TKey vkLeft = 0x25;
constexpr TKey vkUp = 0x26;
constexpr TKey vkRight = 0x27;
constexpr TKey vkDown = 0x28;

// A key going down or up: the key, the modifier keys held (ssShift, ssCtrl,
// ssAlt) and whether the keyboard repeats it because it is held down.  A
// handler that takes the key sets it to vkNone; a key left as it was goes
// on to the window's other users (the menus).
using TKeyEvent = std::function<void(TObject* sender, TKey& key, TShiftState shift, bool repeated)>;

// A key that runs a command: it acts while the window is the active one,
// whichever of its controls has the focus, and not while a menu or another
// window is in front; each repeat of the key held runs it again.  `shift`:
// the modifier keys (ssShift, ssCtrl, ssAlt).  The sender passed to
// `onPress` is the window; the window's OnAnyKeyDown runs first, as for its
// other keys.
void AddKeyCommand(Form* window, TKey key, TShiftState shift, TNotifyEvent onPress);

TKey KeyOf(const QKeyEvent& event);
TShiftState KeyShiftOf(const QKeyEvent& event);

}  // namespace qor::platform
