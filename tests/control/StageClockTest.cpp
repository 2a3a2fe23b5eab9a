// The stage clock's rules as a table: each row plays a few events at given
// seconds on a fresh clock and says what the attempt holds at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/StageClock.h"

namespace {
using namespace qor::control;

// The events a row can play; Play turns each one into a single StageClock call. Active, Inactive,
// Minimised and BoxInFront are four scenes handed to SetScene, and the pairs EnterSolved/Enter,
// Solved/Unsolved and EraseAll/ErasePart differ only in the flag they pass.
enum class Op { Enter, EnterSolved, Active, Inactive, Minimised, BoxInFront, Press, Solved, Unsolved, EraseAll, ErasePart, GiveUp, Hint, Leave };

struct Event {
    double at;   // seconds
    Op op;
};

struct Row {
    const char* name;
    Attempt saved;                 // what Enter brings back
    // Played in the order listed and not sorted, so the seconds must not go back. Equal times are
    // fine: rows often enter and become active both at 0.
    std::vector<Event> events;
    // Play reads the clock here after the last event, so time still running counts: an attempt
    // active from 0 and read at 9 holds 9 s.
    double until;                  // read at this second
    Attempt expected;
    // A row that leaves this out expects None.
    AttemptEnd lastEnd = AttemptEnd::None;   // of the last Solved or GiveUp
};

// The cast cuts off any fraction of a millisecond; 12.5 gives exactly 12500.
constexpr Millis S(double seconds) { return static_cast<Millis>(seconds * 1000); }

struct Played {
    Attempt attempt;
    AttemptEnd lastEnd = AttemptEnd::None;
};

// Runs one row on its own clock, so no row sees time or hints from another. The returned attempt
// is what Current reports at row.until.
Played Play(const Row& row) {
    StageClock clock;
    Played played;
    // The flags stand for active, minimised and box in front, in that order, as the scenes below
    // show.
    const ClockScene active{true, false, false};
    for (const Event& e : row.events) {
        const Millis now = S(e.at);
        switch (e.op) {
        case Op::Enter: clock.Enter(now, row.saved, false); break;
        // True means that the stage arrives already solved. The attempt is then closed at once
        // with its saved time and hints, and a later Solved reports None.
        case Op::EnterSolved: clock.Enter(now, row.saved, true); break;
        case Op::Active: clock.SetScene(now, active); break;
        case Op::Inactive: clock.SetScene(now, ClockScene{false, false, false}); break;
        case Op::Minimised: clock.SetScene(now, ClockScene{false, true, false}); break;
        case Op::BoxInFront: clock.SetScene(now, ClockScene{true, false, true}); break;
        case Op::Press: clock.Activity(now); break;
        // A later Solved overwrites the earlier result. With Solved at 10 s and again at 30 s the
        // row therefore expects None, although the first one finished the attempt.
        case Op::Solved: played.lastEnd = clock.Checked(now, true); break;
        // The result is dropped here, so lastEnd keeps what the last Solved or GiveUp gave.
        case Op::Unsolved: clock.Checked(now, false); break;
        // True means that no mark is left, which starts a new attempt at zero time and hints, even
        // after a finish; false leaves the attempt running.
        case Op::EraseAll: clock.Erased(now, true); break;
        case Op::ErasePart: clock.Erased(now, false); break;
        case Op::GiveUp: played.lastEnd = clock.GaveUp(now); break;
        case Op::Hint: clock.HintUsed(); break;
        case Op::Leave: clock.Leave(now); break;
        }
    }
    played.attempt = clock.Current(S(row.until));
    return played;
}

TEST(StageClock, RulesTable) {
    const Attempt none{};
    // The idle rows set the limit at 60 s after the last activity, and the first minute starts at
    // 0 without a press. A press at 20 read at 500 gives 20 + 60 = 80 s; a press at 200 read at
    // 210 gives 60 + 10 = 70 s.
    const Row rows[] = {
        {"active with presses: every second counts", none,
         {{0, Op::Enter}, {0, Op::Active}, {30, Op::Press}, {80, Op::Press}}, 100, {S(100), 0, true}},
        {"never active: nothing counts", none, {{0, Op::Enter}}, 100, {0, 0, true}},
        {"inactive between 10 s and 40 s", none,
         {{0, Op::Enter}, {0, Op::Active}, {10, Op::Inactive}, {40, Op::Active}, {40, Op::Press}}, 50, {S(20), 0, true}},
        {"minimised", none, {{0, Op::Enter}, {0, Op::Active}, {5, Op::Minimised}}, 50, {S(5), 0, true}},
        {"a box in front stops it, its dismissal resumes", none,
         {{0, Op::Enter}, {0, Op::Active}, {10, Op::BoxInFront}, {25, Op::Active}, {25, Op::Press}}, 30, {S(15), 0, true}},
        {"idle: only the first minute after a press", none, {{0, Op::Enter}, {0, Op::Active}, {20, Op::Press}}, 500, {S(80), 0, true}},
        {"idle, then a press resumes", none,
         {{0, Op::Enter}, {0, Op::Active}, {200, Op::Press}}, 210, {S(70), 0, true}},
        {"finished: it stops and the attempt ends", none,
         {{0, Op::Enter}, {0, Op::Active}, {12.5, Op::Solved}}, 100, {S(12.5), 0, false}, AttemptEnd::Finished},
        {"a check that finds it unsolved goes on", none,
         {{0, Op::Enter}, {0, Op::Active}, {5, Op::Unsolved}}, 9, {S(9), 0, true}},
        {"finished again after an undo records nothing more", none,
         {{0, Op::Enter}, {0, Op::Active}, {10, Op::Solved}, {20, Op::Unsolved}, {30, Op::Solved}}, 40, {S(10), 0, false}, AttemptEnd::None},
        {"solved on arrival: no finish, nothing counts", {S(7), 1, true},
         {{0, Op::EnterSolved}, {0, Op::Active}, {5, Op::Solved}}, 60, {S(7), 1, false}, AttemptEnd::None},
        {"restart: the saved time goes on", {S(600), 2, true},
         {{0, Op::Enter}, {0, Op::Active}}, 30, {S(630), 2, true}},
        {"restart of an ended attempt: still", {S(600), 0, false},
         {{0, Op::Enter}, {0, Op::Active}, {1, Op::Press}}, 30, {S(600), 0, false}},
        {"erase leaving no mark: a new attempt at zero", {S(300), 3, true},
         {{0, Op::Enter}, {0, Op::Active}, {10, Op::Hint}, {20, Op::EraseAll}}, 25, {S(5), 0, true}},
        {"erase leaving marks: the attempt goes on", {S(300), 0, true},
         {{0, Op::Enter}, {0, Op::Active}, {20, Op::ErasePart}}, 25, {S(325), 0, true}},
        {"erase of a finished stage to no mark: a new attempt", none,
         {{0, Op::Enter}, {0, Op::Active}, {10, Op::Solved}, {20, Op::EraseAll}, {21, Op::Press}}, 30, {S(10), 0, true}, AttemptEnd::Finished},
        {"give up ends it unfinished", none,
         {{0, Op::Enter}, {0, Op::Active}, {40, Op::GiveUp}}, 90, {S(40), 0, false}, AttemptEnd::GivenUp},
        {"the check after give up records no finish", none,
         {{0, Op::Enter}, {0, Op::Active}, {40, Op::GiveUp}, {41, Op::Solved}}, 90, {S(40), 0, false}, AttemptEnd::None},
        {"give up of an ended attempt ends nothing", {S(1), 0, false},
         {{0, Op::Enter}, {0, Op::Active}, {4, Op::GiveUp}}, 9, {S(1), 0, false}, AttemptEnd::None},
        {"hints count while the attempt is open", none,
         {{0, Op::Enter}, {0, Op::Active}, {1, Op::Hint}, {2, Op::Hint}, {3, Op::Solved}, {4, Op::Hint}}, 5, {S(3), 2, false}, AttemptEnd::Finished},
        {"left: no stage, no time", none, {{0, Op::Enter}, {0, Op::Active}, {10, Op::Leave}}, 50, {S(10), 0, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Played played = Play(row);
        EXPECT_EQ(played.attempt.Time, row.expected.Time);
        EXPECT_EQ(played.attempt.Hints, row.expected.Hints);
        EXPECT_EQ(played.attempt.Open, row.expected.Open);
        EXPECT_EQ(played.lastEnd, row.lastEnd);
    }
}

// The total of play takes every counted moment once, across attempts.
TEST(StageClock, CountedTimeIsTakenOnceAcrossAttempts) {
    StageClock clock;
    // The 50 s brought back were counted earlier, so they must not show up in TakeCounted below.
    clock.Enter(0, Attempt{S(50), 0, true}, false);
    clock.SetScene(0, ClockScene{true, false, false});
    clock.HintUsed();
    EXPECT_EQ(clock.TakeCounted(S(10)).Time, S(10));
    clock.Erased(S(15), true);   // the five seconds before still count in the total
    // Only what came after the first take: 5 s before the erase and 5 s after it. The hint was
    // used before the first take, so it is not handed out again.
    const StageClock::Counted second = clock.TakeCounted(S(20));
    EXPECT_EQ(second.Time, S(10));
    EXPECT_EQ(second.Hints, 0);
    // The attempt itself restarted at the erase at 15 s, so it holds 5 s while the total took 10.
    EXPECT_EQ(clock.Time(S(20)), S(5));
}

}  // namespace
