// The qorstage program run as a process: its exit statuses and its files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdio>
#include <fstream>

#include "TempFolder.h"
#include "TestFiles.h"

using namespace qor::testing;

namespace {

struct ProcessRun {
    int status;
    std::string out;
};

ProcessRun Qorstage(const std::string& args) {
    const std::string command = std::string(QORSTAGE_PATH) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A 10 x 10 stage file: stage 1 a square (unique in every plane), stage 2
// two diagonal blocks in red (two solutions).
std::string MakeStages(const std::filesystem::path& dir) {
    const std::string square = WritePng(dir / "square.png", 10, 10, [](int x, int y) {
        const bool in = x >= 2 && x < 7 && y >= 3 && y < 8;
        return in ? qRgb(255, 255, 0) : qRgb(0, 0, 255);
    });
    const std::string diagonal = WritePng(dir / "diagonal.png", 10, 10, [](int x, int y) {
        return (x < 5) == (y < 5) ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
    });
    const std::string out = (dir / "stages.qor").string();
    const ProcessRun r = Qorstage("build -o " + Quote(out) + " " + Quote(square + "=四角") + " " + Quote(diagonal + "=斜め"));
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
    EXPECT_NE(info.out.find("1 四角  red 25  green 25  blue 75"), std::string::npos) << info.out;

    const ProcessRun check = Qorstage("info --check " + Quote(qor));
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find("red: unique, line logic"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("red: several solutions"), std::string::npos) << check.out;

    EXPECT_EQ(Qorstage("info --check " + Quote((dir / "none.qor").string())).status, 2);
    std::ofstream(dir / "junk.qor") << "hello";
    const ProcessRun junk = Qorstage("info " + Quote((dir / "junk.qor").string()));
    EXPECT_EQ(junk.status, 2);
    EXPECT_NE(junk.out.find("junk.qor: not a stage file"), std::string::npos) << junk.out;
}

TEST(ToolProcess, SolveStagesAndPuzzles) {
    const qortest::TempFolder folder("qorstage-process-solve");
    const auto& dir = folder.Path();
    const std::string qor = MakeStages(dir);
    const ProcessRun one = Qorstage("solve " + Quote(qor) + " 1");
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find("..#####...\n"), std::string::npos) << one.out;
    const ProcessRun two = Qorstage("solve " + Quote(qor) + " 2");
    EXPECT_EQ(two.status, 0);
    EXPECT_NE(two.out.find("red: several solutions"), std::string::npos) << two.out;
    EXPECT_NE(two.out.find("solution 2:"), std::string::npos) << two.out;
    EXPECT_EQ(Qorstage("solve " + Quote(qor) + " 3").status, 2);
    EXPECT_EQ(Qorstage("solve " + Quote(qor) + " x").status, 2);
    const ProcessRun cat = Qorstage(std::string("solve ") + QOR_PUZZLE_DIR + "/webpbn-00006-cat.non");
    EXPECT_EQ(cat.status, 0);
    EXPECT_NE(cat.out.find("goal: matches"), std::string::npos) << cat.out;
}

TEST(ToolProcess, RenderMixesThePlanes) {
    const qortest::TempFolder folder("qorstage-process-render");
    const auto& dir = folder.Path();
    const std::string qor = MakeStages(dir);
    const std::string png = (dir / "out.png").string();
    const ProcessRun r = Qorstage("render " + Quote(qor) + " 1 -o " + Quote(png) + " --scale 3");
    ASSERT_EQ(r.status, 0) << r.out;
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.width(), 30);
    ASSERT_EQ(image.height(), 30);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(3 * 2, 3 * 3), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(3 * 7 - 1, 3 * 8 - 1), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(3 * 7, 3 * 8), qRgb(0, 0, 255));
    EXPECT_EQ(Qorstage("render " + Quote(qor) + " 9 -o " + Quote(png)).status, 2);
    EXPECT_EQ(Qorstage("render " + Quote(qor) + " 1 -o /nonexistent/dir/x.png").status, 2);
}
