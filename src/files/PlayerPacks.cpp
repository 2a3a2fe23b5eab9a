/*
 * Builds the program's folder list, first filling the player's Data folder when the installed one
 * is read-only. WithPlayerPacks asks FolderWritable whether copying is needed, and afterwards
 * HoldsPacks looks at what is really on disk, so the result of the copying can be ignored. File
 * system errors are collected in error codes, not thrown.
 */
#include "files/PlayerPacks.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace qor::files {
namespace fs = std::filesystem;

bool FolderWritable(const std::string& folder) {
    std::error_code ec;
    // Creating a file in a folder takes both write and search permission on it.
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CopyMissingPacks(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (!fs::is_directory(to, ec)) return false;
    bool ok = true;
    // increment sets ec afresh, so an error left by one pack does not end the loop; a failure to
    // list the folder does.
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
        // Both names are in the same folder, so this only renames and copies no data again.
        fs::rename(part, copy, ec);
        if (ec) {
            fs::remove(part, ec);
            ok = false;
        }
    }
    // Here ec tells whether `from` could be opened and listed to its end.
    return ok && !ec;
}

bool HoldsPacks(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".qor" && it->is_regular_file(ec)) return true;
    return false;
}

std::vector<std::string> WithPlayerPacks(const std::string& exeFolder, const std::string& installedFolder,
                                         const std::string& playerFolder) {
    if (playerFolder.empty()) return {exeFolder, installedFolder};
    const std::string installedData = (fs::path(installedFolder) / "Data").string();
    const std::string playerData = (fs::path(playerFolder) / "Data").string();
    std::error_code ec;
    if (fs::is_directory(installedData, ec) && !FolderWritable(installedData)) CopyMissingPacks(installedData, playerData);
    // Packs copied in an earlier run count too, even when nothing was copied this time.
    if (HoldsPacks(playerData)) return {exeFolder, playerFolder, installedFolder};
    return {exeFolder, installedFolder};
}

}  // namespace qor::files
