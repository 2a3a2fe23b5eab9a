/*
 * Runs the command line tool through Tool() and judges it by its exit status, the text on its two
 * output streams and the files it leaves. The build tests draw pictures with WritePng into a
 * temporary folder, turn them into a .qor file and load that back with LoadStage, so the writer is
 * checked against the puzzle library's own reader. The failure tests expect status 2, a message
 * that names the picture at fault, and a folder left as it was. The help and usage tests look at
 * status and text alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "TestFiles.h"
#include "puzzle/Cp932.h"
#include "puzzle/StageFile.h"
#include "qorstage/Tool.h"

using namespace qor;
using namespace qor::puzzle;
using namespace qor::testing;

namespace {

// A picture whose channels are set by a hash of the cell and a seed, with the
// channel values near the 128 threshold on both sides.
QRgb Pixel(int seed, int x, int y, int plane) {
    // The unsigned factor makes the product wrap modulo 2^32 instead of overflowing, and the shift
    // keeps the top 8 bits, so h is 0 to 255.
    const unsigned h = static_cast<unsigned>((seed * 7919 + x * 131 + y * 31 + plane * 17) * 2654435761u) >> 24;
    // Multiples of 3 land in 128 to 255 and the rest in 0 to 127, so about a third of the cells
    // are on. For example h = 201 gives 128 + 73 = 201, on, while h = 200 gives 72, off. Seed 0 at
    // cell 0,0 of plane 0 hashes to 0 and gives 128, exactly the threshold.
    return h % 3 == 0 ? 128 + h % 128 : h % 128;
}

// Red, green and blue take planes 0, 1 and 2, the order in which Solution is indexed below, so the
// expected bit comes straight from Pixel without reading the PNG again.
QRgb Colour(int seed, int x, int y) { return qRgb(Pixel(seed, x, y, 0), Pixel(seed, x, y, 1), Pixel(seed, x, y, 2)); }

}  // namespace

// The last case sits on the limits: a 45 x 40 picture and titles of 54 bytes, once as 54 ASCII
// letters and once as 27 full-width digits of two bytes each in code page 932.
TEST(Build, StagesReadBackAsDrawn) {
    struct Case {
        int w, h;
        bool narrow;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {5, 5, false, {"一"}},
        {15, 10, true, {"ABC", "漢字とかな", "x"}},
        {35, 20, false, {"朝焼けの山", "ひまわり畑"}},
        {45, 40, true, {std::string(54, 'T'), "１２３４５６７８９０１２３４５６７８９０１２３４５６７"}},
    };
    const qortest::TempFolder folder("qorstage-roundtrip");
    const auto& dir = folder.Path();
    for (const Case& c : cases) {
        // The widths of the cases differ, so each case gets its own output file. The p0, p1
        // pictures are drawn over by the next case, which is fine because the tool has finished
        // with them by then.
        const std::string out = (dir / ("s" + std::to_string(c.w) + ".qor")).string();
        std::vector<std::string> args = {"build", "-o", out};
        if (c.narrow) args.push_back("--narrow");
        for (size_t i = 0; i < c.titles.size(); ++i) {
            const auto png = dir / ("p" + std::to_string(i) + ".png");
            WritePng(png, c.w, c.h, [&](int x, int y) { return Colour(static_cast<int>(i), x, y); });
            args.push_back(png.string() + "=" + c.titles[i]);
        }
        const ToolRun r = Tool(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto n = static_cast<std::int32_t>(c.titles.size());
        // The size depends on the number of stages and not on their width or height: three stages
        // take 6 + 3 * 2270 = 6816 bytes.
        EXPECT_EQ(ReadAll(out).size(), static_cast<size_t>(6 + 2270 * n));
        std::int32_t count = 0;
        ASSERT_TRUE(CountStages(out, count));
        ASSERT_EQ(count, n);
        // Stage numbers start at 1, while titles and picture seeds start at 0, hence the s - 1
        // below. A fresh state for each stage keeps cells of the previous one from hiding a load
        // that leaves some unset.
        for (std::int32_t s = 1; s <= n; ++s) {
            auto state = std::make_unique<PuzzleState>();
            // StageNo has to be set before the load, as it is what tells LoadStage which stage of
            // the file to read.
            state->StageNo = s;
            ASSERT_TRUE(LoadStage(*state, out));
            EXPECT_EQ(state->ColCount, c.w);
            EXPECT_EQ(state->RowCount, c.h);
            EXPECT_EQ(state->PreviewNarrow, c.narrow ? 1 : 0);
            EXPECT_EQ(Cp932ToUtf8(state->StageTitle), c.titles[s - 1]);
            for (int p = 0; p < 3; ++p)
                for (int x = 0; x < MaxCols; ++x)
                    for (int y = 0; y < MaxRows; ++y) {
                        // The loops cover the whole MaxCols x MaxRows grid, so cells beyond a
                        // smaller picture are checked to be 0 as well.
                        const bool inside = x < c.w && y < c.h;
                        const int expected = inside && Pixel(s - 1, x, y, p) >= 128;
                        ASSERT_EQ(state->Solution[p][x][y], expected) << "stage " << s << " plane " << p << " at "
                                                                      << x << "," << y;
                    }
        }
    }
}

TEST(Build, DefaultTitleIsTheFileName) {
    const qortest::TempFolder folder("qorstage-default-title");
    const auto& dir = folder.Path();
    // The name is not ASCII, so the test also covers the path's way through the arguments and the
    // title's conversion to code page 932.
    const std::string png = WritePng(dir / "夜空.png", 10, 5, [](int, int) { return qRgb(0, 0, 255); });
    const std::string out = (dir / "o.qor").string();
    ASSERT_EQ(Tool({"build", "-o", out, png}).status, 0);
    auto state = std::make_unique<PuzzleState>();
    state->StageNo = 1;
    ASSERT_TRUE(LoadStage(*state, out));
    EXPECT_EQ(Cp932ToUtf8(state->StageTitle), "夜空");
}

TEST(Build, ErrorsNameTheFileAndLeaveNoOutput) {
    const qortest::TempFolder folder("qorstage-build-errors");
    const auto& dir = folder.Path();
    auto black = [](int, int) { return qRgb(0, 0, 0); };
    const std::string p10 = WritePng(dir / "p10.png", 10, 10, black);
    const std::string p15 = WritePng(dir / "p15.png", 15, 10, black);
    const std::string p12 = WritePng(dir / "p12.png", 12, 10, black);
    const std::string p50 = WritePng(dir / "p50.png", 50, 40, black);
    const std::string notImage = (dir / "text.png").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(notImage) << "not a picture";
    const std::string missing = (dir / "missing.png").string();
    std::string longTitle;   // 28 kanji: 56 bytes in code page 932
    for (int i = 0; i < 28; ++i) longTitle += "漢";
    // Counted once all inputs exist: four pictures and text.png make 5. The path missing.png is
    // named but not created. Any input added later has to be made above this line.
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(dir), {});
    struct Case {
        const char* name;
        std::vector<std::string> images;
        std::string file, message;
    };
    // Each case breaks one rule alone: 50 x 40 is a multiple of 5 both ways, and 10 x 10 and 15 x
    // 10 are fine apart, so the second picture is the one to be named.
    const Case cases[] = {
        {"width not a multiple of 5", {p12}, p12, "multiples of 5"},
        {"larger than a stage", {p50}, p50, "at most 45 x 40"},
        {"sizes differ", {p10, p15}, p15, "all stages of a file have one size"},
        {"title too long", {p10 + "=" + longTitle}, p10, "at most 54"},
        {"title with a blank", {p10 + "=two words"}, p10, "has a blank"},
        {"title with an ideographic blank", {p10 + "=二\u3000語"}, p10, "has a blank"},
        {"title with no code page 932 form", {p10 + "=\U0001F600"}, p10, "no code page 932 form"},
        {"empty title", {p10 + "="}, p10, "title is empty"},
        {"unreadable image", {notImage}, notImage, "cannot read the image"},
        {"missing image", {missing}, missing, "cannot read the image"},
    };
    for (const Case& c : cases) {
        const std::string out = (dir / "out.qor").string();
        std::vector<std::string> args = {"build", "-o", out};
        args.insert(args.end(), c.images.begin(), c.images.end());
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(c.file), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": one line";
        // Comparing the count instead of looking for out.qor also catches a temporary file left
        // under another name.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), filesBefore) << c.name << ": no file left";
    }
}

TEST(Build, FailedBuildKeepsTheOldFile) {
    const qortest::TempFolder folder("qorstage-keep-old");
    const auto& dir = folder.Path();
    const std::string out = (dir / "pack.qor").string();
    std::ofstream(out) << "old";
    // A width of 7 is not a multiple of 5, so the build fails while a file already stands at the
    // output path.
    const std::string bad = WritePng(dir / "bad.png", 7, 5, [](int, int) { return qRgb(0, 0, 0); });
    EXPECT_EQ(Tool({"build", "-o", out, bad}).status, 2);
    EXPECT_EQ(ReadAll(out), "old");
}

// Help and version go to standard output, and end with a line end.
TEST(Tool, HelpAndVersion) {
    struct Case { std::vector<std::string> args; std::string start; };
    for (const Case& c : {Case{{"--help"}, "usage: qorstage"}, Case{{"-h"}, "usage: qorstage"},
                          Case{{"--version"}, "qorstage " QOR_VERSION "\n"}, Case{{"-v"}, "qorstage " QOR_VERSION}}) {
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        // With a start position of 0, rfind can match at the very beginning or not at all, which
        // makes this a prefix test.
        EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << r.out;
        EXPECT_EQ(r.out.back(), '\n');
        EXPECT_TRUE(r.err.empty());
    }
    const ToolRun none = Tool({});
    EXPECT_EQ(none.err.back(), '\n');
}

TEST(Build, UsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"build", "x.png"}, {"build", "-o"}, {"build", "-o", "a.qor"}, {"build", "-o", "a.qor", "--wide", "x.png"},
             {"frobnicate"}, {}, {"info"}, {"render", "a.qor", "1"}, {"solve"},
             {"render", "a.qor", "1", "-o", "a.png", "--scale", "0"}}) {
        const ToolRun r = Tool(args);
        // One case has no arguments, and args[0] on an empty vector would be undefined.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(r.err.empty());
    }
}
