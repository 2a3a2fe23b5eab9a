// What a player waits for in the stage overview: a new pack of 10 expert
// 45 x 40 stages (as 「新しいパック」 makes it, the generator's default
// budget, seeds 1 to 3, on every core), and the import of 100 puzzles (the
// sample puzzles, ten times over, as one import).  The pack's target of 5 s
// is in the time the player waits (wall_s); its CPU seconds are given
// beside it, with the load of the machine when the run began, as the
// machine is shared: a wall time taken while others build says little.
// What the wall time is on idle cores is the busiest thread's CPU time
// (busiest_thread_cpu_s), which other work on the machine hardly changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "stagekit/Import.h"
#include "stagekit/PackMaker.h"

namespace {

using namespace qor;

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each thread's CPU time at the last stage it made, less what the calling
// thread had used before the pack: the longest is the pack's critical path.
class ThreadTimes {
public:
    explicit ThreadTimes(double callerBefore) : caller_(std::this_thread::get_id()), callerBefore_(callerBefore) {}
    void StageReady() {
        const double now = ThreadCpuSeconds() - (std::this_thread::get_id() == caller_ ? callerBefore_ : 0);
        const std::lock_guard<std::mutex> hold(lock_);
        last_[std::this_thread::get_id()] = now;
    }
    double Busiest() const {
        double most = 0;
        for (const auto& [id, seconds] : last_) most = std::max(most, seconds);
        return most;
    }

private:
    std::thread::id caller_;
    double callerBefore_;
    std::mutex lock_;
    std::map<std::thread::id, double> last_;
};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_NewPackExpert45x40(benchmark::State& state) {
    const double load = LoadAverage();
    for (auto _ : state) {
        std::vector<double> wall, cpu, busiest;
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            stagekit::PackRequest r;
            r.Stage.Width = 45;
            r.Stage.Height = 40;
            r.Stage.Level = solver::Difficulty::Expert;
            r.Stage.MaxProbes = 100'000;
            r.Count = 10;
            r.Seed = seed;
            ThreadTimes threads(ThreadCpuSeconds());
            const double startWall = WallSeconds(), startCpu = CpuSeconds();
            benchmark::DoNotOptimize(stagekit::MakePack(r, "bench", {}, [&](int) { threads.StageReady(); }));
            wall.push_back(WallSeconds() - startWall);
            cpu.push_back(CpuSeconds() - startCpu);
            busiest.push_back(threads.Busiest());
        }
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        std::sort(busiest.begin(), busiest.end());
        state.counters["median_wall_s"] = wall[1];
        state.counters["worst_wall_s"] = wall.back();
        state.counters["median_cpu_s"] = cpu[1];
        state.counters["median_busiest_thread_cpu_s"] = busiest[1];
        state.counters["worst_busiest_thread_cpu_s"] = busiest.back();
        state.counters["threads"] = std::thread::hardware_concurrency();
        state.counters["load_at_start"] = load;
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
