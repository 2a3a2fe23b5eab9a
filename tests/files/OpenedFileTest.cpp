#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "files/OpenedFile.h"

namespace {
namespace fs = std::filesystem;

struct Case {
    const char* given;
    std::vector<const char*> present;   // files in the folder besides the given one
    const char* opened;
};

// Each case is a folder of its own holding `present`; "-" opens the given file.
TEST(OpenedFile, AnAnswerFileOpensItsStageFile) {
    const Case cases[] = {
        {"a.ans", {"a.qor"}, "a.qor"},
        {"a.ans", {"a.QOR"}, "a.QOR"},
        {"a.ans", {"a"}, "a"},
        {"a.ans", {"a.qor", "a"}, "a.qor"},
        {"a.ans", {}, "-"},              // no stage file: the answer file itself
        {"a.ans", {"b.qor"}, "-"},
        {"a.qor", {"a.ans"}, "-"},        // a stage file stands for itself
        {"a.ANS", {"a.qor"}, "-"},        // the game writes ".ans" only
        {"a.ans.qor", {"a.ans"}, "-"},
    };
    const qortest::TempFolder base("qor-opened");
    int n = 0;
    for (const Case& c : cases) {
        const fs::path dir = base / std::to_string(n++);
        fs::create_directories(dir);
        std::ofstream(dir / c.given) << "x";
        for (const char* name : c.present) std::ofstream(dir / name) << "x";
        const std::string want = std::string(c.opened) == "-" ? (dir / c.given).string() : (dir / c.opened).string();
        EXPECT_EQ(qor::files::StageFileFor((dir / c.given).string()), want) << c.given << " in folder " << n - 1;
    }
}

}  // namespace
