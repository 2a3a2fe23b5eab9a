// Keys that run a command of a window without a menu item, as the desktop's
// shortcuts: they act while the window is the active one, whichever of its
// controls has the focus, and not while a menu or another window is in front.
#pragma once

#include <QString>

#include "platform/Controls.h"

class QWidget;

namespace qor::platform {

// `keys` in the portable text form, several separated by "; " ("Ctrl+Y;
// Ctrl+Shift+Z").  The sender passed to `onPress` is the window.
void AddKeyCommand(QWidget* window, const QString& keys, TNotifyEvent onPress);

}  // namespace qor::platform
