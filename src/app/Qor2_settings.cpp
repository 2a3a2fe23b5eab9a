// The main window's side of the settings window: the settings it shows, one
// row each, read from and written to the player's settings store, and what
// the window does when one changes.
#include "app/Qor2.h"
#include "app/SettingsWindow.h"
#include "platform/Dialogs.h"

using namespace qor::platform;

namespace {

// A setting of the window: its key in the settings file, the box's caption
// and the aid it turns on.  A new setting is a row here (and its field of
// PlayAids, with what changing it does in TForm1::AidChanged).
struct SettingRow {
    const char* Key;
    const char* Caption;
    bool PlayAids::*Aid;
};

const SettingRow kSettingRows[] = {
    {"aids/runLength", "引いている列の長さを表示する", &PlayAids::RunLength},
    {"aids/strikeFinished", "そろった数字を自動で消す", &PlayAids::StrikeFinished},
    {"aids/widenForLargeStages", "大きな面では画面を広げる", &PlayAids::WidenForLargeStages},
    {"aids/showTimer", "経過時間を表示", &PlayAids::ShowTimer},
};

QString KeyOf(const SettingRow& row) { return QString::fromLatin1(row.Key); }

}  // namespace

void TForm1::ReadSettings() {
    for (const SettingRow& row : kSettingRows) aids_.*row.Aid = settings_.Flag(KeyOf(row), aids_.*row.Aid);
}

void TForm1::SettingsKeyDown(TObject*) { OpenSettings(); }

// Not while a box, the open dialog or the About window is up.
void TForm1::OpenSettings() {
    if (!Enabled() || DialogOpen()) return;
    if (settingsWindow_ == nullptr) {
        std::vector<TSettingsWindow::Row> rows;
        for (const SettingRow& row : kSettingRows) {
            bool PlayAids::*aid = row.Aid;
            rows.push_back({QString::fromUtf8(row.Caption), [this, aid] { return aids_.*aid; },
                            [this, aid](bool on) { SetAid(aid, on); }});
        }
        settingsWindow_ = new TSettingsWindow(this, std::move(rows));
    }
    settingsWindow_->Open();
}

void TForm1::SetAid(bool PlayAids::*aid, bool on) {
    if (aids_.*aid == on) return;
    aids_.*aid = on;
    for (const SettingRow& row : kSettingRows)
        if (row.Aid == aid) settings_.SetFlag(KeyOf(row), on);
    if (settingsWindow_ != nullptr) settingsWindow_->Refresh();
    AidChanged(aid);
}

// What the board shows of an aid changes at once.
void TForm1::AidChanged(bool PlayAids::*aid) {
    if (aid == &PlayAids::StrikeFinished) {
        DrawColClues();
        DrawRowClues();
    }
    if (aid == &PlayAids::RunLength) ShowRunLength();
    if (aid == &PlayAids::ShowTimer) Records().SetTimerShown(aids_.ShowTimer);
    if (aid == &PlayAids::WidenForLargeStages && aids_.WidenForLargeStages && session_.HasStageFile() && !BoardShownWhole())
        FitBoard(true);
}
