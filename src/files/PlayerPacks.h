// The bundled stage packs for a player who cannot write the installed data
// folder.  Marks are kept in an answer file beside the stage file, so a pack
// in a read-only system folder (/usr/share/qorvan2/Data) could never keep
// them.  The game then plays the player's own copies: the installed packs
// are copied, pack by pack, into the player's data folder, which comes
// before the installed folder among the program's folders.
#pragma once

#include <string>
#include <vector>

namespace qor::files {

// Whether the player may create files in `folder` (false when it is missing).
bool FolderWritable(const std::string& folder);

// Copies every stage file (*.qor) of `from` that `to` does not hold yet,
// making `to` when needed.  Each pack is copied on its own: one that fails
// is left out and the others are still copied.  A file the player already
// has is never replaced: its answer file belongs to its stages as they are.
// Returns false when a copy could not be made.
bool CopyMissingPacks(const std::string& from, const std::string& to);

// Whether `folder` holds at least one stage file (*.qor).
bool HoldsPacks(const std::string& folder);

// The program's folders.  When the installed Data/ exists but is read-only,
// its missing packs are first copied to the player's Data/.  The player's
// folder is put before the installed one whenever its Data/ holds at least
// one pack, whether or not every copy succeeded:
//   {exe, installed} -> {exe, player, installed}
// Otherwise the folders stay as they are.
std::vector<std::string> WithPlayerPacks(const std::string& exeFolder, const std::string& installedFolder,
                                         const std::string& playerFolder);

}  // namespace qor::files
