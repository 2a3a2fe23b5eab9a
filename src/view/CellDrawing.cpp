#include "view/CellDrawing.h"

#include <QString>

#include "view/Colours.h"

namespace view {
namespace {

using platform::Surface;

void DrawGlyph(Surface& grid, const qor::PuzzleState& state, int x, int y, const QString& glyph) {
    const int cs = state.CellSize, left = x * cs, top = y * cs;
    grid.FontSize = state.ClueFontSize;
    grid.FontColor = platform::clWhite;
    grid.BrushColor = platform::clBlack;
    grid.TextRect(left, top, left + cs - 1, top + cs - 1, left + 1, top + 1, glyph);
}

void DrawPlaneCell(Surface& grid, const qor::PuzzleState& state, int x, int y) {
    static const QString cross = QStringLiteral("\u00D7");
    static const QString query = QStringLiteral("\uFF1F");
    const int plane = state.CurrentPlane;
    switch (qor::SelectedAnswer(state).Cells[x][y]) {
    case qor::cvBlank: grid.BrushColor = platform::clBlack; break;
    case qor::cvFilled: grid.BrushColor = PlaneColour(plane); break;
    case qor::cvCross: DrawGlyph(grid, state, x, y, cross); return;
    case qor::cvQuery: DrawGlyph(grid, state, x, y, query); return;
    default: grid.BrushColor = UnknownValueColour; break;
    }
    FillCell(grid, state, x, y);
}

void DrawCombinedCell(Surface& grid, const qor::PuzzleState& state, int x, int y) {
    bool filled[qor::PlaneCount];
    bool unknown = false;
    for (int entry = 0; entry < qor::PlaneCount; ++entry) {
        const int value = state.Answer[entry].Cells[x][y];
        filled[entry] = value == qor::cvFilled;
        unknown = unknown || value < qor::cvBlank || value > qor::cvQuery;
    }
    grid.BrushColor = unknown ? UnknownValueColour : MixColour(filled[0], filled[1], filled[2]);
    FillCell(grid, state, x, y);
}

}  // namespace

void FillCell(Surface& grid, const qor::PuzzleState& state, int x, int y) {
    const int cs = state.CellSize;
    grid.FillRect(x * cs, y * cs, x * cs + cs - 1, y * cs + cs - 1);
}

void DrawCells(Surface& grid, const qor::PuzzleState& state) {
    const bool combined = !qor::IsColourPlane(state.CurrentPlane);
    for (int y = 0; y < state.RowCount; ++y) {
        for (int x = 0; x < state.ColCount; ++x) {
            if (combined) DrawCombinedCell(grid, state, x, y);
            else DrawPlaneCell(grid, state, x, y);
        }
    }
}

}  // namespace view
