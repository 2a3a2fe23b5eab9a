/*
 * Builds a small folder tree under a temporary root, then checks which folder the open dialog
 * starts in and which folder supplies a program file. The tests add entries one at a time and ask
 * again, so the order of their steps is what proves the precedence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "files/ProgramPlaces.h"

namespace {
namespace fs = std::filesystem;

class ProgramPlaces : public testing::Test {
protected:
    void SetUp() override {
        for (auto d : {"cwd", "exe", "share"}) fs::create_directories(root / d);
    }
    std::string P(const char* d) const { return (root / d).string(); }
    qortest::TempFolder folder{"qor-places"};
    // Must stay declared after folder, since members are initialised in declaration order and this
    // reads folder's path.
    const fs::path root = folder.Path();
};

TEST_F(ProgramPlaces, OpenDialogPrefersCurrentDataThenProgramDataThenCurrent) {
    const std::vector<std::string> folders = {P("exe"), P("share")};
    EXPECT_EQ(qor::files::OpenDialogStartFolder(P("cwd"), folders), P("cwd"));
    // Data folders appear from lowest priority to highest, so each new one has to displace the
    // previous answer: cwd, share/Data, exe/Data, cwd/Data.
    fs::create_directories(root / "share" / "Data");
    EXPECT_EQ(qor::files::OpenDialogStartFolder(P("cwd"), folders), (root / "share" / "Data").string());
    fs::create_directories(root / "exe" / "Data");
    EXPECT_EQ(qor::files::OpenDialogStartFolder(P("cwd"), folders), (root / "exe" / "Data").string());
    fs::create_directories(root / "cwd" / "Data");
    EXPECT_EQ(qor::files::OpenDialogStartFolder(P("cwd"), folders), (root / "cwd" / "Data").string());
}

TEST_F(ProgramPlaces, DataThatIsAFileIsNoFolder) {
    std::ofstream(root / "cwd" / "Data") << "x";
    EXPECT_EQ(qor::files::OpenDialogStartFolder(P("cwd"), {P("exe")}), P("cwd"));
}

TEST_F(ProgramPlaces, HelpPageFromTheFirstFolderThatHasIt) {
    EXPECT_FALSE(qor::files::FindProgramFile({P("exe"), P("share")}, "help/Readme.htm").has_value());
    fs::create_directories(root / "share" / "help");
    std::ofstream(root / "share" / "help" / "Readme.htm") << "<html>";
    EXPECT_EQ(qor::files::FindProgramFile({"", P("exe"), P("share")}, "help/Readme.htm"), (root / "share" / "help" / "Readme.htm").string());
    fs::create_directories(root / "exe" / "help" / "Readme.htm");  // a folder is no page
    // exe is searched first, so its directory named Readme.htm must not end the search before
    // share.
    EXPECT_EQ(qor::files::FindProgramFile({P("exe"), P("share")}, "help/Readme.htm"), (root / "share" / "help" / "Readme.htm").string());
}

}  // namespace
