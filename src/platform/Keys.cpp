/*
 * Ties keys named by virtual-key codes to Qt's own keys, in both directions. Going out,
 * AddKeyCommand turns a code into a Qt key and hangs a shortcut on the window that runs the
 * handlers. Coming in, KeyOf and KeyShiftOf turn a Qt key event into a code and the modifier
 * state. Both directions share one table, so a key added there works for shortcuts and events
 * alike.
 */
#include "platform/Keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/Handlers.h"

namespace qor::platform {

namespace {

// The keys with a name of their own; letters and digits are their codes.
constexpr std::pair<int, TKey> NamedKeys[] = {
    {Qt::Key_Space, vkSpace}, {Qt::Key_PageUp, vkPrior}, {Qt::Key_PageDown, vkNext}, {Qt::Key_End, vkEnd},
    {Qt::Key_Home, vkHome},   {Qt::Key_Left, vkLeft},    {Qt::Key_Up, vkUp},          {Qt::Key_Right, vkRight},
    {Qt::Key_Down, vkDown}};

bool LetterOrDigit(int key) { return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z); }

// The named codes, 0x20 to 0x28, lie below '0' (0x30), so the letter and digit test cannot catch
// them.
int QtKeyOf(TKey key) {
    if (LetterOrDigit(key)) return key;
    for (const auto& [qtKey, vk] : NamedKeys)
        if (vk == key) return qtKey;
    return 0;
}

}  // namespace

// An action of the window itself, in no menu, carries the shortcut.
void AddKeyCommand(Form* window, TKey key, TShiftState shift, TNotifyEvent onPress) {
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
    if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
    auto* action = new QAction(window);
    action->setShortcut(QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(QtKeyOf(key)))));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [window, onPress] {
        // Read at each press, so a handler set after this call still runs.
        if (window->OnAnyKeyDown) RunHandler([&] { window->OnAnyKeyDown(window); });
        if (onPress) RunHandler([&] { onPress(window); });
    });
    window->addAction(action);
}

TKey KeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // The range test comes before the cast because Qt's codes for keys such as the arrows do not
    // fit in 16 bits.
    if (LetterOrDigit(key)) return static_cast<TKey>(key);
    for (const auto& [qtKey, vk] : NamedKeys)
        if (qtKey == key) return vk;
    return vkNone;
}

TShiftState KeyShiftOf(const QKeyEvent& event) { return ShiftOf(Qt::NoButton, event.modifiers()); }

}  // namespace qor::platform
