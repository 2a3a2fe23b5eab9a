// Writes stage-file text that the stage reader finds at its seek positions:
// a 6-byte header "a,b,c\n" and records of exactly 2270 bytes with LF line
// ends (two 54-character lines, then 40 lines of nine 5-wide numbers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

// One stage's three planes, [entry][x][y], 0 or 1, and its title in code
// page 932 (at most 54 bytes, no blank).
struct StagePicture {
    std::int32_t Planes[PlaneCount][MaxCols][MaxRows] = {};
};

std::string FormatStageHeader(int width5, int height5, int narrow);

// The record text: "STAGE n" padded to 54, the title right-aligned in 54,
// then the 40 data lines.  Exactly 2270 bytes when the title fits.
std::string FormatStageRecord(int stageNumber, std::string_view title, const StagePicture& picture);

// The data number of columns 5k..5k+4 of row y.
std::int32_t EncodeDataNumber(const StagePicture& picture, int k, int y);

}  // namespace qor::puzzle
