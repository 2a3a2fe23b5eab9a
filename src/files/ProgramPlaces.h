// Where the program finds its own files.  The program's folders are, in
// order of preference, the folder of the running executable (in the build
// tree the build copies Data/ and help/ there) and the installed data folder
// (<prefix>/share/qorvan2).  Each may hold Data/ (the bundled stage files)
// and help/Readme.htm (the help page).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qor::files {

// The folder the open dialog starts in: <current directory>/Data when that is
// a folder; otherwise the first program folder whose Data/ is a folder;
// otherwise the current directory itself.
std::string OpenDialogStartFolder(const std::string& currentDir, const std::vector<std::string>& programFolders);

// The first existing file <folder>/<relativePath> among the program folders
// (the help page is "help/Readme.htm").
std::optional<std::string> FindProgramFile(const std::vector<std::string>& programFolders, const std::string& relativePath);

}  // namespace qor::files
