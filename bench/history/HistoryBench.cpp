// The memory of the undo history in its worst case: a 45 x 40 stage where
// every step is a give up that changes every cell of all three planes, until
// the bound of steps is reached.  Between two give ups the marks are turned
// away from the picture again without a step, so that each give up changes
// all 5400 cells.  Reported as counters:
//   heap_bytes:      what the heap grew by (glibc's count of bytes in use)
//   history_bytes:   what the history says it takes
//   bytes_per_step:  heap_bytes / steps
// "values as bytes" is any marks the game makes; "values as words" has one
// value per step that does not fit in a byte (as a damaged answer file can
// hold), the bound of the bound.  The undo and redo of one such step are
// timed alone.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "control/MarkHistory.h"
#include "puzzle/PlaneCommands.h"

namespace {

std::unique_ptr<qor::puzzle::PuzzleState> LargestStage() {
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->ColCount = s->ColClueCols = qor::puzzle::MaxCols;
    s->RowCount = s->RowClueRows = qor::puzzle::MaxRows;
    s->StageNo = s->StageCount = 1;
    for (int p = 0; p < qor::puzzle::PlaneCount; ++p)
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) s->Solution[p][x][y] = (x + y + p) % 2;
    return s;
}

// Every cell away from the picture: crosses where it is filled, filled cells elsewhere.
void AwayFromThePicture(qor::puzzle::PuzzleState& s, int step, bool wideValue) {
    for (int p = 0; p < qor::puzzle::PlaneCount; ++p)
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) s.Answer[p].Cells[x][y] = s.Solution[p][x][y] == 1 ? qor::puzzle::cvCross : qor::puzzle::cvFilled;
    if (wideValue) s.Answer[0].Cells[step % qor::puzzle::MaxCols][0] = 100000 + step;
}

void GiveUp(qor::control::MarkHistory& history, qor::puzzle::PuzzleState& s) {
    qor::control::InOneStep(history, s, [&] {
        qor::puzzle::GiveUpAnswers(s);
        return true;
    });
}

void GiveUpsToTheBound(benchmark::State& state, bool wideValues) {
    auto s = LargestStage();
    const std::size_t steps = qor::control::MarkHistory::DefaultBound;
    for (auto _ : state) {
        const std::size_t heapBefore = mallinfo2().uordblks;
        auto history = std::make_unique<qor::control::MarkHistory>();
        for (std::size_t i = 0; i < steps + 5; ++i) {   // a few past the bound: the oldest go
            AwayFromThePicture(*s, static_cast<int>(i), wideValues);
            GiveUp(*history, *s);
        }
        const std::size_t heap = mallinfo2().uordblks - heapBefore;
        if (history->UndoCount(1) != steps) state.SkipWithError("the bound was not reached");
        state.counters["heap_bytes"] = static_cast<double>(heap);
        state.counters["history_bytes"] = static_cast<double>(history->Bytes());
        state.counters["bytes_per_step"] = static_cast<double>(heap) / static_cast<double>(steps);
    }
}

void BM_GiveUpsToTheBound_ValuesAsBytes(benchmark::State& state) { GiveUpsToTheBound(state, false); }
void BM_GiveUpsToTheBound_ValuesAsWords(benchmark::State& state) { GiveUpsToTheBound(state, true); }
BENCHMARK(BM_GiveUpsToTheBound_ValuesAsBytes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GiveUpsToTheBound_ValuesAsWords)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UndoAndRedoOfAGiveUp(benchmark::State& state) {
    auto s = LargestStage();
    qor::control::MarkHistory history;
    AwayFromThePicture(*s, 0, false);
    GiveUp(history, *s);
    for (auto _ : state) {
        history.Undo(*s);
        history.Redo(*s);
    }
}
BENCHMARK(BM_UndoAndRedoOfAGiveUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
