// Files a reader opens, closed when their owner goes, however the reader
// leaves (a return, an exception): a stream and a descriptor.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace qor::puzzle {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An open descriptor, or none (-1).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace qor::puzzle
