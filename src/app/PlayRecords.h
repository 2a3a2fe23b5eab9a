// The main window's records of play: the stage clock (control/StageClock.h)
// fed with the window's events, and the records database
// (records/RecordsDatabase.h) it keeps the attempts in.  The window tells
// it when a stage is entered, checked, given up, erased or hinted, and when
// it saves; it watches the application's events for the player's presses
// and for what is in front of the window.  The database is opened at the
// first stage entered; a fault is told to the player once per run.
//
// With the timer shown (key T), the stage's time is drawn in the side
// panel's free corner below the plane selectors, and a finish shows a line
// along the bottom of the board with the time and the best time before it,
// until the next key or press.  With the timer hidden, nothing of this is
// on screen.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "control/StageClock.h"
#include "records/RecordsDatabase.h"

class TForm1;
namespace qor::platform {
class Label;
}

class PlayRecords : public QObject {
public:
    explicit PlayRecords(TForm1& form);
    ~PlayRecords() override;

    // The session entered a stage (also DataLoad's first): saves the stage
    // left, then takes up this one's attempt.
    void StageEntered();
    void Checked();     // after the solution check
    void GivingUp();    // before give up fills in the picture
    void Erased();      // after an Erase changed the marks
    void HintUsed();
    void Save();        // Exit, the window closing, the session ending

    void SetTimerShown(bool shown);
    bool TimerShown() const { return timerShown_; }

    // For the stage overview (nullptr before the first stage, or when the
    // database cannot be read), and for the tests.
    qor::records::RecordsDatabase* Database();
    const qor::control::StageClock& Clock() const { return clock_; }
    qor::control::Millis Now() const { return steady_.elapsed(); }
    qor::platform::Label* TimerLabel() const { return timerLabel_; }
    qor::platform::Label* FinishLine() const { return finishLine_; }
    // Where the database is: the player's data folder.
    static std::string DatabasePath();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SaveStage(qor::control::Millis now);
    void UpdateScene(qor::control::Millis now);
    void Record(qor::records::Outcome outcome, qor::control::Millis now);
    void TellFaultOnce();
    void ShowTime();
    void ShowFinishLine(std::int64_t timeMs, std::int64_t bestBefore);
    void HideFinishLine();

    TForm1& form_;
    QElapsedTimer steady_;
    qor::control::StageClock clock_;
    std::unique_ptr<qor::records::RecordsDatabase> db_;
    bool opened_ = false;
    bool told_ = false;
    qor::records::StageKey key_;
    qor::records::SavedAttempt kept_;   // as the database holds it
    bool timerShown_ = false;
    QTimer tick_;
    qor::platform::Label* timerLabel_ = nullptr;
    qor::platform::Label* finishLine_ = nullptr;
};
