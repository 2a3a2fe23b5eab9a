// A tile of the stage overview: one stage of a pack as its progress shows
// it.  A finished stage shows its picture in colour and its title; a begun
// one the planes solved so far, as the preview shows them, and the sign
// "途中"; an untouched one only its number.
#pragma once

#include <cstdint>

#include "platform/Surface.h"
#include "puzzle/PackProgress.h"

namespace qor::view {

constexpr int TileWidth = 120;
constexpr int TileHeight = 128;

// What the records of play add to a tile: a finished stage's best time,
// in a badge over the picture's lower right corner, with "★" when some
// finish used no hint.  No best time: no badge, the tile as without records.
struct TileRecord {
    std::int64_t BestMs = -1;
    bool WithoutHints = false;
};

// Draws the whole tile onto `tile` (TileWidth x TileHeight).  `selected`
// frames it; `current` marks the stage on screen in the main window.
void DrawStageTile(qor::platform::Surface& tile, const qor::puzzle::StageTile& stage, bool selected, bool current,
                   const TileRecord& record = {});

// The badge's text: "★12:34" or "12:34"; empty with no best time.
QString TileRecordText(const TileRecord& record);

// The text of the stage number on a tile: "▶" before the current stage's.
QString TileNumberText(const qor::puzzle::StageTile& stage, bool current);

}  // namespace qor::view
