/*
 * Paints the grid's cells and the marks laid over them, reading the puzzle state and changing only
 * the surface. DrawCells repaints every interior, either from the selected plane or from the mix
 * of all planes. The cursor, hint and wrong-mark functions paint on top, sharing one ring routine.
 * They save nothing of what they cover, so they must run after DrawCells. Colours are settings
 * that stay on the surface, and FillCell relies on the brush its caller has just set.
 */
#include "view/CellDrawing.h"

#include <QString>
#include <algorithm>
#include <initializer_list>

#include "view/Colours.h"

namespace qor::view {
namespace {

using qor::platform::Surface;

void DrawGlyph(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y, const QString& glyph) {
    const int cs = state.CellSize, left = x * cs, top = y * cs;
    grid.FontSize = state.ClueFontSize;
    grid.FontColor = qor::platform::clWhite;
    grid.BrushColor = qor::platform::clBlack;
    grid.TextRect(left, top, left + cs - 1, top + cs - 1, left + 1, top + 1, glyph);
}

void DrawPlaneCell(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y) {
    static const QString cross = QStringLiteral("\u00D7");
    static const QString query = QStringLiteral("\uFF1F");
    const int plane = state.CurrentPlane;
    switch (qor::puzzle::SelectedAnswer(state).Cells[x][y]) {
    case qor::puzzle::cvBlank: grid.BrushColor = qor::platform::clBlack; break;
    case qor::puzzle::cvFilled: grid.BrushColor = PlaneColour(plane); break;
    // Returns instead of breaking: DrawGlyph leaves the brush black, so the FillCell below would
    // blot out the glyph.
    case qor::puzzle::cvCross: DrawGlyph(grid, state, x, y, cross); return;
    case qor::puzzle::cvQuery: DrawGlyph(grid, state, x, y, query); return;
    default: grid.BrushColor = UnknownValueColour; break;
    }
    FillCell(grid, state, x, y);
}

void DrawCombinedCell(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y) {
    bool filled[qor::puzzle::PlaneCount];
    bool unknown = false;
    for (int entry = 0; entry < qor::puzzle::PlaneCount; ++entry) {
        const int value = state.Answer[entry].Cells[x][y];
        filled[entry] = value == qor::puzzle::cvFilled;
        // One value out of range in any plane greys the whole cell, even where another plane is
        // filled. Crosses and queries are in range and simply count as not filled.
        unknown = unknown || value < qor::puzzle::cvBlank || value > qor::puzzle::cvQuery;
    }
    grid.BrushColor = unknown ? UnknownValueColour : MixColour(filled[0], filled[1], filled[2]);
    FillCell(grid, state, x, y);
}

// A ring `width` pixels wide just inside the rectangle (l, t, r, b).
void Ring(Surface& grid, int l, int t, int r, int b, int width) {
    grid.FillRect(l, t, r, t + width);
    grid.FillRect(l, b - width, r, b);
    // The side strips leave out the corners, which the top and bottom strips have already covered.
    grid.FillRect(l, t + width, l + width, b - width);
    grid.FillRect(r - width, t + width, r, b - width);
}

bool InGrid(const qor::puzzle::PuzzleState& state, int x, int y) {
    return x >= 0 && y >= 0 && x < state.ColCount && y < state.RowCount;
}

// A ring of `colour` along the interior's edge (CellSize / 10 pixels wide,
// at least one, and `wider` more), then one-pixel rings of `inner` colours
// inside it, so that one of them stands out on every value and colour a cell
// can show.
void Rings(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y, qor::platform::TColor colour, int wider,
           std::initializer_list<qor::platform::TColor> inner) {
    // A position off the grid draws nothing, so callers need not check theirs first.
    if (!InGrid(state, x, y)) return;
    const int cs = state.CellSize;
    int left = x * cs, top = y * cs, right = left + cs - 1, bottom = top + cs - 1;
    // Integer division gives 1 pixel at CellSize 14 and 2 at 20 or 26; the minimum of one keeps
    // the ring visible on cells under 10.
    const int width = std::max(cs / 10, 1) + wider;
    grid.BrushColor = colour;
    Ring(grid, left, top, right, bottom, width);
    left += width, top += width, right -= width, bottom -= width;
    for (const qor::platform::TColor c : inner) {
        grid.BrushColor = c;
        // Each call uses the current edges and then moves all four in by a pixel, so the next
        // colour lands inside this one and the order of the list runs from outside to inside.
        Ring(grid, left++, top++, right--, bottom--, 1);
    }
}

void DoubleRing(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y, qor::platform::TColor colour,
                int wider = 0) {
    Rings(grid, state, x, y, colour, wider, {qor::platform::clBlack});
}

}  // namespace

void FillCell(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y) {
    const int cs = state.CellSize;
    // Right and bottom are exclusive. At CellSize 20, cell x = 2 fills from 40 up to but not
    // including 59, the pixel column that carries the line.
    grid.FillRect(x * cs, y * cs, x * cs + cs - 1, y * cs + cs - 1);
}

void DrawCells(Surface& grid, const qor::puzzle::PuzzleState& state) {
    const bool combined = !qor::puzzle::IsColourPlane(state.CurrentPlane);
    for (int y = 0; y < state.RowCount; ++y) {
        for (int x = 0; x < state.ColCount; ++x) {
            if (combined) DrawCombinedCell(grid, state, x, y);
            else DrawPlaneCell(grid, state, x, y);
        }
    }
}

void DrawCellCursor(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y) {
    DoubleRing(grid, state, x, y, qor::platform::clWhite);
}

void DrawHintRing(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y, bool tried) {
    DoubleRing(grid, state, x, y, tried ? qor::platform::clAqua : qor::platform::clYellow, tried ? 1 : 0);
}

void DrawWrongMarkRing(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y) {
    Rings(grid, state, x, y, qor::platform::clFuchsia, 1, {qor::platform::clWhite, qor::platform::clBlack});
}

void DrawHintValue(Surface& grid, const qor::puzzle::PuzzleState& state, int x, int y, bool filled) {
    if (!InGrid(state, x, y)) return;
    const int cs = state.CellSize, left = x * cs, top = y * cs, right = left + cs - 1, bottom = top + cs - 1;
    // At CellSize 20 the margin is 4: a tried cell's aqua ring takes 3 pixels and its black ring
    // 1, so the value starts right where they end.
    const int margin = std::max(cs / 10, 1) + 2;   // inside both rings
    const int l = left + margin, t = top + margin, r = right - margin, b = bottom - margin;
    // The space left is CellSize - 1 - 2 * margin: 7 pixels at size 14, but 1 at size 8, too
    // little for a framed square, so nothing is drawn.
    if (r - l < 2) return;
    if (filled) {
        grid.BrushColor = qor::platform::clWhite;
        grid.FillRect(l, t, r, b);
        grid.BrushColor = PlaneColour(state.CurrentPlane);
        grid.FillRect(l + 1, t + 1, r - 1, b - 1);
        return;
    }
    grid.PenColor = qor::platform::clYellow;
    for (int shift = 0; shift < 2; ++shift) {   // two pixels wide
        // The second pass starts a pixel further in and ends a pixel higher, which lays a parallel
        // stroke beside each diagonal.
        grid.MoveTo(l + shift, t);
        grid.LineTo(r, b - shift);
        grid.MoveTo(r - 1 - shift, t);
        grid.LineTo(l - 1, b - shift);
    }
}

}  // namespace qor::view
