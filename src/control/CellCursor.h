// The keyboard's cell cursor on the grid: the cell it is on, and whether it
// is shown.  It is hidden until the first cursor key, which shows it on the
// cell where it last was (the top-left cell at first) and then moves it as
// the key says; a mouse press on the grid hides it again.  It always lies
// inside the grid: the moves stop at the edges, and a grid of another size
// (another stage) puts it back on the top-left cell.  Positions are cells,
// not pixels, so the cell size and the window size do not move it.
#pragma once

namespace qor::control {

enum class CursorMove {
    Left,        // one cell left (Left arrow)
    Right,       // one cell right (Right arrow)
    Up,          // one cell up (Up arrow)
    Down,        // one cell down (Down arrow)
    RowStart,    // the first cell of its row (Home)
    RowEnd,      // the last cell of its row (End)
    FirstCell,   // the top-left cell (Ctrl+Home)
    LastCell,    // the bottom-right cell (Ctrl+End)
};

class CellCursor {
public:
    bool Shown() const { return shown_; }
    int X() const { return x_; }
    int Y() const { return y_; }

    // Keeps the cursor on a grid of cols x rows cells: on a grid of another
    // size than the one it was last fitted to, it goes back to the top-left
    // cell (shown or not).  Called before every use with the stage's size.
    void FitTo(int cols, int rows);

    // A cursor key: shows the cursor (fitted to the grid) and moves it.  True
    // when it was shown or its cell changed, so the grid needs drawing.
    bool Move(CursorMove move, int cols, int rows);
    // Shows it where it last was; true when it was hidden.
    bool Show(int cols, int rows);
    // Hides it, keeping its cell; true when it was shown.
    bool Hide();

private:
    bool shown_ = false;
    int x_ = 0, y_ = 0;
    int cols_ = 0, rows_ = 0;   // the grid it was last fitted to
};

}  // namespace qor::control
