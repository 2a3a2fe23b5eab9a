// The clock of the stage on screen: the time of the player's attempt at it.
//
// The clock runs while the stage is on screen and not finished (all three
// planes solved, as the game announces it), the attempt is open, the main
// window is active and not minimised with nothing of the game in front of it
// (a box, a dialog, another window), and the player pressed a key or a
// button within the last minute: time idle beyond that minute is not
// counted.  It knows no window and reads no clock of its own: every call
// says when it happens (`now`, milliseconds of a steady clock), so the rules
// are plain arithmetic on those instants.
//
// An attempt ends finished (the check finds the stage solved while the
// attempt is open) or given up; either way the clock then stays still on
// that stage until an Erase leaves it with no mark at all, which begins a
// new attempt at zero.  A stage already solved when it comes on screen is not
// finished by the player then, so its open attempt ends with no finish.
#pragma once

#include <cstdint>

namespace qor::control {

using Millis = std::int64_t;

// The attempt at a stage as it is kept between visits and runs.
struct Attempt {
    Millis Time = 0;   // counted so far
    int Hints = 0;     // hints asked for in it
    bool Open = true;  // false once finished or given up
    bool operator==(const Attempt&) const = default;
};

// What the window shows of itself to the clock.
struct ClockScene {
    bool WindowActive = false;      // the main window has the keyboard
    bool Minimised = false;
    bool SomethingInFront = false;  // a box, a dialog or another window of the game
};

enum class AttemptEnd { None, Finished, GivenUp };

class StageClock {
public:
    static constexpr Millis IdleLimit = 60'000;

    // A stage came on screen with its saved attempt; `solvedOnArrival`: its
    // marks already solve it.  Entering counts as the player's activity.
    void Enter(Millis now, const Attempt& saved, bool solvedOnArrival);
    // No stage on screen any more (the time up to `now` is counted).
    void Leave(Millis now);
    bool OnStage() const { return onStage_; }

    void SetScene(Millis now, const ClockScene& scene);
    // A key or a mouse button pressed.
    void Activity(Millis now);
    // The solution check ran and found the stage solved or not.  Finished
    // when this ends the open attempt; the caller records it (Current()).
    AttemptEnd Checked(Millis now, bool allSolved);
    // An Erase ran; `noMarkLeft`: the stage has no mark at all now.  True
    // when that began a new attempt (time and hints at zero).
    bool Erased(Millis now, bool noMarkLeft);
    // Give up: ends the open attempt unfinished (GivenUp), else None.
    AttemptEnd GaveUp(Millis now);
    void HintUsed();   // counted in an open attempt only

    Millis Time(Millis now) const;   // of the attempt, up to `now`
    Attempt Current(Millis now) const;
    bool Running() const { return running_; }   // would count, but for idleness

    // The time and hints counted since the last call (or the last Enter),
    // for the stage's total of play, which every attempt adds to.
    struct Counted {
        Millis Time = 0;
        int Hints = 0;
    };
    Counted TakeCounted(Millis now);

private:
    void Settle(Millis now);   // counts the time up to `now`
    void Update();
    Millis Pending(Millis now) const;

    Attempt attempt_;
    ClockScene scene_;
    bool onStage_ = false;
    bool solved_ = false;
    bool running_ = false;
    Millis since_ = 0;          // counted up to here
    Millis lastActivity_ = 0;
    Counted counted_;
};

}  // namespace qor::control
