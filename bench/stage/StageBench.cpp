// The solver on the bundled packs (what `qorstage info --check` does), on the
// sample puzzles, and on two unique 45 x 40 planes that need long searches
// (rows of "#" and "."): hard-45x40.txt and hardest-45x40.txt, found by
// flipping cells of random planes for as long as the plane stayed unique and
// the solver needed more probes.  Then the search on seeded random planes,
// with each of its ideas turned off in turn to show what it is worth, and
// the generator's time per stage.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "qorstage/Generator.h"
#include "qorstage/StagePlanes.h"
#include "solver/NonPuzzle.h"
#include "solver/Random.h"

using namespace qor;
using namespace qor::puzzle;

namespace {

std::vector<solver::PlaneClues> PackPlanes(const std::string& file) {
    const std::string path = std::string(QOR_DATA_DIR) + "/" + file;
    std::vector<solver::PlaneClues> planes;
    const std::int32_t count = stagetool::CountStagesOrFail(path);
    for (std::int32_t n = 1; n <= count; ++n) {
        const auto state = stagetool::LoadStageOrFail(path, n);
        for (int p = 0; p < PlaneCount; ++p) planes.push_back(stagetool::PlaneCluesOf(*state, p));
    }
    return planes;
}

// Solves every plane per iteration; the counters give the search's work for
// one pass over the planes.
void SolveAll(benchmark::State& state, const std::vector<solver::PlaneClues>& planes) {
    solver::SolveStats work;
    for (auto _ : state) {
        work = {};
        for (const auto& clues : planes) {
            const auto r = solver::SolvePlane(clues);
            if (r.Solutions.size() != 1) state.SkipWithError("a plane is not unique");
            work.Nodes += r.Stats.Nodes;
            work.Probes += r.Stats.Probes;
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["planes"] = static_cast<double>(planes.size());
    state.counters["nodes"] = static_cast<double>(work.Nodes);
    state.counters["probes"] = static_cast<double>(work.Probes);
}

void BM_CheckPack1(benchmark::State& state) { SolveAll(state, PackPlanes("pack1-beginner.qor")); }
void BM_CheckPack2(benchmark::State& state) { SolveAll(state, PackPlanes("pack2-large.qor")); }

void BM_SamplePuzzles(benchmark::State& state) {
    std::vector<solver::PlaneClues> planes;
    for (const char* name : {"webpbn-00001-dancer.non", "webpbn-00006-cat.non", "webpbn-00016-knot.non",
                             "webpbn-00021-skid.non"}) {
        std::ifstream in(std::string(QOR_PUZZLE_DIR) + "/" + name);
        std::string error;
        planes.push_back(solver::ParseNonPuzzle(in, error)->Clues);
    }
    SolveAll(state, planes);
}

// A plane drawn in a text file of the bench folder: '#' filled, anything else blank.
std::vector<std::vector<int>> ReadPlaneFile(const char* file) {
    std::ifstream in(std::string(QOR_BENCH_DIR) + "/" + file);
    std::vector<std::vector<int>> picture;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        picture.emplace_back();
        for (char ch : line) picture.back().push_back(ch == '#');
    }
    return picture;
}

void SolvePlaneFile(benchmark::State& state, const char* file) {
    SolveAll(state, {solver::CluesOfPicture(ReadPlaneFile(file))});
}

void BM_HardUnique45x40(benchmark::State& state) { SolvePlaneFile(state, "hard-45x40.txt"); }
void BM_HardestUnique45x40(benchmark::State& state) { SolvePlaneFile(state, "hardest-45x40.txt"); }

// Twenty random planes: fills 30, 35, 40 and 45 %, five seeds each, every
// cell drawn on its own (no smoothing: the hardest kind for the search).
std::vector<solver::PlaneClues> RandomPlanes(int w, int h) {
    std::vector<solver::PlaneClues> planes;
    for (int fill : {30, 35, 40, 45}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            solver::Random random(seed * 1000 + static_cast<std::uint64_t>(fill));
            std::vector<std::vector<int>> picture(h, std::vector<int>(w));
            for (auto& row : picture)
                for (int& cell : row) cell = random.Below(100) < fill;
            planes.push_back(solver::CluesOfPicture(picture));
        }
    }
    return planes;
}

// Each plane once, with the per-plane budget in QOR_BENCH_BUDGET seconds
// (default 10).  Counters: planes decided (unique, several or none) within
// it, the median and worst seconds, and the search's work.
void SolveRandom(benchmark::State& state, const solver::SearchTuning& tuning) {
    const auto planes = RandomPlanes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    solver::SolveLimits limits;
    limits.Tuning = tuning;
    const char* budget = std::getenv("QOR_BENCH_BUDGET");
    limits.Seconds = budget ? std::atof(budget) : 10.0;
    for (auto _ : state) {
        int decided = 0;
        long nodes = 0, restarts = 0;
        std::vector<double> seconds;
        for (const auto& clues : planes) {
            const auto start = std::chrono::steady_clock::now();
            const auto r = solver::SolvePlane(clues, limits);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            decided += r.Outcome != solver::Verdict::Undecided;
            nodes += r.Stats.Nodes;
            restarts += r.Stats.Restarts;
        }
        std::sort(seconds.begin(), seconds.end());
        state.counters["decided"] = decided;
        state.counters["planes"] = static_cast<double>(planes.size());
        state.counters["median_s"] = seconds[seconds.size() / 2];
        state.counters["worst_s"] = seconds.back();
        state.counters["nodes"] = static_cast<double>(nodes);
        state.counters["restarts"] = static_cast<double>(restarts);
    }
}

solver::SearchTuning Without(bool solver::SearchTuning::*idea) {
    solver::SearchTuning t;
    t.*idea = false;
    return t;
}

void BM_RandomPlanes(benchmark::State& state) { SolveRandom(state, {}); }
void BM_RandomPlanesNoRestarts(benchmark::State& state) { SolveRandom(state, Without(&solver::SearchTuning::Restarts)); }
void BM_RandomPlanesFilledSideFirst(benchmark::State& state) {
    SolveRandom(state, Without(&solver::SearchTuning::MoreKnownSideFirst));
}
void BM_RandomPlanesProbeEverywhere(benchmark::State& state) {
    SolveRandom(state, Without(&solver::SearchTuning::ProbeAroundChanges));
}

// The hard unique planes with the same ideas turned off, to show that the
// search lost nothing on them.
void SolvePlaneFileWith(benchmark::State& state, const char* file, const solver::SearchTuning& tuning) {
    solver::SolveLimits limits;
    limits.Tuning = tuning;
    const auto clues = solver::CluesOfPicture(ReadPlaneFile(file));
    for (auto _ : state) benchmark::DoNotOptimize(solver::SolvePlane(clues, limits));
}
void BM_HardUnique45x40Plain(benchmark::State& state) {
    solver::SearchTuning plain;
    plain.Restarts = plain.MoreKnownSideFirst = plain.ProbeAroundChanges = false;
    SolvePlaneFileWith(state, "hard-45x40.txt", plain);
}
void BM_HardestUnique45x40Plain(benchmark::State& state) {
    solver::SearchTuning plain;
    plain.Restarts = plain.MoreKnownSideFirst = plain.ProbeAroundChanges = false;
    SolvePlaneFileWith(state, "hardest-45x40.txt", plain);
}

// CPU time of this process: the machine may be shared, and the generator
// runs on one core.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One stage of the size and grade (-1 any, 0 easy .. 3 expert), generated
// for each of seeds 1..20 with the tool's default budget.  Counters: median
// and worst CPU seconds and pictures drawn per stage, and the stages not
// found within the attempts allowed.
void BM_GenerateStage(benchmark::State& state) {
    stagetool::GenerateRequest q;
    q.Width = static_cast<int>(state.range(0));
    q.Height = static_cast<int>(state.range(1));
    if (state.range(2) >= 0) q.Level = static_cast<solver::Difficulty>(state.range(2));
    q.MaxProbes = 100'000;   // generate's default --budget 0.1
    constexpr int Seeds = 20;
    for (auto _ : state) {
        std::vector<double> seconds, attempts;
        int missed = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            solver::Random random(static_cast<std::uint64_t>(seed));
            const double start = CpuSeconds();
            const auto stage = stagetool::GenerateStage(q, random);
            seconds.push_back(CpuSeconds() - start);
            attempts.push_back(stage ? static_cast<double>(stage->Attempts) : static_cast<double>(q.MaxAttempts));
            missed += !stage;
        }
        std::sort(seconds.begin(), seconds.end());
        std::sort(attempts.begin(), attempts.end());
        state.counters["median_cpu_s"] = seconds[seconds.size() / 2];
        state.counters["worst_cpu_s"] = seconds.back();
        state.counters["median_attempts"] = attempts[attempts.size() / 2];
        state.counters["worst_attempts"] = attempts.back();
        state.counters["missed"] = missed;
    }
}

}  // namespace

BENCHMARK(BM_GenerateStage)
    ->ArgNames({"w", "h", "grade"})
    ->Args({25, 20, -1})
    ->Args({45, 40, -1})
    ->Args({25, 20, 3})
    ->Args({45, 40, 0})
    ->Args({45, 40, 1})
    ->Args({45, 40, 2})
    ->Args({45, 40, 3})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_CheckPack1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPack2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SamplePuzzles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardUnique45x40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardestUnique45x40)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HardUnique45x40Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardestUnique45x40Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RandomPlanes)->Args({20, 20})->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesNoRestarts)->Args({20, 20})->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesFilledSideFirst)->Args({20, 20})->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesProbeEverywhere)->Args({20, 20})->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
