#include "platform/HeldKeys.h"

namespace qor::platform {

// A key by its code when it has one, else by its name (kept apart from codes).
std::uint64_t HeldKeys::Id(const KeyStroke& stroke) {
    return stroke.Code != 0 ? stroke.Code : (std::uint64_t{1} << 32) | stroke.Key;
}

// A release and a press the X server made together for one repeat.
bool HeldKeys::SameEvent(const KeyStroke& release, const KeyStroke& press) {
    return press.Code != 0 && Id(release) == Id(press) && release.Time == press.Time;
}

bool HeldKeys::Continues(const KeyStroke& press) const { return waiting_ && SameEvent(*waiting_, press); }

bool HeldKeys::Press(const KeyStroke& stroke) {
    if (Continues(stroke)) {
        waiting_.reset();
        return true;
    }
    // A pair whose release was settled before its press came (a busy
    // machine): the press is still a repeat, though the release counted.
    // A repeat marked as such says nothing of the key's own press, which
    // may have gone to another window.
    if (stroke.MarkedRepeat) return true;
    const bool repeated = down_.contains(Id(stroke)) || (lastRelease_ && SameEvent(*lastRelease_, stroke));
    down_.insert(Id(stroke));
    return repeated;
}

HeldKeys::Up HeldKeys::Release(const KeyStroke& stroke) {
    if (stroke.MarkedRepeat) return Up::Repeat;
    if (stroke.Code != 0) {
        waiting_ = stroke;
        return Up::Wait;
    }
    down_.erase(Id(stroke));
    lastRelease_ = stroke;
    return Up::Now;
}

bool HeldKeys::Settle() {
    if (!waiting_) return false;
    down_.erase(Id(*waiting_));
    lastRelease_ = waiting_;
    waiting_.reset();
    return true;
}

void HeldKeys::Lost() {
    down_.clear();
    waiting_.reset();
}

}  // namespace qor::platform
