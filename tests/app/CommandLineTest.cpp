// The program's command line: read in the test's own process for what it
// decides, and the program run without any display for --help, --version
// and the refusals.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One reading of a command line with whatever it wrote to each stream.
struct Read {
    CommandLine Result;
    QString Out, Err;
};

// Puts the program's name in front, as in a real argument list, so callers pass only what follows
// it.
Read ReadArgs(const QStringList& args) {
    Read r;
    QTextStream out(&r.Out), err(&r.Err);
    r.Result = ReadCommandLine(QStringList{QStringLiteral("qorvan2")} + args, out, err);
    return r;
}

TEST(CommandLine, WhatEachCommandLineDoes) {
    struct Case {
        QStringList args;
        bool play;
        int status;
        QString file;
        bool usageOnOut, usageOnErr;
    };
    // Stands for the whole usage text, which names this option. The answer to --version itself
    // does not contain it, so that case expects it on neither stream.
    const QString usage = QStringLiteral("--version");
    // After "--" a name with a leading dash is a file, and -h wins over a file beside it, leaving
    // File empty. Refusals give status 2 with the usage on the error stream; help gives 0 with it
    // on the output.
    const Case cases[] = {
        {{}, true, 0, {}, false, false},
        {{QStringLiteral("a.qor")}, true, 0, QStringLiteral("a.qor"), false, false},
        {{QStringLiteral("--"), QStringLiteral("-odd.qor")}, true, 0, QStringLiteral("-odd.qor"), false, false},
        // Qt's own window options pass through, a session's restart included.
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-session"), QStringLiteral("id"),
          QStringLiteral("b.ans")}, true, 0, QStringLiteral("b.ans"), false, false},
        {{QStringLiteral("--help")}, false, 0, {}, true, false},
        {{QStringLiteral("-h"), QStringLiteral("a.qor")}, false, 0, {}, true, false},
        {{QStringLiteral("--version")}, false, 0, {}, false, false},
        {{QStringLiteral("--bogus")}, false, 2, {}, false, true},
        {{QStringLiteral("a.qor"), QStringLiteral("b.qor")}, false, 2, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Read r = ReadArgs(c.args);
        EXPECT_EQ(r.Result.Play, c.play);
        EXPECT_EQ(r.Result.Status, c.status);
        EXPECT_EQ(r.Result.File, c.file);
        EXPECT_EQ(r.Out.contains(usage), c.usageOnOut) << r.Out.toStdString();
        EXPECT_EQ(r.Err.contains(usage), c.usageOnErr) << r.Err.toStdString();
    }
    EXPECT_EQ(ReadArgs({QStringLiteral("--version")}).Out, QStringLiteral("qorvan2 " QOR_VERSION "\n"));
    // The refusal names the option it did not know.
    EXPECT_TRUE(ReadArgs({QStringLiteral("--bogus")}).Err.contains(QStringLiteral("bogus")));
}

// Nothing, or one argument that is no option: read without the parser, with
// the parser's result.
TEST(CommandLine, PlainCommandLinesNeedNoParser) {
    const std::vector<std::vector<const char*>> plain = {{}, {"a.qor"}, {"日本 語.ans"}, {""}};
    for (const auto& args : plain) {
        std::vector<const char*> argv{"qorvan2"};
        argv.insert(argv.end(), args.begin(), args.end());
        QStringList list;
        // Decoded from the same bytes that argv holds, so both readings start from equal input,
        // the Japanese name included.
        for (const char* a : args) list << QString::fromLocal8Bit(a);
        SCOPED_TRACE(list.join(QLatin1Char(' ')).toStdString());
        const std::optional<CommandLine> read = PlainCommandLine(static_cast<int>(argv.size()), argv.data());
        ASSERT_TRUE(read.has_value());
        const CommandLine parsed = ReadArgs(list).Result;
        EXPECT_TRUE(read->Play);
        EXPECT_EQ(read->Status, parsed.Status);
        EXPECT_EQ(read->File, parsed.File);
    }
    // These lists already hold the program's name, unlike those in `plain`.
    const std::vector<std::vector<const char*>> parsed = {
        {"qorvan2", "--help"}, {"qorvan2", "-odd.qor"}, {"qorvan2", "a.qor", "b.qor"}, {"qorvan2", "-platform", "xcb"}};
    // An empty optional leaves the command line to the full parser. A leading dash is enough for
    // that, as with "-odd.qor", and so is a second file name.
    for (const auto& argv : parsed) EXPECT_FALSE(PlainCommandLine(static_cast<int>(argv.size()), argv.data()));
}

// Run as a terminal user would, with no display at all: nothing may need one.
TEST(CommandLine, HelpVersionAndRefusalsNeedNoDisplay) {
    struct Case { QStringList args; int status; bool outEmpty, errEmpty; };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, false, true},
        {{QStringLiteral("--version")}, 0, false, true},
        {{QStringLiteral("--bogus")}, 2, true, false},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: it could choose a platform plugin that works without a display and
    // so hide the need for one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QORVAN2_PROGRAM), c.args);
        // A program that hangs fails here after 20 seconds instead of blocking the run.
        ASSERT_TRUE(program.waitForFinished(20000));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status) << err.toStdString();
        EXPECT_EQ(out.isEmpty(), c.outEmpty) << out.toStdString();
        EXPECT_EQ(err.isEmpty(), c.errEmpty) << err.toStdString();
        // Looks at the stream that should have text: the error stream for --bogus, the output for
        // the other two.
        EXPECT_TRUE((c.outEmpty ? err : out).endsWith(QLatin1Char('\n')));
    }
}

}  // namespace
