// The main window: the board, the side panel, the menu, and the whole game
// state (its fields are this window's fields).
#pragma once

#include <memory>
#include <optional>

#include "app/PlayRecords.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "control/Hint.h"
#include "control/KeyboardPlay.h"
#include "control/StageSession.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/Settings.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/PuzzleState.h"

class TStageOverview;
class TSettingsWindow;

// The play aids of the settings window, each off until the player turns it
// on; with all of them off the game looks and plays as without them.
struct PlayAids {
    bool RunLength = false;             // the length of the run being marked beside it
    bool StrikeFinished = false;        // clue numbers the marks settle drawn struck
    bool WidenForLargeStages = false;   // a stage that does not fit widens the window (as F)
    bool ShowTimer = false;             // the stage's clock in the side panel (also the key T)
};

class TForm1 : public qor::platform::Form, public qor::puzzle::PuzzleState {
public:
    // `startupStageFile`: a stage file named on the command line, which
    // start-up loads in place of running the open dialog.  `startupDialog`:
    // the window's open dialog, already run ahead (StartUp), or none.
    explicit TForm1(const QString& startupStageFile = QString(),
                    std::unique_ptr<qor::platform::OpenDialog> startupDialog = nullptr);
    // Start-up's main window.  With no stage file to start on, the open
    // dialog is the first window the player sees; it is run before the main
    // window is built, whose create handler then takes its answer, so it
    // appears without waiting for the window's controls and board.
    static TForm1* StartUp(const QString& startupStageFile);

    // Client panel and board surfaces.
    qor::platform::Panel* Panel1;
    qor::platform::ImageControl* Image3;   // row clues
    qor::platform::ImageControl* Image2;   // column clues
    qor::platform::ImageControl* Image1;   // grid
    // Side panel: stage label, plane selectors, stage steppers, preview.
    qor::platform::Panel* Panel2;
    qor::platform::ImageControl* Image5;
    qor::platform::Label* Label1;
    qor::platform::Panel* Col0;
    qor::platform::Panel* Col1;
    qor::platform::Panel* Col2;
    qor::platform::Panel* Col3;
    qor::platform::Panel* Panel3;
    qor::platform::Panel* Panel4;
    qor::platform::Panel* Panel5;
    qor::platform::Panel* Panel6;
    qor::platform::Panel* Panel7;
    qor::platform::OpenDialog* OpenDialog1;

    // The menu tree.
    qor::platform::MainMenu* MainMenu1;
    qor::platform::MenuItem *File1, *DATALOAD1, *N6, *giveup1, *N4, *Exit1;
    qor::platform::MenuItem *N7, *d1, *NS1, *NS2, *NS3, *NS4;
    qor::platform::MenuItem *N1, *N142, *N161, *N181, *N203, *N221, *N241, *N261;
    qor::platform::MenuItem *k1, *N5, *N8, *N31;
    qor::platform::MenuItem *Edit1, *N2;
    qor::platform::MenuItem *Help1, *Help2, *N3, *About1;

    // Board layout and drawing.
    void LayoutBoard();
    void DrawGridLines();
    void DrawColClueLines();
    void DrawRowClueLines();
    void DrawColClues();
    void DrawRowClues();
    void DrawCluesAfterEdit(int x, int y);   // the settled numbers' strikes (an aid)
    void DrawCells();   // with the keyboard's cell cursor over them when it is shown
    void FillCell(int x, int y);
    void DrawPreview();   // the picture, then the completion announcement
    void RedrawBoard();   // lines, clues, cells and preview, in that order

    // The game's operations on the current stage file (the session's, shown
    // as OpenDialog1's FileName).
    void CheckSolved();
    bool LoadStage();
    qor::puzzle::SaveResult SaveAnswers(int stage);
    void LoadAnswers(int stage);
    void ShowStageLabel();
    std::string StagePath() const;

    // Display commands.
    void N142Click(qor::platform::TObject* Sender);
    void N161Click(qor::platform::TObject* Sender);
    void N181Click(qor::platform::TObject* Sender);
    void N203Click(qor::platform::TObject* Sender);
    void N221Click(qor::platform::TObject* Sender);
    void N241Click(qor::platform::TObject* Sender);
    void N261Click(qor::platform::TObject* Sender);
    void NS1Click(qor::platform::TObject* Sender);
    void NS2Click(qor::platform::TObject* Sender);
    void NS3Click(qor::platform::TObject* Sender);
    void NS4Click(qor::platform::TObject* Sender);
    void N5Click(qor::platform::TObject* Sender);
    void N8Click(qor::platform::TObject* Sender);
    void N31Click(qor::platform::TObject* Sender);
    void About1Click(qor::platform::TObject* Sender);

    // Play commands and pointer handlers.
    void FormCreate(qor::platform::TObject* Sender);
    void DATALOAD1Click(qor::platform::TObject* Sender);
    void Exit1Click(qor::platform::TObject* Sender);
    void Help2Click(qor::platform::TObject* Sender);
    void giveup1Click(qor::platform::TObject* Sender);
    void N2Click(qor::platform::TObject* Sender);
    void Col0Click(qor::platform::TObject* Sender);
    void Col1Click(qor::platform::TObject* Sender);
    void Col2Click(qor::platform::TObject* Sender);
    void Col3Click(qor::platform::TObject* Sender);
    void Panel4Click(qor::platform::TObject* Sender);
    void Panel5Click(qor::platform::TObject* Sender);
    void Panel6Click(qor::platform::TObject* Sender);
    void Panel7Click(qor::platform::TObject* Sender);
    void Image1MouseDown(qor::platform::TObject* Sender, qor::platform::TMouseButton Button, qor::platform::TShiftState Shift, int X, int Y);
    void Image1MouseMove(qor::platform::TObject* Sender, qor::platform::TShiftState Shift, int X, int Y);
    void Image1MouseUp(qor::platform::TObject* Sender, qor::platform::TMouseButton Button, qor::platform::TShiftState Shift, int X, int Y);
    void Image2MouseDown(qor::platform::TObject* Sender, qor::platform::TMouseButton Button, qor::platform::TShiftState Shift, int X, int Y);
    void Image3MouseDown(qor::platform::TObject* Sender, qor::platform::TMouseButton Button, qor::platform::TShiftState Shift, int X, int Y);

    // The stage file in play and the stage on screen, with the undo history
    // of every stage's marks.
    qor::control::StageSession& Session() { return session_; }

    // Undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z) of the current stage's
    // marks, by keys only.
    void UndoKeyDown(qor::platform::TObject* Sender);
    void RedoKeyDown(qor::platform::TObject* Sender);
    qor::control::MarkHistory& History() { return session_.History(); }

    // Play from the keyboard (control/KeyboardPlay.h): the cell cursor, Space
    // and X, the plane keys and the stage keys, through the same paths as the
    // mouse, the selectors and the steppers.  Keys go down and up at the
    // window; losing the keyboard (a menu too) or a mouse press anywhere in
    // the window lets go of the keys held.
    void FormKeyDown(qor::platform::TObject* Sender, qor::platform::TKey& Key, qor::platform::TShiftState Shift, bool Repeated);
    void FormKeyUp(qor::platform::TObject* Sender, qor::platform::TKey& Key, qor::platform::TShiftState Shift, bool Repeated);
    void FormDeactivate(qor::platform::TObject* Sender);
    void FormAnyMouseDown(qor::platform::TObject* Sender);
    void FormAnyKeyDown(qor::platform::TObject* Sender);
    qor::control::KeyboardPlay& Keyboard() { return keyboard_; }
    // The key table's commands (control/KeyTable.h; Qor2_keys.cpp): bound as
    // the window's key commands at start, and run by their handlers.
    void BindKeyCommands();
    void RunKeyCommand(qor::control::WindowCommand command);
    // The hint key (H, control/Hint.h; Qor2_hint.cpp): wrong marks of the
    // plane are ringed and a box offers to blank them or to go back through
    // the undo history; otherwise the next step is drawn over the cells.
    // Its reason stands in a line along the bottom of the board (HintLine)
    // until the next key or press.
    void HintKeyDown(qor::platform::TObject* Sender);
    const std::optional<qor::control::Hint>& ShownHint() const { return hint_; }
    qor::platform::Label* HintLine() const { return hintLine_; }   // nullptr before the first hint
    void HideHint();
    // Start-up, before the main window: the player's copies of the bundled
    // packs, and with them the program's folders for the run.
    static void PreparePlayerPacks();
    bool LoadChosenStageFile(const QString& path);   // a confirmed DataLoad
    static std::string BundledPacksFolder();          // "" when there is none

    // What a stepper shows once the session has stepped (or gone to a stage).
    void ShowStageChange(const qor::control::StageChange& change);

    // The stage overview (ステージ一覧, app/StageOverview.h), opened by its key
    // (L) and by a click on the stage label.  Choosing a stage of the current
    // stage file is a stage step to it; of another, the save, what a
    // confirmed DataLoad of that file does, then the step's reading of the
    // chosen stage without a second save.
    void StageListKeyDown(qor::platform::TObject* Sender);
    void Label1Click(qor::platform::TObject* Sender);
    void OpenStageOverview();
    void ChooseStage(const std::string& stageFile, int stageNo);
    TStageOverview* StageOverview() const { return overview_; }
    // The open dialog, with no current stage file, has the pack played last
    // (its answer file written last) of its folder selected: at start-up,
    // whether the dialog runs before the window is built or from DataLoad.
    static void PreselectPackPlayedLast(qor::platform::OpenDialog& dialog);
    void OpenHelp(const QString& relativePage);

    // The settings window (設定, app/SettingsWindow.h; Qor2_settings.cpp),
    // opened by its key (S).  Its settings are the player's, kept between
    // runs in the settings store.
    void SettingsKeyDown(qor::platform::TObject* Sender);
    void OpenSettings();
    TSettingsWindow* SettingsWindow() const { return settingsWindow_; }
    const PlayAids& Aids() const { return aids_; }
    void SetAid(bool PlayAids::*aid, bool on);   // as the window's box does

    // The play aids (Qor2_aids.cpp).  F: the whole board in view, through
    // the window-size and cell-size commands (view/BoardFit.h); a key that
    // would change nothing does nothing.
    void FitKeyDown(qor::platform::TObject* Sender);
    void FitBoard(bool layOut = true);
    bool BoardShownWhole() const;
    // The length of the run a drag or a held Space or X is marking, in a
    // label beside its cell (nullptr until first shown).
    qor::platform::Label* RunLengthLabel() const { return runLabel_; }
    // The stage shown last of each stage file, remembered for the next run.
    int RememberedStage(const std::string& stageFile) const;
    // The records of play (app/PlayRecords.h, Qor2_records.cpp): the stage's
    // clock, its attempts in the records database, and the timer shown by T.
    PlayRecords& Records() { return *records_; }
    void TimerKeyDown(qor::platform::TObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;   // saves like Exit

private:
    qor::control::StageSession session_{*this};
    qor::control::KeyboardPlay keyboard_;
    QString startupStageFile_;
    bool savedByExit_ = false;
    std::unique_ptr<qor::platform::OpenDialog> openDialog_;   // OpenDialog1
    std::optional<qor::control::Hint> hint_;
    std::int32_t hintStage_ = 0;
    qor::platform::Label* hintLine_ = nullptr;
    void ShowHint(const qor::control::Hint& hint);
    void OfferWrongMarks(const qor::control::Hint& hint);
    QRect RingedArea(const qor::control::Hint& hint) const;
    bool hintThroughBox_ = false;   // the hint's own box keeps it shown
    void DrawHint();
    TStageOverview* overview_ = nullptr;   // made at its first opening, a child window
    qor::platform::SettingsStore settings_;
    PlayAids aids_;
    TSettingsWindow* settingsWindow_ = nullptr;   // made at its first opening
    void ReadSettings();
    void AidChanged(bool PlayAids::*aid);
    qor::platform::Label* runLabel_ = nullptr;
    int runStartX_ = 0, runStartY_ = 0;
    void ShowRunLength();
    void WidenForStage();
    void RememberStage();
    void ContinueOnStage(int stage);
    void KeepOnScreen();
    std::unique_ptr<PlayRecords> records_;
    void WireRecords();   // Qor2_records.cpp
    // OpenDialog1 as the window has it: its filter and title (Qor2_form.cpp),
    // and its starting folder, set before each run (Qor2_play.cpp).
    static std::unique_ptr<qor::platform::OpenDialog> MakeOpenDialog();
    static void SetOpenDialogStartFolder(qor::platform::OpenDialog& dialog);
    void BuildControls(std::unique_ptr<qor::platform::OpenDialog> openDialog);   // Qor2_form.cpp
    void BuildSidePanel();
    void BuildMenu();
    void WireEvents();
    void PrepareSurfaces();
    void ChooseCellSize(qor::platform::MenuItem* item, int cellSize, int clueFontSize);
    void ChooseWindowSize(int width, int height);
    void ChoosePreviewScale(qor::platform::MenuItem* item, int scale);
};

extern TForm1* Form1;
