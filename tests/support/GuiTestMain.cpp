// The main of the window tests: the application object (on whatever
// platform QT_QPA_PLATFORM names, offscreen under ctest), then every test.
#include <gtest/gtest.h>

#include "platform/Forms.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");   // test discovery
    qor::platform::TApplication application(argc, argv);
    application.Title = QStringLiteral("Qorvan2");
    return RUN_ALL_TESTS();
}
