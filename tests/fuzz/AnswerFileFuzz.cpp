// Fuzz target: an answer file of any bytes, any stage number, any stage count.
// Input: byte 0 is the stage (a signed byte), byte 1 the stage count (low four
// bits) and whether the answer file exists (high bit clear); the rest is the
// file.  Loading must copy exactly the bytes the file holds for that record
// and leave the rest blank; saving must replace exactly that record (creating
// a file of blank records only when there was none) and touch no other byte.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/PlaneCommands.h"
#include "puzzle/SolutionCheck.h"

namespace {

using qor::AnswerRecordSize;
using qor::PuzzleState;

std::string ImageOf(const PuzzleState& s) {
    return std::string(reinterpret_cast<const char*>(s.Answer), AnswerRecordSize);
}

void CheckLoad(PuzzleState& s, const std::string& stagePath, const std::string& file, bool exists, std::int32_t stage) {
    qor::LoadAnswers(s, stagePath, stage);
    std::string expected(AnswerRecordSize, '\0');
    if (exists && stage >= 1) {
        const size_t offset = static_cast<size_t>(AnswerRecordSize) * (stage - 1);
        if (offset < file.size()) {
            const size_t n = std::min<size_t>(AnswerRecordSize, file.size() - offset);
            expected.replace(0, n, file, offset, n);
        }
    }
    QOR_FUZZ_REQUIRE(ImageOf(s) == expected);
}

void CheckSave(const PuzzleState& s, const std::string& stagePath, const std::string& answerPath,
               const std::string& file, bool exists, std::int32_t stage) {
    const qor::SaveResult r = qor::SaveAnswers(s, stagePath, stage);
    const std::string after = qorfuzz::ReadWhole(answerPath);
    if (stage < 1 || stage > s.StageCount) {
        QOR_FUZZ_REQUIRE(r.Status == qor::SaveStatus::StageOutOfRange);
        QOR_FUZZ_REQUIRE(exists ? after == file : access(answerPath.c_str(), F_OK) != 0);
        return;
    }
    QOR_FUZZ_REQUIRE(r.Ok());
    std::string expected = exists ? file : std::string(AnswerRecordSize * s.StageCount, '\0');
    const size_t offset = static_cast<size_t>(AnswerRecordSize) * (stage - 1);
    if (expected.size() < offset + AnswerRecordSize) expected.resize(offset + AnswerRecordSize, '\0');
    expected.replace(offset, AnswerRecordSize, ImageOf(s));
    QOR_FUZZ_REQUIRE(after == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const std::string stagePath = qorfuzz::ScratchFile("set.qor");
    static const std::string answerPath = qor::AnswerFilePath(stagePath);
    const std::int32_t stage = static_cast<std::int8_t>(data[0]);
    const bool exists = (data[1] & 0x80) == 0;
    const std::string file(reinterpret_cast<const char*>(data) + 2, size - 2);
    unlink(answerPath.c_str());
    if (exists) qorfuzz::WriteScratch(answerPath, data + 2, size - 2);

    static const PuzzleState fresh;
    static PuzzleState state;
    state = fresh;
    PuzzleState* s = &state;
    s->StageCount = data[1] & 0x0F;
    s->StageNo = stage;
    CheckLoad(*s, stagePath, file, exists, stage);

    // Whatever values were loaded, the commands on them stay in bounds.
    qor::CheckSolved(*s);
    for (std::int32_t v : s->Solved) QOR_FUZZ_REQUIRE(v == 0 || v == 1);
    s->CurrentPlane = 1 + (stage & 1);
    qor::EraseCurrentPlane(*s);

    CheckSave(*s, stagePath, answerPath, file, exists, stage);
    return 0;
}
