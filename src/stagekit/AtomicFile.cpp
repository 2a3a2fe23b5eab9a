/*
 * Writes to a temporary file named after the target and the process id, flushes it to disk, then
 * renames it over the target, in that order, and throws through FailOn if a step fails.
 */
#include "stagekit/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "stagekit/ToolError.h"

namespace qor::stagekit {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A write cut short by a signal is simply tried again; one that took part of the bytes
        // goes on from the first unwritten one.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) FailOn(path, std::string("cannot create the file: ") + std::strerror(errno));
    // fsync comes before the rename, so the target's name is not given to data still waiting to
    // reach the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        const int reason = written && closed ? errno : savedErrno;
        ::unlink(temp.c_str());
        FailOn(path, std::string("cannot write the file: ") + std::strerror(reason));
    }
}

}  // namespace qor::stagekit
