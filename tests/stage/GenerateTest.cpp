// qorstage generate: unique planes of the asked difficulty, the same file
// for the same seed, and its usage errors.
#include <gtest/gtest.h>

#include <sstream>

#include "TempFolder.h"
#include "TestFiles.h"
#include "qorstage/Tool.h"

using namespace qor::testing;

namespace {

int CountOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(Generate, UniqueStagesOfTheAskedDifficulty) {
    const qortest::TempFolder folder("qorstage-generate");
    const auto& dir = folder.Path();
    struct Case {
        const char* level;
        const char* size;
        const char* count;
    };
    for (const Case& c : {Case{"easy", "10x10", "3"}, Case{"medium", "15x10", "2"}}) {
        const std::string file = (dir / (std::string(c.level) + ".qor")).string();
        const ToolRun made = Tool({"generate", "-o", file, "--size", c.size, "--count", c.count, "--difficulty", c.level});
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_NE(made.out.find("attempts"), std::string::npos) << made.out;
        const ToolRun check = Tool({"info", "--check", file});
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(CountOf(check.out, "  " + std::string(c.level) + "\n"), std::stoi(c.count)) << check.out;
        EXPECT_NE(check.out.find("1 ランダム１  red"), std::string::npos) << check.out;
        const std::string size = std::string(c.size).replace(std::string(c.size).find('x'), 1, " x ");
        EXPECT_NE(check.out.find(size), std::string::npos) << check.out;
    }
}

TEST(Generate, SameSeedSameFile) {
    const qortest::TempFolder folder("qorstage-generate-seed");
    const auto& dir = folder.Path();
    auto make = [&](const std::string& name, const std::string& seed) {
        const std::string file = (dir / name).string();
        EXPECT_EQ(Tool({"generate", "-o", file, "--size", "10x5", "--count", "2", "--seed", seed, "--narrow"}).status, 0);
        return ReadAll(file);
    };
    const std::string a = make("a.qor", "7"), b = make("b.qor", "7"), c = make("c.qor", "8");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.substr(0, 6), "2,1,1\n");
    EXPECT_EQ(a.size(), 6u + 2 * 2270u);
}

// The bundled generated packs come from fixed seeds (scripts/make-packs.sh):
// the generator must still make them byte for byte.
TEST(Generate, StillMakesTheBundledPacks) {
    const qortest::TempFolder folder("qorstage-generate-packs");
    struct Case {
        const char* file;
        const char* size;
        const char* level;
    };
    for (const Case& c : {Case{"pack3-random-easy.qor", "10x10", "easy"},
                          Case{"pack4-random-medium.qor", "25x20", "medium"}}) {
        const std::string file = (folder.Path() / c.file).string();
        const ToolRun r = Tool({"generate", "-o", file, "--size", c.size, "--count", "20", "--difficulty", c.level,
                                "--seed", "1"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(ReadAll(file) == ReadAll(std::string(QOR_DATA_DIR) + "/" + c.file)) << c.file;
    }
}

TEST(Generate, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"generate", "--size", "10x10"},                        // no output
        {"generate", "-o", "x.qor"},                            // no size
        {"generate", "-o", "x.qor", "--size", "12x10"},         // not a multiple of 5
        {"generate", "-o", "x.qor", "--size", "50x10"},         // too wide
        {"generate", "-o", "x.qor", "--size", "10"},            // no height
        {"generate", "-o", "x.qor", "--size", "10x10", "--difficulty", "tricky"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--count", "0"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--budget", "-1"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--seed"},
        {"generate", "-o", "x.qor", "--size", "10x10", "--colour"},
    };
    for (const auto& args : cases) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("qorstage: "), std::string::npos) << args.back();
    }
}
