// The play handlers of the main window: editing with the mouse on the board,
// the plane selectors and stage steppers of the side panel, and the DataLoad,
// Exit, Help, give up and Erase commands, undo and redo of the marks, and
// play from the keyboard.  Each handler runs its checks and redraws in a
// fixed order; the rules themselves live in control/ and puzzle/.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QUrl>
#include <string>
#include <vector>

#include "app/ErrorReasons.h"
#include "app/Qor2.h"
#include "app/Qor2_ver.h"
#include "control/MarkHistory.h"
#include "control/PlaneSelection.h"
#include "files/PlayerPacks.h"
#include "control/PointerEditing.h"
#include "files/ProgramPlaces.h"
#include "control/StageSession.h"
#include "platform/Dialogs.h"
#include "puzzle/PlaneCommands.h"
#include "puzzle/StageFile.h"

using namespace qor::platform;

namespace {

qor::control::CellRule RuleOf(const TShiftState& shift) {
    return qor::control::RuleForButtons(shift.Contains(ssLeft), shift.Contains(ssRight));
}

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The executable's own folder first (the build copies Data/ and help/ beside
// the built program), then the installed data folder, found from the
// executable's folder so that an installed tree works wherever it lies.  The
// player's copies of the bundled packs come between (files/PlayerPacks.h).
// Worked out once per run, at start-up (PreparePlayerPacks).
std::vector<std::string> ProgramFolders() {
    static const std::vector<std::string> folders = [] {
        const QString exe = QCoreApplication::applicationDirPath();
        const QString installed = QDir::cleanPath(exe + QStringLiteral("/" QOR_DATA_FROM_BINDIR));
        const QString player = PlayerDataFolder();
        return qor::files::WithPlayerPacks(LocalPath(exe), LocalPath(installed),
                                    player.isEmpty() ? std::string() : LocalPath(player));
    }();
    return folders;
}

// After a cell was edited (a press, a cell entered, a key, an undo): the
// check, the cells and the preview with its announcement, in this order;
// with the aid that strikes settled numbers, the clues of the cell's lines
// (of every line when x is -1) before the preview.
void ShowCellEdit(TForm1& form, int x, int y) {
    form.CheckSolved();
    form.DrawCells();
    form.DrawCluesAfterEdit(x, y);
    form.DrawPreview();
}

void SetSelectorBevels(TForm1& form) {
    const auto bevels = qor::control::SelectorBevels(form.CurrentPlane);
    Panel* selectors[] = {form.Col0, form.Col1, form.Col2, form.Col3};
    for (int n = 0; n < 4; ++n) selectors[n]->SetBevelOuter(bevels[n] == qor::control::SelectorBevel::Lowered ? bvLowered : bvNone);
}

void SelectPlane(TForm1& form, int plane) {
    form.CurrentPlane = plane;
    SetSelectorBevels(form);
    form.DrawColClues();
    form.DrawRowClues();
    form.DrawCells();
    form.DrawPreview();
}

// A save that failed is told to the player, naming the file and the reason,
// and `then` what happens next; play goes on.
void TellFailedSave(const qor::puzzle::SaveResult& result, const QString& then = QString()) {
    if (result.Status != qor::puzzle::SaveStatus::Failed) return;
    ShowMessage(QStringLiteral("解答ファイル「%1」に保存できませんでした。\n%2")
                        .arg(QDir::toNativeSeparators(QFile::decodeName(result.AnswerPath.c_str())), ErrorReason(result.Errno)) +
                    then,
                QStringLiteral("Qorvan2"));
}

// A stage file that cannot be read (gone, emptied, replaced by something
// else) is told to the player; the session has left everything as it was.
bool TellUnreadable(const QString& stageFile, const QString& caption = QStringLiteral("DataLoad")) {
    ShowMessage(QStringLiteral("「%1」は面データとして読み込めません。").arg(QDir::toNativeSeparators(stageFile)), caption);
    return false;
}

void StepStage(TForm1& form, int step) { form.ShowStageChange(form.Session().Step(step)); }

}  // namespace

// The session has saved the stage left (or had nothing to save) and read the
// new one with its marks; the window lays out, shows and checks in the
// stepper's order.
void TForm1::ShowStageChange(const qor::control::StageChange& change) {
    if (change.Outcome == qor::control::StageOutcome::Ignored) return;   // no file to save to or read from yet
    if (change.Outcome == qor::control::StageOutcome::Stayed) {   // the marks on screen are all there is of them
        TellFailedSave(change.Save, QStringLiteral("\n印をなくさないよう、この面にとどまります。"));
        return;
    }
    TellFailedSave(change.Save);
    if (change.Outcome == qor::control::StageOutcome::Unreadable) {
        TellUnreadable(OpenDialog1->FileName, QStringLiteral("Qorvan2"));
        return;
    }
    RememberStage();
    WidenForStage();
    LayoutBoard();   // what reading a stage ends in
    ShowStageLabel();
    SetSelectorBevels(*this);
    RedrawBoard();   // what reading its marks ends in
    DrawColClues();
    DrawRowClues();
    CheckSolved();
    DrawCells();
    DrawPreview();
}

// --- start-up and the file commands -----------------------------------------

// A step of start-up before the main window: the bundled packs the player
// does not have yet are copied into the player's folder.
void TForm1::PreparePlayerPacks() { ProgramFolders(); }

// The Data/ folder of the first program folder that has one.
std::string TForm1::BundledPacksFolder() { return qor::files::OpenDialogStartFolder({}, ProgramFolders()); }

void TForm1::FormCreate(TObject* Sender) {
    // The desktop session ending, or the application quitting without closing
    // the window, saves too.
    const auto saveIfOpen = [this] {
        if (!isVisible()) return;
        TellFailedSave(session_.SaveCurrent());
        records_->Save();
    };
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, saveIfOpen);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, saveIfOpen);
    // A file from the command line that cannot be read is told, and the
    // player chooses one as at any start.
    if (startupStageFile_.isEmpty() || !LoadChosenStageFile(startupStageFile_)) DATALOAD1Click(Sender);
}

void TForm1::SetOpenDialogStartFolder(OpenDialog& dialog) {
    dialog.InitialDir = QFile::decodeName(
        qor::files::OpenDialogStartFolder(LocalPath(QDir::currentPath()), ProgramFolders()).c_str());
}

// The pack played last, offered with no stage file in play, continues on
// its stage shown last when the player takes it; any other file starts on
// its first stage.
void TForm1::DATALOAD1Click(TObject*) {
    SetOpenDialogStartFolder(*OpenDialog1);
    const QString current = OpenDialog1->FileName;
    PreselectPackPlayedLast(*OpenDialog1);
    const QString offered = current.isEmpty() ? OpenDialog1->FileName : QString();
    const int remembered = offered.isEmpty() ? 0 : RememberedStage(LocalPath(offered));   // before loading moves it
    const bool confirmed = OpenDialog1->Execute();
    const QString chosen = OpenDialog1->FileName;
    OpenDialog1->FileName = current;   // the current stage file until the chosen one proves usable
    if (!confirmed || !LoadChosenStageFile(chosen)) return;
    if (!offered.isEmpty() && QFileInfo(chosen) == QFileInfo(offered)) ContinueOnStage(remembered);
}

// A confirmed DataLoad.  An unusable file changes nothing and is told to the
// player; otherwise the marks of the stage on screen are saved first, so
// switching files loses nothing, and the chosen file's first stage is shown.
bool TForm1::LoadChosenStageFile(const QString& chosen) {
    const QString absolute = QFileInfo(chosen).absoluteFilePath();
    const qor::control::StageChange change = session_.LoadFile(LocalPath(absolute));
    TellFailedSave(change.Save);
    if (change.Outcome != qor::control::StageOutcome::Loaded) return TellUnreadable(chosen);
    OpenDialog1->FileName = absolute;
    RememberStage();
    WidenForStage();
    LayoutBoard();   // what reading a stage ends in
    ShowStageLabel();
    Col1Click(this);
    RedrawBoard();   // what reading its marks ends in
    return true;
}

void TForm1::Exit1Click(TObject*) {
    TellFailedSave(session_.SaveCurrent());
    records_->Save();
    savedByExit_ = true;
    Close();
    savedByExit_ = false;
}

// Closing the window in any other way (close box, window menu, Alt+F4, the
// session ending) saves the marks as Exit does, so none are lost.  An open
// About window goes with it, so that the program ends.
void TForm1::closeEvent(QCloseEvent* event) {
    if (!savedByExit_) {
        TellFailedSave(session_.SaveCurrent());
        records_->Save();
    }
    Form::closeEvent(event);
    if (event->isAccepted() && Form2 != nullptr) Form2->Hide();
}

void TForm1::Help2Click(TObject*) {
    DrawColClues();
    OpenHelp(QStringLiteral("help/Readme.htm"));
    DrawPreview();
    CheckSolved();
}

// Opens the page with the desktop's associated program; a missing page or
// no associated program shows nothing.
void TForm1::OpenHelp(const QString& relativePage) {
    const auto page = qor::files::FindProgramFile(ProgramFolders(), LocalPath(relativePage));
    if (page) QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(page->c_str())));
}

// --- give up and Erase ------------------------------------------------------

void TForm1::giveup1Click(TObject* Sender) {
    records_->GivingUp();   // so the completion that follows is no finish
    qor::control::InOneStep(History(), *this, [this] {
        qor::puzzle::GiveUpAnswers(*this);   // fills in the picture and runs the check
        return true;
    });
    Col0Click(Sender);
}

void TForm1::N2Click(TObject*) {
    if (!qor::control::InOneStep(History(), *this, [this] { return qor::puzzle::EraseCurrentPlane(*this); })) return;
    records_->Erased();
    DrawColClues();
    DrawRowClues();
    DrawCells();
    DrawPreview();
}

// --- plane selectors and stage steppers -------------------------------------

void TForm1::Col0Click(TObject*) { SelectPlane(*this, qor::puzzle::plCombined); }
void TForm1::Col1Click(TObject*) { SelectPlane(*this, qor::puzzle::plRed); }
void TForm1::Col2Click(TObject*) { SelectPlane(*this, qor::puzzle::plGreen); }
void TForm1::Col3Click(TObject*) { SelectPlane(*this, qor::puzzle::plBlue); }

void TForm1::Panel4Click(TObject*) { StepStage(*this, +1); }
void TForm1::Panel5Click(TObject*) { StepStage(*this, -1); }
void TForm1::Panel6Click(TObject*) { StepStage(*this, +5); }
void TForm1::Panel7Click(TObject*) { StepStage(*this, -5); }

// --- the mouse on the board --------------------------------------------------

// A step of the history runs from the press to the release; a further press
// during the drag joins it.  A press hides the keyboard's cursor and ends a
// run of its keys, which was a step of its own.
void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    const qor::control::KeyResponse keys = keyboard_.MousePress();
    if (keys.EndRun) History().EndStep(*this);
    History().BeginStep(*this);
    if (!qor::control::PressGrid(*this, X, Y, RuleOf(Shift))) {
        if (keys.CursorRedraw) DrawCells();
        return;
    }
    runStartX_ = LastCellX;
    runStartY_ = LastCellY;
    ShowCellEdit(*this, LastCellX, LastCellY);
    ShowRunLength();
}

void TForm1::Image1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (Dragging == 1) History().BeginStep(*this);   // the drag goes on after an undo took back its start
    if (!qor::control::MoveOverGrid(*this, X, Y, RuleOf(Shift))) return;
    ShowCellEdit(*this, LastCellX, LastCellY);
    ShowRunLength();
}

void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    qor::control::ReleaseGrid(*this);
    History().EndStep(*this);
    ShowRunLength();
}

void TForm1::Image2MouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    if (qor::control::InOneStep(History(), *this, [&] { return qor::control::PressColClue(*this, X, Y, Shift.Contains(ssLeft)); }))
        DrawColClues();
}

void TForm1::Image3MouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    if (qor::control::InOneStep(History(), *this, [&] { return qor::control::PressRowClue(*this, X, Y, Shift.Contains(ssLeft)); }))
        DrawRowClues();
}

// --- undo and redo ------------------------------------------------------------

namespace {

// The keys act on a loaded stage, and not while a box, the open dialog or the
// About window (which disables this window) is up.
bool MarkKeysAct(TForm1& form) {
    return form.Enabled() && !DialogOpen() && form.Session().HasStageFile();
}

// Redraws as the edit that made the step does: a clue area as a clue press,
// cells as a grid edit (check, cells, preview with its announcement).
void ShowMarksChange(TForm1& form, const qor::control::MarkRedraw& redraw) {
    if (redraw.ColClues) form.DrawColClues();
    if (redraw.RowClues) form.DrawRowClues();
    if (redraw.Cells) ShowCellEdit(form, -1, -1);
}

}  // namespace

void TForm1::UndoKeyDown(TObject*) {
    if (MarkKeysAct(*this)) ShowMarksChange(*this, History().Undo(*this));
}

void TForm1::RedoKeyDown(TObject*) {
    if (MarkKeysAct(*this)) ShowMarksChange(*this, History().Redo(*this));
}

// --- play from the keyboard -------------------------------------------------

namespace {

// The key table names keys by their virtual-key codes (Qor2_keys.cpp).
qor::control::PlayKey PlayKeyOf(TKey key) { return static_cast<qor::control::PlayKey>(key); }

// The rule of Space or X on the cursor's cell, by the press's path or, for a
// cell the cursor entered during a run, the drag's: the step opened (again,
// after an undo took back its start), then the check and the redraws when
// the rule was accepted.  False when it was not (the combined view).
bool KeyRuleOnCursorCell(TForm1& form, qor::control::CellRule rule) {
    form.History().BeginStep(form);
    const qor::control::CellCursor& cursor = form.Keyboard().Cursor();
    if (!qor::control::ApplyRuleToCell(form, cursor.X(), cursor.Y(), rule)) return false;
    ShowCellEdit(form, cursor.X(), cursor.Y());
    return true;
}

}  // namespace

// Keys do nothing while a box, the open dialog or the About window is up,
// nor before a stage file is loaded; a key that is not the game's, or that
// comes with Alt, goes on to the menus.
void TForm1::FormKeyDown(TObject*, TKey& Key, TShiftState Shift, bool Repeated) {
    const qor::control::PlayKey key = PlayKeyOf(Key);
    if (key == qor::control::PlayKey::Other || !MarkKeysAct(*this)) return;
    const qor::control::KeyModifiers modifiers{Shift.Contains(ssShift), Shift.Contains(ssCtrl), Shift.Contains(ssAlt)};
    const qor::control::KeyResponse r = keyboard_.KeyDown(key, modifiers, Repeated, ColCount, RowCount);
    if (!r.Handled) return;
    Key = vkNone;
    if (r.EndRun) History().EndStep(*this);
    bool drawn = false;
    if (r.Press) {
        runStartX_ = keyboard_.Cursor().X();
        runStartY_ = keyboard_.Cursor().Y();
    }
    if (r.Press || r.Enter) drawn = KeyRuleOnCursorCell(*this, r.Rule);
    if (r.Press || r.Enter || r.EndRun) ShowRunLength();
    if (r.CursorRedraw && !drawn) DrawCells();
    if (r.SelectPlane) {
        void (TForm1::*const selectors[])(TObject*) = {&TForm1::Col0Click, &TForm1::Col1Click, &TForm1::Col2Click, &TForm1::Col3Click};
        (this->*selectors[r.Plane])(this);
    }
    switch (r.Step) {
    case +1: Panel4Click(this); break;
    case -1: Panel5Click(this); break;
    case +5: Panel6Click(this); break;
    case -5: Panel7Click(this); break;
    default: break;
    }
    RunKeyCommand(r.Command);
}

// A release ends a run whatever is in front: it only closes the undo step.
void TForm1::FormKeyUp(TObject*, TKey& Key, TShiftState, bool Repeated) {
    const qor::control::KeyResponse r = keyboard_.KeyUp(PlayKeyOf(Key), Repeated);
    if (!r.Handled) return;
    Key = vkNone;
    if (r.EndRun) History().EndStep(*this);
    ShowRunLength();
}

// The window lost the keyboard (another window, a box, a menu), or the
// player turned to the mouse: a shown hint goes (not for the hint's own box,
// which asks about the marks it rings), a run of the keys ends, and its undo
// step with it; a drag of the mouse goes on.
void TForm1::FormDeactivate(TObject*) {
    if (!hintThroughBox_) HideHint();
    if (keyboard_.KeysLost().EndRun) History().EndStep(*this);
    ShowRunLength();
}

void TForm1::FormAnyMouseDown(TObject* Sender) { FormDeactivate(Sender); }

// Any key, a key command too, takes a shown hint away before its own work
// (the hint key then shows the next); a held key's repeats leave it.
void TForm1::FormAnyKeyDown(TObject*) { HideHint(); }
