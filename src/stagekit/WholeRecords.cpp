/*
 * Checks by length whether the bytes after a stage file's header divide into whole records, and
 * words the fault when they do not. Content matters only at the end: the last byte decides whether
 * a missing line end is forgiven, and a scan of the leftover tail tells a record cut short from
 * stray bytes.
 */
#include "stagekit/WholeRecords.h"

#include <cctype>

#include "puzzle/StageFile.h"

namespace qor::stagekit {
namespace {

// A record opens with a word and an integer; a tail that does that is a
// record cut short, anything else is garbage.
bool LooksLikeRecordStart(const std::string& tail) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < tail.size() && std::isspace(static_cast<unsigned char>(tail[i]))) ++i;
    };
    skipBlanks();
    const size_t word = i;
    while (i < tail.size() && !std::isspace(static_cast<unsigned char>(tail[i]))) ++i;
    // A tail that is empty or all blanks has no word, so it counts as stray bytes.
    if (i == word) return false;
    skipBlanks();
    if (i < tail.size() && (tail[i] == '-' || tail[i] == '+')) ++i;
    // One digit is enough: "Abc -5" passes, while "Abc x" and a tail that ends within its first
    // word do not.
    return i < tail.size() && std::isdigit(static_cast<unsigned char>(tail[i]));
}

}  // namespace

RecordLayout CheckWholeRecords(const std::string& bytes) {
    RecordLayout r;
    const long size = static_cast<long>(bytes.size());
    const long body = size - puzzle::StageHeaderSize;
    // The body is negative when the file is shorter than the header itself.
    if (body <= 0) {
        r.Problem = "no stage record after the header (offset " + std::to_string(size) + ")";
        return r;
    }
    r.WholeRecords = body / puzzle::StageRecordSize;
    const long rest = body % puzzle::StageRecordSize;
    if (rest == 0) return r;
    // A rest of 2269 bytes is a full record without its line feed. If those bytes do end in a line
    // feed, something else is missing, and the record is reported as a fault below.
    if (rest == puzzle::StageRecordSize - 1 && bytes.back() != '\n') {   // the last line end left off
        ++r.WholeRecords;
        return r;
    }
    const long offset = puzzle::StageHeaderSize + r.WholeRecords * puzzle::StageRecordSize;
    if (LooksLikeRecordStart(bytes.substr(offset)))
        r.Problem = "stage " + std::to_string(r.WholeRecords + 1) + " is cut short: it starts at offset " +
                    std::to_string(offset) + " and holds " + std::to_string(rest) + " of " +
                    std::to_string(puzzle::StageRecordSize) + " bytes";
    else
        r.Problem = std::to_string(rest) + " bytes after the last whole record, from offset " + std::to_string(offset);
    return r;
}

}  // namespace qor::stagekit
