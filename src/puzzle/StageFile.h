// The stage file (*.qor): a text header "a,b,c" and fixed 2270-byte records.
//
// Layout: bytes 0..5 hold the header (three one-digit numbers and a line
// feed: width / 5, height / 5, preview flag); record N starts at byte
// 6 + 2270 * (N - 1).  A record is a word and an integer (unused), the title
// (at most 54 bytes of code page 932, no blanks), then 40 lines of nine
// numbers.  Number k of line y holds the cells at columns 5k..5k+4 of row y:
// bits 0-4 red, 5-9 green, 10-14 blue, bit j of a plane for column 5k + j.
//
// Records are found by seeking to 2270 * N - 2264 and skipping whitespace,
// so files with CR LF line ends work too (the seek then lands on the line
// feed before the record).  Fields are read with formatted input ("%d",
// "%5d", "%54s"), so only the order of fields matters, not the lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

constexpr long StageRecordSize = 2270;
constexpr long StageHeaderSize = 6;
constexpr int DataNumbersPerLine = 9;

struct StageHeader {
    std::int32_t Width5 = 0;   // 0..9
    std::int32_t Height5 = 0;  // 0..8
    std::int32_t Narrow = 0;   // any integer; nonzero = half-width preview
};

// Counts the records of the file at `path` the way the game always has: read
// record after record until a read reaches the end of the file; the record
// during which the end is reached counts, so a header-only file counts 1 and
// a cut-short last record counts as a stage.  Returns false, leaving
// `stageCount` alone, when the file cannot be opened or its header is not a
// usable size.
bool CountStages(const std::string& path, std::int32_t& stageCount);

// Reads stage `state.StageNo` and rebuilds the state from it: sizes, preview
// flag, title, the whole Solution (all 40 lines, whatever the size), clues;
// clears every answer and solved flag.  Numbers a short or damaged record does
// not hold decode as empty cells.  Returns false and changes nothing when the
// file cannot be opened or its header is unusable.  The board layout and
// redraw that follow a load are the caller's.
bool LoadStage(PuzzleState& state, const std::string& path);

// The same on a stream open for reading (a file, or memory), read from its
// start.  The path forms open the file in text mode, call these and close it.
bool CountStages(std::FILE* f, std::int32_t& stageCount);
bool LoadStage(PuzzleState& state, std::FILE* f);

// LoadStage without the clues: sizes, preview flag, title and Solution, with
// every answer and solved flag cleared; what a stage's picture and its check
// need (the stage overview).
bool LoadStagePicture(PuzzleState& state, std::FILE* f);

// The decoding rule for one data number: fifteen cells, only when the number
// lies in 0..65535 (DataBits is 0 for any other number).
std::int32_t DataBits(std::int32_t number);
bool DataCellFilled(std::int32_t number, int bit);

}  // namespace qor::puzzle
