#include "platform/Settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace qor::platform {

QString PlayerDataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/qorvan2");
}

namespace {

QString& TestFile() {
    static QString file;
    return file;
}

}  // namespace

SettingsStore::SettingsStore() {
    if (TestFile().isEmpty())
        settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("qorvan2"),
                                                QStringLiteral("qorvan2"));
    else
        settings_ = std::make_unique<QSettings>(TestFile(), QSettings::IniFormat);
    // A file that exists but cannot be read, or that the INI reader rejects,
    // gives the defaults.  Its values are left alone: a later write replaces
    // the file whole with what was set in this run.
    const QFileInfo file(settings_->fileName());
    readable_ = settings_->status() == QSettings::NoError && (!file.exists() || file.isReadable());
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::Flag(const QString& key, bool fallback) const {
    if (!readable_) return fallback;
    const QVariant value = settings_->value(key);
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

// The first write over a damaged file starts it afresh.
void SettingsStore::Write(const QString& key, const QVariant& value) {
    if (!readable_) {
        settings_->clear();
        readable_ = true;
    }
    settings_->setValue(key, value);
}

void SettingsStore::SetFlag(const QString& key, bool value) { Write(key, value); }

int SettingsStore::Number(const QString& key, int fallback) const {
    if (!readable_) return fallback;
    bool ok = false;
    const int number = settings_->value(key).toString().toInt(&ok);
    return ok ? number : fallback;
}

void SettingsStore::SetNumber(const QString& key, int value) { Write(key, value); }

void SettingsStore::Flush() { settings_->sync(); }

QString SettingsStore::FileName() const { return settings_->fileName(); }

void SettingsStore::UseFileForTests(const QString& file) { TestFile() = file; }

QString SettingsStore::KeyOf(const QString& group, const QString& text) {
    return group + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace qor::platform
