// The main of the window tests: the application object (on whatever
// platform QT_QPA_PLATFORM names, offscreen under ctest), then every test.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

#include "TempFolder.h"
#include "platform/Forms.h"
#include "platform/Settings.h"

namespace {

// The offscreen platform says at every window start that it ignores size
// hints; a long soak would print little else.  Every other message goes on
// to the handler before (Qt's default one unless something installed its own).
QtMessageHandler previousHandler = nullptr;

void DropSizeHintNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    previousHandler = qInstallMessageHandler(DropSizeHintNotice);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");   // test discovery
    // The player's data folder (the records of play, the copies of the
    // packs) is the test process's own, never the real player's; a child
    // process that a test starts shares its parent's.
    std::optional<qortest::TempFolder> dataHome;
    if (!qEnvironmentVariable("XDG_DATA_HOME").contains(QLatin1String("qor-data-home-"))) {
        dataHome.emplace("qor-data-home");
        qputenv("XDG_DATA_HOME", QByteArray(dataHome->Path().c_str()));
    }
    qor::platform::TApplication application(argc, argv);
    application.Title = QStringLiteral("Qorvan2");
    // The player's own settings stay out of reach: every window of the run
    // keeps its settings in a file of the run's own, which starts absent.
    QTemporaryDir settingsFolder;
    qor::platform::SettingsStore::UseFileForTests(settingsFolder.filePath(QStringLiteral("qorvan2.conf")));
    return RUN_ALL_TESTS();
}
