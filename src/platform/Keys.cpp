#include "platform/Keys.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "platform/Handlers.h"

namespace qor::platform {

// An action of the window itself, in no menu, carries the shortcuts.
void AddKeyCommand(QWidget* window, const QString& keys, TNotifyEvent onPress) {
    auto* action = new QAction(window);
    action->setShortcuts(QKeySequence::listFromString(keys, QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [window, onPress] {
        if (onPress) RunHandler([&] { onPress(window); });
    });
    window->addAction(action);
}

}  // namespace qor::platform
