// The cost of a hint on the hardest bundled 45 x 40 plane (random4-expert,
// stage 9, red: 151 tried cells, contradictions 13 passes deep).  The plane
// is played by hints alone from no marks: each hint's cells become marks,
// and every hint is timed in CPU time.  The costliest one (a tried cell at
// a stall) is then measured again by Google Benchmark.
// Target: every hint within 50 ms of CPU; the program exits 1 otherwise.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "control/Hint.h"
#include "puzzle/StageFile.h"

namespace {

constexpr double TargetMs = 50;
constexpr int Stage = 9;
constexpr int Entry = 0;   // red

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::unique_ptr<qor::puzzle::PuzzleState> LoadPlane() {
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageNo = Stage;
    if (!qor::puzzle::LoadStage(*s, QOR_DATA_DIR "/random4-expert-45x40.qor")) return nullptr;
    return s;
}

// The marks before the costliest hint, for the benchmark below.
std::unique_ptr<qor::puzzle::PuzzleState> worst;

struct Walk {
    int Hints = 0, Tried = 0;
    double MaxMs = 0, TotalMs = 0;
    bool Solved = false;
};

Walk PlayByHints(qor::puzzle::PuzzleState& s) {
    Walk w;
    for (;;) {
        const double start = CpuMs();
        const qor::control::Hint h = qor::control::NextHint(s, Entry);
        const double ms = CpuMs() - start;
        if (h.Kind != qor::control::HintKind::LineStep && h.Kind != qor::control::HintKind::TriedCell) {
            w.Solved = h.Kind == qor::control::HintKind::Solved;
            return w;
        }
        ++w.Hints;
        w.Tried += h.Kind == qor::control::HintKind::TriedCell;
        w.TotalMs += ms;
        if (ms > w.MaxMs) {
            w.MaxMs = ms;
            *worst = s;
        }
        for (const qor::control::HintCell& c : h.Cells)
            s.Answer[Entry].Cells[c.X][c.Y] = c.Filled ? qor::puzzle::cvFilled : qor::puzzle::cvCross;
    }
}

void BM_HintAtTheCostliestStall(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qor::control::NextHint(*worst, Entry));
}
BENCHMARK(BM_HintAtTheCostliestStall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    auto plane = LoadPlane();
    if (!plane) {
        std::fprintf(stderr, "bench_hint: cannot read the stage\n");
        return 1;
    }
    worst = std::make_unique<qor::puzzle::PuzzleState>(*plane);
    const Walk w = PlayByHints(*plane);
    std::printf("hints to solve the plane: %d (%d tried cells), %s\n", w.Hints, w.Tried,
                w.Solved ? "solved" : "NOT SOLVED");
    std::printf("hint CPU time: mean %.2f ms, costliest %.2f ms (target %.0f ms)\n", w.TotalMs / w.Hints, w.MaxMs,
                TargetMs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!w.Solved || w.MaxMs > TargetMs) {
        std::printf("bench_hint: target missed\n");
        return 1;
    }
    return 0;
}
