// Fuzz target: a stage of one of four shapes, an answer record of any bytes
// loaded into it, then the whole board drawn from it (offscreen) and pointer
// events at any positions, after which the areas the events changed are
// drawn again, as the handlers do.  Drawing must cope with any cell and mark
// value; a pointer event may change only cells inside the stage and marks
// inside the clue areas.  The stages are loaded once, from memory; each input
// starts from a copy.
//
// Input: byte 0 the stage's shape, 1 the plane, 2 the cell size, 3 the
// preview scale, 4 the number of pointer events (up to 16), then 9 bytes per
// event (kind and buttons; X and Y as little-endian int32), then the answer
// file (its first record is the stage's).
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "control/PointerEditing.h"
#include "platform/Surface.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/SolutionCheck.h"
#include "puzzle/StageFile.h"
#include "puzzle/StageWriter.h"
#include "view/CellDrawing.h"
#include "view/ClueDrawing.h"
#include "view/LineDrawing.h"
#include "view/PreviewDrawing.h"

namespace {

using qor::puzzle::PuzzleState;

struct Shape {
    int Width5, Height5, Narrow;
};
constexpr Shape Shapes[] = {{9, 8, 1}, {7, 4, 0}, {1, 1, 0}, {0, 0, 0}};
constexpr int CellSizes[] = {14, 16, 18, 20, 22, 24, 26};

// One loaded stage per shape: a picture with runs of every length in all
// three planes, so that every clue slot holds a number.
const PuzzleState& LoadedShape(int shape) {
    static PuzzleState loaded[std::size(Shapes)];
    static bool done = false;
    if (!done) {
        qor::puzzle::StagePicture picture;
        for (int e = 0; e < qor::puzzle::PlaneCount; ++e)
            for (int x = 0; x < qor::puzzle::MaxCols; ++x)
                for (int y = 0; y < qor::puzzle::MaxRows; ++y) picture.Planes[e][x][y] = ((x * (e + 1) + y * 3) % 5) < 2;
        for (size_t n = 0; n < std::size(Shapes); ++n) {
            const Shape& sh = Shapes[n];
            const std::string text = qor::puzzle::FormatStageHeader(sh.Width5, sh.Height5, sh.Narrow) +
                                     qor::puzzle::FormatStageRecord(1, "\x97\xfb\x8f\x4b", picture);
            const qorfuzz::MemoryFile file(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            loaded[n].StageNo = loaded[n].StageCount = 1;
            QOR_FUZZ_REQUIRE(qor::puzzle::LoadStage(loaded[n], file.get()));
        }
        done = true;
    }
    return loaded[shape];
}

std::int32_t Int32At(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<std::int32_t>(v);
}

struct Surfaces {
    qor::platform::Surface grid{1200, 1200}, colClues{793, 1200}, rowClues{1200, 800}, preview{180, 161};
};

Surfaces& Board() {
    static Surfaces board;
    return board;
}

void DrawBoard(PuzzleState& s) {
    Surfaces& b = Board();
    qor::view::DrawGridLines(b.grid, s);
    qor::view::DrawColClueLines(b.colClues, s);
    qor::view::DrawRowClueLines(b.rowClues, s);
    qor::view::DrawColClues(b.colClues, s);
    qor::view::DrawRowClues(b.rowClues, s);
    qor::view::DrawCells(b.grid, s);
    qor::view::DrawPreview(b.preview, s);
    (void)qor::view::CompletionAnnouncements(s);
}

// What the events asked to be drawn again, drawn once after all of them.
struct Redraws {
    bool Cells = false, ColClues = false, RowClues = false;
};

void DrawChanged(PuzzleState& s, const Redraws& r) {
    Surfaces& b = Board();
    if (r.ColClues) qor::view::DrawColClues(b.colClues, s);
    if (r.RowClues) qor::view::DrawRowClues(b.rowClues, s);
    if (r.Cells) {
        qor::puzzle::CheckSolved(s);
        qor::view::DrawCells(b.grid, s);
        qor::view::DrawPreview(b.preview, s);
        (void)qor::view::CompletionAnnouncements(s);
    }
}

bool InArea(int a, int b, int cols, int rows) { return a >= 0 && b >= 0 && a < cols && b < rows; }

// Everything an event must not touch: cells outside the stage, marks outside
// the clue areas, of every plane.
void RequireOutsideUnchanged(const PuzzleState& before, const PuzzleState& after) {
    for (int p = 0; p < qor::puzzle::PlaneCount; ++p) {
        const qor::puzzle::PlaneAnswer &b = before.Answer[p], &a = after.Answer[p];
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y)
                if (!InArea(x, y, after.ColCount, after.RowCount)) QOR_FUZZ_REQUIRE(a.Cells[x][y] == b.Cells[x][y]);
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int slot = 0; slot < qor::puzzle::MaxColClueSlots; ++slot)
                if (!InArea(x, slot, after.ColClueCols, after.ColClueRows))
                    QOR_FUZZ_REQUIRE(a.ColClueMarks[x][slot] == b.ColClueMarks[x][slot]);
        for (int slot = 0; slot < qor::puzzle::MaxRowClueSlots; ++slot)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y)
                if (!InArea(slot, y, after.RowClueCols, after.RowClueRows))
                    QOR_FUZZ_REQUIRE(a.RowClueMarks[slot][y] == b.RowClueMarks[slot][y]);
    }
}

void ApplyEvent(PuzzleState& s, const std::uint8_t* e, Redraws& r) {
    const int kind = e[0] % 5;
    const bool left = e[0] & 0x10, right = e[0] & 0x20;
    const qor::control::CellRule rule = qor::control::RuleForButtons(left, right);
    const int X = Int32At(e + 1), Y = Int32At(e + 5);
    switch (kind) {
    case 0: r.Cells |= qor::control::PressGrid(s, X, Y, rule); break;
    case 1: r.Cells |= qor::control::MoveOverGrid(s, X, Y, rule); break;
    case 2: qor::control::ReleaseGrid(s); break;
    case 3: r.ColClues |= qor::control::PressColClue(s, X, Y, left); break;
    default: r.RowClues |= qor::control::PressRowClue(s, X, Y, left); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    (void)LoadedShape(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int shape = data[0] % std::size(Shapes);
    const int events = data[4] % 17;
    const size_t answerStart = 5 + 9 * static_cast<size_t>(events);
    if (size < answerStart) return 0;

    static PuzzleState s, before;
    s = LoadedShape(shape);
    s.CellSize = CellSizes[data[2] % std::size(CellSizes)];
    s.PreviewScale = 1 + data[3] % 3;
    {
        const qorfuzz::MemoryFile answers(data + answerStart, size - answerStart);
        qor::puzzle::ReadAnswerRecord(answers.get(), s, 1);
    }
    s.CurrentPlane = data[1] % 4;
    qor::puzzle::CheckSolved(s);
    DrawBoard(s);

    Redraws redraws;
    for (int n = 0; n < events; ++n) {
        before = s;
        ApplyEvent(s, data + 5 + 9 * n, redraws);
        RequireOutsideUnchanged(before, s);
    }
    DrawChanged(s, redraws);
    return 0;
}
