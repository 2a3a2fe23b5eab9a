// The cost of play through the real handlers of the main window, each as a
// ratio to the baseline in the same run: one fill of the grid's area of a
// 45 x 40 stage at cell size 26 (1170 x 1040 pixels).
//   drag:  one entered cell of a left drag (check, all cells, preview)
//   plane: one plane selection (both clue areas, all cells, preview)
//   step:  one stage step on a 120-stage file (save, load, full redraw)
// Target: the drag within 5x the baseline.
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
