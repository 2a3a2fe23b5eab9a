// The stage files (packs) of a folder, and the one played last.  The game
// keeps no settings file: the pack played last is the one whose answer file
// was written last, since every save of marks writes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qor::puzzle {

// Every regular file of `folder` named *.qor, in the order of their names
// (byte order); none for a folder that cannot be read.
std::vector<std::string> StageFilesIn(const std::string& folder);

// Whether two paths name the same file or folder: the same path, or two
// paths of one file (a link, another spelling of its folder); never for an
// empty path.  The one rule of "the same stage file": the stage overview
// marks the pack in play by it and lists a folder once, and a stage chosen
// there is a stage step when it is of the stage file in play.
bool SameFile(const std::string& a, const std::string& b);

// Of the stage files of `folder`, the one whose answer file was modified
// last; nothing when no stage file there has an answer file.
std::optional<std::string> LastPlayedStageFile(const std::string& folder);

}  // namespace qor::puzzle
