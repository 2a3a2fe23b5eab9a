// The hint key of the main window: wrong marks of the plane are told and
// offered back through the undo history; otherwise the next step of
// reasoning (control/Hint.h) is drawn over the cells, with its reason in a
// line along the bottom of the board, until the next key or press (the
// window's own key handlers, its key commands and its mouse presses take it
// away, and so does the window losing the keyboard to a menu, a box or
// another window).  While no hint is shown, nothing of it is on screen.
#include "app/Qor2.h"
#include "platform/Dialogs.h"
#include "view/CellDrawing.h"

using namespace qor::platform;

namespace {

const QString HintCaption = QStringLiteral("ヒント");
constexpr int HintLineHeight = 18;
constexpr TColor HintLineColour = 0xFFFFE1;   // pale yellow, as tooltips are

QString PlaneCaption(const TForm1& form, int plane) {
    const Panel* selectors[] = {form.Col0, form.Col1, form.Col2, form.Col3};
    return selectors[plane]->Caption();
}

}  // namespace

void TForm1::HintKeyDown(TObject*) {
    HideHint();
    const int plane = qor::control::HintPlane(*this);
    if (plane == qor::puzzle::plCombined) {   // every plane solved
        qor::control::Hint done;
        done.Entry = -1;
        done.Reason = "すべての色が完成しています。";
        ShowHint(done);
        return;
    }
    if (plane != CurrentPlane) {   // the combined view: as the plane keys select
        Panel* selectors[] = {Col0, Col1, Col2, Col3};
        selectors[plane]->Click();
    }
    const qor::control::Hint hint = qor::control::NextHint(*this, plane - 1);
    if (hint.Kind == qor::control::HintKind::WrongMarks) OfferTakeBack(hint);
    else ShowHint(hint);
}

// Nothing changes unless the player says yes; each step then goes back as
// the undo key takes it back, and redo brings it again.
void TForm1::OfferTakeBack(const qor::control::Hint& hint) {
    const QString found = QStringLiteral("%1の面に、絵と合わない印が%2個あります。")
                              .arg(PlaneCaption(*this, hint.Entry + 1))
                              .arg(hint.WrongCount);
    const int steps = qor::control::StepsToNoWrongMarks(History(), *this, hint.Entry);
    if (steps < 0) {
        ShowMessage(found + QStringLiteral("\n手の記録をさかのぼっても、間違いのない状態には戻れません。"), HintCaption);
        return;
    }
    const QString offer = QStringLiteral("\n間違いのなかった%1手前まで、ひと手ずつ取り消しますか？\n（やり直しで元に戻せます）").arg(steps);
    if (!AskYesNo(found + offer, HintCaption)) return;
    for (int i = 0; i < steps; ++i) UndoKeyDown(this);
}

void TForm1::ShowHint(const qor::control::Hint& hint) {
    hint_ = hint;
    hintStage_ = StageNo;
    if (hintLine_ == nullptr) {
        hintLine_ = new Label(Panel1);
        hintLine_->SetAutoSize(false);
        hintLine_->SetColor(HintLineColour);
        hintLine_->SetFont(TFont{FaceGothic, 12, fsRegular, clBlack});
    }
    hintLine_->SetBounds(0, Panel1->Height() - HintLineHeight, Panel1->Width(), HintLineHeight);
    hintLine_->Anchors = akLeft | akRight | akBottom;
    const QString plane = hint.Entry >= 0 ? QStringLiteral("（%1）").arg(PlaneCaption(*this, hint.Entry + 1)) : QString();
    hintLine_->SetCaption(QStringLiteral(" %1%2：%3").arg(HintCaption, plane, QString::fromStdString(hint.Reason)));
    hintLine_->show();
    hintLine_->raise();
    DrawCells();
}

void TForm1::HideHint() {
    if (!hint_) return;
    hint_.reset();
    if (hintLine_ != nullptr) hintLine_->hide();
    DrawCells();
}

// Over the cells of the hint's plane and stage only.
void TForm1::DrawHint() {
    if (!hint_ || hint_->Entry + 1 != CurrentPlane || hintStage_ != StageNo) return;
    Surface& grid = Image1->Canvas();
    if (hint_->Kind == qor::control::HintKind::LineStep) {
        const int length = hint_->IsRow ? ColCount : RowCount;
        for (int i = 0; i < length; ++i)
            qor::view::DrawHintRing(grid, *this, hint_->IsRow ? i : hint_->Line, hint_->IsRow ? hint_->Line : i, false);
    }
    const bool tried = hint_->Kind == qor::control::HintKind::TriedCell;
    for (const qor::control::HintCell& cell : hint_->Cells) {
        if (tried) qor::view::DrawHintRing(grid, *this, cell.X, cell.Y, true);
        qor::view::DrawHintValue(grid, *this, cell.X, cell.Y, cell.Filled);
    }
}
