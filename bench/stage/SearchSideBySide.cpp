// The search of this build beside the searches of other builds of the stage
// tool, in one run: every puzzle is solved by `qorstage solve` of each build
// in turn, as a process of its own, and timed in CPU seconds (user and
// system) less that build's start-up, so that other work on the machine
// changes the figures little.  A process that uses up its budget is
// stopped: the puzzle is undecided for it.  The budget is 10 CPU seconds
// (QOR_BENCH_BUDGET) for a sparse plane and 60 for the unique puzzles, so
// that the slow searches' times are known too.
//
// The other builds are given as QOR_BENCH_REFERENCE="NAME=PATH,NAME=PATH"
// (each PATH a qorstage program): first the search before restarts and
// dives, last the search this one follows.  The puzzles: the sample puzzles
// of the tests' data, the two hard unique 45 x 40 planes of this folder and
// the twenty seeded sparse planes.  The targets, each checked on the table:
//   - a sample puzzle: at most 1.5 times the faster of the other builds
//     (times under 10 ms count as 10 ms, about the start-up's noise);
//   - the hardest plane: at most 0.125 times the first build (3.6 s where
//     that search took 28.9 s);
//   - a sparse plane that the last build decides is decided.
// And one of this build alone: a sample puzzle up to 30 x 30 that needs a
// search but no guess (probing at the root finishes it) costs at most 2 ms
// beyond the median of the samples that line logic alone solves: what is
// left there is the cost of beginning a search, not of searching.
// The program exits 1 when a target is missed (and with no other build
// given it checks only its own).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchPlanes.h"
#include "LoadAverage.h"
#include "TempFolder.h"

namespace {

struct Program {
    std::string Name, Path;
    double StartupSeconds = 0;
};

// A sample puzzle that only begins a search (see the targets above) is
// Kind::SearchStart.
enum class Kind { Sample, SearchStart, LineLogic, Hard, Hardest, Sparse };

struct Puzzle {
    std::string Name, File;
    Kind Type;
};

constexpr double UniqueBudget = 60;

struct Outcome {
    double Seconds = 0;
    bool Decided = false;
    std::string Verdict;   // what the tool printed after "NAME: "
};

double CpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// One `solve` process under a CPU limit a second above the budget; its
// output goes to `outFile`.
Outcome RunSolve(const Program& p, const std::string& puzzle, double budget, const std::string& outFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        const auto limit = static_cast<rlim_t>(std::ceil(budget + p.StartupSeconds) + 1);
        const rlimit cpu{limit, limit + 1};
        setrlimit(RLIMIT_CPU, &cpu);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(p.Path.c_str(), p.Path.c_str(), "solve", puzzle.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) {
        std::fprintf(stderr, "side by side: cannot run %s\n", p.Path.c_str());
        std::exit(1);
    }
    Outcome o;
    o.Seconds = std::max(0.0, CpuSeconds(usage) - p.StartupSeconds);
    o.Decided = WIFEXITED(status) && WEXITSTATUS(status) == 0 && o.Seconds <= budget;
    std::ifstream in(outFile);
    std::getline(in, o.Verdict);
    o.Verdict = o.Decided ? o.Verdict.substr(o.Verdict.find(": ") + 2) : "undecided";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        std::fprintf(stderr, "side by side: cannot start %s\n", p.Path.c_str());
        std::exit(1);
    }
    return o;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<Program> ProgramsToCompare() {
    std::vector<Program> programs;
    const char* refs = std::getenv("QOR_BENCH_REFERENCE");
    for (std::string rest = refs ? refs : ""; !rest.empty();) {
        const std::string item = rest.substr(0, rest.find(','));
        rest = item.size() < rest.size() ? rest.substr(item.size() + 1) : "";
        const auto eq = item.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "side by side: QOR_BENCH_REFERENCE wants NAME=PATH, not %s\n", item.c_str());
            std::exit(1);
        }
        programs.push_back({item.substr(0, eq), item.substr(eq + 1)});
    }
    programs.push_back({"this build", QORSTAGE_PATH});
    return programs;
}

// Which of the sample targets a sample puzzle has: the solver in this
// process says whether line logic finishes it, or probing at the root.
Kind SampleKind(const std::filesystem::path& file) {
    const qor::solver::PlaneClues clues = qorbench::ReadNonFile(file.string()).Clues;
    const auto r = qor::solver::SolvePlane(clues);
    if (r.Outcome == qor::solver::Verdict::UniqueByLineLogic) return Kind::LineLogic;
    const bool small = clues.Width <= 30 && clues.Height <= 30;
    return small && qor::solver::SolvableWithoutGuess(r) ? Kind::SearchStart : Kind::Sample;
}

std::vector<Puzzle> PuzzlesToSolve(const qortest::TempFolder& folder) {
    std::vector<Puzzle> puzzles;
    std::vector<std::filesystem::path> samples;
    for (const auto& e : std::filesystem::directory_iterator(QOR_PUZZLE_DIR))
        if (e.path().extension() == ".non") samples.push_back(e.path());
    std::sort(samples.begin(), samples.end());
    for (const auto& s : samples) puzzles.push_back({s.stem().string(), s.string(), SampleKind(s)});
    auto write = [&](const std::string& name, const qor::solver::PlaneClues& clues, Kind kind) {
        const std::string file = folder.File(name + ".non");
        std::ofstream(file) << qorbench::NonText(clues);
        puzzles.push_back({name, file, kind});
    };
    write("hard-45x40", qor::solver::CluesOfPicture(qorbench::ReadPlaneFile("hard-45x40.txt")), Kind::Hard);
    write("hardest-45x40", qor::solver::CluesOfPicture(qorbench::ReadPlaneFile("hardest-45x40.txt")), Kind::Hardest);
    const auto sparse = qorbench::SparsePlanes();
    for (std::size_t i = 0; i < sparse.size(); ++i)
        write("sparse-" + std::to_string(i < 10 ? 30 : 35) + "-seed" + std::to_string(i % 10 + 1), sparse[i],
              Kind::Sparse);
    return puzzles;
}

// Each program's start-up: the median CPU time of solving a 1 x 1 puzzle.
void MeasureStartup(std::vector<Program>& programs, const qortest::TempFolder& folder) {
    const std::string tiny = folder.File("tiny.non"), out = folder.File("out.txt");
    std::ofstream(tiny) << "width 1\nheight 1\n\nrows\n1\n\ncolumns\n1\n";
    for (auto& p : programs) {
        std::vector<double> s;
        for (int i = 0; i < 9; ++i) s.push_back(RunSolve(p, tiny, 10, out).Seconds);
        p.StartupSeconds = Median(s);
    }
}

// Every program on the puzzle, alternating the order; a puzzle that no
// program needs half a second for is solved five times and the medians kept.
std::vector<Outcome> SolveSideBySide(const std::vector<Program>& programs, const Puzzle& puzzle, double sparseBudget,
                                     const std::string& out) {
    const double budget = puzzle.Type == Kind::Sparse ? sparseBudget : UniqueBudget;
    std::vector<std::vector<Outcome>> runs(programs.size());
    for (int round = 0; round < 5; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t i = round % 2 ? programs.size() - 1 - k : k;
            runs[i].push_back(RunSolve(programs[i], puzzle.File, budget, out));
        }
        bool quick = true;
        for (const auto& r : runs) quick = quick && r.back().Decided && r.back().Seconds < 0.5;
        if (!quick) break;
    }
    std::vector<Outcome> result;
    for (auto& r : runs) {
        std::vector<double> s;
        for (const auto& o : r) s.push_back(o.Seconds);
        Outcome o = r.front();
        o.Seconds = Median(s);
        result.push_back(o);
    }
    return result;
}

// The target's text and whether it is met, from the other builds' outcomes
// (all but the last) and this build's (the last).
std::pair<std::string, bool> CheckTarget(const Puzzle& puzzle, const std::vector<Outcome>& o) {
    const Outcome& ours = o.back();
    const std::vector<Outcome> refs(o.begin(), o.end() - 1);
    char text[96];
    switch (puzzle.Type) {
        case Kind::Sample:
        case Kind::SearchStart:
        case Kind::LineLogic: {
            double faster = 1e9;
            for (const auto& r : refs)
                if (r.Decided) faster = std::min(faster, r.Seconds);
            const double ratio = std::max(ours.Seconds, 0.01) / std::max(faster, 0.01);
            std::snprintf(text, sizeof text, "%.2f x the faster, at most 1.5", ratio);
            return {text, ours.Decided && ratio <= 1.5};
        }
        case Kind::Hardest: {
            const double ratio = ours.Seconds / refs.front().Seconds;
            std::snprintf(text, sizeof text, "%.3f x the first%s, at most 0.125", ratio,
                          refs.front().Decided ? "" : " (a lower bound)");
            return {text, ours.Decided && ratio <= 0.125};
        }
        case Kind::Sparse:
            if (!refs.back().Decided) return {"-", true};
            return {"decided, as the last", ours.Decided};
        case Kind::Hard:
            break;
    }
    return {"-", true};
}

// The cost of beginning a search: this build's time on the puzzle beyond
// the median of its times on the samples line logic solves.
std::pair<std::string, bool> CheckSearchStart(double seconds, double lineLogicSeconds) {
    char text[96];
    const double beyond = seconds - lineLogicSeconds;
    std::snprintf(text, sizeof text, "%.1f ms beyond line logic, at most 2", beyond * 1e3);
    return {text, beyond <= 0.002};
}

}  // namespace

int main() {
    const char* budgetText = std::getenv("QOR_BENCH_BUDGET");
    const double budget = budgetText ? std::atof(budgetText) : 10.0;
    qortest::TempFolder folder("qor-bench");
    auto programs = ProgramsToCompare();
    MeasureStartup(programs, folder);
    const auto puzzles = PuzzlesToSolve(folder);

    std::printf("CPU seconds per puzzle less start-up (budget %.0f s a sparse plane, %.0f s the others; "
                "load average %s)\n",
                budget, UniqueBudget, qortest::LoadAverage().c_str());
    std::printf("| puzzle |");
    for (const auto& p : programs) std::printf(" %s |", p.Name.c_str());
    std::printf(" verdict | target |\n|---|");
    for (std::size_t i = 0; i < programs.size(); ++i) std::printf("---|");
    std::printf("---|---|\n");
    const bool compared = programs.size() > 1;
    int missed = 0;
    std::vector<int> sparseDecided(programs.size());
    std::vector<double> lineLogic;
    for (const auto& puzzle : puzzles) {
        const auto outcomes = SolveSideBySide(programs, puzzle, budget, folder.File("out.txt"));
        if (puzzle.Type == Kind::LineLogic) lineLogic.push_back(outcomes.back().Seconds);
        std::printf("| %s |", puzzle.Name.c_str());
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i].Decided) std::printf(" %.3f |", outcomes[i].Seconds);
            else std::printf(" undecided |");
            if (puzzle.Type == Kind::Sparse) sparseDecided[i] += outcomes[i].Decided;
        }
        auto [target, met] = compared ? CheckTarget(puzzle, outcomes) : std::pair<std::string, bool>{"-", true};
        if (puzzle.Type == Kind::SearchStart && !lineLogic.empty()) {
            const auto [own, ownMet] = CheckSearchStart(outcomes.back().Seconds, Median(lineLogic));
            target = compared ? target + "; " + own : own;
            met = met && ownMet;
        }
        missed += !met;
        std::printf(" %s | %s%s |\n", outcomes.back().Verdict.c_str(), target.c_str(), met ? "" : " NOT MET");
        std::fflush(stdout);
    }
    std::printf("sparse planes decided within the budget:");
    for (std::size_t i = 0; i < programs.size(); ++i)
        std::printf(" %s %d of 20;", programs[i].Name.c_str(), sparseDecided[i]);
    std::printf("\nstart-up CPU seconds:");
    for (const auto& p : programs) std::printf(" %s %.4f;", p.Name.c_str(), p.StartupSeconds);
    std::printf("\nload average at the end %s\n", qortest::LoadAverage().c_str());
    if (!compared) std::printf("no other build to compare with (QOR_BENCH_REFERENCE=NAME=PATH,...): "
                               "only this build's own targets checked\n");
    std::printf("%s\n", missed ? "targets NOT met on the rows marked" : "every target met");
    return missed ? 1 : 0;
}
