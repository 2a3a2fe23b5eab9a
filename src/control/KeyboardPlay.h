// Play from the keyboard, on the state alone: which command each key of the
// game stands for, and the keyboard's side of a press and a drag.  The window
// reports each key going down and up; the answer says what to do, and the
// window does it through the same paths as the mouse, the plane selectors
// and the stage steppers, with their checks and redraws.
//
// The keys (Shift changes only Page Up and Page Down; with Alt a key belongs
// to the menus, and of the Ctrl keys only Ctrl+Home and Ctrl+End are here):
//
//   arrows               the cursor one cell, stopping at the edges
//   Home, End            the first and the last cell of the cursor's row
//   Ctrl+Home, Ctrl+End  the top-left and the bottom-right cell
//   Space                the left-button rule on the cursor's cell
//   X                    the right-button rule on the cursor's cell
//   1, 2, 3, 0           the red, green, blue plane, the combined view
//   Page Down, Page Up   the next, the previous stage ("+1", "-1")
//   Shift+Page Down/Up   five stages on, back ("+5", "-5")
//
// A run: Space or X pressed with the cursor shown applies its rule to the
// cursor's cell as a press does and begins a run; while a mark key of the
// run is held, every cell an arrow (or Home, End, ...) moves the cursor into
// gets the rule of the mark key pressed last among those held, each cell
// judged by its own value, as a drag does.  The run ends when no mark key is
// held any more, when the window loses the keyboard (another window, a box,
// a menu), on a mouse press anywhere in the window, and before a plane or
// stage key; a mark key still held then counts again only once pressed
// again.  A press of Space or X with the cursor hidden only shows it.  A key
// the keyboard repeats because it is held down moves the cursor again
// (arrows, Home, ...) but applies no rule, selects no plane and steps no
// stage; the window tells those repeats from presses, however the window
// system reports them.
#pragma once

#include "control/CellCursor.h"
#include "control/CellRules.h"

namespace qor::control {

enum class PlayKey { Other, Left, Right, Up, Down, Home, End, PageUp, PageDown, Space, X, Digit0, Digit1, Digit2, Digit3 };

struct KeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

enum class KeyCommandKind { None, MoveCursor, Mark, SelectPlane, StepStage };

// What a key stands for, whatever the state.
struct KeyCommand {
    KeyCommandKind Kind = KeyCommandKind::None;
    CursorMove Move = CursorMove::Left;   // MoveCursor
    CellRule Rule = CellRule::None;       // Mark: Left for Space, Right for X
    int Plane = 0;                        // SelectPlane: 0 combined, 1 red, 2 green, 3 blue
    int Step = 0;                         // StepStage: +1, -1, +5, -5
    bool operator==(const KeyCommand&) const = default;
};

// The table of the game's keys; None for every other key and combination.
KeyCommand CommandForKey(PlayKey key, KeyModifiers modifiers);

// What the window does for one key event, in this order: end the run (close
// the undo step), apply the rule to the cursor's cell as a press does, or to
// the cell the cursor has just entered as a drag does, redraw the cells for
// the cursor when no rule's redraw did, select the plane, step the stage.
struct KeyResponse {
    bool Handled = false;        // a key of the game (false: let others have it)
    bool EndRun = false;
    bool Press = false;          // a press with Rule on the cursor's cell
    bool Enter = false;          // the cursor entered a cell during a run: Rule on it
    CellRule Rule = CellRule::None;
    bool CursorRedraw = false;   // the cursor was shown, moved or hidden
    bool SelectPlane = false;
    int Plane = 0;
    int Step = 0;                // nonzero: step the stage by it
    bool operator==(const KeyResponse&) const = default;
};

class KeyboardPlay {
public:
    // A key going down; `repeated` when the keyboard repeats a held key.
    // cols x rows: the grid of the stage on screen.
    KeyResponse KeyDown(PlayKey key, KeyModifiers modifiers, bool repeated, int cols, int rows);
    // A key going up; a repeated one (between repeats) changes nothing.
    KeyResponse KeyUp(PlayKey key, bool repeated);
    // The window lost the keyboard (another window, a box, a menu), or a
    // mouse press landed anywhere in it: no key is taken as held any more and
    // a run ends.
    KeyResponse KeysLost();
    // A mouse press on the grid: the cursor hides and a run ends.
    KeyResponse MousePress();

    CellCursor& Cursor() { return cursor_; }
    const CellCursor& Cursor() const { return cursor_; }
    bool RunActive() const { return run_; }
    // The rule a cell entered now would get: that of the mark key pressed
    // last among those held, while a run goes on; otherwise none.
    CellRule RunRule() const;

private:
    void Hold(CellRule rule);
    void Let(CellRule rule);
    KeyResponse EndRun(KeyResponse response);

    CellCursor cursor_;
    CellRule held_[2] = {CellRule::None, CellRule::None};   // [0] pressed last
    bool run_ = false;
};

}  // namespace qor::control
