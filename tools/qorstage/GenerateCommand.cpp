// generate -o OUT.qor --size WxH [--count N] [--seed S]
//          [--difficulty easy|medium|hard|expert] [--style STYLE]
//          [--narrow] [--budget SECONDS]:
// N random pictures, every plane unique and solvable without a guess,
// titled by their style and number (けしき３).
#include <chrono>
#include <cstdio>

#include "stagekit/AtomicFile.h"
#include "qorstage/Commands.h"
#include "stagekit/Generator.h"
#include "stagekit/PackMaker.h"
#include "stagekit/PlaneCheck.h"
#include "stagekit/ToolError.h"

namespace qor::stagetool {
namespace {

// The solver's budget per plane is counted in probes, at this many to the
// second of --budget: about what one core does, and the same on every
// machine, so a seed always gives the same file.
constexpr long ProbesPerSecond = 1'000'000;
// In seconds; gives 0.1 x 1,000,000 = 100,000 probes for a plane.
constexpr double DefaultGenerateBudget = 0.1;

// An empty Output means that -o was not given. Seed starts at 1, so leaving out --seed repeats the
// same pictures instead of drawing new ones.
struct GenerateOptions {
    std::string Output;
    GenerateRequest Request;
    int Count = 1;
    std::uint64_t Seed = 1;
    bool Narrow = false;
};

// Splits at the first x, so "25x20" gives 25 and 20, and a second x ends up in the height, where
// ParseNumber refuses it. The lower bound 5 also keeps out 0, which the test for multiples would
// let through.
void ParseSize(const std::string& text, GenerateRequest& q) {
    const auto x = text.find('x');
    if (x == std::string::npos) throw ToolError("generate: the size is WIDTHxHEIGHT, like 25x20, not \"" + text + "\"");
    q.Width = ParseNumber(text.substr(0, x), "the width", 5, puzzle::MaxCols);
    q.Height = ParseNumber(text.substr(x + 1), "the height", 5, puzzle::MaxRows);
    if (q.Width % 5 || q.Height % 5) throw ToolError("generate: width and height must be multiples of 5, not " + text);
}

// Compares with DifficultyName, which the report prints too, so both share one spelling. A new
// level must be added to this list and to the message.
solver::Difficulty ParseLevel(const std::string& text) {
    for (auto level : {solver::Difficulty::Easy, solver::Difficulty::Medium, solver::Difficulty::Hard,
                       solver::Difficulty::Expert})
        if (text == DifficultyName(level)) return level;
    throw ToolError("generate: the difficulty is easy, medium, hard or expert, not \"" + text + "\"");
}

// The names in the message are written by hand and must follow those StyleNamed accepts.
Style ParseStyle(const std::string& text) {
    if (const auto style = StyleNamed(text)) return *style;
    throw ToolError("generate: the style is figure, quilt, landscape or shapes, not \"" + text + "\"");
}

GenerateOptions ParseGenerateArgs(const Args& args) {
    GenerateOptions o;
    bool sized = false;
    // Set before the loop so that --budget can replace it.
    o.Request.MaxProbes = static_cast<long>(DefaultGenerateBudget * ProbesPerSecond);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--narrow") {
            o.Narrow = true;
            continue;
        }
        // Unknown words are refused before a value is looked for, so a misspelt last option is
        // reported as unexpected, not as lacking a value.
        if (a != "-o" && a != "--size" && a != "--count" && a != "--seed" && a != "--difficulty" && a != "--style" &&
            a != "--budget")
            throw ToolError("generate: unexpected argument \"" + a + "\"");
        if (i + 1 >= args.size()) throw ToolError("generate: " + a + " needs a value");
        // The name a still means the option after ++i, since it refers to the element and not to
        // the index.
        const std::string& v = args[++i];
        if (a == "-o") o.Output = v;
        if (a == "--size") ParseSize(v, o.Request), sized = true;
        if (a == "--count") o.Count = ParseNumber(v, "the count", 1, 9999);
        if (a == "--seed") o.Seed = static_cast<std::uint64_t>(ParseNumber(v, "the seed", 0, 2'000'000'000));
        if (a == "--difficulty") o.Request.Level = ParseLevel(v);
        if (a == "--style") o.Request.PictureStyle = ParseStyle(v);
        // The cast drops the fraction, so the 1 added keeps a tiny budget from becoming no probes
        // at all; 0.5 gives 500,001.
        if (a == "--budget") o.Request.MaxProbes = static_cast<long>(ParseSeconds(v) * ProbesPerSecond) + 1;
    }
    if (o.Output.empty()) throw ToolError("generate: the output file is missing (-o OUT.qor)");
    if (!sized) throw ToolError("generate: the size is missing (--size WxH)");
    return o;
}

}  // namespace

int RunGenerate(const Args& args, std::ostream& out) {
    const GenerateOptions o = ParseGenerateArgs(args);
    const auto& q = o.Request;
    PackRequest pack;
    pack.Stage = q;
    pack.Count = o.Count;
    pack.Seed = o.Seed;
    pack.Narrow = o.Narrow;
    long attempts = 0;
    const auto start = std::chrono::steady_clock::now();
    // Each call writes one stage's line and adds its attempts to the sum for the closing line, all
    // before the file is written.
    const auto text = MakePack(pack, "generate", [&](int n, const std::string& title, const GeneratedStage& stage) {
        attempts += stage.Attempts;
        out << "  " << n << ' ' << title << "  " << StyleName(stage.PictureStyle) << ", "
            << DifficultyName(stage.Level) << ", " << stage.Picture.ColourCount() << " colours, " << stage.Repaired
            << (stage.Repaired == 1 ? " cell" : " cells") << " repaired, " << stage.Attempts
            << (stage.Attempts == 1 ? " attempt\n" : " attempts\n");
    });
    WriteFileAtomically(o.Output, *text);
    char seconds[32];
    // Taken after the file is written, so the time covers that too. It goes only into the report,
    // so the file does not depend on it.
    std::snprintf(seconds, sizeof seconds, "%.1f s",
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    out << o.Output << ": " << o.Count << (o.Count == 1 ? " stage" : " stages") << " of " << q.Width << " x "
        << q.Height << ", seed " << o.Seed << ", " << attempts << " attempts, " << seconds << '\n';
    return ExitOk;
}

}  // namespace qor::stagetool
