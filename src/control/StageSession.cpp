/*
 * Moves the shared puzzle state from one stage to another and keeps the undo history in line with
 * it. Step saves and takes the history off the old stage before MoveTo; EnterStage joins at that
 * second half. ReadStage takes the stage number from the state, so callers set it first and put
 * the old one back when the read fails. Entered runs last, so listeners find the new stage already
 * loaded.
 */
#include "control/StageSession.h"

#include <algorithm>

#include "control/StageSteps.h"
#include "puzzle/StageFile.h"

namespace qor::control {

bool StageSession::HasStageFile() const { return !stageFile_.empty() && StageFileLoaded(state_); }

puzzle::SaveResult StageSession::SaveCurrent() const {
    if (!HasStageFile()) return puzzle::SaveResult{puzzle::SaveStatus::NoStageFile, 0, {}};
    return puzzle::SaveAnswers(state_, stageFile_, state_.StageNo);
}

bool StageSession::ReadStage() {
    if (!puzzle::LoadStage(state_, stageFile_)) return false;
    puzzle::LoadAnswers(state_, stageFile_, state_.StageNo);
    return true;
}

void StageSession::Entered() {
    history_.EnterStage(state_);
    if (OnStageEntered) OnStageEntered(state_.StageNo);
}

StageChange StageSession::Step(int step) {
    if (!HasStageFile()) return StageChange{};
    history_.EndStep(state_);
    const puzzle::SaveResult save = SaveCurrent();
    // Returning before LeaveStage keeps the history on this stage, since nothing has moved.
    if (save.Status == puzzle::SaveStatus::Failed) return StageChange{StageOutcome::Stayed, save};
    history_.LeaveStage(state_);
    StageChange change = MoveTo(SteppedStageNo(state_.StageNo, step, state_.StageCount));
    change.Save = save;
    return change;
}

StageChange StageSession::EnterStage(std::int32_t stageNo) {
    if (!HasStageFile()) return StageChange{};
    history_.LeaveStage(state_);
    // HasStageFile has made sure that StageCount is above 0; clamp needs this, as its lower bound
    // must not exceed the upper one.
    return MoveTo(std::clamp(stageNo, 1, state_.StageCount));
}

// The part of a step after its save: the history has left the stage.
StageChange StageSession::MoveTo(std::int32_t stageNo) {
    StageChange change;
    const std::int32_t leavingStage = state_.StageNo;
    const std::int32_t leavingPlane = state_.CurrentPlane;
    state_.StageNo = stageNo;
    state_.CurrentPlane = puzzle::plRed;
    if (!ReadStage()) {
        state_.StageNo = leavingStage;
        state_.CurrentPlane = leavingPlane;
        // LeaveStage has already run, so the history has to take up the old stage again.
        // OnStageEntered is not called, as the stage did not change.
        history_.EnterStage(state_);
        change.Outcome = StageOutcome::Unreadable;
        return change;
    }
    change.Outcome = StageOutcome::Loaded;
    Entered();
    return change;
}

StageChange StageSession::LoadFile(const std::string& path) {
    StageChange change;
    change.Outcome = StageOutcome::Unreadable;
    std::int32_t count = 0;
    if (!puzzle::CountStages(path, count)) return change;
    // Must run while stageFile_ and StageNo still name the old stage, because SaveCurrent uses
    // both.
    change.Save = SaveCurrent();
    const std::string leavingFile = stageFile_;
    const std::int32_t leavingNo = state_.StageNo, leavingCount = state_.StageCount;
    stageFile_ = path;
    state_.StageCount = count;
    state_.StageNo = 1;
    if (!ReadStage()) {   // gone or changed since it was counted
        stageFile_ = leavingFile;
        state_.StageNo = leavingNo;
        state_.StageCount = leavingCount;
        return change;
    }
    change.Outcome = StageOutcome::Loaded;
    // Cleared only after a successful read, so a failed load keeps the undo steps, and before
    // Entered, which enters the first stage in the history.
    history_.Clear();
    if (OnStageFileChanged) OnStageFileChanged(stageFile_);
    Entered();
    return change;
}

}  // namespace qor::control
