#include "puzzle/AnswerFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qor::puzzle {

// The record is the memory image of Answer; that is the file format only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little, "the answer file is little-endian int32");

namespace {

long RecordOffset(std::int32_t stage) { return AnswerRecordSize * (static_cast<long>(stage) - 1); }

// Creates the file only if no file of that name exists ("x"), filled with
// StageCount blank records.  A file this call created but could not fill is
// removed again, so a later save starts afresh.
std::FILE* CreateAnswerFile(const PuzzleState& s, const std::string& path, int& err) {
    std::FILE* f = std::fopen(path.c_str(), "wbx");
    if (!f) {
        err = errno;
        return nullptr;
    }
    if (WriteBlankRecords(f, s) && std::fflush(f) == 0) return f;
    err = errno ? errno : EIO;
    std::fclose(f);
    std::remove(path.c_str());
    return nullptr;
}

// The written bytes reach the disk, not only the system's cache, before the
// save is called a success: a power cut right after a stage step must not
// take marks the game has said were kept.
bool SyncToDisk(std::FILE* f) { return std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0; }

// A new file's name is an entry of its folder, which has to reach the disk as
// well, or a power cut could lose the whole file.  A file system that cannot
// sync a folder (EINVAL) keeps nothing there to sync.
bool SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(fd);
    errno = err;   // the reason told to the player
    return ok;
}

}  // namespace

bool WriteBlankRecords(std::FILE* f, const PuzzleState& s) {
    for (std::int32_t n = 0; n < s.StageCount; ++n)
        if (std::fwrite(s.BlankAnswer, 1, AnswerRecordSize, f) != static_cast<size_t>(AnswerRecordSize)) return false;
    return true;
}

bool WriteAnswerRecord(std::FILE* f, const PuzzleState& s, std::int32_t stage) {
    return stage >= 1 && std::fseek(f, RecordOffset(stage), SEEK_SET) == 0 &&
           std::fwrite(s.Answer, 1, AnswerRecordSize, f) == static_cast<size_t>(AnswerRecordSize);
}

void ReadAnswerRecord(std::FILE* f, PuzzleState& s, std::int32_t stage) {
    if (stage < 1 || std::fseek(f, RecordOffset(stage), SEEK_SET) != 0) return;
    // A record cut short keeps the marks it holds and leaves the rest as they
    // were, so how much was read is not needed.
    [[maybe_unused]] const std::size_t read =
        std::fread(reinterpret_cast<unsigned char*>(s.Answer), 1, AnswerRecordSize, f);
}

void ReadAnswerCells(int fd, PuzzleState& s, std::int32_t stage) {
    if (stage < 1 || s.ColCount <= 0) return;
    const std::size_t bytes = sizeof s.Answer[0].Cells[0] * static_cast<std::size_t>(std::min(s.ColCount, MaxCols));
    for (int p = 0; p < PlaneCount; ++p) {
        const off_t offset = RecordOffset(stage) + static_cast<off_t>(sizeof(PlaneAnswer)) * p;
        auto* cells = reinterpret_cast<unsigned char*>(s.Answer[p].Cells);
        for (std::size_t done = 0; done < bytes;) {   // a read may return less than asked
            const ssize_t got = ::pread(fd, cells + done, bytes - done, offset + static_cast<off_t>(done));
            if (got <= 0) return;
            done += static_cast<std::size_t>(got);
        }
    }
}

std::string AnswerFilePath(const std::string& stagePath) {
    if (stagePath.empty()) return {};
    const size_t slash = stagePath.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = stagePath.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return stagePath + ".ans";
    return stagePath.substr(0, dot) + ".ans";
}

SaveResult SaveAnswers(const PuzzleState& s, const std::string& stagePath, std::int32_t stage) {
    SaveResult result;
    result.AnswerPath = AnswerFilePath(stagePath);
    if (result.AnswerPath.empty()) {
        result.Status = SaveStatus::NoStageFile;
        return result;
    }
    if (stage < 1 || stage > s.StageCount) {
        result.Status = SaveStatus::StageOutOfRange;
        return result;
    }
    const auto fail = [&](int err) {
        result.Status = SaveStatus::Failed;
        result.Errno = err ? err : EIO;
        return result;
    };

    errno = 0;
    std::FILE* f = std::fopen(result.AnswerPath.c_str(), "r+b");
    const bool created = !f;
    if (!f) {
        const int openErr = errno;
        if (openErr != ENOENT) return fail(openErr);  // exists but unusable: leave it alone
        int err = 0;
        f = CreateAnswerFile(s, result.AnswerPath, err);
        if (!f) return fail(err);
    }
    std::error_code sizeErr;
    const std::uintmax_t sizeBefore = std::filesystem::file_size(result.AnswerPath, sizeErr);
    errno = 0;
    bool ok = WriteAnswerRecord(f, s, stage) && SyncToDisk(f);
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && created && !SyncFolderOf(result.AnswerPath)) {
        ok = false;
        err = errno;
    }
    if (!ok && created) {
        // Nothing of a file this save made may stay behind a failure.
        std::remove(result.AnswerPath.c_str());
    } else if (!ok && !sizeErr) {
        // A record cut short by a full disk or a size limit would read back
        // as a mix of new marks and blanks; give the file back its old length.
        std::error_code ec;
        if (std::filesystem::file_size(result.AnswerPath, ec) > sizeBefore && !ec)
            std::filesystem::resize_file(result.AnswerPath, sizeBefore, ec);
    }
    return ok ? result : fail(err);
}

void LoadAnswers(PuzzleState& s, const std::string& stagePath, std::int32_t stage) {
    const std::string path = AnswerFilePath(stagePath);
    if (path.empty() || stage < 1) return;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    ReadAnswerRecord(f, s, stage);
    std::fclose(f);
}

}  // namespace qor::puzzle
