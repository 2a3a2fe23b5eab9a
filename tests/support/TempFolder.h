// A fresh folder of its own under the system's temporary folder, removed
// with everything in it when it goes, read-only parts included.  Tests and
// benchmarks make their scratch files here, never in a folder of a fixed name.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qortest {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "qor-test") {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        const std::string stem = prefix + "-" + std::to_string(::getpid()) + "-";
        for (;;) {
            path_ = base / (stem + std::to_string(counter_++));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace qortest
