// The solver on the bundled packs (what `qorstage info --check` does), on the
// sample puzzles, and on two unique 45 x 40 planes that need long searches
// (rows of "#" and "."): hard-45x40.txt and hardest-45x40.txt, found by
// flipping cells of random planes for as long as the plane stayed unique and
// the solver needed more probes.
#include <benchmark/benchmark.h>

#include <fstream>

#include "qorstage/StagePlanes.h"
#include "solver/NonPuzzle.h"

using namespace qor;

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

void SolvePlaneFile(benchmark::State& state, const char* file) {
    std::ifstream in(std::string(QOR_BENCH_DIR) + "/" + file);
    std::vector<std::vector<int>> picture;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        picture.emplace_back();
        for (char ch : line) picture.back().push_back(ch == '#');
    }
    SolveAll(state, {solver::CluesOfPicture(picture)});
}

void BM_HardUnique45x40(benchmark::State& state) { SolvePlaneFile(state, "hard-45x40.txt"); }
void BM_HardestUnique45x40(benchmark::State& state) { SolvePlaneFile(state, "hardest-45x40.txt"); }

}  // namespace

BENCHMARK(BM_CheckPack1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPack2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SamplePuzzles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardUnique45x40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardestUnique45x40)->Unit(benchmark::kMillisecond)->Iterations(1);
