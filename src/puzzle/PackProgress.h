// The progress of every stage of a stage file (a pack), read for the stage
// overview: of each stage only what its tile shows.  The stage file is read
// stage by stage as the game reads it (LoadStage), and of each record of the
// answer file only the cells of the stage's columns; nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/PuzzleState.h"
#include "puzzle/StageProgress.h"

namespace qor::puzzle {

// What the tile of one stage shows.
struct StageTile {
    std::int32_t StageNo = 0;
    StageProgress Progress = StageProgress::Untouched;
    std::int32_t ColCount = 0, RowCount = 0;
    bool Narrow = false;          // half-width cells, as the preview draws them
    std::string Title;            // code page 932; only for a finished stage
    // The picture as the preview shows it, row by row (index y * ColCount +
    // x): bit p set when plane entry p lights the cell.  Empty for an
    // untouched stage.
    std::vector<std::uint8_t> Lit;
    std::string Digest;           // the picture's (StageDigest.h), which the records of play match
};

struct PackProgress {
    bool Readable = false;        // false: the stage file cannot be read at all
    std::vector<StageTile> Stages;
    int Count(StageProgress progress) const;
};

// The tile of the stage in `state` (picture loaded, marks in `Answer`); runs
// the solution check on `state`.
StageTile TileOf(PuzzleState& state);

// Reads every stage of the stage file at `stagePath` with the cells saved
// for it in the answer file beside it.  A missing or short answer file means
// no marks for the stages it does not hold.
PackProgress ReadPackProgress(const std::string& stagePath);

}  // namespace qor::puzzle
