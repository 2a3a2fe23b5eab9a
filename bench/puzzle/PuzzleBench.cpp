// Stage-file and answer-file speed on a 1000-stage file of 45 x 40 stages.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "TempFolder.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/StageFile.h"
#include "puzzle/StageWriter.h"

namespace {

// Times counting stages, loading a stage, and saving and loading answers, all against one
// generated stage file. The file is built on first use and shared by the benchmarks, which only
// read it. Each benchmark that needs answers saves a record before its loop, so they can run alone
// or in any order.
constexpr int Stages = 1000;

// The fixture files live in one temporary folder for the whole run.
struct Files {
    qortest::TempFolder dir{"qor-bench"};
    std::string stagePath;
    Files() {
        stagePath = dir.File("big.qor");
        // The stream is local to the constructor, so its end flushes and closes the file before a
        // benchmark reads it.
        std::ofstream out(stagePath, std::ios::binary);
        out << qor::puzzle::FormatStageHeader(9, 8, 0);
        auto pic = std::make_unique<qor::puzzle::StagePicture>();
        for (int n = 1; n <= Stages; ++n) {
            // Two of five remainders are filled, so each 45-cell row has 18 filled cells. Stage
            // and plane shift the pattern: x=1, y=0, n=1 gives 8 % 5 = 3, blank, on plane 0, but
            // 10 % 5 = 0, filled, on plane 2.
            for (int e = 0; e < 3; ++e)
                for (int x = 0; x < qor::puzzle::MaxCols; ++x)
                    for (int y = 0; y < qor::puzzle::MaxRows; ++y) pic->Planes[e][x][y] = ((x * 7 + y * 3 + n + e) % 5) < 2;
            out << qor::puzzle::FormatStageRecord(n, "BENCH", *pic);
        }
    }
};

Files& TheFiles() {
    // Callers take this before their loop, so building the file is not timed.
    static Files files;
    return files;
}

void BM_CountStages(benchmark::State& st) {
    const auto& f = TheFiles();
    for (auto _ : st) {
        std::int32_t count = 0;
        qor::puzzle::CountStages(f.stagePath, count);
        if (count != Stages) st.SkipWithError("wrong count");
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_CountStages)->Unit(benchmark::kMillisecond);

void BM_LoadLastStage(benchmark::State& st) {
    const auto& f = TheFiles();
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageNo = Stages;
    for (auto _ : st) {
        qor::puzzle::LoadStage(*s, f.stagePath);
        benchmark::DoNotOptimize(s->RowClues[0][22][39]);
    }
}
BENCHMARK(BM_LoadLastStage)->Unit(benchmark::kMicrosecond);

void BM_SaveAnswers(benchmark::State& st) {
    const auto& f = TheFiles();
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageCount = Stages;
    qor::puzzle::SaveAnswers(*s, f.stagePath, 1);  // the first save creates the file
    int stage = 0;
    for (auto _ : st) {
        s->Answer[0].Cells[0][0] = stage % 4;
        // Stage numbers start at 1 and wrap: 999 saves stage 1000, 1000 saves stage 1 again.
        if (!qor::puzzle::SaveAnswers(*s, f.stagePath, stage % Stages + 1).Ok()) st.SkipWithError("save failed");
        ++stage;
    }
}
BENCHMARK(BM_SaveAnswers)->Unit(benchmark::kMicrosecond);

void BM_LoadAnswers(benchmark::State& st) {
    const auto& f = TheFiles();
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->StageCount = Stages;
    // Writes the record the loop reads.
    qor::puzzle::SaveAnswers(*s, f.stagePath, Stages);
    for (auto _ : st) {
        qor::puzzle::LoadAnswers(*s, f.stagePath, Stages);
        benchmark::DoNotOptimize(s->Answer[0].Cells[0][0]);
    }
}
BENCHMARK(BM_LoadAnswers)->Unit(benchmark::kMicrosecond);

}  // namespace
