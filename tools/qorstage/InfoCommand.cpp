// info FILE.qor... [--check [--no-guess]] [--budget SECONDS] [--json]: each
// file's size, preview flag and stages with their difficulty; with --check,
// every plane's verdict and the time the solver took, and whether the file
// is made of whole records.  --no-guess also fails a plane that is unique
// but needs a guess.  --json writes the same as one JSON document, each
// plane with its cells, for scripts (art/stage_info.py).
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
    bool Json = false;
    double Budget = DefaultInfoBudget;
};

InfoOptions ParseInfoArgs(const Args& args) {
    InfoOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check") {
            o.Check = true;
        } else if (args[i] == "--no-guess") {
            o.Check = o.NoGuess = true;
        } else if (args[i] == "--json") {
            o.Json = true;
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

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string MillisecondsText(std::chrono::steady_clock::duration d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", Milliseconds(d));
    return buf;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A JSON string: quotes, backslashes and control characters escaped; UTF-8
// as it is.
std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// What info says of one stage, for either form.
struct StageReport {
    std::int32_t Number = 0;
    std::string Title;   // UTF-8
    PlaneCheck Checks[puzzle::PlaneCount];
    Picture Pictures[puzzle::PlaneCount];
    std::string Verdict;   // the grade, or why there is none
    std::optional<solver::Difficulty> Grade;
    bool Passes = true;    // every plane unique (and, with --no-guess, no guess needed)
};

StageReport CheckStage(const puzzle::PuzzleState& state, std::int32_t n, const InfoOptions& o) {
    StageReport r;
    r.Number = n;
    r.Title = puzzle::Cp932ToUtf8(state.StageTitle);
    std::optional<solver::Difficulty> grades[puzzle::PlaneCount];
    bool allUnique = true, undecided = false, guess = false;
    for (int p = 0; p < puzzle::PlaneCount; ++p) {
        r.Pictures[p] = PlanePictureOf(state, p);
        r.Checks[p] = CheckPlane(PlaneCluesOf(state, p), r.Pictures[p], o.Budget);
        allUnique = allUnique && r.Checks[p].Unique;
        undecided = undecided || r.Checks[p].Outcome == solver::Verdict::Undecided;
        guess = guess || r.Checks[p].NeedsGuess;
        grades[p] = PlaneGrade(r.Checks[p]);
    }
    r.Grade = StageGrade(grades);
    r.Verdict = !allUnique ? (undecided ? "undecided" : "not unique") : !r.Grade ? "needs a guess" : DifficultyName(*r.Grade);
    r.Passes = allUnique && !(o.NoGuess && guess);
    return r;
}

// One stage as text: its line with the stage's difficulty (its hardest
// plane's), then with --check a line per plane.
void PrintStage(const StageReport& r, const InfoOptions& o, std::ostream& out) {
    out << "  " << r.Number << ' ' << r.Title;
    for (int p = 0; p < puzzle::PlaneCount; ++p) out << "  " << PlaneNames[p] << ' ' << FilledCount(r.Pictures[p]);
    out << "  " << r.Verdict << '\n';
    if (o.Check)
        for (int p = 0; p < puzzle::PlaneCount; ++p) {
            const PlaneCheck& c = r.Checks[p];
            out << "    " << PlaneNames[p] << ": " << c.VerdictText;
            if (c.Unique) out << "; " << ReasoningText(c);
            out << ", " << MillisecondsText(c.Took) << '\n';
        }
}

// One stage as a JSON object: with --check the verdicts and the times too.
void PrintStageJson(const StageReport& r, const InfoOptions& o, std::ostream& out) {
    out << "{\"number\": " << r.Number << ", \"title\": " << Json(r.Title) << ", \"verdict\": " << Json(r.Verdict)
        << ", \"grade\": " << (r.Grade ? Json(DifficultyName(*r.Grade)) : "null") << ", \"planes\": [";
    for (int p = 0; p < puzzle::PlaneCount; ++p) {
        const PlaneCheck& c = r.Checks[p];
        out << (p ? ", " : "") << "{\"name\": " << Json(PlaneNames[p]) << ", \"filled\": " << FilledCount(r.Pictures[p])
            << ", \"unique\": " << (c.Unique ? "true" : "false") << ", \"needsGuess\": " << (c.NeedsGuess ? "true" : "false")
            << ", \"passes\": " << c.Reasoning.Passes << ", \"tries\": " << c.Reasoning.Tries << ", \"depth\": " << c.Reasoning.Depth;
        if (o.Check) out << ", \"verdictText\": " << Json(c.VerdictText) << ", \"ms\": " << Milliseconds(c.Took);
        out << ", \"cells\": [";
        std::istringstream rows(PictureText(r.Pictures[p]));
        std::string row;
        for (bool first = true; std::getline(rows, row); first = false) out << (first ? "" : ", ") << Json(row);
        out << "]}";
    }
    out << "]}";
}

// One file, as text or as a JSON object; returns whether it passes the check.
bool ReportFile(const std::string& path, const InfoOptions& o, std::ostream& out) {
    std::int32_t count = CountStagesOrFail(path);
    bool ok = true;
    std::optional<std::string> problem;
    if (o.Check) {
        const RecordLayout layout = CheckWholeRecords(ReadBytes(path));
        problem = layout.Problem;
        count = static_cast<std::int32_t>(std::min<long>(count, layout.WholeRecords));
    }
    std::string size = "null, \"height\": null, \"previewFlag\": null";   // JSON: no stage to tell it
    if (o.Json) out << "{\"path\": " << Json(path) << ", \"stageCount\": " << count << ", \"stages\": [";
    for (std::int32_t n = 1; n <= count; ++n) {
        const auto state = LoadStageOrFail(path, n);
        if (n == 1 && o.Json)
            size = std::to_string(state->ColCount) + ", \"height\": " + std::to_string(state->RowCount) +
                   ", \"previewFlag\": " + std::to_string(state->PreviewNarrow);
        else if (n == 1)
            out << path << ": " << state->ColCount << " x " << state->RowCount << ", preview flag "
                << state->PreviewNarrow << (state->PreviewNarrow ? " (narrow)" : " (normal)") << ", " << count
                << (count == 1 ? " stage\n" : " stages\n");
        const StageReport report = CheckStage(*state, n, o);
        if (o.Json) PrintStageJson(report, o, out << (n > 1 ? ",\n  " : "\n  "));
        else PrintStage(report, o, out);
        ok = report.Passes && ok;
    }
    if (o.Json) {
        out << "], \"width\": " << size;
        if (o.Check) out << ", \"problem\": " << (problem ? Json(*problem) : "null");
        out << '}';
    } else if (problem) {
        out << path << ": not made of whole records: " << *problem << '\n';
    }
    return ok && !problem;
}

}  // namespace

int RunInfo(const Args& args, std::ostream& out) {
    const InfoOptions o = ParseInfoArgs(args);
    bool ok = true;
    // The JSON document is written whole, once every file has been read, so
    // a file that fails leaves nothing half written.
    std::ostringstream json;
    if (o.Json) json << "{\"files\": [";
    for (size_t i = 0; i < o.Files.size(); ++i) {
        if (o.Json) json << (i ? ",\n" : "\n");
        ok = ReportFile(o.Files[i], o, o.Json ? json : out) && ok;
    }
    if (o.Json) out << json.str() << "\n]}\n";
    return ok || !o.Check ? ExitOk : ExitNotUnique;
}

}  // namespace qor::stagetool
