// New packs written into a folder: a name that no pack there has had (a
// stage file's marks live in the answer file of the same name, so a name
// whose answer file is left over would show old marks on new stages), and
// several files written all or none.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qor::stagekit {

// FOLDER/BASE.qor, or BASE-2.qor, BASE-3.qor, …: the first for which
// neither the stage file nor its answer file exists.
std::string UniquePackPath(const std::string& folder, const std::string& base);

// Each (path, bytes) written whole (AtomicFile.h); when one fails, those
// already written are taken away again and the ToolError goes on.
void WriteFilesAllOrNone(const std::vector<std::pair<std::string, std::string>>& files);

// A file name's part that is safe in a pack's name: letters (any script),
// digits, '-' and '_'; anything else becomes '-'.  Empty stays empty.
std::string PackNamePart(const std::string& text);

}  // namespace qor::stagekit
