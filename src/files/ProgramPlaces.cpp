/*
 * Looks through the program's folders in the order given and takes the first match on disk. Both
 * searches go through IsFolder or IsFile, which treat a path that cannot be examined as missing.
 */
#include "files/ProgramPlaces.h"

#include <filesystem>
#include <system_error>

namespace qor::files {
namespace fs = std::filesystem;
namespace {

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::string OpenDialogStartFolder(const std::string& currentDir, const std::vector<std::string>& programFolders) {
    if (!currentDir.empty() && IsFolder(fs::path(currentDir) / "Data")) return (fs::path(currentDir) / "Data").string();
    for (const auto& folder : programFolders)
        if (!folder.empty() && IsFolder(fs::path(folder) / "Data")) return (fs::path(folder) / "Data").string();
    return currentDir;
}

std::optional<std::string> FindProgramFile(const std::vector<std::string>& programFolders, const std::string& relativePath) {
    for (const auto& folder : programFolders) {
        // An empty folder name joined with the relative path would give a path relative to the
        // current directory, and so find a file outside the program's folders.
        if (folder.empty()) continue;
        const fs::path file = fs::path(folder) / relativePath;
        if (IsFile(file)) return file.string();
    }
    return std::nullopt;
}

}  // namespace qor::files
