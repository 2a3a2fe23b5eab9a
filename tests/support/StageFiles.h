// Stage and answer files for the tests that play: stage files of small
// 5 x 5 stages whose pictures are known, and the answer file's bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "puzzle/AnswerFile.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/StageWriter.h"

namespace qortest {

constexpr long Rec = qor::puzzle::AnswerRecordSize;

// Stage n has one filled cell per plane in column (n - 1) % 5: red in row 0,
// green in row 1, blue in row 2.  Its title is "S<n>".
inline int FilledColumn(int stage) { return (stage - 1) % 5; }

inline std::string StageFileText(int stages) {
    std::string text = qor::puzzle::FormatStageHeader(1, 1, 0);
    for (int n = 1; n <= stages; ++n) {
        auto picture = std::make_unique<qor::puzzle::StagePicture>();
        for (int p = 0; p < qor::puzzle::PlaneCount; ++p) picture->Planes[p][FilledColumn(n)][p] = 1;
        text += qor::puzzle::FormatStageRecord(n, "S" + std::to_string(n), *picture);
    }
    return text;
}

// Sets the cells that solve stage `stage` of such a file (all planes).
inline void SolveStage(qor::puzzle::PuzzleState& state, int stage) {
    for (int p = 0; p < qor::puzzle::PlaneCount; ++p) state.Answer[p].Cells[FilledColumn(stage)][p] = qor::puzzle::cvFilled;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes of a file; empty for anything else (a folder, a device, nothing).
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One int32 of a file; -1 when the file does not reach it.
inline std::int32_t StoredInt(const std::filesystem::path& file, long offset) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(offset);
    std::int32_t v = -1;
    in.read(reinterpret_cast<char*>(&v), sizeof v);
    return in ? v : -1;
}

// Cell (x, y) of plane entry p of `stage` in an answer file.
inline std::int32_t StoredCell(const std::filesystem::path& answers, int stage, int p, int x, int y) {
    return StoredInt(answers, Rec * (stage - 1) + 14800 * p + 4 * (40 * x + y));
}

// The memory image of the marks: what a save writes.
inline std::string MarksImage(const qor::puzzle::PuzzleState& state) {
    return std::string(reinterpret_cast<const char*>(state.Answer), Rec);
}

// A recognisable answer file: every int32 of record r (from 1) holds a value
// of that record, so a record written in the wrong place shows.
inline std::string PatternedRecords(int records) {
    std::string bytes(Rec * records, '\0');
    for (long i = 0; i < Rec * records; i += 4) bytes[i] = static_cast<char>(i / Rec % 3 + (i / 4 % 7 == 0));
    return bytes;
}

// `file` with record `stage` replaced by `record` (extended with zeros).
inline std::string WithRecord(std::string file, int stage, const std::string& record) {
    const size_t offset = static_cast<size_t>(Rec) * (stage - 1);
    if (file.size() < offset + Rec) file.resize(offset + Rec, '\0');
    file.replace(offset, Rec, record);
    return file;
}

}  // namespace qortest

// Byte strings compared without printing them (a record is 44400 bytes).
#define EXPECT_SAME_BYTES(actual, expected)              \
    do {                                                 \
        const std::string a_ = (actual), e_ = (expected); \
        EXPECT_EQ(a_.size(), e_.size());                 \
        EXPECT_TRUE(a_ == e_) << "bytes differ";         \
    } while (0)
