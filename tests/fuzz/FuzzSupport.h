// Helpers shared by the fuzz targets: bytes in memory as a stdio stream for
// the readers' and writers' stream forms (no file on the way), and a check
// that stops the run on a broken rule.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qorfuzz {

// Bytes in memory as a stdio stream, closed with the object: read-only over
// the input, or for update ("r+") over a buffer that the stream cannot grow.
// The readers and writers see the same stream they see on a file, without
// touching the disk.
class MemoryFile {
public:
    MemoryFile(const std::uint8_t* data, size_t size) : MemoryFile(const_cast<std::uint8_t*>(data), size, "r") {}
    explicit MemoryFile(std::string& buffer) : MemoryFile(buffer.data(), buffer.size(), "r+") {}
    ~MemoryFile() { std::fclose(f_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::FILE* get() const { return f_; }

private:
    MemoryFile(void* data, size_t size, const char* mode) : f_(::fmemopen(size ? data : Empty(), size, mode)) {
        if (!f_) {
            std::perror("fmemopen");
            std::abort();
        }
    }
    static char* Empty() {
        static char none[1];
        return none;
    }
    std::FILE* f_;
};

// A broken rule is a finding: report it and crash so the fuzzer keeps the input.
#define QOR_FUZZ_REQUIRE(cond)                                                          \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                               \
        }                                                                               \
    } while (0)

}  // namespace qorfuzz
