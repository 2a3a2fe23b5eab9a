// The preview: the stage's picture as far as it is solved, on silver.  A
// solved plane lights its filled cells in its colour and the lit planes mix;
// every other cell of the stage is black.  Cells are 2 x scale pixels
// square, or half as wide for a narrow stage.
#pragma once

#include <QString>
#include <vector>

#include "platform/Surface.h"
#include "puzzle/PuzzleState.h"

namespace qor::view {

constexpr int PreviewWidth = 180;
constexpr int PreviewHeight = 161;

void DrawPreview(qor::platform::Surface& preview, const qor::puzzle::PuzzleState& state);

struct Announcement {
    QString Text;
    QString Caption;
    bool operator==(const Announcement&) const = default;
};

// The boxes that announce a finished stage, in order: none while a plane is
// unsolved; the stage title captioned "完成!!"; and on the last stage a
// closing box captioned "OK!!".
std::vector<Announcement> CompletionAnnouncements(const qor::puzzle::PuzzleState& state);

}  // namespace qor::view
