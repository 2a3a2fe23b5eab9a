// The program's command line:
//   qorvan2 [FILE]     starts on FILE, a stage file (or an answer file, which
//                      stands for its stage file); without it, the file dialog
//   qorvan2 --help     the usage, on standard output
//   qorvan2 --version  the name and version, on standard output
// Qt's own window options (-platform, -display, -session, ...) pass through
// to Qt.  It is read before the windows exist, so that --help and --version
// need no display.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

struct CommandLine {
    bool Play = true;   // false: the program ends at once with Status
    int Status = 0;     // 0, or 2 for a command line that cannot be read
    QString File;       // the file to start on; empty for the file dialog
};

// Reads the arguments (the program's name first).  --help and --version are
// written to `out`; a command line that cannot be read is told on `err`,
// with the usage.  Needs the application object (of any kind).
CommandLine ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The usual command lines, nothing or one argument that is no option, need
// no parser and so no application object: read here straight from argv (as
// the application object would decode it).  Every other command line gives
// nullopt and goes to ReadCommandLine.  Names the program either way.
std::optional<CommandLine> PlainCommandLine(int argc, const char* const* argv);
