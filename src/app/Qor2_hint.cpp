// The hint key of the main window: wrong marks of the plane are ringed on the
// board and a box offers to blank them alone or to go back through the undo
// history; otherwise the next step of reasoning (control/Hint.h) is drawn
// over the cells.  Either way its reason stands in a line along the bottom
// of the board until the next key or press (the window's own key handlers,
// its key commands and its mouse presses take it away, and so does the
// window losing the keyboard to a menu, a box other than the hint's own, or
// another window).  While no hint is shown, nothing of it is on screen.
#include "app/Qor2.h"
#include "platform/Dialogs.h"
#include "view/CellDrawing.h"

using namespace qor::platform;

namespace {

const QString HintCaption = QStringLiteral("ヒント");
constexpr int HintLineHeight = 18;

QString PlaneCaption(const TForm1& form, int plane) {
    const Panel* selectors[] = {form.Col0, form.Col1, form.Col2, form.Col3};
    return selectors[plane]->Caption();
}

}  // namespace

// The cells the hint rings, on the screen, so that its box leaves them in view.
QRect TForm1::RingedArea(const qor::control::Hint& hint) const {
    QRect cells;
    for (const qor::control::HintCell& cell : hint.Cells) cells |= QRect(cell.X * CellSize, cell.Y * CellSize, CellSize, CellSize);
    const QRect shown = cells & Image1->visibleRegion().boundingRect();
    return shown.isEmpty() ? QRect() : QRect(Image1->mapToGlobal(shown.topLeft()), shown.size());
}

void TForm1::HintKeyDown(TObject*) {
    HideHint();
    records_->HintUsed();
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
    if (hint.Kind == qor::control::HintKind::WrongMarks) OfferWrongMarks(hint);
    else ShowHint(hint);
}

// The wrong marks stay ringed while the box asks what to do with them, and
// after a cancel until the next key or press.  Blanking them is one step of
// the history; going back undoes step by step as the undo key does.  Either
// way redo and undo bring the marks back.
void TForm1::OfferWrongMarks(const qor::control::Hint& hint) {
    ShowHint(hint);
    QString text = QStringLiteral("%1の面に、絵と合わない印が%2個あります（枠で囲んだマス）。")
                       .arg(PlaneCaption(*this, hint.Entry + 1))
                       .arg(hint.WrongCount);
    const qor::control::TakeBack back = qor::control::TakeBackToNoWrongMarks(History(), *this, hint.Entry);
    QStringList buttons{QStringLiteral("間違いだけ消す")};
    if (back.Steps > 0) {
        text += QStringLiteral("\n「間違いの前まで戻す」は%1手を取り消し、正しい印も%2個消えます。").arg(back.Steps).arg(back.RightMarks);
        buttons << QStringLiteral("間違いの前まで戻す");
    } else {
        text += QStringLiteral("\n手の記録をさかのぼっても、間違いのない状態には戻れません。");
    }
    buttons << QStringLiteral("キャンセル");
    const int cancel = static_cast<int>(buttons.size()) - 1;
    hintThroughBox_ = true;
    const int chosen = AskChoice(text, HintCaption, buttons, 0, cancel, RingedArea(hint));
    hintThroughBox_ = false;
    if (chosen == cancel) return;
    HideHint();
    if (chosen == 0) {
        if (qor::control::InOneStep(History(), *this, [&] { return qor::control::ClearWrongMarks(*this, hint.Entry); }) > 0) {
            CheckSolved();   // as after a grid edit
            DrawCells();
            DrawPreview();
        }
        return;
    }
    for (int i = 0; i < back.Steps; ++i) UndoKeyDown(this);
}

void TForm1::ShowHint(const qor::control::Hint& hint) {
    hint_ = hint;
    hintStage_ = StageNo;
    if (hintLine_ == nullptr) {
        hintLine_ = new Label(Panel1);
        hintLine_->SetAutoSize(false);
        hintLine_->SetColor(clNote);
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
    if (hint_->Kind == qor::control::HintKind::WrongMarks) {
        for (const qor::control::HintCell& cell : hint_->Cells) qor::view::DrawWrongMarkRing(grid, *this, cell.X, cell.Y);
        return;
    }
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
