#include "StageSteps.h"

namespace qor {

std::int32_t SteppedStageNo(std::int32_t stageNo, int step, std::int32_t stageCount) {
    std::int32_t next = stageNo + step;
    if (step > 0 && next >= stageCount) next = stageCount;
    if (step < 0 && next <= 0) next = 1;
    return next;
}

bool StageFileLoaded(const PuzzleState& state) {
    return state.StageCount > 0 && state.StageNo >= 1;
}

}  // namespace qor
