/*
 * Maps an answer file's path to its stage file by trying the possible names on disk in turn.
 */
#include "files/OpenedFile.h"

#include <filesystem>
#include <system_error>

namespace qor::files {
namespace fs = std::filesystem;

std::string StageFileFor(const std::string& path) {
    const fs::path given(path);
    if (given.extension() != ".ans") return path;
    const fs::path stem = fs::path(given).replace_extension();
    for (const fs::path& candidate : {fs::path(stem).concat(".qor"), fs::path(stem).concat(".QOR"), stem}) {
        // With an error code, a candidate that cannot be examined counts as absent instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return path;
}

}  // namespace qor::files
