// The main window's side of the records of play: the stage session tells
// them of every stage entered (the stage left is saved first), and T shows
// or hides the timer, as the settings window's 経過時間を表示 does (one
// setting, kept between runs).
#include "app/Qor2.h"
#include "platform/Dialogs.h"

using namespace qor::platform;

void TForm1::WireRecords() {
    records_ = std::make_unique<PlayRecords>(*this);
    session_.OnStageEntered = [this](std::int32_t) { records_->StageEntered(); };
    if (aids_.ShowTimer) records_->SetTimerShown(true);
}

// Not while a box, the open dialog or the About window is up.
void TForm1::TimerKeyDown(TObject*) {
    if (!Enabled() || DialogOpen()) return;
    SetAid(&PlayAids::ShowTimer, !aids_.ShowTimer);
}
