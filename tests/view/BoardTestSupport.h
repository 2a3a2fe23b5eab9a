// A board state with its four surfaces at the window's bitmap sizes, and
// pixel counting over a rectangle of a surface.
#pragma once

#include "platform/Surface.h"
#include "puzzle/PuzzleState.h"

struct TestBoard {
    qor::puzzle::PuzzleState State;
    qor::platform::Surface Grid{1200, 1200};
    qor::platform::Surface ColClues{793, 1200};
    qor::platform::Surface RowClues{1200, 800};
    qor::platform::Surface Preview{180, 161};

    // A W x H stage with the slot counts the stage loader sets.
    void Resize(int cols, int rows) {
        State.ColCount = State.ColClueCols = cols;
        State.RowCount = State.RowClueRows = rows;
        State.ColClueRows = qor::puzzle::HalfRoundedUp(rows);
        State.RowClueCols = qor::puzzle::HalfRoundedUp(cols);
    }
};

inline int CountColour(qor::platform::Surface& surface, int left, int top, int right, int bottom, qor::platform::TColor colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += surface.Pixel(x, y) == colour;
    return n;
}

// The interior of square (c, r): (CS - 1) x (CS - 1) pixels.
inline int CountInSquare(qor::platform::Surface& surface, int cs, int c, int r, qor::platform::TColor colour) {
    return CountColour(surface, c * cs, r * cs, c * cs + cs - 1, r * cs + cs - 1, colour);
}
