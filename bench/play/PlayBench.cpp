// The cost of play through the real handlers of the main window, each as a
// ratio to the baseline in the same run: one fill of the grid's area of a
// 45 x 40 stage at cell size 26 (1170 x 1040 pixels).
//   drag:  one entered cell of a left drag (check, all cells, preview)
//   plane: one plane selection (both clue areas, all cells, preview)
//   step:  one stage step on a 120-stage file (save, load, full redraw)
//   ...WithAids: the same with the play aids of the settings window on (the
//   run's length beside its cell, settled clues struck); DragAlongRow and
//   KeyRun mark along one row, where the run's length is always shown.
// Target: the drag within 5x the baseline; the aids add at most 20 %.
#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "TempFolder.h"
#include "app/Qor2.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Settings.h"
#include "puzzle/StageWriter.h"

namespace {

// Answers the start-up dialog with the bench's stage file; boxes are dropped.
class QuietDialogs : public qor::platform::DialogSeam {
public:
    QString File;
    bool ExecuteOpenDialog(qor::platform::OpenDialog& dialog) override {
        dialog.FileName = File;
        return true;
    }
    void ShowMessageBox(const QString&, const QString&) override {}
};

QuietDialogs dialogs;
TForm1* form = nullptr;
constexpr int CS = 26;

// 120 stages of 45 x 40 with a checkered picture, so no drag finishes one.
std::string StageFileText() {
    std::string text = qor::puzzle::FormatStageHeader(9, 8, 0);
    auto picture = std::make_unique<qor::puzzle::StagePicture>();
    for (int p = 0; p < 3; ++p)
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) picture->Planes[p][x][y] = (x + y + p) % 3 == 0;
    for (int n = 1; n <= 120; ++n) text += qor::puzzle::FormatStageRecord(n, "BENCH", *picture);
    return text;
}

void Baseline(benchmark::State& state) {
    qor::platform::Surface& grid = form->Image1->Canvas();
    for (auto _ : state) {
        grid.BrushColor = qor::platform::clBlack;
        grid.FillRect(0, 0, qor::puzzle::MaxCols * CS, qor::puzzle::MaxRows * CS);
        benchmark::DoNotOptimize(grid.Image().constBits());
    }
}

void DragPerCell(benchmark::State& state) {
    form->Col1Click(nullptr);
    qor::platform::TShiftState left;
    left << qor::platform::ssLeft;
    form->Image1MouseDown(nullptr, qor::platform::mbLeft, left, CS / 2, CS / 2);
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Sweep the grid row by row; every event enters a new cell.
        const int x = i % qor::puzzle::MaxCols, y = (i / qor::puzzle::MaxCols) % qor::puzzle::MaxRows;
        form->Image1MouseMove(nullptr, left, x * CS + CS / 2, y * CS + CS / 2);
    }
    form->Image1MouseUp(nullptr, qor::platform::mbLeft, left, 0, 0);
}

// The play aids that act during a run, on or off for one benchmark.
class Aids {
public:
    explicit Aids(bool on) { Set(on); }
    ~Aids() { Set(false); }
    Aids(const Aids&) = delete;
    Aids& operator=(const Aids&) = delete;

private:
    static void Set(bool on) {
        form->SetAid(&PlayAids::RunLength, on);
        form->SetAid(&PlayAids::StrikeFinished, on);
    }
};

void DragPerCellWithAids(benchmark::State& state) {
    const Aids aids(true);
    DragPerCell(state);
}

// Back and forth along row 7: every event enters a new cell of the run.
void DragAlong(benchmark::State& state, bool withAids) {
    const Aids aids(withAids);
    form->Col1Click(nullptr);
    qor::platform::TShiftState left;
    left << qor::platform::ssLeft;
    form->Image1MouseDown(nullptr, qor::platform::mbLeft, left, CS / 2, 7 * CS + CS / 2);
    int i = 0;
    for (auto _ : state) {
        ++i;
        const int phase = i % (2 * (qor::puzzle::MaxCols - 1));
        const int x = phase < qor::puzzle::MaxCols ? phase : 2 * (qor::puzzle::MaxCols - 1) - phase;
        form->Image1MouseMove(nullptr, left, x * CS + CS / 2, 7 * CS + CS / 2);
    }
    form->Image1MouseUp(nullptr, qor::platform::mbLeft, left, 0, 0);
}
void DragAlongRow(benchmark::State& state) { DragAlong(state, false); }
void DragAlongRowWithAids(benchmark::State& state) { DragAlong(state, true); }

// Space held on row 0 while Right and Left move the cursor: each key
// enters a new cell of the run.
void KeyRunAlong(benchmark::State& state, bool withAids) {
    const Aids aids(withAids);
    form->Col1Click(nullptr);
    const qor::platform::TShiftState none;
    const auto key = [&](qor::platform::TKey k, bool down) {
        if (down) form->FormKeyDown(nullptr, k, none, false);
        else form->FormKeyUp(nullptr, k, none, false);
    };
    key(qor::platform::vkHome, true);
    key(qor::platform::vkHome, false);
    key(qor::platform::vkSpace, true);
    int i = 0;
    for (auto _ : state) {
        const qor::platform::TKey move = ++i % 2 ? qor::platform::vkRight : qor::platform::vkLeft;
        key(move, true);
        key(move, false);
    }
    key(qor::platform::vkSpace, false);
}
void KeyRun(benchmark::State& state) { KeyRunAlong(state, false); }
void KeyRunWithAids(benchmark::State& state) { KeyRunAlong(state, true); }

void PlaneSelection(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) (++i % 2 ? form->Col2Click(nullptr) : form->Col3Click(nullptr));
}

void StageStep(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) (++i % 2 ? form->Panel4Click(nullptr) : form->Panel5Click(nullptr));
}

BENCHMARK(Baseline);
BENCHMARK(DragPerCell);
BENCHMARK(DragPerCellWithAids);
BENCHMARK(DragAlongRow);
BENCHMARK(DragAlongRowWithAids);
BENCHMARK(KeyRun);
BENCHMARK(KeyRunWithAids);
BENCHMARK(PlaneSelection);
BENCHMARK(StageStep);

// Prints each benchmark as it runs, then every one as a ratio to the baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double base = times_["Baseline"];
        std::printf("\nRatio to one fill of the 45 x 40 grid's area at cell size 26:\n");
        for (const auto& [name, time] : times_) std::printf("  %-16s %6.2fx\n", name.c_str(), time / base);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qor::platform::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    const qortest::TempFolder dir("qor-bench");
    // The player's settings stay out of it: every aid starts off.
    qor::platform::SettingsStore::UseFileForTests(QFile::decodeName((dir / "qorvan2.conf").c_str()));
    std::ofstream(dir / "bench.qor", std::ios::binary) << StageFileText();
    dialogs.File = QFile::decodeName((dir / "bench.qor").c_str());
    qor::platform::SetDialogSeam(&dialogs);
    auto window = std::make_unique<TForm1>();
    form = window.get();
    form->N261Click(nullptr);   // cell size 26

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    window.reset();
    qor::platform::SetDialogSeam(nullptr);
    return 0;
}
