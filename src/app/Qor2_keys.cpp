// The main window's side of the one key table (control/KeyTable.h): its
// commands bound as key commands at start, and the handler each command of
// the table runs.  The board's keys go down and up through FormKeyDown and
// FormKeyUp (Qor2_play.cpp).
#include "app/Qor2.h"

using namespace qor::platform;
using qor::control::WindowCommand;

void TForm1::BindKeyCommands() {
    for (const qor::control::KeyRow& row : qor::control::KeyTable()) {
        for (const qor::control::KeyBinding& binding : row.Bindings) {
            if (binding.Command.Kind != qor::control::KeyCommandKind::WindowCommand) continue;
            TShiftState shift;
            if (binding.Modifiers.Shift) shift << ssShift;
            if (binding.Modifiers.Ctrl) shift << ssCtrl;
            if (binding.Modifiers.Alt) shift << ssAlt;
            const WindowCommand command = binding.Command.Command;
            AddKeyCommand(this, static_cast<TKey>(binding.Key), shift, [this, command](TObject*) { RunKeyCommand(command); });
        }
    }
}

// Each command of the key table, by its handler.
void TForm1::RunKeyCommand(WindowCommand command) {
    switch (command) {
    case WindowCommand::Undo: UndoKeyDown(this); break;
    case WindowCommand::Redo: RedoKeyDown(this); break;
    case WindowCommand::Hint: HintKeyDown(this); break;
    case WindowCommand::StageOverview: StageListKeyDown(this); break;
    case WindowCommand::Settings: SettingsKeyDown(this); break;
    case WindowCommand::FitBoard: FitKeyDown(this); break;
    case WindowCommand::Timer: TimerKeyDown(this); break;
    case WindowCommand::None: break;
    }
}

// The key table names keys by the same virtual-key codes as the platform.
static_assert(static_cast<TKey>(qor::control::PlayKey::Space) == vkSpace);
static_assert(static_cast<TKey>(qor::control::PlayKey::PageUp) == vkPrior);
static_assert(static_cast<TKey>(qor::control::PlayKey::PageDown) == vkNext);
static_assert(static_cast<TKey>(qor::control::PlayKey::End) == vkEnd);
static_assert(static_cast<TKey>(qor::control::PlayKey::Home) == vkHome);
static_assert(static_cast<TKey>(qor::control::PlayKey::Left) == vkLeft);
static_assert(static_cast<TKey>(qor::control::PlayKey::Up) == vkUp);
static_assert(static_cast<TKey>(qor::control::PlayKey::Right) == vkRight);
static_assert(static_cast<TKey>(qor::control::PlayKey::Down) == vkDown);
static_assert(static_cast<TKey>(qor::control::PlayKey::X) == 'X' && static_cast<TKey>(qor::control::PlayKey::Digit0) == '0');
