/*
 * Works out stage numbers from the values passed in and keeps nothing itself.
 */
#include "control/StageSteps.h"

namespace qor::control {

std::int32_t SteppedStageNo(std::int32_t stageNo, int step, std::int32_t stageCount) {
    std::int32_t next = stageNo + step;
    // With 12 stages, +5 from 10 gives 15 and becomes 12; -5 from 3 gives -2 and becomes 1.
    if (step > 0 && next >= stageCount) next = stageCount;
    if (step < 0 && next <= 0) next = 1;
    return next;
}

bool StageFileLoaded(const puzzle::PuzzleState& state) {
    return state.StageCount > 0 && state.StageNo >= 1;
}

}  // namespace qor::control
