// The player's settings, kept between runs in Qt's settings file
// (~/.config/qorvan2/qorvan2.ini).  A file that cannot be read
// or is damaged counts as empty, so every setting has its default; a
// setting that cannot be written lasts for the run.
#pragma once

#include <QString>
#include <memory>

class QSettings;
class QVariant;

namespace qor::platform {

// The folder of the player's own files: records, the copies of the bundled
// packs and the packs the player made (the XDG data folder's "qorvan2");
// empty when the system names no data folder.
QString PlayerDataFolder();

class SettingsStore {
public:
    // The store of the player's settings file, or of `file` when
    // UseFileForTests named one.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool Flag(const QString& key, bool fallback) const;
    void SetFlag(const QString& key, bool value);
    // A whole number, `fallback` when the key is missing or holds anything
    // else.
    int Number(const QString& key, int fallback) const;
    void SetNumber(const QString& key, int value);
    // Writes what was set to the file now (it is written anyway when the
    // program ends and whenever the event loop is idle).
    void Flush();
    QString FileName() const;

    // Every store made afterwards uses `file` (an empty name brings back the
    // player's own file): the tests keep the player's settings out of reach.
    static void UseFileForTests(const QString& file);

    // A key that holds any text safely: QSettings takes "/" and "\" as group
    // separators, so a path is kept percent-encoded under `group`.
    static QString KeyOf(const QString& group, const QString& text);

private:
    void Write(const QString& key, const QVariant& value);
    std::unique_ptr<QSettings> settings_;
    bool readable_ = true;   // false: the file was damaged or unreadable
};

}  // namespace qor::platform
