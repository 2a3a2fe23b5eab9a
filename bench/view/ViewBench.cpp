// Board drawing cost on the worst case for text: a 45 x 40 stage with every
// clue slot numbered and every cell crossed, at cell sizes 14 and 26.  Each
// figure is a ratio to a baseline taken in the same run: one solid fill of
// the same bitmaps' pixel area.  Targets: a grid edit (check, cells,
// preview) within 4x the fill of the grid's area; a full layout within 10x
// the fill of the four bitmaps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QTemporaryDir>

#include "app/Qor2.h"
#include "app/Qor2_ver.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Settings.h"

namespace {

// The window opens the file dialog as it starts; the bench cancels it (the
// board is filled in by hand below) and drops any box, so that nothing
// waits for a player on the offscreen platform.
class NoDialogs : public qor::platform::DialogSeam {
public:
    bool ExecuteOpenDialog(qor::platform::OpenDialog&) override { return false; }
    void ShowMessageBox(const QString&, const QString&) override {}
};

// Median time of `runs` calls, in microseconds.
double Median(const std::function<void()>& work, int runs = 41) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

void MakeWorstCase(TForm1& form) {
    form.ColCount = form.ColClueCols = 45;
    form.RowCount = form.RowClueRows = 40;
    form.ColClueRows = 20;
    form.RowClueCols = 23;
    for (int p = 0; p < qor::puzzle::PlaneCount; ++p) {
        form.Solution[p][0][0] = 1;   // unsolved: no completion boxes
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int s = 0; s < qor::puzzle::MaxColClueSlots; ++s) form.ColClues[p][x][s] = 1 + (x + s) % 20;
        for (int s = 0; s < qor::puzzle::MaxRowClueSlots; ++s)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) form.RowClues[p][s][y] = 1 + (s + y) % 23;
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) form.Answer[p].Cells[x][y] = qor::puzzle::cvCross;
    }
}

// One solid fill of a surface's first width x height pixels.
void Fill(qor::platform::ImageControl* image, int width, int height) {
    qor::platform::Surface& surface = image->Canvas();
    surface.BrushColor = qor::platform::clGray;
    surface.FillRect(0, 0, width, height);
}

void Report(const char* what, double micros, double baseline, double target) {
    std::printf("  %-34s %9.1f us  %5.2fx baseline  (target %.0fx) %s\n", what, micros, micros / baseline, target,
                micros / baseline <= target ? "ok" : "OVER");
}

void Run(TForm1& form, int cellSize, int fontSize) {
    form.CellSize = cellSize;
    form.ClueFontSize = fontSize;
    form.CurrentPlane = qor::puzzle::plRed;
    form.LayoutBoard();   // warm the text cache
    const int gridW = 45 * cellSize, gridH = 40 * cellSize;

    const double gridFill = Median([&] { Fill(form.Image1, gridW, gridH); });
    const double bitmapsFill = Median([&] {
        Fill(form.Image1, 1200, 1200);
        Fill(form.Image2, 793, 1200);
        Fill(form.Image3, 1200, 800);
        Fill(form.Image5, 180, 161);
    });
    const double boardFill = Median([&] {
        Fill(form.Image1, gridW, gridH);
        Fill(form.Image2, gridW, 20 * cellSize);
        Fill(form.Image3, 23 * cellSize, gridH);
        Fill(form.Image5, 180, 161);
    });

    std::printf("cell size %d: baseline fills: grid %.1f us, four bitmaps %.1f us (board areas %.1f us)\n", cellSize,
                gridFill, bitmapsFill, boardFill);
    const auto edit = [&] {
        form.CheckSolved();
        form.DrawCells();
        form.DrawPreview();
    };
    form.CurrentPlane = qor::puzzle::plRed;
    Report("grid edit, red plane", Median(edit), gridFill, 4);
    form.CurrentPlane = qor::puzzle::plCombined;
    Report("grid edit, combined view", Median(edit), gridFill, 4);
    for (int plane : {int(qor::puzzle::plRed), int(qor::puzzle::plCombined)}) {
        form.CurrentPlane = plane;
        const double layout = Median([&] { form.LayoutBoard(); }, 21);
        Report(plane == qor::puzzle::plRed ? "full layout, red plane" : "full layout, combined view", layout, bitmapsFill, 10);
        std::printf("  %-34s %22.2fx the board areas' fill\n", "", layout / boardFill);
    }
    form.CurrentPlane = qor::puzzle::plRed;
    const std::pair<const char*, void (TForm1::*)()> drawers[] = {
        {"DrawGridLines", &TForm1::DrawGridLines}, {"DrawColClueLines", &TForm1::DrawColClueLines},
        {"DrawRowClueLines", &TForm1::DrawRowClueLines}, {"DrawColClues", &TForm1::DrawColClues},
        {"DrawRowClues", &TForm1::DrawRowClues}, {"DrawCells", &TForm1::DrawCells}, {"DrawPreview", &TForm1::DrawPreview}};
    std::printf("  layout's parts:");
    for (const auto& [name, drawer] : drawers) std::printf(" %s %.0f us;", name, Median([&] { (form.*drawer)(); }));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qor::platform::TApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QTemporaryDir settings;   // the player's settings stay out of it: every aid off
    qor::platform::SettingsStore::UseFileForTests(settings.filePath(QStringLiteral("qorvan2.conf")));
    NoDialogs dialogs;
    qor::platform::SetDialogSeam(&dialogs);
    {
        TForm1 form;
        TForm2 about;
        MakeWorstCase(form);
        Run(form, 14, 9);
        Run(form, 26, 18);
    }
    qor::platform::SetDialogSeam(nullptr);
    return 0;
}
