#include "app/Qor2.h"

#include <cstring>

#include "app/AppIcon.h"
#include "app/Qor2_ver.h"
#include "puzzle/SolutionCheck.h"
#include "puzzle/StageFile.h"
#include "view/BoardFit.h"
#include "view/BoardGeometry.h"
#include "view/CellDrawing.h"
#include "view/ClueDrawing.h"
#include "view/LineDrawing.h"
#include "view/PreviewDrawing.h"

using namespace qor::platform;

TForm1* Form1 = nullptr;

// The main window is created in three stages: the controls, then the game's
// defaults with the drawing set-up and the first layout, then FormCreate.
TForm1::TForm1(const QString& startupStageFile, std::unique_ptr<OpenDialog> startupDialog)
    : Form(QStringLiteral("Qorvan"), 800, 573, true), startupStageFile_(startupStageFile) {
    Form1 = this;
    setWindowIcon(ProgramIcon());
    BuildControls(std::move(startupDialog));
    WireEvents();
    ReadSettings();
    WireRecords();

    // The game's fields already hold their defaults (PuzzleState).
    PrepareSurfaces();
    std::memset(RowClues, 0, sizeof RowClues);
    std::memset(ColClues, 0, sizeof ColClues);
    LayoutBoard();
    std::memset(BlankAnswer, 0, sizeof BlankAnswer);

    try {
        FormCreate(this);
    } catch (const std::exception& error) {
        if (Application == nullptr) throw;
        Application->ShowException(QString::fromLocal8Bit(error.what()));
    }
}

TForm1* TForm1::StartUp(const QString& startupStageFile) {
    std::unique_ptr<OpenDialog> dialog;
    if (startupStageFile.isEmpty()) {
        dialog = MakeOpenDialog();
        SetOpenDialogStartFolder(*dialog);
        PreselectPackPlayedLast(*dialog);
        dialog->ExecuteAhead();
        dialog->FileName.clear();   // selected for the dialog only: no stage file yet
    }
    return new TForm1(startupStageFile, std::move(dialog));
}

// The first use of each board surface creates its bitmap at the control's
// designed size; the grid becomes black and the clue areas stay white.
void TForm1::PrepareSurfaces() {
    Image1->Canvas().BrushColor = clBlack;
    Image2->Canvas().BrushColor = clWhite;
    Image3->Canvas().BrushColor = clWhite;
    for (ImageControl* image : {Image1, Image2, Image3}) image->Canvas().FloodFill(1, 1, clBlack);
}

std::string TForm1::StagePath() const { return session_.StageFile(); }

// --- board layout and drawing ---------------------------------------------

void TForm1::LayoutBoard() {
    const qor::view::BoardGeometry board = qor::view::ComputeBoardGeometry(*this, Panel1->Width(), Panel1->Height());
    GridLeft = board.GridLeft;
    GridTop = board.GridTop;
    const std::pair<ImageControl*, qor::view::SurfaceBounds> places[] = {
        {Image1, board.Grid}, {Image2, board.ColClues}, {Image3, board.RowClues}};
    for (const auto& [image, bounds] : places) image->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    RedrawBoard();
}

// Lines first: they fill whole areas; clues and cells fill only interiors.
void TForm1::RedrawBoard() {
    DrawGridLines();
    DrawColClueLines();
    DrawRowClueLines();
    DrawColClues();
    DrawRowClues();
    DrawCells();
    DrawPreview();
}

void TForm1::DrawGridLines() { qor::view::DrawGridLines(Image1->Canvas(), *this); }
void TForm1::DrawColClueLines() { qor::view::DrawColClueLines(Image2->Canvas(), *this); }
void TForm1::DrawRowClueLines() { qor::view::DrawRowClueLines(Image3->Canvas(), *this); }
void TForm1::DrawColClues() {
    if (aids_.StrikeFinished) qor::view::DrawColCluesStrikingFinished(Image2->Canvas(), *this);
    else qor::view::DrawColClues(Image2->Canvas(), *this);
}
void TForm1::DrawRowClues() {
    if (aids_.StrikeFinished) qor::view::DrawRowCluesStrikingFinished(Image3->Canvas(), *this);
    else qor::view::DrawRowClues(Image3->Canvas(), *this);
}
// After an edit of cell (x, y), or of any cells when x is -1: the numbers
// the marks settle, when that aid is on; otherwise the clues never change
// with the cells.
void TForm1::DrawCluesAfterEdit(int x, int y) {
    if (!aids_.StrikeFinished) return;
    if (x < 0) {
        DrawColClues();
        DrawRowClues();
        return;
    }
    qor::view::DrawColCluesOf(Image2->Canvas(), *this, x);
    qor::view::DrawRowCluesOf(Image3->Canvas(), *this, y);
}
// The cursor is fitted to the stage first, so a stage of another size finds
// it on its top-left cell; hidden, it leaves every pixel as the cells are,
// and so does the hint.
void TForm1::DrawCells() {
    qor::view::DrawCells(Image1->Canvas(), *this);
    DrawHint();
    qor::control::CellCursor& cursor = keyboard_.Cursor();
    cursor.FitTo(ColCount, RowCount);
    if (cursor.Shown()) qor::view::DrawCellCursor(Image1->Canvas(), *this, cursor.X(), cursor.Y());
}
void TForm1::FillCell(int x, int y) { qor::view::FillCell(Image1->Canvas(), *this, x, y); }

void TForm1::DrawPreview() {
    qor::view::DrawPreview(Image5->Canvas(), *this);
    for (const qor::view::Announcement& box : qor::view::CompletionAnnouncements(*this)) ShowMessage(box.Text, box.Caption);
}

// --- the game's operations ------------------------------------------------

void TForm1::CheckSolved() {
    qor::puzzle::CheckSolved(*this);
    records_->Checked();   // a finish is recorded before it is announced
}

bool TForm1::LoadStage() {
    if (!qor::puzzle::LoadStage(*this, StagePath())) return false;
    LayoutBoard();
    return true;
}

qor::puzzle::SaveResult TForm1::SaveAnswers(int stage) { return qor::puzzle::SaveAnswers(*this, StagePath(), stage); }

void TForm1::LoadAnswers(int stage) {
    qor::puzzle::LoadAnswers(*this, StagePath(), stage);
    RedrawBoard();
}

void TForm1::ShowStageLabel() { Label1->SetCaption(QStringLiteral("%1/%2面").arg(StageNo).arg(StageCount)); }

// --- display commands -----------------------------------------------------

void TForm1::ChooseCellSize(MenuItem* item, int cellSize, int clueFontSize) {
    CellSize = cellSize;
    item->SetChecked(true);
    ClueFontSize = clueFontSize;
    LayoutBoard();
}

void TForm1::N142Click(TObject*) { ChooseCellSize(N142, 14, 9); }
void TForm1::N161Click(TObject*) { ChooseCellSize(N161, 16, 10); }
void TForm1::N181Click(TObject*) { ChooseCellSize(N181, 18, 12); }
void TForm1::N203Click(TObject*) { ChooseCellSize(N203, 20, 13); }
void TForm1::N221Click(TObject*) { ChooseCellSize(N221, 22, 15); }
void TForm1::N241Click(TObject*) { ChooseCellSize(N241, 24, 16); }
void TForm1::N261Click(TObject*) { ChooseCellSize(N261, 26, 18); }

// The board is not laid out again: the surfaces follow the panel's centre.
void TForm1::ChooseWindowSize(int width, int height) {
    SetOuterWidth(width);
    SetOuterHeight(height);
}

// The four sizes of the menu (view/BoardFit.h, where F chooses among them).
void TForm1::NS1Click(TObject*) { ChooseWindowSize(qor::view::WindowSizes[0].Width, qor::view::WindowSizes[0].Height); }
void TForm1::NS2Click(TObject*) { ChooseWindowSize(qor::view::WindowSizes[1].Width, qor::view::WindowSizes[1].Height); }
void TForm1::NS3Click(TObject*) { ChooseWindowSize(qor::view::WindowSizes[2].Width, qor::view::WindowSizes[2].Height); }
void TForm1::NS4Click(TObject*) { ChooseWindowSize(qor::view::WindowSizes[3].Width, qor::view::WindowSizes[3].Height); }

void TForm1::ChoosePreviewScale(MenuItem* item, int scale) {
    PreviewScale = scale;
    item->SetChecked(true);
    DrawPreview();
}

void TForm1::N5Click(TObject*) { ChoosePreviewScale(N5, 1); }
void TForm1::N8Click(TObject*) { ChoosePreviewScale(N8, 2); }
void TForm1::N31Click(TObject*) { ChoosePreviewScale(N31, 3); }

// The About window is built the first time it is asked for, not at start-up,
// and then kept for the rest of the run.
void TForm1::About1Click(TObject*) {
    if (Form2 == nullptr) new TForm2;
    Form2->Show();
}
