// The main window's stage operations on the session's stage file: a load
// ends in a fresh layout, an answer load in a full redraw.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "WindowTestSupport.h"
#include "puzzle/StageWriter.h"

using namespace qor::platform;

namespace {

std::string WriteStageFile(const qortest::TempFolder& dir) {
    qor::puzzle::StagePicture picture;
    for (int x = 0; x < 3; ++x) picture.Planes[0][x][0] = 1;   // red row 0: a run of 3
    const std::string path = dir.File("stages.qor");
    std::ofstream out(path, std::ios::binary);
    out << qor::puzzle::FormatStageHeader(4, 2, 0) << qor::puzzle::FormatStageRecord(1, "FIRST", picture);
    return path;
}

// The session reads the file's first stage and marks, but lays nothing out.
void UseStageFile(TForm1& form, const std::string& path) {
    ASSERT_EQ(form.Session().LoadFile(path).Outcome, qor::control::StageOutcome::Loaded);
}

}  // namespace

TEST_F(WindowTest, LoadStageLaysOutTheNewSizeAndDrawsItsClues) {
    qortest::TempFolder dir;
    UseStageFile(F(), WriteStageFile(dir));
    EXPECT_EQ(F().GridLeft, 271);
    ASSERT_TRUE(F().LoadStage());
    EXPECT_EQ(F().ColCount, 20);
    EXPECT_EQ(F().GridLeft, 396 - (20 - 15) * 14 + 1);
    EXPECT_EQ(F().GridTop, 263 - (10 - 7) * 14 + 1);
    EXPECT_EQ(F().Image1->Width(), 280);
    EXPECT_EQ(F().Image1->Height(), 140);
    // Row 0's clue 3 stands in the last of its 10 slots, next to the grid.
    int ink = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 9 * 14; x < 9 * 14 + 13; ++x) ink += F().Image3->Canvas().Pixel(x, y) == clBlack;
    EXPECT_GT(ink, 0);
}

TEST_F(WindowTest, LoadStageOfAMissingFileChangesNothing) {
    qortest::TempFolder dir;
    const std::string path = WriteStageFile(dir);
    UseStageFile(F(), path);
    std::remove(path.c_str());
    EXPECT_FALSE(F().LoadStage());
    EXPECT_EQ(F().ColCount, 20);
    EXPECT_EQ(F().GridLeft, 271);
}

TEST_F(WindowTest, SavedAnswersComeBackWithAFullRedraw) {
    qortest::TempFolder dir;
    UseStageFile(F(), WriteStageFile(dir));
    ASSERT_TRUE(F().LoadStage());
    F().Answer[0].Cells[1][0] = qor::puzzle::cvFilled;
    ASSERT_TRUE(F().SaveAnswers(1).Ok());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "stages.ans"));

    ASSERT_TRUE(F().LoadStage());   // clears the marks
    EXPECT_EQ(F().Image1->Canvas().Pixel(14 + 5, 5), clBlack);
    F().LoadAnswers(1);
    EXPECT_EQ(F().Answer[0].Cells[1][0], qor::puzzle::cvFilled);
    EXPECT_EQ(F().Image1->Canvas().Pixel(14 + 5, 5), clRed);
    EXPECT_TRUE(dialogs.Boxes.empty());   // the flags stay cleared: no announcement
}

TEST_F(WindowTest, StageLabelShowsNumberAndCount) {
    F().StageNo = 3;
    F().StageCount = 120;
    F().ShowStageLabel();
    EXPECT_EQ(F().Label1->Caption(), QStringLiteral("3/120面"));
}
