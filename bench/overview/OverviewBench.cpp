// The stage overview opened on a folder of every bundled pack, each with a
// full answer file (one record per stage, about 21 MB in all): every fifth
// stage finished, every fifth begun (red solved, a cross in green), the
// rest saved blank, and a records database with a record for every stage
// (a finished attempt and its time).  The figure is the CPU time of the
// process from the opening call until the window has painted its tiles,
// with the records, median of several openings; the target is 100 ms.
// Beside it, in the same run, the opening without the records and the CPU
// time of reading those answer files whole once, as ratios.
//
// `bench_overview --make DIR` only writes that folder, with the records as
// DIR/records.sqlite (for screenshots).
#include <time.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/StageOverview.h"
#include "app/StageTileGrid.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/PackFolder.h"
#include "puzzle/StageDigest.h"
#include "puzzle/StageFile.h"
#include "records/RecordsDatabase.h"
#include <sqlite3.h>

namespace {
namespace fs = std::filesystem;
using qor::puzzle::PuzzleState;

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The marks of stage n: finished, begun or blank by n mod 5.
void MarkStage(PuzzleState& s, int n) {
    std::memset(s.Answer, 0, sizeof s.Answer);
    if (n % 5 == 1 || n % 5 == 2) {
        for (int p = 0; p < (n % 5 == 1 ? 3 : 1); ++p)
            for (int x = 0; x < s.ColCount; ++x)
                for (int y = 0; y < s.RowCount; ++y) s.Answer[p].Cells[x][y] = s.Solution[p][x][y];
    }
    if (n % 5 == 2) s.Answer[1].Cells[0][0] = s.Solution[1][0][0] ? qor::puzzle::cvFilled : qor::puzzle::cvCross;
}

// A record of every stage: a finished attempt of 1 to 20 minutes, written in
// one transaction.
std::vector<std::string> recordRows;

void MakeRecords(const fs::path& path) {
    qor::records::RecordsDatabase schema(path.string());   // creates the tables
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& sql : recordRows) sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// Copies every bundled pack into `dir` with its answer file; the stages.
int MakeCollection(const fs::path& dir) {
    int stages = 0;
    auto s = std::make_unique<PuzzleState>();
    for (const std::string& pack : qor::puzzle::StageFilesIn(QOR_DATA_DIR)) {
        const fs::path copy = dir / fs::path(pack).filename();
        fs::copy_file(pack, copy, fs::copy_options::overwrite_existing);
        std::int32_t count = 0;
        qor::puzzle::CountStages(copy.string(), count);
        s->StageCount = count;
        std::FILE* answers = std::fopen(qor::puzzle::AnswerFilePath(copy.string()).c_str(), "wb");
        for (int n = 1; n <= count; ++n) {
            s->StageNo = n;
            qor::puzzle::LoadStage(*s, copy.string());
            MarkStage(*s, n);
            const std::string ms = std::to_string(60000 * (1 + n % 20));
            recordRows.push_back("INSERT INTO stages (pack, stage_no, digest, played_ms, hints) VALUES ('" +
                                 copy.filename().string() + "', " + std::to_string(n) + ", '" + qor::puzzle::PictureDigest(*s) +
                                 "', " + ms + ", 1); INSERT INTO attempts (stage_id, outcome, time_ms, hints, ended_at)"
                                 " VALUES (last_insert_rowid(), 1, " + ms + ", " + std::to_string(n % 2) + ", 1700000000);");
            qor::puzzle::WriteAnswerRecord(answers, *s, n);
        }
        std::fclose(answers);
        stages += count;
    }
    return stages;
}

double ReadAnswersWhole(const fs::path& dir) {
    std::vector<char> buffer(1 << 20);
    const double start = CpuMs();
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".ans") continue;
        std::FILE* f = std::fopen(entry.path().c_str(), "rb");
        while (std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {}
        std::fclose(f);
    }
    return CpuMs() - start;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        std::printf("%d stages written to %s\n", MakeCollection(argv[2]), argv[2]);
        MakeRecords(fs::path(argv[2]) / "records.sqlite");
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on raising windows say nothing here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication application(argc, argv);
    qortest::TempFolder folder("qor-bench-overview");
    const int stages = MakeCollection(folder.Path());
    const fs::path recordsPath = folder.Path() / "records" / "records.sqlite";
    MakeRecords(recordsPath);
    qor::records::RecordsDatabase records(recordsPath.string());
    std::uintmax_t answerBytes = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().extension() == ".ans") answerBytes += entry.file_size();

    // The player is on stage 7 of the pack with the most stages.
    const std::vector<std::string> packs = qor::puzzle::StageFilesIn(folder.Path().string());
    auto state = std::make_unique<PuzzleState>();
    std::string current;
    for (const std::string& pack : packs) {
        std::int32_t count = 0;
        qor::puzzle::CountStages(pack, count);
        if (count > state->StageCount) state->StageCount = count, current = pack;
    }
    state->StageNo = 7;
    qor::puzzle::LoadStage(*state, current);

    TStageOverview overview(nullptr);
    std::vector<double> open, bare, whole;
    int drawn = 0;
    double first = 0;
    for (int run = 0; run < 15; ++run) {
        double start = CpuMs();
        overview.Open({folder.Path().string()}, current, *state);
        QApplication::processEvents();   // shown and painted
        const double bareCost = CpuMs() - start;
        overview.hide();
        QApplication::processEvents();
        start = CpuMs();
        overview.Open({folder.Path().string()}, current, *state, &records);
        QApplication::processEvents();
        const double cost = CpuMs() - start;
        drawn = overview.Tiles()->TilesDrawn();
        overview.hide();
        QApplication::processEvents();
        whole.push_back(ReadAnswersWhole(folder.Path()));
        if (run == 0) first = cost;
        if (run >= 2) open.push_back(cost), bare.push_back(bareCost);   // the first runs warm the caches
    }
    const double openMs = Median(open), bareMs = Median(bare), wholeMs = Median(whole);
    std::printf("stage overview: %zu packs, %d stages, %.1f MB of answer records\n", packs.size(), stages, answerBytes / 1e6);
    std::printf("  opening, until painted       %7.1f ms CPU (target 100 ms) %s, with a record for every stage\n", openMs,
                openMs <= 100 ? "ok" : "OVER");
    std::printf("  the same without records     %7.1f ms CPU, with them = %.2fx that\n", bareMs, openMs / bareMs);
    std::printf("  the first opening of the run %7.1f ms CPU (fonts and text drawn the first time)\n", first);
    std::printf("  reading the answer files     %7.1f ms CPU, opening = %.2fx that\n", wholeMs, openMs / wholeMs);
    std::printf("  tiles drawn at opening       %7d of %d in the pack\n", drawn, state->StageCount);
    return openMs <= 100 ? 0 : 1;
}
