/*
 * Keeps a row of deltas for each stage number, with Done as the position in it: Undo steps Done
 * back and swaps that delta, Redo swaps the delta at Done and steps on. BeginStep copies the
 * marks, EndStep compares them with the state and Keep stores the difference. LeaveStage and
 * EnterStage decide by a fingerprint whether a stage's deltas still fit its marks.
 */
#include "control/MarkHistory.h"

#include <functional>
#include <string_view>

namespace qor::control {
namespace {

// Tells whether the marks are still those a stage was left with.
std::size_t Fingerprint(const puzzle::PuzzleState& s) {
    // Compared only with values made in the same run of the program, which is as far as std::hash
    // promises equal results.
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(s.Answer), sizeof s.Answer));
}

MarkRedraw RedrawFor(const MarkKinds& kinds) {
    // The two structs order their clue fields differently, and as all are bool the compiler would
    // not notice a swap.
    return MarkRedraw{kinds.Cells, kinds.ColClueMarks, kinds.RowClueMarks};
}

}  // namespace

// With a bound of 0 Keep would drop each step as soon as it was added.
MarkHistory::MarkHistory(std::size_t bound) : bound_(bound > 0 ? bound : 1), before_(std::make_unique<MarkImage>()) {}

MarkHistory::~MarkHistory() = default;

void MarkHistory::BeginStep(const puzzle::PuzzleState& s) {
    if (open_) return;
    CopyMarks(s, *before_);
    openStage_ = s.StageNo;
    open_ = true;
}

void MarkHistory::EndStep(const puzzle::PuzzleState& s) {
    if (!open_) return;
    // Closed before the stage is compared, so a step that no longer fits is dropped and not left
    // open.
    open_ = false;
    if (s.StageNo != openStage_) return;   // the stage changed under it: nothing to compare with
    MarkDelta delta = MarkDelta::Between(*before_, s);
    if (!delta.Empty()) Keep(openStage_, std::move(delta));
}

void MarkHistory::Keep(std::int32_t stageNo, MarkDelta delta) {
    StageRecord& stage = stages_[stageNo];
    // With five steps and Done at 3, steps 3 and 4 go and the new one takes index 3, leaving Done
    // at 4.
    stage.Steps.erase(stage.Steps.begin() + static_cast<std::ptrdiff_t>(stage.Done), stage.Steps.end());
    stage.Steps.push_back(std::move(delta));
    if (stage.Steps.size() > bound_) stage.Steps.pop_front();
    stage.Done = stage.Steps.size();
}

MarkRedraw MarkHistory::Undo(puzzle::PuzzleState& s) {
    // A drag still open becomes a step of its own here, and so is the one taken back.
    EndStep(s);
    const auto found = stages_.find(s.StageNo);
    if (found == stages_.end() || found->second.Done == 0) return {};
    MarkDelta& step = found->second.Steps[--found->second.Done];
    step.SwapWith(s);
    return RedrawFor(step.Kinds());
}

MarkRedraw MarkHistory::Redo(puzzle::PuzzleState& s) {
    // If the open step changed a mark, keeping it drops the undone steps, and nothing is left to
    // redo.
    EndStep(s);
    const auto found = stages_.find(s.StageNo);
    if (found == stages_.end() || found->second.Done == found->second.Steps.size()) return {};
    MarkDelta& step = found->second.Steps[found->second.Done++];
    step.SwapWith(s);
    return RedrawFor(step.Kinds());
}

void MarkHistory::LeaveStage(const puzzle::PuzzleState& s) {
    // The step must be closed first, while the state still holds this stage's marks.
    EndStep(s);
    const auto found = stages_.find(s.StageNo);
    if (found == stages_.end()) return;
    found->second.LeftWith = Fingerprint(s);
    found->second.Left = true;
}

void MarkHistory::EnterStage(const puzzle::PuzzleState& s) {
    open_ = false;
    const auto found = stages_.find(s.StageNo);
    if (found == stages_.end() || !found->second.Left) return;
    if (found->second.LeftWith != Fingerprint(s)) stages_.erase(found);
    else found->second.Left = false;
}

void MarkHistory::Clear() {
    stages_.clear();
    open_ = false;
}

std::size_t MarkHistory::UndoCount(std::int32_t stageNo) const {
    // Uses find, since indexing the map would add an empty record for a stage without steps.
    const auto found = stages_.find(stageNo);
    return found == stages_.end() ? 0 : found->second.Done;
}

std::size_t MarkHistory::RedoCount(std::int32_t stageNo) const {
    const auto found = stages_.find(stageNo);
    return found == stages_.end() ? 0 : found->second.Steps.size() - found->second.Done;
}

std::size_t MarkHistory::Bytes() const {
    // The image lives on the heap, so the size of the object does not include it.
    std::size_t bytes = sizeof(*this) + sizeof(MarkImage);
    for (const auto& [stageNo, stage] : stages_) {
        bytes += sizeof(stageNo) + sizeof(stage);
        for (const MarkDelta& step : stage.Steps) bytes += step.Bytes();
    }
    return bytes;
}

}  // namespace qor::control
