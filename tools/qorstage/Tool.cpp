/*
 * Picks the subcommand named by the first word and hands it the remaining words. Help and version
 * are answered before that dispatch. A ToolError thrown inside a subcommand is caught in one place
 * and becomes one line on the error stream and the error status. The two number parsers throw the
 * same type, so a malformed argument takes that path too.
 */
#include "qorstage/Tool.h"

#include <charconv>

#include "qorstage/Commands.h"
#include "stagekit/ToolError.h"

namespace qor::stagetool {
namespace {

constexpr const char* Usage =
    "usage: qorstage info FILE.qor... [--check] [--no-guess] [--budget SECONDS] [--json]\n"
    "       qorstage build -o OUT.qor [--narrow] [--repair[=N]] IMAGE.png[=TITLE]...\n"
    "       qorstage render FILE.qor N -o OUT.png [--scale S]\n"
    "       qorstage solve FILE.qor N | qorstage solve PUZZLE.non  [--budget SECONDS]\n"
    "       qorstage generate -o OUT.qor --size WxH [--count N] [--seed S]\n"
    "                [--difficulty easy|medium|hard|expert]\n"
    "                [--style figure|quilt|landscape|shapes] [--narrow] [--budget SECONDS]\n"
    "       qorstage import PUZZLE.xml|PUZZLE.non... -o PACK.qor [--budget SECONDS]\n"
    "       qorstage --help | --version\n"
    "grades (info, generate --difficulty), by the reasoning a player needs:\n"
    "  easy    line logic alone, in at most 4 passes\n"
    "  medium  line logic alone, in more passes\n"
    "  hard    a cell tried both ways a few times, each contradiction within 2 passes\n"
    "  expert  tried more often, or deeper; a plane that needs a guess has no grade\n";

}  // namespace

// Both bounds are inclusive: with a range of 1 to 64, "64" passes and "65" throws. from_chars
// skips no leading spaces and takes no plus sign, and the end check refuses leftovers, so "+8" and
// "8x" fail as well, as does a number too large for int.
int ParseNumber(const std::string& text, const std::string& what, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw ToolError(what + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not \"" + text + "\"");
    return value;
}

double ParseSeconds(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as !(value > 0) so that NaN, which from_chars can parse, is refused too; infinity
    // fails the upper limit. Zero is refused, as it means "no budget" inside the tool and is had
    // by leaving the option out.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(value > 0) || value > 1e6)
        throw ToolError("the budget must be a positive number of seconds, not \"" + text + "\"");
    return value;
}

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The empty case must be tested before args[0] is read. Asked-for help goes to the normal
    // output with ExitOk, while a call without words gets the same text on the error stream with
    // ExitError.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << Usage;
        return args.empty() ? ExitError : ExitOk;
    }
    if (args[0] == "--version" || args[0] == "-v") {
        out << "qorstage " << QOR_VERSION << '\n';
        return ExitOk;
    }
    // The subcommands get their words without the command name, so their first argument is at
    // index 0.
    const Args rest(args.begin() + 1, args.end());
    try {
        if (args[0] == "info") return RunInfo(rest, out);
        if (args[0] == "build") return RunBuild(rest, out);
        if (args[0] == "render") return RunRender(rest, out);
        if (args[0] == "solve") return RunSolve(rest, out);
        if (args[0] == "generate") return RunGenerate(rest, out);
        if (args[0] == "import") return RunImport(rest, out);
        throw ToolError("unknown command \"" + args[0] + "\" (info, build, render, solve, generate or import)");
    } catch (const ToolError& e) {
        // Pushes out what the command had already printed, so that the error line follows it when
        // both streams share a terminal.
        out.flush();
        err << "qorstage: " << e.what() << '\n';
        return ExitError;
    }
}

}  // namespace qor::stagetool
