// info FILE.qor... [--check [--no-guess]] [--budget SECONDS]: each file's
// size, preview flag and stages with their difficulty; with --check, every
// plane's verdict and the time the solver took, and whether the file is made
// of whole records.  --no-guess also fails a plane that is unique but needs
// a guess.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "qorstage/Commands.h"
#include "stagekit/PlaneCheck.h"
#include "stagekit/StagePlanes.h"
#include "stagekit/ToolError.h"
#include "stagekit/WholeRecords.h"
#include "puzzle/Cp932.h"

namespace qor::stagetool {
namespace {

constexpr double DefaultInfoBudget = 10;   // seconds per plane

struct InfoOptions {
    std::vector<std::string> Files;
    bool Check = false;
    bool NoGuess = false;   // implies Check
    double Budget = DefaultInfoBudget;
};

InfoOptions ParseInfoArgs(const Args& args) {
    InfoOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check") {
            o.Check = true;
        } else if (args[i] == "--no-guess") {
            o.Check = o.NoGuess = true;
        } else if (args[i] == "--budget") {
            if (i + 1 >= args.size()) throw ToolError("info: --budget needs a number of seconds");
            o.Budget = ParseSeconds(args[++i]);
        } else if (args[i].starts_with("-")) {
            throw ToolError("info: unexpected argument \"" + args[i] + "\"");
        } else {
            o.Files.push_back(args[i]);
        }
    }
    if (o.Files.empty()) throw ToolError("info: the stage file is missing");
    return o;
}

std::string Milliseconds(std::chrono::steady_clock::duration d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", std::chrono::duration<double, std::milli>(d).count());
    return buf;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One stage: its line with the stage's difficulty (its hardest plane's),
// then with --check a line per plane.  Returns whether every plane is unique
// (and, with --no-guess, solvable without a guess).
bool ReportStage(const puzzle::PuzzleState& state, std::int32_t n, const InfoOptions& o, std::ostream& out) {
    PlaneCheck checks[puzzle::PlaneCount];
    std::optional<solver::Difficulty> grades[puzzle::PlaneCount];
    bool allUnique = true, undecided = false, guess = false;
    for (int p = 0; p < puzzle::PlaneCount; ++p) {
        checks[p] = CheckPlane(PlaneCluesOf(state, p), PlanePictureOf(state, p), o.Budget);
        allUnique = allUnique && checks[p].Unique;
        undecided = undecided || checks[p].Outcome == solver::Verdict::Undecided;
        guess = guess || checks[p].NeedsGuess;
        grades[p] = PlaneGrade(checks[p]);
    }
    const std::optional<solver::Difficulty> grade = StageGrade(grades);
    out << "  " << n << ' ' << puzzle::Cp932ToUtf8(state.StageTitle);
    for (int p = 0; p < puzzle::PlaneCount; ++p) out << "  " << PlaneNames[p] << ' ' << FilledCount(PlanePictureOf(state, p));
    out << "  "
        << (!allUnique ? (undecided ? "undecided" : "not unique") : !grade ? "needs a guess" : DifficultyName(*grade))
        << '\n';
    if (o.Check)
        for (int p = 0; p < puzzle::PlaneCount; ++p) {
            out << "    " << PlaneNames[p] << ": " << checks[p].VerdictText;
            if (checks[p].Unique) out << "; " << ReasoningText(checks[p]);
            out << ", " << Milliseconds(checks[p].Took) << '\n';
        }
    return allUnique && !(o.NoGuess && guess);
}

// Returns whether the file passes the check.
bool ReportFile(const std::string& path, const InfoOptions& o, std::ostream& out) {
    std::int32_t count = CountStagesOrFail(path);
    bool ok = true;
    std::optional<std::string> problem;
    if (o.Check) {
        const RecordLayout layout = CheckWholeRecords(ReadBytes(path));
        problem = layout.Problem;
        count = static_cast<std::int32_t>(std::min<long>(count, layout.WholeRecords));
    }
    for (std::int32_t n = 1; n <= count; ++n) {
        const auto state = LoadStageOrFail(path, n);
        if (n == 1)
            out << path << ": " << state->ColCount << " x " << state->RowCount << ", preview flag "
                << state->PreviewNarrow << (state->PreviewNarrow ? " (narrow)" : " (normal)") << ", " << count
                << (count == 1 ? " stage\n" : " stages\n");
        ok = ReportStage(*state, n, o, out) && ok;
    }
    if (problem) {
        out << path << ": not made of whole records: " << *problem << '\n';
        ok = false;
    }
    return ok;
}

}  // namespace

int RunInfo(const Args& args, std::ostream& out) {
    const InfoOptions o = ParseInfoArgs(args);
    bool ok = true;
    for (const std::string& path : o.Files) ok = ReportFile(path, o, out) && ok;
    return ok || !o.Check ? ExitOk : ExitNotUnique;
}

}  // namespace qor::stagetool
