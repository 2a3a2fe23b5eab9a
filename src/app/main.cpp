// Start-up: the application object, the main window (which draws the empty
// board and runs its create handler), the hidden About window, then the
// message loop, which shows the main window.
#include <csignal>

#include "app/AppIcon.h"
#include "app/Qor2.h"
#include "app/Qor2_ver.h"
#include "platform/Forms.h"

int main(int argc, char** argv) {
    // A write beyond the file-size limit would otherwise kill the program in
    // the middle of a save; ignored, the write fails and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sizes are exact pixels; the desktop's scaling would blur the board.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    platform::TApplication application(argc, argv);
    try {
        application.Title = QStringLiteral("Qorvan2");
        application.setWindowIcon(ProgramIcon());
        // "qorvan2 FILE.qor" (a file manager's Open with) starts on that file.
        if (application.arguments().size() > 1) TForm1::StartupStageFile = application.arguments().at(1);
        new TForm1;
        new TForm2;
        application.Run(Form1);
    } catch (const std::exception& error) {
        application.ShowException(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
