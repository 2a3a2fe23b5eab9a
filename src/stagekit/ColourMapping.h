// The colours of another program's puzzle put to the eight stage colours,
// one each: the background to black, the game's empty cell, so that a
// black-and-white puzzle becomes a single plane with the others empty and
// the player solves exactly that puzzle; every other colour to a distinct
// one of the seven others, the assignment that looks closest over all of
// them: the sum of the CIE76 distances in L*a*b*, with 30 added for each
// plane a stage colour fills beyond its first (black ink becomes red, not
// white: one plane, not the same puzzle three times); on a tie the one that
// fills fewer planes.
#pragma once

#include <optional>
#include <vector>

#include "stagekit/Colours.h"
#include "stagekit/ForeignPuzzle.h"

namespace qor::stagekit {

// [i] the stage colour of the puzzle's colour i; nullopt for more than
// eight colours.
std::optional<std::vector<Colour>> MapColours(const std::vector<PuzzleColour>& colours);

// How far apart two colours look (CIE76).
double ColourDistance(const PuzzleColour& a, const PuzzleColour& b);

// The stage colour's own RGB (black 000000 … white ffffff).
PuzzleColour StageColourRgb(Colour c);

}  // namespace qor::stagekit
