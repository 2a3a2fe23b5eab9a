// The stage file that a file handed to the program stands for.  The desktop
// offers the game for answer files as well as stage files; an answer file
// holds only marks and belongs to the stage file whose name, with its
// extension replaced by ".ans" (or ".ans" appended when it has none), is the
// answer file's name.  Opening an answer file therefore opens that stage
// file, and the marks come with it.
#pragma once

#include <string>

namespace qor::files {

// For "DIR/NAME.ans": the first existing regular file of "DIR/NAME.qor",
// "DIR/NAME.QOR" and "DIR/NAME".  Any other path, or an answer file whose
// stage file is not there, stands for itself.
std::string StageFileFor(const std::string& path);

}  // namespace qor::files
