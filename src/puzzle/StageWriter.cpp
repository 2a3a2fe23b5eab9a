/*
 * Builds the header and records of a stage file as strings, packing each group of five columns
 * across three planes into one number.
 */
#include "puzzle/StageWriter.h"

#include <cstdio>

namespace qor::puzzle {
namespace {

std::string PadLeft(std::string_view s, size_t width) {
    std::string out;
    // The test keeps the unsigned subtraction from wrapping; longer text is returned uncut.
    if (s.size() < width) out.assign(width - s.size(), ' ');
    out += s;
    return out;
}

}  // namespace

std::string FormatStageHeader(int width5, int height5, int narrow) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d,%d\n", width5, height5, narrow);
    return buf;
}

std::int32_t EncodeDataNumber(const StagePicture& p, int k, int y) {
    std::int32_t n = 0;
    // For k = 2, bit 7 is entry 1, column 12, and adds 128.
    for (int j = 0; j < 15; ++j)
        if (p.Planes[j / 5][5 * k + j % 5][y]) n |= 1 << j;
    return n;
}

std::string FormatStageRecord(int stageNumber, std::string_view title, const StagePicture& picture) {
    std::string first = "STAGE " + std::to_string(stageNumber);
    first.resize(54, ' ');
    std::string out = first + "\n" + PadLeft(title, 54) + "\n";
    // Nine numbers and eight blanks make 53 characters, 54 with the line feed; 40 such lines and
    // two of 55 give 2270.
    for (int y = 0; y < MaxRows; ++y) {
        char line[64];
        int len = 0;
        for (int k = 0; k < 9; ++k)
            len += std::snprintf(line + len, sizeof line - len, k ? " %5d" : "%5d", EncodeDataNumber(picture, k, y));
        out.append(line, len);
        out += '\n';
    }
    return out;
}

}  // namespace qor::puzzle
