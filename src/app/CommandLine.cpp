/*
 * Turns the program's arguments into a CommandLine by one of two routes. PlainCommandLine settles
 * the simple case of no argument or one file name without building a parser, and returns nothing
 * when an option or a second argument needs ReadCommandLine. Both set the application's name and
 * version and give the same result for a plain start: true, code 0 and the file, which is empty if
 * none was given.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Options that QGuiApplication and QApplication read themselves; accepted
// here and left in the arguments for them.
const char* const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "display", "geometry", "title", "name", "session", "style", "stylesheet",
};
// These take no value, so they must stay out of the list above: in "-sync a.qor" the parser would
// otherwise swallow the file name as the option's value.
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The parser refuses any option it has not been told of, so each name has to be registered before
// parse runs.
void AddQtOptions(QCommandLineParser& parser) {
    for (const char* name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void NameProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("qorvan2"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QOR_VERSION));
}

// The reason and the help go to the error stream, and code 2 sets a refusal apart from help and
// version, which end with 0.
CommandLine Refuse(const QString& reason, const QCommandLineParser& parser, QTextStream& err) {
    err << reason << "\n\n" << parser.helpText();
    err.flush();
    return {false, 2, {}};
}

}  // namespace

// The order of the checks decides mixed input: a parse error wins over help, help over version,
// and both over the file count, so "-h a b" prints the help and gives 0.
CommandLine ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    NameProgram();
    QCommandLineParser parser;
    // Qt's options are single words after one dash, as "-platform xcb".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("三色のお絵かきパズル。ファイルを指定すると、その面データの第 1 面から始めます。"));
    // Qt's own help and version options have no Japanese description.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("使い方を表示して終わります。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示して終わります。"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("ファイル"), QStringLiteral("面データ（.qor）または解答ファイル（.ans）"),
                                 QStringLiteral("[ファイル]"));
    AddQtOptions(parser);

    // Unlike process, parse reports failure to its caller instead of ending the program. It
    // expects the program's name as the first argument.
    if (!parser.parse(arguments)) return Refuse(parser.errorText(), parser, err);
    if (parser.isSet(help)) {
        out << parser.helpText();
        out.flush();
        return {false, 0, {}};
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        out.flush();
        return {false, 0, {}};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return Refuse(QStringLiteral("ファイルは一つだけ指定できます。"), parser, err);
    // For an empty list, value(0) gives an empty string where an index would be out of range.
    return {true, 0, files.value(0)};
}

std::optional<CommandLine> PlainCommandLine(int argc, const char* const* argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) return std::nullopt;
    NameProgram();
    return CommandLine{true, 0, argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString()};
}
