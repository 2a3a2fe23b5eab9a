// The stage overview's commands that add packs: N (and its button) opens
// 「新しいパック」, I (and its button) imports puzzle files of other programs.
// Both write into the player's own packs folder, beside the player's copies
// of the bundled packs, and the overview then shows the new pack.
#pragma once

#include <QString>
#include <string>

class QWidget;
class TStageOverview;

// <the player's data folder>/qorvan2/MyPacks; "" when the system names no
// data folder.
std::string PlayerOwnPacksFolder();

// The buttons (under the pack list) and the keys N and I.
void AddPackCommands(TStageOverview& overview);

// Opens 「新しいパック」 over the overview.
void OpenNewPackWindow(TStageOverview& overview);

// The file dialog, then the import of the chosen file into `folder`: the
// report in a box, and the first pack written, or "" when none was.
std::string ImportPuzzleFile(const std::string& folder);
