// Help for a stuck player, on the state alone: the marks that contradict
// the stage's picture, and otherwise the next step of reasoning the
// player's own marks allow.  The hint reads the marks and never changes
// them; taking wrong marks back goes through the undo history, so redo
// brings them back.
//
// The marks as the hint reads them: a filled cell is filled, a cross is
// empty, a blank or a query is open.  A wrong mark is a filled cell that
// the picture leaves empty, a cross on a cell it fills, or a value that is
// none of the four marks, by the solution check's own rule (JudgeMark); a
// query is a note and never wrong.
//
// Which step is shown (docs/stages.md tells it for players and stage
// makers): of the lines whose clues settle at least one more open cell, the
// one a person sees first, by the kind of its reason (a line with no runs,
// a line the runs fill exactly, a line whose runs are all painted, a run
// that covers the middle of an empty line, then any other), and within a
// kind the line that settles most, rows before columns, top and left first.
// Where no line settles anything, the cell whose one value runs into a
// contradiction in the fewest passes of line logic, which is how the stage
// tool grades a plane.
#pragma once

#include <string>
#include <vector>

#include "control/MarkHistory.h"
#include "puzzle/PuzzleState.h"

namespace qor::control {

// Wrong marks of plane entry `entry` (0 red, 1 green, 2 blue) in the stage's
// W x H area.
int WrongMarkCount(const puzzle::PuzzleState& state, int entry);

// Makes the wrong marks of plane entry `entry` blank and leaves every other
// mark; how many it blanked.
int ClearWrongMarks(puzzle::PuzzleState& state, int entry);

// The plane a hint is for: the selected one, or in the combined view the
// first one not solved (plCombined when all three are).
int HintPlane(const puzzle::PuzzleState& state);

enum class HintKind {
    Solved,      // the plane matches its picture
    WrongMarks,  // WrongCount marks contradict the picture: Cells
    LineStep,    // the line's clues settle Cells
    TriedCell,   // Cells[0] keeps its value: the other one fails after Depth passes
    Stuck,       // neither a line nor one tried cell settles anything
};

// Why a line settles its cells, from the easiest to see.
enum class LineReason {
    NoRuns,     // the clue is 0: every cell is empty
    Exact,      // runs and the single gaps between them fill the line
    AllPainted, // every run is painted already: the rest is empty
    Overlap,    // on a line with no marks, the runs cover these cells wherever they go
    Placements, // every placement that fits the marks agrees on these cells
};

struct HintCell {
    int X = 0, Y = 0;
    bool Filled = false;   // the value settled (tried: the one left; wrong: the picture's)
    bool operator==(const HintCell&) const = default;
};

struct Hint {
    HintKind Kind = HintKind::Solved;
    int Entry = 0;
    int WrongCount = 0;              // WrongMarks
    bool IsRow = true;               // LineStep: a row (else a column)
    int Line = 0;                    //   its index from 0
    LineReason Why = LineReason::Placements;
    std::vector<HintCell> Cells;     // LineStep, TriedCell, WrongMarks
    int Depth = 0;                   // TriedCell
    std::string Reason;              // one line in Japanese (UTF-8)
};

// The hint for plane entry `entry`: wrong marks first, then a line step,
// then a tried cell.
Hint NextHint(const puzzle::PuzzleState& state, int entry);

// How far the undo history goes back to the last state in which plane entry
// `entry` has no wrong mark: Steps undo steps (-1 when the history does not
// reach one), which take away RightMarks marks that are right now (filled
// or crossed as the picture has them, on any plane).  Found by undoing and
// redoing at once, so the marks end as they were (an open step is closed
// first, as any undo does).
struct TakeBack {
    int Steps = -1;
    int RightMarks = 0;
};
TakeBack TakeBackToNoWrongMarks(MarkHistory& history, puzzle::PuzzleState& state, int entry);

// Undoes `steps` steps one at a time; what they changed, to redraw.
MarkRedraw TakeBackSteps(MarkHistory& history, puzzle::PuzzleState& state, int steps);

}  // namespace qor::control
