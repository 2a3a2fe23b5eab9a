// What a player waits for in the stage overview: a new pack of 10 expert
// 45 x 40 stages (as 「新しいパック」 makes it, the generator's default
// budget, seeds 1 to 3), and the import of 100 puzzles (the sample puzzles,
// ten times over, as one import).  Both in CPU seconds of this process, as
// the machine is shared; the target of each is 5 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "stagekit/Import.h"
#include "stagekit/PackMaker.h"

namespace {

using namespace qor;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_NewPackExpert45x40(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> seconds;
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            stagekit::PackRequest r;
            r.Stage.Width = 45;
            r.Stage.Height = 40;
            r.Stage.Level = solver::Difficulty::Expert;
            r.Stage.MaxProbes = 100'000;
            r.Count = 10;
            r.Seed = seed;
            const double start = CpuSeconds();
            benchmark::DoNotOptimize(stagekit::MakePack(r, "bench"));
            seconds.push_back(CpuSeconds() - start);
        }
        std::sort(seconds.begin(), seconds.end());
        state.counters["median_cpu_s"] = seconds[1];
        state.counters["worst_cpu_s"] = seconds.back();
        state.counters["target_s"] = 5;
    }
}

void BM_Import100Puzzles(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : std::filesystem::directory_iterator(QOR_PUZZLE_DIR)) {
        if (e.path().extension() != ".non") continue;
        std::ifstream in(e.path());
        std::ostringstream text;
        text << in.rdbuf();
        for (int copy = 0; copy < 10; ++copy) files.emplace_back(e.path().filename().string(), text.str());
    }
    for (auto _ : state) {
        const double start = CpuSeconds();
        const stagekit::ImportResult r = stagekit::ImportFiles(files);
        state.counters["cpu_s"] = CpuSeconds() - start;
        state.counters["puzzles"] = static_cast<double>(files.size());
        state.counters["imported"] = static_cast<double>(r.Stages.size());
        state.counters["target_s"] = 5;
    }
}

}  // namespace

BENCHMARK(BM_NewPackExpert45x40)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Import100Puzzles)->Unit(benchmark::kSecond)->Iterations(1);
