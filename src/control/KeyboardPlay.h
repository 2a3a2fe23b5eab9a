// Play from the keyboard, on the state alone: the keyboard's side of a press
// and a drag, the plane and stage keys, and the hint key.  The window
// reports each key going down and up; the answer says what to do, and the
// window does it through the same paths as the mouse, the plane selectors
// and the stage steppers, with their checks and redraws.
//
// The keys and what each stands for are in the one key table (KeyTable.h).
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
#include "control/KeyTable.h"

namespace qor::control {

// What the window does for one key event, in this order: end the run (close
// the undo step), apply the rule to the cursor's cell as a press does, or to
// the cell the cursor has just entered as a drag does, redraw the cells for
// the cursor when no rule's redraw did, select the plane, step the stage,
// run the window's command.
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
    WindowCommand Command = WindowCommand::None;   // a command of the window to run (H)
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
