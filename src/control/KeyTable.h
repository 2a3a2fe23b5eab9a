// The one table of the main window's keys: every key the window binds, what
// it does, and its line in the keys tables of README.md, the help page
// (help/Readme.htm) and the man page (packaging/qorvan2.6).  The window reads
// it at start: the board's keys go to KeyboardPlay (CommandForKey), the
// window's commands are bound as its key commands.  A test holds the three
// keys tables to it, row by row.
//
// To add a key: one row in KeyTable() (KeyTable.cpp), with its binding, its
// English line (README.md and the man page) and its Japanese line (the help
// page); then that row in each of the three keys tables, in the form
// KeysText gives (the test names the row missing or differing, and where).
// A key for a new command of the window also needs its WindowCommand below
// and its handler in the window's list (app/Qor2_keys.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/CellCursor.h"
#include "control/CellRules.h"

namespace qor::control {

// A key by the desktop's virtual-key code, as the window reports it: letters
// and digits are their capital ASCII codes.
enum class PlayKey : std::uint16_t {
    Other = 0,
    Space = 0x20, PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24,
    Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

struct KeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool operator==(const KeyModifiers&) const = default;
};

// What a key does:
//   MoveCursor, Mark, SelectPlane, StepStage  the board's play (KeyboardPlay)
//   BoardCommand  a command of the window taken as the board's keys are: on a
//                 loaded stage, once per press (the keyboard's repeats of a
//                 held key do nothing)
//   WindowCommand a key command of the window: each press and each repeat
//                 runs it, whatever is loaded; it checks for itself when it
//                 may act
//   Menu          a menu's access key, bound by the menu's caption ("(&G)")
//                 and listed here for the keys tables
enum class KeyCommandKind { None, MoveCursor, Mark, SelectPlane, StepStage, BoardCommand, WindowCommand, Menu };

// The commands of the window a key runs (its handlers: app/Qor2_keys.cpp).
enum class WindowCommand { None, Undo, Redo, Hint, StageOverview, Settings, FitBoard, Timer };

struct KeyCommand {
    KeyCommandKind Kind = KeyCommandKind::None;
    CursorMove Move = CursorMove::Left;   // MoveCursor
    CellRule Rule = CellRule::None;       // Mark: Left for Space, Right for X
    int Plane = 0;                        // SelectPlane: 0 combined, 1 red, 2 green, 3 blue
    int Step = 0;                         // StepStage: +1, -1, +5, -5
    WindowCommand Command = WindowCommand::None;   // BoardCommand, WindowCommand
    bool operator==(const KeyCommand&) const = default;
};

struct KeyBinding {
    PlayKey Key = PlayKey::Other;
    KeyModifiers Modifiers;
    KeyCommand Command;
};

// One line of the keys tables and the keys it documents.
struct KeyRow {
    std::vector<KeyBinding> Bindings;
    std::string_view English;    // README.md and the man page
    std::string_view Japanese;   // the help page
};

const std::vector<KeyRow>& KeyTable();

// A row's keys as the keys tables write them: "Ctrl+Y, Ctrl+Shift+Z".
std::string KeysText(const KeyRow& row);

// What a key going down at the board stands for (the kinds up to
// BoardCommand), whatever the state: the binding of the key with these
// modifiers, or, where the key has none, with these but Shift (Shift+Space
// marks, Ctrl+Shift+Home goes to the top-left cell); None for every other
// key and combination.
KeyCommand CommandForKey(PlayKey key, KeyModifiers modifiers);

// The rule of a mark key (Space, X) going up, whatever the modifiers; None
// for every other key.
CellRule MarkRuleOfKey(PlayKey key);

}  // namespace qor::control
