// The digest of a stage's picture: what tells the records of play that the
// stage at a place (a stage file's name and a stage number) is still the one
// they were kept for.  A stage file edited or replaced under the same name
// gives its changed stages new digests, so they inherit no record.
#pragma once

#include <string>

#include "puzzle/PuzzleState.h"

namespace qor::puzzle {

// 16 lower-case hex digits: FNV-1a (64 bits) over the bytes W and H, then
// for each plane entry (red, green, blue) and each column x from 0 to W - 1
// the column's H cells of `Solution` packed eight to a byte, row 0 in the
// lowest bit of the first byte.  The title and the preview's narrow flag
// are not part of the picture.  Stored in the records database: never change.
std::string PictureDigest(const PuzzleState& state);

}  // namespace qor::puzzle
