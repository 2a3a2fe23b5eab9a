/*
 * Finds an unused name for a new pack, cleans text for use in such a name, and writes a group of
 * files so that a failure leaves none of the group behind. The name search only looks at the
 * folder and reserves nothing. The group write keeps a list of finished paths and removes them
 * before passing the exception on.
 */
#include "stagekit/PackFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "stagekit/AtomicFile.h"

namespace qor::stagekit {
namespace {

// Anything there, a dangling link included; a name that cannot be looked
// at counts as taken.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

std::string UniquePackPath(const std::string& folder, const std::string& base) {
    for (int n = 1;; ++n) {
        const std::string stem = folder + "/" + base + (n == 1 ? "" : "-" + std::to_string(n));
        if (!Exists(stem + ".qor") && !Exists(stem + ".ans")) return stem + ".qor";
    }
}

void WriteFilesAllOrNone(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> written;
    try {
        for (const auto& [path, bytes] : files) {
            WriteFileAtomically(path, bytes);
            written.push_back(path);
        }
    } catch (...) {
        for (const std::string& path : written) std::remove(path.c_str());
        throw;
    }
}

std::string PackNamePart(const std::string& text) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept, so UTF-8 characters stay whole; "a b/c" becomes "a-b-c".
        const bool keep = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        out += keep ? c : '-';
    }
    return out;
}

}  // namespace qor::stagekit
