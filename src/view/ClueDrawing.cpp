#include "view/ClueDrawing.h"

#include <QString>
#include <array>

#include "platform/Types.h"

namespace qor::view {
namespace {

using qor::platform::Surface;

// "%2d" of a clue number; the full-width blank for 0.
const QString& ClueText(int number) {
    static const std::array<QString, 100> texts = [] {
        std::array<QString, 100> all;
        all[0] = QStringLiteral("\u3000");
        for (int n = 1; n < 100; ++n) all[n] = QString::asprintf("%2d", n);
        return all;
    }();
    if (number >= 0 && number < 100) return texts[number];
    static thread_local QString other;
    other = QString::asprintf("%2d", number);
    return other;
}

// One slot square in column c, row r of the surface.
void DrawSlot(Surface& surface, int cs, int c, int r, int number, bool struck) {
    surface.BrushColor = struck ? qor::platform::clGray : qor::platform::clWhite;
    const int left = c * cs, top = r * cs;
    surface.TextRect(left, top, left + cs - 1, top + cs - 1, left + 1, top + 1, ClueText(number));
}

// Every square of a clue surface, row by row.  `clue(entry, c, r)` gives the
// number and `mark(answer, c, r)` the strike mark of square (c, r).
template <typename Clue, typename Mark>
void DrawSlots(Surface& surface, const qor::puzzle::PuzzleState& state, int cols, int rows, Clue clue, Mark mark) {
    surface.FontSize = state.ClueFontSize;
    surface.FontColor = qor::platform::clBlack;
    const bool inPlane = qor::puzzle::IsColourPlane(state.CurrentPlane);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int number = inPlane ? clue(qor::puzzle::SelectedEntry(state), c, r) : 0;
            const bool struck = inPlane && mark(qor::puzzle::SelectedAnswer(state), c, r) == 1;
            DrawSlot(surface, state.CellSize, c, r, number, struck);
        }
    }
}

}  // namespace

// Square (x, s): slot s of column x.
void DrawColClues(Surface& colClues, const qor::puzzle::PuzzleState& state) {
    DrawSlots(
        colClues, state, state.ColClueCols, state.ColClueRows,
        [&](int entry, int x, int s) { return state.ColClues[entry][x][s]; },
        [](const qor::puzzle::PlaneAnswer& answer, int x, int s) { return answer.ColClueMarks[x][s]; });
}

// Square (s, y): slot s of row y.
void DrawRowClues(Surface& rowClues, const qor::puzzle::PuzzleState& state) {
    DrawSlots(
        rowClues, state, state.RowClueCols, state.RowClueRows,
        [&](int entry, int s, int y) { return state.RowClues[entry][s][y]; },
        [](const qor::puzzle::PlaneAnswer& answer, int s, int y) { return answer.RowClueMarks[s][y]; });
}

}  // namespace qor::view
