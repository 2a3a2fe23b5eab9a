#include "view/ClueDrawing.h"

#include <QString>
#include <array>

#include "platform/Types.h"
#include "puzzle/FinishedClues.h"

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

// The squares of a clue surface in columns c0..c1-1 and rows r0..r1-1, row
// by row.  `clue(entry, c, r)` gives the number and `mark(answer, c, r)`
// the strike mark of square (c, r); `settled(c, r)` whether the marks settle
// its number (the play aid; never asked for an empty slot).
template <typename Clue, typename Mark, typename Settled>
void DrawSlots(Surface& surface, const qor::puzzle::PuzzleState& state, int c0, int c1, int r0, int r1, Clue clue, Mark mark,
               Settled settled) {
    surface.FontSize = state.ClueFontSize;
    surface.FontColor = qor::platform::clBlack;
    const bool inPlane = qor::puzzle::IsColourPlane(state.CurrentPlane);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            const int number = inPlane ? clue(qor::puzzle::SelectedEntry(state), c, r) : 0;
            const bool struck = inPlane && (mark(qor::puzzle::SelectedAnswer(state), c, r) == 1 || (number != 0 && settled(c, r)));
            DrawSlot(surface, state.CellSize, c, r, number, struck);
        }
    }
}

constexpr auto NoneSettled = [](int, int) { return false; };

int ColClue(const qor::puzzle::PuzzleState& s, int entry, int x, int slot) { return s.ColClues[entry][x][slot]; }
int RowClue(const qor::puzzle::PuzzleState& s, int entry, int slot, int y) { return s.RowClues[entry][slot][y]; }
int ColMark(const qor::puzzle::PlaneAnswer& answer, int x, int slot) { return answer.ColClueMarks[x][slot]; }
int RowMark(const qor::puzzle::PlaneAnswer& answer, int slot, int y) { return answer.RowClueMarks[slot][y]; }

// Bit k of a line's settled numbers is its k-th number: a slot's number is
// the one with as many numbers in the slots before it.
template <typename Clue>
bool SettledAt(std::uint32_t bits, int slot, Clue numberAt) {
    int index = 0;
    for (int s = 0; s < slot; ++s) index += numberAt(s) != 0;
    return (bits >> index & 1) != 0;
}

void ColSlots(Surface& surface, const qor::puzzle::PuzzleState& state, int x0, int x1, bool strikeFinished) {
    const auto clue = [&](int e, int x, int s) { return ColClue(state, e, x, s); };
    if (!strikeFinished) return DrawSlots(surface, state, x0, x1, 0, state.ColClueRows, clue, ColMark, NoneSettled);
    for (int x = x0; x < x1; ++x) {
        const std::uint32_t bits = qor::puzzle::FinishedColClues(state, x);
        const auto settled = [&](int col, int slot) {
            return SettledAt(bits, slot, [&](int s) { return ColClue(state, qor::puzzle::SelectedEntry(state), col, s); });
        };
        DrawSlots(surface, state, x, x + 1, 0, state.ColClueRows, clue, ColMark, settled);
    }
}

void RowSlots(Surface& surface, const qor::puzzle::PuzzleState& state, int y0, int y1, bool strikeFinished) {
    const auto clue = [&](int e, int s, int y) { return RowClue(state, e, s, y); };
    if (!strikeFinished) return DrawSlots(surface, state, 0, state.RowClueCols, y0, y1, clue, RowMark, NoneSettled);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t bits = qor::puzzle::FinishedRowClues(state, y);
        const auto settled = [&](int slot, int row) {
            return SettledAt(bits, slot, [&](int s) { return RowClue(state, qor::puzzle::SelectedEntry(state), s, row); });
        };
        DrawSlots(surface, state, 0, state.RowClueCols, y, y + 1, clue, RowMark, settled);
    }
}

}  // namespace

// Square (x, s): slot s of column x.
void DrawColClues(Surface& colClues, const qor::puzzle::PuzzleState& state) { ColSlots(colClues, state, 0, state.ColClueCols, false); }

// Square (s, y): slot s of row y.
void DrawRowClues(Surface& rowClues, const qor::puzzle::PuzzleState& state) { RowSlots(rowClues, state, 0, state.RowClueRows, false); }

void DrawColCluesStrikingFinished(Surface& colClues, const qor::puzzle::PuzzleState& state) {
    ColSlots(colClues, state, 0, state.ColClueCols, true);
}

void DrawRowCluesStrikingFinished(Surface& rowClues, const qor::puzzle::PuzzleState& state) {
    RowSlots(rowClues, state, 0, state.RowClueRows, true);
}

void DrawColCluesOf(Surface& colClues, const qor::puzzle::PuzzleState& state, int x) {
    if (x >= 0 && x < state.ColClueCols) ColSlots(colClues, state, x, x + 1, true);
}

void DrawRowCluesOf(Surface& rowClues, const qor::puzzle::PuzzleState& state, int y) {
    if (y >= 0 && y < state.RowClueRows) RowSlots(rowClues, state, y, y + 1, true);
}

}  // namespace qor::view
