// The bundled stage packs for a player who cannot write the installed data
// folder.  Marks are kept in an answer file beside the stage file, so a pack
// in a read-only system folder (/usr/share/qorvan2/Data) could never keep
// them.  The game then plays the player's own copies: the installed packs
// are copied once into the player's data folder, which comes before the
// installed folder among the program's folders.
#pragma once

#include <string>
#include <vector>

namespace qor {

// Whether the player may create files in `folder` (false when it is missing).
bool FolderWritable(const std::string& folder);

// Copies every stage file (*.qor) of `from` that `to` does not hold yet,
// making `to` when needed.  A file the player already has is never replaced:
// its answer file belongs to its stages as they are.  Returns false when a
// copy could not be made.
bool CopyMissingPacks(const std::string& from, const std::string& to);

// The program's folders with the player's folder put before the installed
// one when the installed Data/ exists but is read-only and its packs could be
// copied to the player's Data/:
//   {exe, installed} -> {exe, player, installed}
// Otherwise the folders stay as they are.
std::vector<std::string> WithPlayerPacks(const std::string& exeFolder, const std::string& installedFolder,
                                         const std::string& playerFolder);

}  // namespace qor
