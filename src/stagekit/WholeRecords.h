// Whether a stage file is made of whole records: after the header, records
// of exactly 2270 bytes up to the end (the last one may lack its final line
// end).  The game reads such a file as it is meant; a record cut short or
// bytes after the last record shift or add stages the player would see.
#pragma once

#include <optional>
#include <string>

namespace qor::stagekit {

struct RecordLayout {
    long WholeRecords = 0;
    // Empty when the file is whole; otherwise what is wrong, naming the byte
    // offset where the fault starts.
    std::optional<std::string> Problem;
};

// `bytes` is the whole file.
RecordLayout CheckWholeRecords(const std::string& bytes);

}  // namespace qor::stagekit
