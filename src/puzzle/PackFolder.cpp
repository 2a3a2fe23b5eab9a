/*
 * Looks up stage files and their answer files directly on the file system at each call and keeps
 * nothing between calls. The choice of the last played file walks the sorted list, so its result
 * is repeatable.
 */
#include "puzzle/PackFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "puzzle/AnswerFile.h"

namespace qor::puzzle {
namespace fs = std::filesystem;

std::vector<std::string> StageFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    if (folder.empty()) return files;
    // Errors go to ec instead of being thrown: a folder that cannot be opened gives an empty list,
    // and a failure midway keeps the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeErr;
        if (it->path().extension() == ".qor" && it->is_regular_file(typeErr)) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    return a == b || fs::equivalent(a, b, ec);
}

std::optional<std::string> LastPlayedStageFile(const std::string& folder) {
    std::optional<std::string> last;
    fs::file_time_type lastTime;
    for (const std::string& stageFile : StageFilesIn(folder)) {
        std::error_code ec;
        const fs::file_time_type written = fs::last_write_time(AnswerFilePath(stageFile), ec);
        // A missing answer file sets ec and is skipped. On equal times the earlier name stays.
        if (ec || (last && written <= lastTime)) continue;
        last = stageFile;
        lastTime = written;
    }
    return last;
}

}  // namespace qor::puzzle
