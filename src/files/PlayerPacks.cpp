#include "files/PlayerPacks.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace qor {
namespace fs = std::filesystem;

bool FolderWritable(const std::string& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CopyMissingPacks(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (!fs::is_directory(to, ec)) return false;
    bool ok = true;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& pack = it->path();
        if (pack.extension() != ".qor" || !it->is_regular_file(ec)) continue;
        const fs::path copy = fs::path(to) / pack.filename();
        if (fs::exists(copy, ec)) continue;
        // Written under a temporary name first, so a half-copied pack never
        // stands under the real name.
        const fs::path part = fs::path(copy).concat(".part");
        if (!fs::copy_file(pack, part, fs::copy_options::overwrite_existing, ec)) {
            fs::remove(part, ec);
            ok = false;
            continue;
        }
        fs::rename(part, copy, ec);
        if (ec) {
            fs::remove(part, ec);
            ok = false;
        }
    }
    return ok && !ec;
}

std::vector<std::string> WithPlayerPacks(const std::string& exeFolder, const std::string& installedFolder,
                                         const std::string& playerFolder) {
    const std::string installedData = (fs::path(installedFolder) / "Data").string();
    std::error_code ec;
    const bool readOnly = fs::is_directory(installedData, ec) && !FolderWritable(installedData);
    if (readOnly && !playerFolder.empty() &&
        CopyMissingPacks(installedData, (fs::path(playerFolder) / "Data").string()))
        return {exeFolder, playerFolder, installedFolder};
    return {exeFolder, installedFolder};
}

}  // namespace qor
