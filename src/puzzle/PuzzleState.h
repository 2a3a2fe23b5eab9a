// The whole game state: plain fixed-size fields, sized for the largest stage
// (45 columns by 40 rows); a smaller stage uses the upper-left part of every
// array.  Nothing here allocates.  Arrays are indexed with the first index
// varying slowest, and the answer file stores the memory image of `Answer`,
// so the order and the 32-bit element type are part of the file format.
#pragma once

#include <cstdint>

namespace qor::puzzle {

constexpr int MaxCols = 45;          // a stage-file data line holds 9 numbers of 5 cells
constexpr int MaxRows = 40;          // a stage-file record holds 40 data lines
constexpr int MaxRowClueSlots = 25;  // at most 23 are ever used
constexpr int MaxColClueSlots = 20;  // at most 20 are ever used
constexpr int PlaneCount = 3;        // red, green, blue

// Planes.  A per-plane array has three entries; plane p uses entry p - 1 and
// the combined view has no entry of its own.
enum Plane : std::int32_t { plCombined = 0, plRed = 1, plGreen = 2, plBlue = 3 };

// Values of one cell of the player's answer.
enum CellValue : std::int32_t { cvBlank = 0, cvFilled = 1, cvCross = 2, cvQuery = 3 };

// One plane's marks: 3700 integers, the unit of the answer file.
struct PlaneAnswer {
    std::int32_t Cells[MaxCols][MaxRows];                  // [x][y], CellValue
    std::int32_t RowClueMarks[MaxRowClueSlots][MaxRows];   // [slot][y], 1 = struck
    std::int32_t ColClueMarks[MaxCols][MaxColClueSlots];   // [x][slot], 1 = struck
};
static_assert(sizeof(PlaneAnswer) == 14800, "PlaneAnswer is the 14800-byte block of the answer file");

// n / 2 rounded up, computed as n * 0.5 + 0.5 truncated toward zero: the most
// runs a line of n cells can hold, and so the clue slots it needs.
constexpr std::int32_t HalfRoundedUp(std::int32_t n) { return static_cast<std::int32_t>(n * 0.5 + 0.5); }

constexpr int StageTitleSize = 256;
constexpr int MaxTitleBytes = 54;

// Field order and defaults are those of the main window's constructor; every
// field it does not name starts at zero.
struct PuzzleState {
    std::int32_t ColCount = 35;                       // W, 5 x the header's first number
    std::int32_t RowCount = 20;                       // H, 5 x the header's second number
    std::int32_t ColClueCols = 35;                    // always ColCount
    std::int32_t ColClueRows = HalfRoundedUp(20);     // slots used per column
    std::int32_t RowClueCols = HalfRoundedUp(35);     // slots used per row
    std::int32_t RowClueRows = 20;                    // always RowCount
    std::int32_t GridLeft = 208;                      // recomputed by the board layout
    std::int32_t GridTop = 136;
    std::int32_t ClueFontSize = 9;                    // points
    std::int32_t CellSize = 14;                       // pixels
    std::int32_t PreviewScale = 1;                    // 1, 2 or 3
    std::int32_t PreviewNarrow = 0;                   // nonzero: half-width preview cells
    std::int32_t Dragging = 0;
    std::int32_t LastCellX = 0;
    std::int32_t LastCellY = 0;
    std::int32_t Solved[PlaneCount] = {};             // per plane entry: 1 when solved
    std::int32_t CurrentPlane = plRed;
    std::int32_t Solution[PlaneCount][MaxCols][MaxRows] = {};   // [entry][x][y], 0 or 1
    PlaneAnswer Answer[PlaneCount] = {};
    PlaneAnswer BlankAnswer[PlaneCount] = {};         // never written after construction
    char StageTitle[StageTitleSize] = {};             // code page 932, at most 54 bytes
    std::int32_t StageNo = 0;                         // counted from 1 once a file is loaded
    std::int32_t StageCount = 0;
    std::int32_t RowClues[PlaneCount][MaxRowClueSlots][MaxRows] = {};  // [entry][slot][y]
    std::int32_t ColClues[PlaneCount][MaxCols][MaxColClueSlots] = {};  // [entry][x][slot]
};

// The rules every layer asks of the state, each stated here once.

// Red, green or blue: a plane with marks of its own; the combined view has
// none, so it edits, erases and shows no clue.
constexpr bool IsColourPlane(std::int32_t plane) { return plane >= plRed && plane <= plBlue; }

// The per-plane entry of the selected plane, and its marks; only while a
// colour plane is selected.
constexpr int SelectedEntry(const PuzzleState& s) { return s.CurrentPlane - 1; }
inline PlaneAnswer& SelectedAnswer(PuzzleState& s) { return s.Answer[SelectedEntry(s)]; }
inline const PlaneAnswer& SelectedAnswer(const PuzzleState& s) { return s.Answer[SelectedEntry(s)]; }

// True when all three planes are solved: the stage is finished.
constexpr bool AllSolved(const PuzzleState& s) { return s.Solved[0] == 1 && s.Solved[1] == 1 && s.Solved[2] == 1; }

// Whether plane entry `entry` lights cell (x, y) of the picture shown for the
// stage: only a solved plane shows, and only its filled cells (crosses and
// queries count as empty).  The preview and the stage overview's tiles.
constexpr bool PictureCellLit(const PuzzleState& s, int entry, int x, int y) {
    return s.Solved[entry] != 0 && s.Answer[entry].Cells[x][y] == cvFilled;
}

}  // namespace qor::puzzle
