// Text drawn on a surface is pixel-exact and has no antialiasing: each text
// is rendered once per face and pixel size into a two-level mask, kept as
// horizontal runs, and stamped in the wanted colour.  The board draws the
// same few texts (two-digit numbers, "×", "？", the full-width blank)
// thousands of times, so the cache makes a redraw cost about one fill.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace qor::platform {

struct TextRun {
    std::int16_t Y;       // row from the text's top-left point
    std::int16_t Left;    // first pixel of the run
    std::int16_t Right;   // one past the last pixel
};

struct TextStamp {
    std::vector<TextRun> Runs;
};

// The stamp of `text` in `family` at `pixelSize`; the reference stays valid
// for the life of the program.
const TextStamp& StampFor(const QString& family, int pixelSize, const QString& text);

}  // namespace qor::platform
