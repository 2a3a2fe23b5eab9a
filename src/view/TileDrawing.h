// A tile of the stage overview: one stage of a pack as its progress shows
// it.  A finished stage shows its picture in colour and its title; a begun
// one the planes solved so far, as the preview shows them, and the sign
// "途中"; an untouched one only its number.
#pragma once

#include "platform/Surface.h"
#include "puzzle/PackProgress.h"

namespace qor::view {

constexpr int TileWidth = 120;
constexpr int TileHeight = 128;

// Draws the whole tile onto `tile` (TileWidth x TileHeight).  `selected`
// frames it; `current` marks the stage on screen in the main window.
void DrawStageTile(qor::platform::Surface& tile, const qor::puzzle::StageTile& stage, bool selected, bool current);

// The text of the stage number on a tile: "▶" before the current stage's.
QString TileNumberText(const qor::puzzle::StageTile& stage, bool current);

}  // namespace qor::view
