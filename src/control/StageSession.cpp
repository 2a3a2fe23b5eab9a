#include "control/StageSession.h"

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
    StageChange change;
    if (!HasStageFile()) return change;
    history_.LeaveStage(state_);
    change.Save = SaveCurrent();
    const std::int32_t leavingStage = state_.StageNo;
    const std::int32_t leavingPlane = state_.CurrentPlane;
    state_.StageNo = SteppedStageNo(state_.StageNo, step, state_.StageCount);
    state_.CurrentPlane = puzzle::plRed;
    if (!ReadStage()) {
        state_.StageNo = leavingStage;
        state_.CurrentPlane = leavingPlane;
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
    history_.Clear();
    if (OnStageFileChanged) OnStageFileChanged(stageFile_);
    Entered();
    return change;
}

}  // namespace qor::control
