// Fuzz target: an answer file of any bytes, any stage number, any stage count.
// Input: byte 0 is the stage (a signed byte), byte 1 the stage count (low four
// bits) and whether the answer file exists (high bit clear); the rest is the
// file.  Loading must copy exactly the bytes the file holds for that record
// and leave the rest blank; saving must replace exactly that record (in a new
// file of blank records when there was none) and touch no other byte; a stage
// outside the file's count is refused before any file is touched.  The file
// lives in memory and is read and written through the stream forms the game's
// loads and saves use.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/PlaneCommands.h"
#include "puzzle/SolutionCheck.h"

namespace {

using qor::puzzle::AnswerRecordSize;
using qor::puzzle::PuzzleState;

// Every check compares in place: a run allocates nothing per input, since
// fresh blocks of this size cost more than the work under test.
constexpr size_t Rec = AnswerRecordSize;

struct Bytes {
    const char* Data;
    size_t Size;
};

// The bytes [from, to) of `actual` are those of `expected`, zero where
// `expected` ends.
void RequireSpan(const char* actual, Bytes expected, size_t from, size_t to) {
    static const char zeros[Rec] = {};
    for (size_t at = from; at < to;) {
        const size_t n = std::min(to - at, Rec);
        const char* want = zeros;
        size_t same = n;
        if (at < expected.Size) {
            same = std::min(n, expected.Size - at);
            want = expected.Data + at;
        }
        QOR_FUZZ_REQUIRE(std::memcmp(actual + (at - from), want, same) == 0);
        QOR_FUZZ_REQUIRE(same == n || std::memcmp(actual + (at - from) + same, zeros, n - same) == 0);
        at += same;
    }
}

const char* ImageOf(const PuzzleState& s) { return reinterpret_cast<const char*>(s.Answer); }

size_t OffsetOf(std::int32_t stage) { return Rec * (stage - 1); }

void CheckLoad(PuzzleState& s, Bytes file, bool exists, std::int32_t stage) {
    if (exists) {
        const qorfuzz::MemoryFile f(reinterpret_cast<const std::uint8_t*>(file.Data), file.Size);
        qor::puzzle::ReadAnswerRecord(f.get(), s, stage);
    }
    // The record's bytes the file holds, blank for the rest.
    const Bytes none{nullptr, 0};
    const Bytes record = exists && stage >= 1 && OffsetOf(stage) < file.Size
                             ? Bytes{file.Data + OffsetOf(stage), file.Size - OffsetOf(stage)}
                             : none;
    RequireSpan(ImageOf(s), record, 0, Rec);
}

void CheckSave(const PuzzleState& s, Bytes file, bool exists, std::int32_t stage) {
    if (stage < 1 || stage > s.StageCount) {
        // Refused on the number alone: the path is never opened.
        const qor::puzzle::SaveResult r = qor::puzzle::SaveAnswers(s, "/nonexistent/folder/set.qor", stage);
        QOR_FUZZ_REQUIRE(r.Status == qor::puzzle::SaveStatus::StageOutOfRange);
        return;
    }
    // A file holds zero bytes between its old end and a record written
    // beyond it; the buffer stands for that with zeros past the old bytes.
    static std::string buffer;
    const Bytes before = exists ? file : Bytes{nullptr, 0};
    const size_t sizeBefore = exists ? file.Size : Rec * s.StageCount;
    buffer.assign(std::max(sizeBefore, OffsetOf(stage) + Rec), '\0');
    if (exists) std::memcpy(buffer.data(), file.Data, file.Size);
    {
        const qorfuzz::MemoryFile f(buffer);
        if (!exists) QOR_FUZZ_REQUIRE(qor::puzzle::WriteBlankRecords(f.get(), s));
        QOR_FUZZ_REQUIRE(qor::puzzle::WriteAnswerRecord(f.get(), s, stage));
    }
    // The old bytes (or blank records) before and after the record, the
    // record in its place.
    RequireSpan(buffer.data(), before, 0, OffsetOf(stage));
    RequireSpan(buffer.data() + OffsetOf(stage), Bytes{ImageOf(s), Rec}, 0, Rec);
    const size_t after = OffsetOf(stage) + Rec;
    if (buffer.size() > after)
        RequireSpan(buffer.data() + after, Bytes{before.Data ? before.Data + after : nullptr,
                                                 before.Size > after ? before.Size - after : 0},
                    0, buffer.size() - after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::int32_t stage = static_cast<std::int8_t>(data[0]);
    const bool exists = (data[1] & 0x80) == 0;
    const Bytes file{reinterpret_cast<const char*>(data) + 2, size - 2};

    // Only the marks and the numbers below change between inputs.
    static PuzzleState state;
    std::memset(state.Answer, 0, sizeof state.Answer);
    PuzzleState* s = &state;
    s->StageCount = data[1] & 0x0F;
    s->StageNo = stage;
    CheckLoad(*s, file, exists, stage);

    // Whatever values were loaded, the commands on them stay in bounds.
    qor::puzzle::CheckSolved(*s);
    for (std::int32_t v : s->Solved) QOR_FUZZ_REQUIRE(v == 0 || v == 1);
    s->CurrentPlane = 1 + (stage & 1);
    qor::puzzle::EraseCurrentPlane(*s);

    CheckSave(*s, file, exists, stage);
    return 0;
}
