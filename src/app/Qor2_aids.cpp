// The play aids of the main window beyond the settings window itself: the
// whole board in one key (F) and the window widened for a large stage, the
// length of the run being marked, and the stage shown last of each stage
// file, where the start-up dialog's pack played last continues.
#include <QFile>
#include <QFrame>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <filesystem>

#include "app/Qor2.h"
#include "control/PointerEditing.h"
#include "platform/Dialogs.h"
#include "view/BoardFit.h"

using namespace qor::platform;

namespace {

void (TForm1::*const kWindowSizeCommands[4])(TObject*) = {&TForm1::NS1Click, &TForm1::NS2Click, &TForm1::NS3Click,
                                                          &TForm1::NS4Click};
void (TForm1::*const kCellSizeCommands[7])(TObject*) = {&TForm1::N142Click, &TForm1::N161Click, &TForm1::N181Click,
                                                        &TForm1::N203Click, &TForm1::N221Click, &TForm1::N241Click,
                                                        &TForm1::N261Click};

int CellSizeIndex(int cellSize) {
    for (int n = 0; n < 7; ++n)
        if (qor::view::CellSizes[n] == cellSize) return n;
    return 0;
}

// The client panel's size from the window's: the client area below the
// menu bar.  A hidden window (at start-up) has its size already while its
// panel waits for the window to be shown to follow it.
QSize PanelSize(const TForm1& form) { return {form.width(), form.height() - form.menuBar()->sizeHint().height()}; }

// A stage file by its canonical path, however the folder it was found in
// was named.
QString StageKey(const std::string& stageFile) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(stageFile, ec);
    if (ec) path = stageFile;
    return SettingsStore::KeyOf(QStringLiteral("stages"), QFile::decodeName(path.c_str()));
}

// The cell-size menu's items, with the font size each gives the clues.
struct CellSizeItem {
    MenuItem* TForm1::*Item;
    int ClueFontSize;
};
const CellSizeItem kCellSizeItems[7] = {{&TForm1::N142, 9},  {&TForm1::N161, 10}, {&TForm1::N181, 12}, {&TForm1::N203, 13},
                                        {&TForm1::N221, 15}, {&TForm1::N241, 16}, {&TForm1::N261, 18}};

}  // namespace

// --- the whole board in view -------------------------------------------------

bool TForm1::BoardShownWhole() const {
    const QSize panel = PanelSize(*this);
    return qor::view::BoardShownWhole(qor::view::BoardShape::Of(*this), CellSize, panel.width(), panel.height());
}

void TForm1::FitKeyDown(TObject*) {
    if (Enabled() && !DialogOpen()) FitBoard(true);
}

// The window-size command, when the size changes, then the cell-size
// command, which lays the board out anew in the new panel; or, for a stage
// about to be laid out, only the cell-size command's settings.
void TForm1::FitBoard(bool layOut) {
    const QRect screenArea = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    const QSize panel = PanelSize(*this);
    const qor::view::FitRoom room{OuterWidth() - panel.width(), OuterHeight() - panel.height(), screenArea.width(),
                                  screenArea.height()};
    const qor::view::BoardFit fit = qor::view::ChooseBoardFit(qor::view::BoardShape::Of(*this), room);
    const qor::view::WindowSize size = qor::view::WindowSizes[fit.Window];
    const bool sameWindow = OuterWidth() == size.Width && OuterHeight() == size.Height;
    if (sameWindow && CellSize == fit.CellSize) return;
    if (!sameWindow) {
        (this->*kWindowSizeCommands[fit.Window])(this);
        KeepOnScreen();
    }
    const int index = CellSizeIndex(fit.CellSize);
    if (layOut) {
        (this->*kCellSizeCommands[index])(this);
        return;
    }
    CellSize = fit.CellSize;
    (this->*kCellSizeItems[index].Item)->SetChecked(true);
    ClueFontSize = kCellSizeItems[index].ClueFontSize;
}

// A window made larger keeps its top-left corner; where that takes it past
// the screen's edge, it moves back onto the screen.
void TForm1::KeepOnScreen() {
    if (!isVisible() || screen() == nullptr) return;
    const QRect area = screen()->availableGeometry();
    const QRect frame(frameGeometry().topLeft(), QSize(OuterWidth(), OuterHeight()));
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top()) move(left, top);
}

// With the aid on, a stage about to be laid out that would not be whole
// gets the window and cell size F would choose, so that it is announced,
// when finished, once.
void TForm1::WidenForStage() {
    if (aids_.WidenForLargeStages && !BoardShownWhole()) FitBoard(false);
}

// --- the run's length -----------------------------------------------------------

// Beside the cell the run has reached, above and right of it, or below or
// left where the panel ends: never over that cell.
void TForm1::ShowRunLength() {
    int x = 0, y = 0, length = 0;
    if (aids_.RunLength && qor::puzzle::IsColourPlane(CurrentPlane)) {
        if (keyboard_.RunActive()) {
            x = keyboard_.Cursor().X();
            y = keyboard_.Cursor().Y();
            length = qor::control::RunLength(runStartX_, runStartY_, x, y);
        } else if (Dragging == 1) {
            x = LastCellX;
            y = LastCellY;
            length = qor::control::RunLength(runStartX_, runStartY_, x, y);
        }
    }
    if (length == 0) {
        if (runLabel_ != nullptr) runLabel_->hide();
        return;
    }
    if (runLabel_ == nullptr) {
        runLabel_ = new Label(Panel1);
        runLabel_->setObjectName(QStringLiteral("RunLength"));
        runLabel_->SetFont(TFont{FaceGothic, 14, fsBold, clBlack});
        runLabel_->SetColor(clWhite);
        runLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
        runLabel_->setMargin(1);
        runLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    runLabel_->SetCaption(QString::number(length));
    runLabel_->adjustSize();
    // Where the grid is now: a change of the window's size moves it without
    // a new layout.
    const int cs = CellSize, w = runLabel_->width(), h = runLabel_->height();
    const int cellLeft = Image1->x() + x * cs, cellTop = Image1->y() + y * cs;
    int left = cellLeft + cs + 2, top = cellTop - h - 2;
    if (left + w > Panel1->Width()) left = cellLeft - w - 2;
    if (top < 0) top = cellTop + cs + 2;
    runLabel_->move(left, top);
    runLabel_->show();
    runLabel_->raise();
}

// --- continuing where the player left off -----------------------------------------

int TForm1::RememberedStage(const std::string& stageFile) const { return settings_.Number(StageKey(stageFile), 0); }

void TForm1::RememberStage() {
    if (!session_.HasStageFile()) return;
    const QString key = StageKey(StagePath());
    if (settings_.Number(key, 0) != StageNo) settings_.SetNumber(key, StageNo);
}

// The stage file just loaded is the pack played last, chosen as the dialog
// offered it: its stage shown last comes back, as a step to it would show it
// (a stage file that has since lost that stage stays on stage 1).
void TForm1::ContinueOnStage(int stage) {
    if (stage > 1 && stage <= StageCount && stage != StageNo) ShowStageChange(session_.EnterStage(stage));
}
