// The settings window (設定): opened by its key, its boxes changed from the
// keyboard taking effect at once and kept for the next run, and a settings
// file that cannot be used giving the defaults.
#include <QCheckBox>
#include <QTest>
#include <filesystem>

#include "WindowFixture.h"
#include "app/SettingsWindow.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;

class SettingsPlay : public WindowFixture {
protected:
    const fs::path settingsFile = SettingsFile();
    std::error_code ignored;
};

TEST_F(SettingsPlay, KeyOpensTheWindowAndItsBoxesAreKeptForTheNextRun) {
    StartActive(Q(StageFile("set.qor", 2)));
    EXPECT_EQ(form->SettingsWindow(), nullptr) << "the window is made only when asked for";
    QTest::keyClick(form.get(), Qt::Key_S);
    TSettingsWindow* window = form->SettingsWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("設定"));
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(window->Box(row)->isChecked()) << "row " << row << " is on by default";

    // Tab to the second box, Space turns it on: the aid is on at once.
    EXPECT_EQ(window->focusWidget(), window->Box(0));
    QTest::keyClick(window->Box(0), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), window->Box(1));
    QTest::keyClick(window->Box(1), Qt::Key_Space);
    EXPECT_TRUE(form->Aids().StrikeFinished);
    EXPECT_FALSE(form->Aids().RunLength);
    QTest::keyClick(window->Box(1), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Escape closes the window";

    form.reset();   // the run ends; the next one finds the setting
    Start(Q(dir / "set.qor"));
    EXPECT_TRUE(form->Aids().StrikeFinished);
    EXPECT_FALSE(form->Aids().RunLength);
    EXPECT_FALSE(form->Aids().WidenForLargeStages);
}

// A settings file that is damaged, unreadable or holds values of the wrong
// kind gives the defaults; turning an aid on then writes a good file.
TEST_F(SettingsPlay, AnUnusableSettingsFileGivesTheDefaults) {
    const struct {
        const char* name;
        std::string bytes;
        bool unreadable;
    } cases[] = {
        {"binary garbage", std::string("\0\xff\x01[aids\n\xfe=\0", 12), false},
        {"wrong kinds of value", "[aids]\nrunLength=maybe\nstrikeFinished=7\nwidenForLargeStages=\n", false},
        {"unreadable", "[aids]\nrunLength=true\n", true},
    };
    const fs::path set = StageFile("set.qor", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(settingsFile, c.bytes);
        if (c.unreadable) fs::permissions(settingsFile, fs::perms::owner_read, fs::perm_options::remove);
        if (c.unreadable && ::geteuid() == 0) continue;   // root reads it anyway
        Start(set);
        EXPECT_FALSE(form->Aids().RunLength);
        EXPECT_FALSE(form->Aids().StrikeFinished);
        EXPECT_FALSE(form->Aids().WidenForLargeStages);
        form->SetAid(&PlayAids::RunLength, true);
        form.reset();
        fs::permissions(settingsFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
        Start(set);
        EXPECT_TRUE(form->Aids().RunLength) << "the setting made after the damage is kept";
        EXPECT_FALSE(form->Aids().StrikeFinished);
        form.reset();
        fs::remove(settingsFile);
    }
}

}  // namespace
