// Undo and redo of the player's marks, per stage.
//
// A step is what the player did in one go: a press on a cell, a whole drag
// from the press to the release, a press on a clue, a give up (all three
// planes), an Erase (one plane).  The caller opens a step before the change
// and closes it after; the step keeps only the marks that changed
// (MarkDelta), and a step that changed nothing is not kept.  A new step after
// an undo drops the steps that could have been redone.
//
// Each stage of the loaded stage file has its own steps, kept while the
// player steps to other stages and back, the newest `bound` of them.  A stage
// comes back with its steps only when its marks are as they were left (a
// failed save, or an answer file changed meanwhile, drops them, since they
// would no longer fit the marks).  Loading a stage file clears everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "control/MarkDelta.h"
#include "puzzle/PuzzleState.h"

namespace qor::control {

// What an undo or redo changed, so the caller redraws it: cells as after a
// grid edit (check, cells, preview), clue marks as after a clue press.
struct MarkRedraw {
    bool Cells = false;
    bool ColClues = false;
    bool RowClues = false;
    bool Any() const { return Cells || ColClues || RowClues; }
    bool operator==(const MarkRedraw&) const = default;
};

class MarkHistory {
public:
    static constexpr std::size_t DefaultBound = 1000;
    explicit MarkHistory(std::size_t bound = DefaultBound);
    ~MarkHistory();
    MarkHistory(const MarkHistory&) = delete;
    MarkHistory& operator=(const MarkHistory&) = delete;

    // Opens a step on the current stage's marks as they are now; while one is
    // open (a drag), nothing happens, so a further press joins the drag.
    void BeginStep(const puzzle::PuzzleState& state);
    // Closes the open step, keeping it when it changed anything.
    void EndStep(const puzzle::PuzzleState& state);
    bool StepOpen() const { return open_; }

    // Close any open step, then take the current stage's last step back or do
    // the last undone one again.  Nothing to undo or redo changes nothing.
    MarkRedraw Undo(puzzle::PuzzleState& state);
    MarkRedraw Redo(puzzle::PuzzleState& state);

    // Around a stage change: LeaveStage before anything of the stage on
    // screen changes, EnterStage once the new stage's marks are loaded (also
    // when the change failed and the same stage stays).
    void LeaveStage(const puzzle::PuzzleState& state);
    void EnterStage(const puzzle::PuzzleState& state);

    // Another stage file: every stage's steps and any open step go.
    void Clear();

    std::size_t UndoCount(std::int32_t stageNo) const;
    std::size_t RedoCount(std::int32_t stageNo) const;
    // Bytes the kept steps take, with the record of the open step.
    std::size_t Bytes() const;

private:
    struct StageRecord {
        std::deque<MarkDelta> Steps;
        std::size_t Done = 0;               // steps before this one can be undone, the rest redone
        std::size_t LeftWith = 0;           // fingerprint of the marks when the stage was left
        bool Left = false;
    };
    void Keep(std::int32_t stageNo, MarkDelta delta);

    std::size_t bound_;
    std::map<std::int32_t, StageRecord> stages_;
    std::unique_ptr<MarkImage> before_;     // the marks when the open step began
    std::int32_t openStage_ = 0;
    bool open_ = false;
};

// One step in one go: closes any open step (a drag the command interrupts),
// runs `edit` inside a step of its own and returns its result.
template <class Edit> auto InOneStep(MarkHistory& history, puzzle::PuzzleState& state, Edit edit) {
    history.EndStep(state);
    history.BeginStep(state);
    const auto result = edit();
    history.EndStep(state);
    return result;
}

}  // namespace qor::control
