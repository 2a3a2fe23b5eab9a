/*
 * Turns key and mouse events into a KeyResponse, keeping only the cursor, the held mark rules and
 * whether a run is on. KeyDown looks the key up, fits the cursor to the grid and fills in the
 * answer; KeyUp, KeysLost and MousePress end the run through EndRun. No mark is changed here: the
 * caller acts on the answer.
 */
#include "control/KeyboardPlay.h"

namespace qor::control {

CellRule KeyboardPlay::RunRule() const { return run_ ? held_[0] : CellRule::None; }

void KeyboardPlay::Hold(CellRule rule) {
    // Taken out first, so one rule never fills both slots: with A, B held, holding B again gives
    // B, A and not B, B.
    Let(rule);
    held_[1] = held_[0];
    held_[0] = rule;
}

void KeyboardPlay::Let(CellRule rule) {
    if (held_[0] == rule) {
        held_[0] = held_[1];
        held_[1] = CellRule::None;
    } else if (held_[1] == rule) {
        held_[1] = CellRule::None;
    }
}

// A mark key still held when its run ends counts no more until it is
// pressed again.
KeyResponse KeyboardPlay::EndRun(KeyResponse response) {
    // Read before run_ is cleared; with no run on, the answer reports no end.
    response.EndRun = run_;
    run_ = false;
    held_[0] = held_[1] = CellRule::None;
    return response;
}

KeyResponse KeyboardPlay::KeyDown(PlayKey key, KeyModifiers modifiers, bool repeated, int cols, int rows) {
    const KeyCommand command = CommandForKey(key, modifiers);
    KeyResponse r;
    if (command.Kind == KeyCommandKind::None) return r;
    r.Handled = true;
    if (command.Kind == KeyCommandKind::BoardCommand) {   // the run and the cursor go on
        if (!repeated) r.Command = command.Command;
        return r;
    }
    cursor_.FitTo(cols, rows);
    switch (command.Kind) {
    case KeyCommandKind::MoveCursor: {
        const int x = cursor_.X(), y = cursor_.Y();
        const bool wasShown = cursor_.Shown();
        r.CursorRedraw = cursor_.Move(command.Move, cols, rows);
        // A move that leaves the cursor on its cell must not apply the rule there a second time.
        if (run_ && wasShown && (cursor_.X() != x || cursor_.Y() != y)) {
            r.Enter = true;
            r.Rule = RunRule();
        }
        return r;
    }
    case KeyCommandKind::Mark:
        if (repeated) return r;   // one key press, one rule on one cell
        if (!cursor_.Shown()) {   // first shown, then marked by the next press
            r.CursorRedraw = cursor_.Show(cols, rows);
            return r;
        }
        Hold(command.Rule);
        run_ = true;
        r.Press = true;
        r.Rule = command.Rule;
        return r;
    case KeyCommandKind::SelectPlane:
        if (repeated) return r;
        r = EndRun(r);
        r.SelectPlane = true;
        r.Plane = command.Plane;
        return r;
    case KeyCommandKind::StepStage:
        if (repeated) return r;
        r = EndRun(r);
        r.Step = command.Step;
        return r;
    default: break;
    }
    return r;
}

KeyResponse KeyboardPlay::KeyUp(PlayKey key, bool repeated) {
    KeyResponse r;
    const CellRule rule = MarkRuleOfKey(key);
    if (rule == CellRule::None) return r;
    r.Handled = true;
    if (repeated) return r;
    Let(rule);
    // Let moves the second slot forward, so an empty first slot means that both are empty.
    if (held_[0] == CellRule::None) return EndRun(r);
    return r;
}

KeyResponse KeyboardPlay::KeysLost() { return EndRun(KeyResponse{}); }

KeyResponse KeyboardPlay::MousePress() {
    KeyResponse r;
    r.CursorRedraw = cursor_.Hide();
    return EndRun(r);
}

}  // namespace qor::control
