// Qt's own words in the windows (the open-file dialog's "Look in" and "File
// name", the buttons "Open", "Cancel", "OK", the command line's "Usage") in
// Japanese, whatever the user's locale, since everything the player sees is
// Japanese.  They come from Qt's Japanese translation as Debian installs it
// (package qt6-translations-l10n); without it Qt's English words remain and
// the game runs as usual.
#pragma once

class QCoreApplication;

namespace qor::platform {

// Installs the translation into `application`; false when it is missing.
bool InstallQtJapanese(QCoreApplication& application);

}  // namespace qor::platform
