#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "files/PlayerPacks.h"

namespace {
namespace fs = std::filesystem;

class PlayerPacks : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "exe");
        fs::create_directories(root / "share" / "Data");
        Write(root / "share" / "Data" / "a.qor", "7,4,0\nstages a");
        Write(root / "share" / "Data" / "b.qor", "7,4,0\nstages b");
        Write(root / "share" / "Data" / "notes.txt", "not a pack");
    }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    static std::string Read(const fs::path& p) {
        std::ostringstream s;
        s << std::ifstream(p, std::ios::binary).rdbuf();
        return s.str();
    }
    std::string P(const fs::path& p) const { return (root / p).string(); }
    qortest::TempFolder folder{"qor-player-packs"};
    const fs::path root = folder.Path();
};

// Missing packs are copied; a pack the player has is kept as it is, since
// its answer file was made for its stages; other files are left behind.
TEST_F(PlayerPacks, CopiesOnlyMissingStageFiles) {
    fs::create_directories(root / "home" / "Data");
    Write(root / "home" / "Data" / "b.qor", "the player's own b");
    ASSERT_TRUE(qor::files::CopyMissingPacks(P("share/Data"), P("home/Data")));
    EXPECT_EQ(Read(root / "home" / "Data" / "a.qor"), "7,4,0\nstages a");
    EXPECT_EQ(Read(root / "home" / "Data" / "b.qor"), "the player's own b");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root / "home" / "Data")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.qor", "b.qor"}));
}

// Pack by pack: a pack that cannot be copied (here a folder stands where
// its copy is written) is left out, and the others are still copied.
TEST_F(PlayerPacks, APackThatCannotBeCopiedLeavesTheOthersCopied) {
    fs::create_directories(root / "home" / "Data" / "a.qor.part" / "in the way");
    EXPECT_FALSE(qor::files::CopyMissingPacks(P("share/Data"), P("home/Data")));
    EXPECT_FALSE(fs::exists(root / "home" / "Data" / "a.qor"));
    EXPECT_EQ(Read(root / "home" / "Data" / "b.qor"), "7,4,0\nstages b");
}

// The player's folder is used whenever it holds a pack; an empty one, or
// one with other files only, is not.
TEST_F(PlayerPacks, ThePlayersFolderComesFirstWhenItHoldsAPack) {
    fs::create_directories(root / "home" / "Data");
    Write(root / "home" / "Data" / "notes.txt", "not a pack");
    EXPECT_FALSE(qor::files::HoldsPacks(P("home/Data")));
    EXPECT_EQ(qor::files::WithPlayerPacks(P("exe"), P("share"), P("home")), (std::vector<std::string>{P("exe"), P("share")}));
    Write(root / "home" / "Data" / "b.qor", "7,4,0\nstages b");
    EXPECT_TRUE(qor::files::HoldsPacks(P("home/Data")));
    EXPECT_EQ(qor::files::WithPlayerPacks(P("exe"), P("share"), P("home")),
              (std::vector<std::string>{P("exe"), P("home"), P("share")}));
}

TEST_F(PlayerPacks, WritableInstalledPacksAreUsedWhereTheyAre) {
    EXPECT_TRUE(qor::files::FolderWritable(P("share/Data")));
    EXPECT_FALSE(qor::files::FolderWritable(P("missing")));
    EXPECT_EQ(qor::files::WithPlayerPacks(P("exe"), P("share"), P("home")), (std::vector<std::string>{P("exe"), P("share")}));
    EXPECT_FALSE(fs::exists(root / "home"));
}

TEST_F(PlayerPacks, ReadOnlyInstalledPacksArePlayedFromThePlayersCopies) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
    fs::permissions(root / "share" / "Data", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(qor::files::WithPlayerPacks(P("exe"), P("share"), P("home")),
              (std::vector<std::string>{P("exe"), P("home"), P("share")}));
    EXPECT_EQ(Read(root / "home" / "Data" / "b.qor"), "7,4,0\nstages b");
}

// One pack that cannot be copied does not leave the player in the read-only
// folder, where no mark could be saved.
TEST_F(PlayerPacks, ReadOnlyInstalledPacksWithOneFailedCopyStillUseThePlayersFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
    fs::create_directories(root / "home" / "Data" / "a.qor.part" / "in the way");
    fs::permissions(root / "share" / "Data", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(qor::files::WithPlayerPacks(P("exe"), P("share"), P("home")),
              (std::vector<std::string>{P("exe"), P("home"), P("share")}));
    EXPECT_EQ(Read(root / "home" / "Data" / "b.qor"), "7,4,0\nstages b");
}

}  // namespace
