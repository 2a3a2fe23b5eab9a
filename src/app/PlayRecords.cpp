/*
 * Passes the window's events to the stage clock and moves what the clock counted into the
 * database. StageEntered sets the key under which everything is saved, so it has to come before
 * the other calls can record anything; it also opens the database. SaveStage writes the running
 * attempt, and Record writes an ended one with its outcome. kept_ mirrors what the database holds
 * and lets SaveStage skip needless writes. The timer label and finish line only show the clock's
 * values, and the clock runs the same with them hidden.
 */
#include "app/PlayRecords.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <filesystem>

#include "app/Qor2.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "puzzle/SolutionCheck.h"
#include "puzzle/StageDigest.h"
#include "puzzle/StageProgress.h"
#include "view/PlayTime.h"

using namespace qor::platform;
using qor::control::AttemptEnd;
using qor::control::Millis;
using qor::records::SavedAttempt;

namespace {

constexpr int FinishLineHeight = 18;

}  // namespace

PlayRecords::PlayRecords(TForm1& form) : form_(form) {
    // Now() counts milliseconds from here on a monotonic clock, so a change of the system time
    // does not disturb the play time.
    steady_.start();
    tick_.setInterval(1000);
    QObject::connect(&tick_, &QTimer::timeout, this, [this] { ShowTime(); });
    // On the application, the filter sees the events of every window, which is how boxes and
    // dialogs in front are noticed.
    qApp->installEventFilter(this);
}

// Does not save: Save has to be called before this, or the time since the last write is lost.
PlayRecords::~PlayRecords() = default;

std::string PlayRecords::DatabasePath() {
    const QString data = PlayerDataFolder();
    if (data.isEmpty()) return {};
    return QFile::encodeName(data + QStringLiteral("/records.sqlite")).toStdString();
}

qor::records::RecordsDatabase* PlayRecords::Database() {
    // Set before the attempt, so opening is tried once, whether or not it works.
    if (!opened_) {
        opened_ = true;
        const std::string path = DatabasePath();
        if (!path.empty()) db_ = std::make_unique<qor::records::RecordsDatabase>(path);
        TellFaultOnce();
    }
    // db_ may exist and still be unreadable. Callers from outside then get nullptr, while the
    // methods here go on using db_ so that its fault can be told.
    return db_ && db_->CanRead() ? db_.get() : nullptr;
}

// An untouched stage whose last attempt ended begins a new one; a stage
// its marks already solve is no finish of this visit (StageClock).
void PlayRecords::StageEntered() {
    const Millis now = Now();
    // Must come before key_ changes, since the stage being left is saved under the old key.
    SaveStage(now);
    // The file's name is taken without its folder, so a pack that was moved gives the same key;
    // the digest tells a changed picture apart.
    key_ = {std::filesystem::path(form_.StagePath()).filename().string(), form_.StageNo, qor::puzzle::PictureDigest(form_)};
    qor::records::RecordsDatabase* db = Database();
    kept_ = db != nullptr ? db->LoadAttempt(key_) : SavedAttempt{};
    SavedAttempt start = kept_;
    const bool solved = qor::puzzle::MarksSolveAll(form_);
    // Only `start` is reset, while kept_ stays as loaded. With an ended attempt of 90000 ms and no
    // marks, the clock starts afresh, and the next save compares the new attempt with the old
    // 90000 ms.
    if (!start.Open && !solved && !qor::puzzle::AnyCellMarked(form_)) start = SavedAttempt{};
    clock_.Enter(now, qor::control::Attempt{start.TimeMs, start.Hints, start.Open}, solved);
    TellFaultOnce();
    HideFinishLine();
    UpdateScene(now);
    ShowTime();
}

// Writes only what changed since the database last held it.
void PlayRecords::SaveStage(Millis now) {
    if (!clock_.OnStage() || !db_) return;
    const qor::control::StageClock::Counted counted = clock_.TakeCounted(now);
    const qor::control::Attempt a = clock_.Current(now);
    const SavedAttempt current{a.Time, a.Hints, a.Open};
    if (counted.Time == 0 && counted.Hints == 0 && current == kept_) return;
    // kept_ follows only a successful write; after a failure it still tells what the database last
    // took.
    if (db_->SaveAttempt(key_, current, counted.Time, counted.Hints)) kept_ = current;
    TellFaultOnce();
}

void PlayRecords::Save() { SaveStage(Now()); }

void PlayRecords::Record(qor::records::Outcome outcome, Millis now) {
    // Asked before RecordEnd, or this finish could be its own best time. -1 means that there is no
    // earlier time to show.
    const std::int64_t bestBefore = db_ != nullptr && outcome == qor::records::Outcome::Finished ? db_->BestTime(key_) : -1;
    const qor::control::StageClock::Counted counted = clock_.TakeCounted(now);
    const qor::control::Attempt a = clock_.Current(now);
    const SavedAttempt current{a.Time, a.Hints, a.Open};
    if (db_ != nullptr &&
        db_->RecordEnd(key_, outcome, a.Time, a.Hints, QDateTime::currentSecsSinceEpoch(), current, counted.Time, counted.Hints))
        kept_ = current;
    TellFaultOnce();
    if (outcome == qor::records::Outcome::Finished && timerShown_) ShowFinishLine(a.Time, bestBefore);
}

void PlayRecords::Checked() {
    const Millis now = Now();
    // The clock decides whether this check ends the attempt; any other answer records nothing.
    if (clock_.Checked(now, qor::puzzle::AllSolved(form_)) == AttemptEnd::Finished) Record(qor::records::Outcome::Finished, now);
    ShowTime();
}

void PlayRecords::GivingUp() {
    const Millis now = Now();
    if (clock_.GaveUp(now) == AttemptEnd::GivenUp) Record(qor::records::Outcome::GivenUp, now);
    ShowTime();
}

void PlayRecords::Erased() {
    // The clock is told whether the board is now wholly without marks, not just that something was
    // erased.
    clock_.Erased(Now(), !qor::puzzle::AnyCellMarked(form_));
    ShowTime();
}

// Nothing is written here: the hint reaches the database with the next save or recorded end.
void PlayRecords::HintUsed() { clock_.HintUsed(); }

// In front of the window: a box or the open dialog, the About window (which
// disables it), the stage overview or any other modal window.
void PlayRecords::UpdateScene(Millis now) {
    qor::control::ClockScene scene;
    scene.WindowActive = form_.isActiveWindow();
    scene.Minimised = form_.isMinimized();
    scene.SomethingInFront = DialogOpen() || !form_.isEnabled() || QApplication::activeModalWidget() != nullptr;
    clock_.SetScene(now, scene);
}

// Presses in the main window are the player's activity (and end the finish
// line); windows shown, hidden, activated or minimised change the scene.
bool PlayRecords::eventFilter(QObject* watched, QEvent* event) {
    // The application's filter also gets events of objects that are no widgets, and the cast below
    // would be wrong for them.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key held down is one press, not continuing activity.
        if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) break;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Qt offers an unaccepted press to the parent widgets in turn, and each comes through
        // here, so these steps must bear being repeated for one press.
        if (widget->window() == &form_) {
            const Millis now = Now();
            // The scene comes first, so that the clock judges the press by what is in front now.
            UpdateScene(now);
            clock_.Activity(now);
            HideFinishLine();
        }
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::EnabledChange:
    case QEvent::Show:
    case QEvent::Hide:
        // Only top-level windows can cover the main window; child widgets shown or hidden change
        // nothing.
        if (widget->isWindow()) UpdateScene(Now());
        break;
    default: break;
    }
    // Never swallows an event: the filter only watches.
    return false;
}

void PlayRecords::TellFaultOnce() {
    if (told_ || !db_ || db_->FaultFound() == qor::records::Fault::None) return;
    // Set before the box is queued, so a second fault met in the meantime does not queue another.
    told_ = true;
    const QString text = QStringLiteral("プレイの記録（時間とヒント）を残せません。\n%1\n（%2）\n遊ぶことも解答の保存も、これまでどおりできます。")
                             .arg(QString::fromUtf8(qor::records::FaultText(db_->FaultFound())),
                                  QDir::toNativeSeparators(QFile::decodeName(DatabasePath().c_str())));
    // After the handler that met the fault has drawn what it changed.
    QTimer::singleShot(0, this, [text] { ShowMessage(text, QStringLiteral("Qorvan2")); });
}

// --- what the timer shows ---------------------------------------------------

void PlayRecords::SetTimerShown(bool shown) {
    timerShown_ = shown;
    if (shown) {
        // The label is made at the first showing and kept; later calls only show or hide it.
        if (timerLabel_ == nullptr) {
            timerLabel_ = new Label(form_.Panel3);
            timerLabel_->setObjectName(QStringLiteral("TimerLabel"));
            timerLabel_->SetAutoSize(false);
            timerLabel_->SetBounds(0, 0, form_.Panel3->Width(), form_.Panel3->Height());
            timerLabel_->SetColor(clSilver);
            timerLabel_->SetFont(TFont{FaceGothic, 16, fsRegular, clWindowText});
            timerLabel_->SetAlignment(taCenter);
        }
        timerLabel_->show();
        tick_.start();
        // Fills the label at once instead of leaving it stale until the first tick, a second
        // later.
        ShowTime();
        return;
    }
    tick_.stop();
    if (timerLabel_ != nullptr) timerLabel_->hide();
    HideFinishLine();
}

void PlayRecords::ShowTime() {
    if (!timerShown_ || timerLabel_ == nullptr) return;
    // Shows zero while no stage has been entered.
    timerLabel_->SetCaption(qor::view::PlayTimeText(clock_.OnStage() ? clock_.Time(Now()) : 0));
}

void PlayRecords::ShowFinishLine(std::int64_t timeMs, std::int64_t bestBefore) {
    if (finishLine_ == nullptr) {
        finishLine_ = new Label(form_.Panel1);
        finishLine_->setObjectName(QStringLiteral("FinishLine"));
        finishLine_->SetAutoSize(false);
        finishLine_->SetColor(clNote);
        finishLine_->SetFont(TFont{FaceGothic, 12, fsRegular, clBlack});
    }
    // Placed anew at each finish, as the panel may have changed size: a panel 400 high puts the
    // line's top at 382. The anchors then hold it to the bottom edge.
    finishLine_->SetBounds(0, form_.Panel1->Height() - FinishLineHeight, form_.Panel1->Width(), FinishLineHeight);
    finishLine_->Anchors = akLeft | akRight | akBottom;
    const QString time = qor::view::PlayTimeText(timeMs);
    finishLine_->SetCaption(bestBefore < 0 ? QStringLiteral(" 記録 %1（初めての完成）").arg(time)
                                           : QStringLiteral(" 記録 %1（これまでの最高 %2）").arg(time, qor::view::PlayTimeText(bestBefore)));
    finishLine_->show();
    // Above the panel's other children, which would otherwise cover it.
    finishLine_->raise();
}

void PlayRecords::HideFinishLine() {
    if (finishLine_ != nullptr) finishLine_->hide();
}
