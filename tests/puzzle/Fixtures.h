// Stage records built by the tests themselves, byte by byte.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StageFiles.h"
#include "TempFolder.h"
#include "puzzle/StageWriter.h"

namespace qortest {

// A picture whose planes are filled by f(plane, x, y).
template <typename F>
qor::puzzle::StagePicture Picture(F f) {
    qor::puzzle::StagePicture p;
    for (int e = 0; e < qor::puzzle::PlaneCount; ++e)
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) p.Planes[e][x][y] = f(e, x, y) ? 1 : 0;
    return p;
}

// A record whose data lines hold the given numbers (line y, number k).
inline std::string RecordWithNumbers(const std::string& title, const std::vector<std::vector<long>>& lines) {
    std::string out = std::string(54 - 7, ' ') + "STAGE 1\n" + std::string(54 - title.size(), ' ') + title + "\n";
    for (int y = 0; y < qor::puzzle::MaxRows; ++y) {
        for (int k = 0; k < 9; ++k) {
            long n = y < static_cast<int>(lines.size()) && k < static_cast<int>(lines[y].size()) ? lines[y][k] : 0;
            std::string s = std::to_string(n);
            out += (k ? " " : "") + std::string(5 - std::min<size_t>(5, s.size()), ' ') + s;
        }
        out += '\n';
    }
    return out;
}

// The same record with CR LF line ends, still 2270 bytes long: the first
// line gives up the bytes the carriage returns take.
inline std::string WithCrLf(const std::string& lfRecord) {
    std::string out;
    size_t start = 0;
    bool first = true;
    while (start < lfRecord.size()) {
        size_t end = lfRecord.find('\n', start);
        std::string line = lfRecord.substr(start, end - start);
        if (first) {
            line = line.substr(line.find_first_not_of(' '));
            line = line.substr(0, line.find_last_not_of(' ') + 1);
            line = std::string(12 - line.size(), ' ') + line;
        }
        first = false;
        out += line + "\r\n";
        start = end + 1;
    }
    return out;
}

}  // namespace qortest
