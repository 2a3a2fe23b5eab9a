/*
 * Holds a cell position inside a grid whose size the caller passes with each key. Move goes
 * through Show, and Show through FitTo, so a changed stage size takes effect before the key does.
 */
#include "control/CellCursor.h"

#include <algorithm>

namespace qor::control {

void CellCursor::FitTo(int cols, int rows) {
    if (cols != cols_ || rows != rows_) {
        cols_ = cols;
        rows_ = rows;
        x_ = y_ = 0;
    }
    // Never outside, whatever the cell was set to.
    x_ = std::clamp(x_, 0, std::max(cols_ - 1, 0));
    // On a grid of size 0 the upper bound becomes 0 rather than -1; std::clamp needs its bounds in
    // order.
    y_ = std::clamp(y_, 0, std::max(rows_ - 1, 0));
}

bool CellCursor::Show(int cols, int rows) {
    FitTo(cols, rows);
    const bool wasHidden = !shown_;
    shown_ = true;
    return wasHidden;
}

bool CellCursor::Hide() {
    const bool wasShown = shown_;
    shown_ = false;
    return wasShown;
}

bool CellCursor::Move(CursorMove move, int cols, int rows) {
    const bool shownNow = Show(cols, rows);
    const int lastX = std::max(cols_ - 1, 0), lastY = std::max(rows_ - 1, 0);
    const int oldX = x_, oldY = y_;
    switch (move) {
    case CursorMove::Left: x_ = std::max(x_ - 1, 0); break;
    case CursorMove::Right: x_ = std::min(x_ + 1, lastX); break;
    case CursorMove::Up: y_ = std::max(y_ - 1, 0); break;
    case CursorMove::Down: y_ = std::min(y_ + 1, lastY); break;
    case CursorMove::RowStart: x_ = 0; break;
    case CursorMove::RowEnd: x_ = lastX; break;
    case CursorMove::FirstCell: x_ = y_ = 0; break;
    case CursorMove::LastCell: x_ = lastX; y_ = lastY; break;
    }
    // A first Left at column 0 gives true because the cursor appeared; a second gives false.
    return shownNow || x_ != oldX || y_ != oldY;
}

}  // namespace qor::control
