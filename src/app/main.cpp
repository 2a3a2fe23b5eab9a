// Start-up: the command line (read before anything needs a display), the
// application object, the player's copies of the bundled packs, the open
// dialog when no file is given, the main window (which draws the empty board
// and runs its create handler, which takes the dialog's answer), then the
// message loop, which shows the main window.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <malloc.h>

#include <csignal>
#include <cstdio>

#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/Qor2.h"
#include "files/OpenedFile.h"
#include "platform/Forms.h"
#include "platform/Translation.h"

namespace {

CommandLine ReadProgramCommandLine(int& argc, char** argv) {
    if (const std::optional<CommandLine> plain = PlainCommandLine(argc, argv)) return *plain;
    QCoreApplication reader(argc, argv);
    qor::platform::InstallQtJapanese(reader);
    QTextStream out(stdout), err(stderr);
    return ReadCommandLine(QCoreApplication::arguments(), out, err);
}

}  // namespace

int main(int argc, char** argv) {
    // Start-up makes and drops many blocks of a few hundred kilobytes (the
    // icons at every size, the dialog's pictures); kept in the heap for reuse
    // rather than mapped and unmapped each time, they fault in no fresh pages.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    const CommandLine command = ReadProgramCommandLine(argc, argv);
    if (!command.Play) return command.Status;
    // A write beyond the file-size limit would otherwise kill the program in
    // the middle of a save; ignored, the write fails and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sizes are exact pixels at scale 1.  A screen that asks for a larger
    // scale gets a whole number (150% becomes 200%), at which the board's
    // bitmaps show each pixel as a sharp block (ImageControl).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The desktop matches the windows to the menu entry and its icon by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(QOR_APP_ID));
    qor::platform::TApplication application(argc, argv);
    try {
        application.Title = QStringLiteral("Qorvan2");
        application.setWindowIcon(ProgramIcon());
        TForm1::PreparePlayerPacks();
        // "qorvan2 FILE.qor" (a file manager's Open with) starts on that file;
        // an answer file given instead opens its stage file.
        QString startupStageFile;
        if (!command.File.isEmpty())
            startupStageFile =
                QFile::decodeName(qor::files::StageFileFor(QFile::encodeName(command.File).toStdString()).c_str());
        TForm1::StartUp(startupStageFile);   // the About window waits for its command
        application.Run(Form1);
    } catch (const std::exception& error) {
        application.ShowException(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
