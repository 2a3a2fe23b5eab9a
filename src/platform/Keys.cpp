#include "platform/Keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/Handlers.h"

namespace qor::platform {

// An action of the window itself, in no menu, carries the shortcuts.
void AddKeyCommand(Form* window, const QString& keys, TNotifyEvent onPress) {
    auto* action = new QAction(window);
    action->setShortcuts(QKeySequence::listFromString(keys, QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [window, onPress] {
        if (window->OnAnyKeyDown) RunHandler([&] { window->OnAnyKeyDown(window); });
        if (onPress) RunHandler([&] { onPress(window); });
    });
    window->addAction(action);
}

TKey KeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return static_cast<TKey>(key);
    switch (key) {
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    default: return vkNone;
    }
}

TShiftState KeyShiftOf(const QKeyEvent& event) { return ShiftOf(Qt::NoButton, event.modifiers()); }

}  // namespace qor::platform
