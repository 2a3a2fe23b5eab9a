// The main window: the board, the side panel, the menu, and the whole game
// state (its fields are this window's fields).
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "control/StageSession.h"
#include "platform/Menus.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/PuzzleState.h"

using platform::TMouseButton;
using platform::TObject;
using platform::TShiftState;

class TForm1 : public platform::Form, public qor::PuzzleState {
public:
    // `startupStageFile`: a stage file named on the command line, which
    // start-up loads in place of running the open dialog.
    explicit TForm1(const QString& startupStageFile = QString());

    // Client panel and board surfaces.
    platform::Panel* Panel1;
    platform::ImageControl* Image3;   // row clues
    platform::ImageControl* Image2;   // column clues
    platform::ImageControl* Image1;   // grid
    // Side panel: stage label, plane selectors, stage steppers, preview.
    platform::Panel* Panel2;
    platform::ImageControl* Image5;
    platform::Label* Label1;
    platform::Panel* Col0;
    platform::Panel* Col1;
    platform::Panel* Col2;
    platform::Panel* Col3;
    platform::Panel* Panel3;
    platform::Panel* Panel4;
    platform::Panel* Panel5;
    platform::Panel* Panel6;
    platform::Panel* Panel7;
    platform::OpenDialog* OpenDialog1;

    // The menu tree.
    platform::MainMenu* MainMenu1;
    platform::MenuItem *File1, *DATALOAD1, *N6, *giveup1, *N4, *Exit1;
    platform::MenuItem *N7, *d1, *NS1, *NS2, *NS3, *NS4;
    platform::MenuItem *N1, *N142, *N161, *N181, *N203, *N221, *N241, *N261;
    platform::MenuItem *k1, *N5, *N8, *N31;
    platform::MenuItem *Edit1, *N2;
    platform::MenuItem *Help1, *Help2, *N3, *About1;

    // Board layout and drawing.
    void LayoutBoard();
    void DrawGridLines();
    void DrawColClueLines();
    void DrawRowClueLines();
    void DrawColClues();
    void DrawRowClues();
    void DrawCells();
    void FillCell(int x, int y);
    void DrawPreview();   // the picture, then the completion announcement
    void RedrawBoard();   // lines, clues, cells and preview, in that order

    // The game's operations on the current stage file (the session's, shown
    // as OpenDialog1's FileName).
    void CheckSolved();
    bool LoadStage();
    qor::SaveResult SaveAnswers(int stage);
    void LoadAnswers(int stage);
    void ShowStageLabel();
    std::string StagePath() const;

    // Display commands.
    void N142Click(TObject* Sender);
    void N161Click(TObject* Sender);
    void N181Click(TObject* Sender);
    void N203Click(TObject* Sender);
    void N221Click(TObject* Sender);
    void N241Click(TObject* Sender);
    void N261Click(TObject* Sender);
    void NS1Click(TObject* Sender);
    void NS2Click(TObject* Sender);
    void NS3Click(TObject* Sender);
    void NS4Click(TObject* Sender);
    void N5Click(TObject* Sender);
    void N8Click(TObject* Sender);
    void N31Click(TObject* Sender);
    void About1Click(TObject* Sender);

    // Play commands and pointer handlers.
    void FormCreate(TObject* Sender);
    void DATALOAD1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void Help2Click(TObject* Sender);
    void giveup1Click(TObject* Sender);
    void N2Click(TObject* Sender);
    void Col0Click(TObject* Sender);
    void Col1Click(TObject* Sender);
    void Col2Click(TObject* Sender);
    void Col3Click(TObject* Sender);
    void Panel4Click(TObject* Sender);
    void Panel5Click(TObject* Sender);
    void Panel6Click(TObject* Sender);
    void Panel7Click(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The stage file in play and the stage on screen, with the undo history
    // of every stage's marks.
    qor::StageSession& Session() { return session_; }

    // Undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z) of the current stage's
    // marks, by keys only.
    void UndoKeyDown(TObject* Sender);
    void RedoKeyDown(TObject* Sender);
    qor::MarkHistory& History() { return session_.History(); }
    // Start-up, before the main window: the player's copies of the bundled
    // packs, and with them the program's folders for the run.
    static void PreparePlayerPacks();
    bool LoadChosenStageFile(const QString& path);   // a confirmed DataLoad
    void OpenHelp(const QString& relativePage);

protected:
    void closeEvent(QCloseEvent* event) override;   // saves like Exit

private:
    qor::StageSession session_{*this};
    QString startupStageFile_;
    bool savedByExit_ = false;
    std::unique_ptr<platform::OpenDialog> openDialog_;   // OpenDialog1
    void BuildControls();     // Qor2_form.cpp
    void BuildSidePanel();
    void BuildMenu();
    void WireEvents();
    void PrepareSurfaces();
    void ChooseCellSize(platform::MenuItem* item, int cellSize, int clueFontSize);
    void ChooseWindowSize(int width, int height);
    void ChoosePreviewScale(platform::MenuItem* item, int scale);
};

extern TForm1* Form1;
