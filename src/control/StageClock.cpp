#include "control/StageClock.h"

#include <algorithm>

namespace qor::control {

// The part of [since_, now] that falls within a minute of the last activity.
Millis StageClock::Pending(Millis now) const {
    if (!running_) return 0;
    const Millis end = std::min(now, lastActivity_ + IdleLimit);
    return std::max<Millis>(0, end - since_);
}

void StageClock::Settle(Millis now) {
    const Millis add = Pending(now);
    attempt_.Time += add;
    counted_.Time += add;
    since_ = std::max(since_, now);
}

void StageClock::Update() {
    running_ = onStage_ && attempt_.Open && !solved_ && scene_.WindowActive && !scene_.Minimised && !scene_.SomethingInFront;
}

void StageClock::Enter(Millis now, const Attempt& saved, bool solvedOnArrival) {
    Settle(now);
    attempt_ = saved;
    counted_ = {};
    onStage_ = true;
    solved_ = solvedOnArrival;
    if (solvedOnArrival) attempt_.Open = false;   // solved before the player came: no finish of theirs
    lastActivity_ = since_ = now;
    Update();
}

void StageClock::Leave(Millis now) {
    Settle(now);
    onStage_ = false;
    Update();
}

void StageClock::SetScene(Millis now, const ClockScene& scene) {
    Settle(now);
    scene_ = scene;
    Update();
}

void StageClock::Activity(Millis now) {
    Settle(now);
    lastActivity_ = now;
}

AttemptEnd StageClock::Checked(Millis now, bool allSolved) {
    Settle(now);
    solved_ = allSolved;
    AttemptEnd end = AttemptEnd::None;
    if (onStage_ && allSolved && attempt_.Open) {
        attempt_.Open = false;
        end = AttemptEnd::Finished;
    }
    Update();
    return end;
}

bool StageClock::Erased(Millis now, bool noMarkLeft) {
    Settle(now);
    if (!onStage_ || !noMarkLeft) return false;
    attempt_ = Attempt{};
    // Erase leaves the solved flags as they were; the stage with no mark
    // is not finished (a picture empty in every plane aside, which the next
    // check finds solved again).
    solved_ = false;
    Update();
    return true;
}

AttemptEnd StageClock::GaveUp(Millis now) {
    Settle(now);
    if (!onStage_ || !attempt_.Open) return AttemptEnd::None;
    attempt_.Open = false;
    Update();
    return AttemptEnd::GivenUp;
}

void StageClock::HintUsed() {
    if (!onStage_ || !attempt_.Open) return;
    ++attempt_.Hints;
    ++counted_.Hints;
}

Millis StageClock::Time(Millis now) const { return attempt_.Time + Pending(now); }

Attempt StageClock::Current(Millis now) const {
    Attempt a = attempt_;
    a.Time += Pending(now);
    return a;
}

StageClock::Counted StageClock::TakeCounted(Millis now) {
    Settle(now);
    const Counted taken = counted_;
    counted_ = {};
    return taken;
}

}  // namespace qor::control
