// The qorstage program run as a process: its exit statuses and its files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <fstream>

#include "TempFolder.h"
#include "TestFiles.h"

using namespace qor::testing;

namespace {

// What a finished process left: its exit status, or -1 when it did not exit normally (a signal
// ended it), and its output with both streams merged.
struct ProcessRun {
    int status;
    std::string out;
};

ProcessRun Qorstage(const std::string& args) {
    // The line goes through the shell, so file names and titles in args need Quote. The
    // redirection comes last, which lets a caller drop it by ending args with "#".
    const std::string command = std::string(QORSTAGE_PATH) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // The loop above reads to the end of the output first, so the child cannot stay blocked on a
    // full pipe while pclose waits for it. pclose returns a wait status, not the exit code: exit
    // code 2 has to be taken out with WEXITSTATUS.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Single quotes keep the shell from touching spaces or other special characters; s itself must
// hold no single quote, which would end the quoting early.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A 10 x 10 stage file: stage 1 a square (unique in every plane), stage 2
// two diagonal blocks in red (two solutions).
std::string MakeStages(const std::filesystem::path& dir) {
    // Columns 2 to 6 and rows 3 to 7 are yellow, the rest blue: red and green fill the same 5 x 5
    // = 25 cells, blue the other 100 - 25 = 75.
    const std::string square = WritePng(dir / "square.png", 10, 10, [](int x, int y) {
        const bool in = x >= 2 && x < 7 && y >= 3 && y < 8;
        return in ? qRgb(255, 255, 0) : qRgb(0, 0, 255);
    });
    // Red fills the top left and bottom right 5 x 5 blocks, 50 cells. Each row and column then has
    // one run of 5, and so does the mirrored picture with the other two blocks, so the clues
    // cannot tell them apart. Green and blue stay empty.
    const std::string diagonal = WritePng(dir / "diagonal.png", 10, 10, [](int x, int y) {
        return (x < 5) == (y < 5) ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
    });
    const std::string out = (dir / "stages.qor").string();
    const ProcessRun r = Qorstage("build -o " + Quote(out) + " " + Quote(square + "=四角") + " " + Quote(diagonal + "=斜め"));
    // ASSERT_EQ needs a function returning void, so a failed build is only recorded here and the
    // calling test goes on.
    EXPECT_EQ(r.status, 0) << r.out;
    return out;
}

}  // namespace

TEST(ToolProcess, InfoAndCheckStatuses) {
    const qortest::TempFolder folder("qorstage-process-info");
    const auto& dir = folder.Path();
    const std::string qor = MakeStages(dir);
    const ProcessRun info = Qorstage("info " + Quote(qor));
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("10 x 10"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("2 stages"), std::string::npos) << info.out;
    // The line end in the expected text pins the verdict as the last thing on the stage's line.
    EXPECT_NE(info.out.find("1 四角  red 25  green 25  blue 75  easy\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("2 斜め  red 50  green 0  blue 0  not unique\n"), std::string::npos) << info.out;

    const ProcessRun check = Qorstage("info --check " + Quote(qor));
    // Plain info gave 0 for this same file; with --check the ambiguous red plane of stage 2 turns
    // the status to 1.
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find("red: unique, line logic"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("red: several solutions"), std::string::npos) << check.out;

    // Status 2 is for a run that could not be done, from a missing file or a bad option value, and
    // stays distinct from the 1 of a failed check.
    EXPECT_EQ(Qorstage("info --check " + Quote((dir / "none.qor").string())).status, 2);
    EXPECT_EQ(Qorstage("info --check --budget x " + Quote(qor)).status, 2);
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // tool starts.
    std::ofstream(dir / "junk.qor") << "hello";
    const ProcessRun junk = Qorstage("info " + Quote((dir / "junk.qor").string()));
    EXPECT_EQ(junk.status, 2);
    EXPECT_NE(junk.out.find("junk.qor: not a stage file"), std::string::npos) << junk.out;
}

// Several files at once; a file cut inside a record or with bytes after the
// last record fails the check, naming the file and the offset.
TEST(ToolProcess, CheckWantsWholeRecords) {
    const qortest::TempFolder folder("qorstage-process-records");
    const auto& dir = folder.Path();
    const std::string qor = MakeStages(dir);
    const std::string whole = ReadAll(qor);
    // A 6-byte header and two records of 2270 bytes, 4546 in all. The cuts below are computed from
    // these sizes, so the test stops here if they differ.
    ASSERT_EQ(whole.size(), 6u + 2 * 2270u);
    const std::string unique = (dir / "unique.qor").string(), cut = (dir / "cut.qor").string(),
                      garbage = (dir / "garbage.qor").string(), noFinalLineEnd = (dir / "nolf.qor").string();
    // The copies keep stage 1, the unique one, as their only whole stage, so a status of 1 below
    // comes from the file's length and not from an ambiguous picture.
    std::ofstream(unique) << whole.substr(0, 6 + 2270);
    std::ofstream(cut) << whole.substr(0, 6 + 2270) << whole.substr(6 + 2270, 100);
    std::ofstream(garbage) << whole.substr(0, 6 + 2270) << "\n\n";
    // One byte short of a whole record: 2275 bytes instead of 2276. Only the final line end is
    // missing, and the check accepts that.
    std::ofstream(noFinalLineEnd) << whole.substr(0, 6 + 2269);

    const ProcessRun both = Qorstage("info --check " + Quote(unique) + " " + Quote(noFinalLineEnd));
    EXPECT_EQ(both.status, 0) << both.out;
    EXPECT_NE(both.out.find("unique.qor: 10 x 10"), std::string::npos) << both.out;
    EXPECT_NE(both.out.find("nolf.qor: 10 x 10"), std::string::npos) << both.out;

    // One bad file is enough to fail the run, even after a good one. Stage 2 starts at 6 + 2270 =
    // 2276.
    const ProcessRun cutRun = Qorstage("info --check " + Quote(unique) + " " + Quote(cut));
    EXPECT_EQ(cutRun.status, 1) << cutRun.out;
    EXPECT_NE(cutRun.out.find("cut.qor: not made of whole records: stage 2 is cut short: it starts at offset 2276"),
              std::string::npos)
        << cutRun.out;
    const ProcessRun garbageRun = Qorstage("info --check " + Quote(garbage));
    EXPECT_EQ(garbageRun.status, 1) << garbageRun.out;
    EXPECT_NE(garbageRun.out.find("garbage.qor: not made of whole records: 2 bytes after the last whole record, from "
                                  "offset 2276"),
              std::string::npos)
        << garbageRun.out;
    // Without --check the same trailing bytes do not change the status.
    EXPECT_EQ(Qorstage("info " + Quote(garbage)).status, 0);
}

// The JSON form scripts read: the same verdicts as the text, each plane's
// cells, one document over every file, and nothing on standard output when
// a file cannot be read.
TEST(ToolProcess, InfoAsJson) {
    const qortest::TempFolder folder("qorstage-process-json");
    const auto& dir = folder.Path();
    const std::string qor = MakeStages(dir);
    const std::string cut = (dir / "cut.qor").string();
    std::ofstream(cut) << ReadAll(qor).substr(0, 6 + 2270 + 100);

    // "2>/dev/null #": standard output alone, without the helper's 2>&1.
    const ProcessRun run = Qorstage("info --json --check " + Quote(qor) + " " + Quote(cut) + " 2>/dev/null #");
    // Both files call for the 1: stage 2 of the first is not unique, and the second is cut short.
    EXPECT_EQ(run.status, 1) << run.out;
    QJsonParseError error;
    // fromJson takes exactly one document, so stray text before or after it would show as a parse
    // error.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << run.out;
    const QJsonArray files = doc.object()["files"].toArray();
    ASSERT_EQ(files.size(), 2);
    const QJsonObject file = files[0].toObject();
    EXPECT_EQ(file["path"].toString().toStdString(), qor);
    EXPECT_EQ(file["width"].toInt(), 10);
    EXPECT_EQ(file["height"].toInt(), 10);
    EXPECT_EQ(file["stageCount"].toInt(), 2);
    // A missing key reads as undefined, for which isNull() is false, so the key must be present
    // with a null value.
    EXPECT_TRUE(file["problem"].isNull());
    const QJsonArray stages = file["stages"].toArray();
    ASSERT_EQ(stages.size(), 2);
    const QJsonObject square = stages[0].toObject(), diagonal = stages[1].toObject();
    EXPECT_EQ(square["title"].toString(), QStringLiteral("四角"));
    EXPECT_EQ(square["grade"].toString(), QStringLiteral("easy"));
    const QJsonObject red = square["planes"].toArray()[0].toObject();
    EXPECT_EQ(red["name"].toString(), QStringLiteral("red"));
    EXPECT_EQ(red["filled"].toInt(), 25);
    EXPECT_TRUE(red["unique"].toBool());
    EXPECT_EQ(red["cells"].toArray().size(), 10);
    // Cells are strings by row: row 3 is the top row of the square, filled at x = 2 to 6. Swapped
    // axes would give "...#####.." instead.
    EXPECT_EQ(red["cells"].toArray()[3].toString(), QStringLiteral("..#####..."));
    EXPECT_EQ(diagonal["verdict"].toString(), QStringLiteral("not unique"));
    EXPECT_TRUE(diagonal["grade"].isNull());
    EXPECT_FALSE(diagonal["planes"].toArray()[0].toObject()["unique"].toBool());
    // The cut record is not counted as a stage.
    EXPECT_EQ(files[1].toObject()["stageCount"].toInt(), 1);
    EXPECT_TRUE(files[1].toObject()["problem"].toString().startsWith(QStringLiteral("stage 2 is cut short")));

    const ProcessRun missing = Qorstage("info --json " + Quote(qor) + " " + Quote((dir / "none.qor").string()) + " 2>/dev/null #");
    EXPECT_EQ(missing.status, 2);
    // The first file is readable, so the empty output shows that nothing was printed for it before
    // the second one failed.
    EXPECT_EQ(missing.out, "");
}

TEST(ToolProcess, SolveStagesAndPuzzles) {
    const qortest::TempFolder folder("qorstage-process-solve");
    const auto& dir = folder.Path();
    const std::string qor = MakeStages(dir);
    const ProcessRun one = Qorstage("solve " + Quote(qor) + " 1");
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find("..#####...\n"), std::string::npos) << one.out;
    const ProcessRun two = Qorstage("solve " + Quote(qor) + " 2");
    // Several solutions are a result for solve, not a failure, unlike in info --check.
    EXPECT_EQ(two.status, 0);
    EXPECT_NE(two.out.find("red: several solutions"), std::string::npos) << two.out;
    EXPECT_NE(two.out.find("solution 2:"), std::string::npos) << two.out;
    // Stage numbers run from 1 to 2 here; one past the end, one that is no number and a zero
    // budget are all refused with 2.
    EXPECT_EQ(Qorstage("solve " + Quote(qor) + " 3").status, 2);
    EXPECT_EQ(Qorstage("solve " + Quote(qor) + " x").status, 2);
    EXPECT_EQ(Qorstage("solve " + Quote(qor) + " 1 --budget 0").status, 2);
    // A puzzle file is solved without a stage number.
    const ProcessRun cat = Qorstage(std::string("solve ") + QOR_PUZZLE_DIR + "/webpbn-00006-cat.non");
    EXPECT_EQ(cat.status, 0);
    EXPECT_NE(cat.out.find("goal: matches"), std::string::npos) << cat.out;
    const ProcessRun rushed = Qorstage("solve --budget 0.000000001 " + Quote(qor) + " 2");
    // Running out of the tiny budget is reported as undecided and still exits with 0.
    EXPECT_EQ(rushed.status, 0);
    EXPECT_NE(rushed.out.find("red: undecided (out of time)"), std::string::npos) << rushed.out;
}

TEST(ToolProcess, RenderMixesThePlanes) {
    const qortest::TempFolder folder("qorstage-process-render");
    const auto& dir = folder.Path();
    const std::string qor = MakeStages(dir);
    const std::string png = (dir / "out.png").string();
    const ProcessRun r = Qorstage("render " + Quote(qor) + " 1 -o " + Quote(png) + " --scale 3");
    ASSERT_EQ(r.status, 0) << r.out;
    QImage image(QString::fromStdString(png));
    // 10 cells at scale 3 make 30 pixels. An image that failed to load has width 0 and stops the
    // test here.
    ASSERT_EQ(image.width(), 30);
    ASSERT_EQ(image.height(), 30);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    // Cell (x, y) covers pixels 3x to 3x + 2 across and 3y to 3y + 2 down. These three probes hit
    // the square's first pixel (6, 9), its last (20, 23), and (21, 24) just past its corner, so a
    // shift by one pixel shows.
    EXPECT_EQ(image.pixel(3 * 2, 3 * 3), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(3 * 7 - 1, 3 * 8 - 1), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(3 * 7, 3 * 8), qRgb(0, 0, 255));
    // A stage the file lacks and an output path that cannot be written both end in 2.
    EXPECT_EQ(Qorstage("render " + Quote(qor) + " 9 -o " + Quote(png)).status, 2);
    EXPECT_EQ(Qorstage("render " + Quote(qor) + " 1 -o /nonexistent/dir/x.png").status, 2);
}
