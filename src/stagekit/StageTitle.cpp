#include "stagekit/StageTitle.h"

#include "stagekit/ToolError.h"
#include "puzzle/Cp932.h"
#include "puzzle/PuzzleState.h"

namespace qor::stagekit {

std::string StageTitleBytes(const std::string& utf8, const std::string& file) {
    if (utf8.empty()) FailOn(file, "the title is empty");
    // The reader stops a title at any blank; the ideographic space is refused
    // too, since it shows as a gap in the title just the same.
    if (utf8.find_first_of(" \t\n\v\f\r") != std::string::npos || utf8.find("\u3000") != std::string::npos)
        FailOn(file, "the title \"" + utf8 + "\" has a blank");
    const auto bytes = puzzle::Utf8ToCp932(utf8);
    if (!bytes) FailOn(file, "the title \"" + utf8 + "\" has a character with no code page 932 form");
    if (bytes->size() > static_cast<size_t>(puzzle::MaxTitleBytes))
        FailOn(file, "the title \"" + utf8 + "\" is " + std::to_string(bytes->size()) +
                         " bytes in code page 932; at most 54 fit");
    return *bytes;
}

}  // namespace qor::stagekit
