// The answer file (*.ans), beside the stage file: one 44400-byte record per
// stage, no header.  Record N (counted from 1) starts at byte 44400 * (N - 1)
// and is the little-endian memory image of the three PlaneAnswer blocks of
// `Answer` (red, green, blue, 14800 bytes each): Cells [45][40], then
// RowClueMarks [25][40], then ColClueMarks [45][20], all int32, first index
// slowest.  So cell (x, y) of plane entry p of stage N is at byte
// 44400 * (N - 1) + 14800 * p + 4 * (40 * x + y).  A record of zero bytes is a
// stage without marks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

constexpr long AnswerRecordSize = 3 * static_cast<long>(sizeof(PlaneAnswer));
static_assert(AnswerRecordSize == 44400);

// The stage file's path with everything from the last "." of its file name
// replaced by ".ans"; a file name without "." gets ".ans" appended.  Empty
// when there is no stage file.
std::string AnswerFilePath(const std::string& stagePath);

enum class SaveStatus {
    Saved,
    NoStageFile,   // nothing to save to: no stage file has been loaded
    StageOutOfRange,
    Failed,        // the file could not be created, opened, written or closed
};

struct SaveResult {
    SaveStatus Status = SaveStatus::Saved;
    int Errno = 0;             // the system's reason when Status is Failed
    std::string AnswerPath;    // the file concerned
    bool Ok() const { return Status == SaveStatus::Saved; }
};

// Writes all of `Answer` into the record of `stage`.  A new file is created,
// with StageCount blank records, only when no file of that name exists; an
// existing file that cannot be opened for update is never emptied or
// replaced, and a failed save leaves the other records as they were and the
// file no longer than it was (a record cut short by a full disk is taken
// back off), and a file this save created is removed again.  A record beyond
// the end of an existing file extends it (the gap reads back blank).  Success
// means the whole record was written and has reached the disk (the file
// synced, and its folder too when the file is new), and the file is closed.
SaveResult SaveAnswers(const PuzzleState& state, const std::string& stagePath, std::int32_t stage);

// Reads up to one record of `stage` into `Answer`.  Bytes the file does not
// hold (no file, a short file) leave `Answer` as it was, which after a stage
// load is blank.  Nothing is reported.  The redraw that follows is the
// caller's.
void LoadAnswers(PuzzleState& state, const std::string& stagePath, std::int32_t stage);

// The same on an open stream (a file, or memory): read up to one record of
// `stage` from its offset; write the record of `stage` at its offset (false
// when it could not be written whole); write StageCount blank records from
// the current position.  Nothing is flushed or synced here.
void ReadAnswerRecord(std::FILE* f, PuzzleState& state, std::int32_t stage);
bool WriteAnswerRecord(std::FILE* f, const PuzzleState& state, std::int32_t stage);
bool WriteBlankRecords(std::FILE* f, const PuzzleState& state);

// Reads only the cells of the stage's columns (ColCount x 40 values of each
// plane, the start of each plane's block) of the record of `stage` into
// `Answer`: what the solution check and the picture of a stage read, without
// the clue marks.  Bytes the file does not hold leave `Answer` as it was.
// `fd` is a file descriptor open for reading; one read per plane.
void ReadAnswerCells(int fd, PuzzleState& state, std::int32_t stage);

}  // namespace qor::puzzle
