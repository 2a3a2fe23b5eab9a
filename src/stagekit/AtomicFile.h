// Output files appear whole or not at all: the bytes go to a temporary file
// beside the target, which is renamed over it only after a complete write.
#pragma once

#include <string>
#include <string_view>

namespace qor::stagekit {

// Throws ToolError naming `path` when the file cannot be written; no
// temporary file is left behind then.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace qor::stagekit
