// The solver on the bundled packs (what `qorstage info --check` does), on the
// sample puzzles, and on two unique 45 x 40 planes that need long searches
// (rows of "#" and "."): hard-45x40.txt and hardest-45x40.txt, found by
// flipping cells of random planes for as long as the plane stayed unique and
// the solver needed more probes.  Then the search on the seeded sparse
// planes and on the hard unique ones, with each of its ideas turned off in
// turn to show what it is worth, and the generator's time per stage.
// bench_stage_search puts the same puzzles beside other builds' searches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "BenchPlanes.h"
#include "stagekit/Generator.h"
#include "stagekit/StagePlanes.h"
#include "solver/Random.h"

using namespace qor;
using namespace qor::puzzle;

namespace {

std::vector<solver::PlaneClues> PackPlanes(const std::string& file) {
    const std::string path = std::string(QOR_DATA_DIR) + "/" + file;
    std::vector<solver::PlaneClues> planes;
    const std::int32_t count = stagekit::CountStagesOrFail(path);
    for (std::int32_t n = 1; n <= count; ++n) {
        const auto state = stagekit::LoadStageOrFail(path, n);
        for (int p = 0; p < PlaneCount; ++p) planes.push_back(stagekit::PlaneCluesOf(*state, p));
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
            auto r = solver::SolvePlane(clues);   // DoNotOptimize takes it as changeable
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

// Every sample puzzle, each on its own.
void BM_SamplePuzzle(benchmark::State& state, const std::string& file) {
    SolveAll(state, {qorbench::ReadNonFile(std::string(QOR_PUZZLE_DIR) + "/" + file).Clues});
}

// The seeded sparse planes (30 and 35 % fill, ten seeds each; at 45 x 40
// the planes bench_stage_search uses), each once, with the per-plane budget
// in QOR_BENCH_BUDGET seconds (default 10) of CPU time, so that other work
// on a shared machine changes neither the count nor the times.  Counters:
// planes decided (unique, several or none) within it, the median and worst
// CPU seconds, and the search's work.
void SolveRandom(benchmark::State& state, const solver::SearchTuning& tuning) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const auto planes = w == 45 && h == 40 ? qorbench::SparsePlanes() : qorbench::RandomPlanes(w, h, {30, 35}, 10);
    solver::SolveLimits limits;
    limits.Tuning = tuning;
    const char* budget = std::getenv("QOR_BENCH_BUDGET");
    limits.Seconds = budget ? std::atof(budget) : 10.0;
    limits.CpuSeconds = true;
    for (auto _ : state) {
        int decided = 0;
        long nodes = 0, restarts = 0;
        std::vector<double> seconds;
        for (const auto& clues : planes) {
            const std::clock_t start = std::clock();
            const auto r = solver::SolvePlane(clues, limits);
            seconds.push_back(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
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
void BM_RandomPlanesNoDives(benchmark::State& state) {
    SolveRandom(state, Without(&solver::SearchTuning::AlternateDives));
}
void BM_RandomPlanesNotTowardSolution(benchmark::State& state) {
    SolveRandom(state, Without(&solver::SearchTuning::TowardKnownSolution));
}

// The one-kind search that dives until a first solution is found, then
// guesses for a small tree (the search before the alternating runs).
solver::SearchTuning DiveUntilFirstSolution() {
    solver::SearchTuning t;
    t.AlternateDives = false;
    t.DiveUntilFirstSolution = true;
    return t;
}
void BM_RandomPlanesDiveUntilFirstSolution(benchmark::State& state) { SolveRandom(state, DiveUntilFirstSolution()); }

// The hard unique planes and Forever with the same ideas turned off, and
// with none of them (plain depth-first search): BM_Unique/IDEAS/PLANE.
solver::PlaneClues UniquePlane(const std::string& name) {
    if (name != "forever") return solver::CluesOfPicture(qorbench::ReadPlaneFile(name + ".txt"));
    return qorbench::ReadNonFile(std::string(QOR_PUZZLE_DIR) + "/webpbn-06574-forever.non").Clues;
}

void SolveUniqueWith(benchmark::State& state, const solver::PlaneClues& clues, const solver::SearchTuning& tuning) {
    solver::SolveLimits limits;
    limits.Tuning = tuning;
    long nodes = 0;
    for (auto _ : state) nodes = solver::SolvePlane(clues, limits).Stats.Nodes;
    state.counters["nodes"] = static_cast<double>(nodes);
}

const bool uniqueRegistered = [] {
    solver::SearchTuning plain;
    plain.Restarts = plain.MoreKnownSideFirst = plain.ProbeAroundChanges = plain.AlternateDives = false;
    const std::pair<const char*, solver::SearchTuning> ideas[] = {
        {"default", {}},
        {"no_restarts", Without(&solver::SearchTuning::Restarts)},
        {"no_dives", Without(&solver::SearchTuning::AlternateDives)},
        {"dive_until_first_solution", DiveUntilFirstSolution()},
        {"plain", plain},
    };
    for (const auto& [name, tuning] : ideas) {
        for (const std::string plane : {"forever", "hard-45x40", "hardest-45x40"}) {
            benchmark::RegisterBenchmark(("BM_Unique/" + std::string(name) + "/" + plane).c_str(),
                                         [plane, tuning = tuning](benchmark::State& state) {
                                             SolveUniqueWith(state, UniquePlane(plane), tuning);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return true;
}();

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
    stagekit::GenerateRequest q;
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
            const auto stage = stagekit::GenerateStage(q, random);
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
BENCHMARK_CAPTURE(BM_SamplePuzzle, dancer, "webpbn-00001-dancer.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, cat, "webpbn-00006-cat.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, knot, "webpbn-00016-knot.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, skid, "webpbn-00021-skid.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, edge, "webpbn-00023-edge.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, bucks, "webpbn-00027-bucks.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, mum, "webpbn-00065-mum.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, petroglyph, "webpbn-00436-petroglyph.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, swing, "webpbn-00529-swing.non")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplePuzzle, forever, "webpbn-06574-forever.non")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomPlanes)->Args({20, 20})->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesNoRestarts)->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesFilledSideFirst)->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesProbeEverywhere)->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesNoDives)->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesNotTowardSolution)->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RandomPlanesDiveUntilFirstSolution)->Args({45, 40})->Unit(benchmark::kSecond)->Iterations(1);
