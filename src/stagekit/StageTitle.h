// Stage titles: given in UTF-8, stored in code page 932 as one word the
// stage reader reads with "%54s", so at most 54 bytes and no blank.
#pragma once

#include <string>

namespace qor::stagekit {

// The code page 932 bytes of `utf8`; throws ToolError naming `file` when the
// title is empty, has a blank, has no code page 932 form or is too long.
std::string StageTitleBytes(const std::string& utf8, const std::string& file);

}  // namespace qor::stagekit
