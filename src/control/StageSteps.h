// The stage steppers (+1, -1, +5, -5).
#pragma once

#include <cstdint>

#include "puzzle/PuzzleState.h"

namespace qor::control {

// The stage number after a step of `step`, kept within the file: a forward
// step stops at the last stage, a backward one at stage 1.
std::int32_t SteppedStageNo(std::int32_t stageNo, int step, std::int32_t stageCount);

// True once a stage file has been loaded; before that a stepper has no file
// to save to or read from, and does nothing.
bool StageFileLoaded(const puzzle::PuzzleState& state);

}  // namespace qor::control
