/*
 * Checks the small preview picture and the messages that follow a finished stage. Both depend on
 * the state's three solved flags: a plane lights up in the preview only when its own flag is set,
 * while messages need all three. The preview tests read pixels back from the surface, and the
 * message tests look at the returned list without drawing anything.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BoardTestSupport.h"
#include "view/PreviewDrawing.h"

using namespace qor::platform;

namespace {

// Fills the whole array rather than the current stage, so the stage size set in the state does not
// matter.
void FillPlane(qor::puzzle::PuzzleState& state, int entry) {
    for (int x = 0; x < qor::puzzle::MaxCols; ++x)
        for (int y = 0; y < qor::puzzle::MaxRows; ++y) state.Answer[entry].Cells[x][y] = qor::puzzle::cvFilled;
}

// The black (or coloured) picture's extent: the first silver pixel along
// the top row and down the left column.
QSize PictureSize(Surface& preview) {
    // The bounds are tested before the pixel is read, so a picture that fills the bitmap stops at
    // 180 or 161 without reading outside it.
    int w = 0, h = 0;
    while (w < 180 && preview.Pixel(w, 0) != clSilver) ++w;
    while (h < 161 && preview.Pixel(0, h) != clSilver) ++h;
    return {w, h};
}

}  // namespace

TEST(PreviewDrawing, PictureSizeFollowsScaleNarrownessAndClipping) {
    // A cell is 2 * scale pixels each way, and any nonzero narrow value halves the width: 35
    // columns at scale 3 give 210, cut to 180, or 105 when narrow. 40 rows at scale 3 give 240,
    // cut to 161.
    struct Case { int cols, rows, scale, narrow; QSize size; };
    const Case cases[] = {
        {35, 20, 1, 0, {70, 40}},   {35, 20, 2, 0, {140, 80}},  {35, 20, 3, 0, {180, 120}},
        {35, 20, 1, 1, {35, 40}},   {35, 20, 3, 5, {105, 120}}, {45, 40, 2, 0, {180, 160}},
        {45, 40, 3, 0, {180, 161}}, {5, 5, 1, 0, {10, 10}},
    };
    for (const Case& c : cases) {
        TestBoard board;
        board.Resize(c.cols, c.rows);
        board.State.PreviewScale = c.scale;
        board.State.PreviewNarrow = c.narrow;
        qor::view::DrawPreview(board.Preview, board.State);
        SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << " scale " << c.scale << " narrow " << c.narrow);
        EXPECT_EQ(PictureSize(board.Preview), c.size);
        // No plane is solved, so the picture is all black, and the count shows it has no gaps and
        // nothing black lies outside it.
        EXPECT_EQ(CountColour(board.Preview, 0, 0, 180, 161, clBlack), c.size.width() * c.size.height());
    }
}

TEST(PreviewDrawing, OnlySolvedPlanesLightTheirFilledCells) {
    TestBoard board;
    for (int entry = 0; entry < 3; ++entry) FillPlane(board.State, entry);
    // At two pixels a cell, column 1 of row 0 covers x 2 to 3 and y 0 to 1, which the pixels read
    // below rely on.
    board.State.Answer[0].Cells[1][0] = qor::puzzle::cvCross;
    board.State.Answer[1].Cells[2][0] = qor::puzzle::cvFilled;

    qor::view::DrawPreview(board.Preview, board.State);   // no flag set: dark
    EXPECT_EQ(CountColour(board.Preview, 0, 0, 70, 40, clBlack), 70 * 40);

    board.State.Solved[0] = 1;
    qor::view::DrawPreview(board.Preview, board.State);
    EXPECT_EQ(board.Preview.Pixel(0, 0), clRed);
    EXPECT_EQ(board.Preview.Pixel(2, 0), clBlack);   // crossed: counts as empty

    board.State.Solved[1] = board.State.Solved[2] = 1;
    qor::view::DrawPreview(board.Preview, board.State);
    EXPECT_EQ(board.Preview.Pixel(0, 0), clWhite);
    // Same crossed cell: red is missing, green and blue still light it, which makes aqua.
    EXPECT_EQ(board.Preview.Pixel(3, 1), clAqua);
    EXPECT_EQ(board.Preview.Pixel(70, 0), clSilver);
}

TEST(PreviewDrawing, AnnouncementsOnlyWhenAllPlanesAreSolved) {
    struct Case { int solved[3]; int stageNo, stageCount; std::size_t boxes; };
    // A flag counts as solved only at exactly 1, so 1, 1, 2 gives no message. The second message
    // comes when the stage number equals the count, which also holds for 0 of 0.
    const Case cases[] = {
        {{1, 1, 0}, 3, 3, 0}, {{0, 0, 0}, 1, 1, 0}, {{1, 1, 1}, 2, 3, 1},
        {{1, 1, 1}, 3, 3, 2}, {{1, 1, 1}, 0, 0, 2}, {{1, 1, 2}, 3, 3, 0},
    };
    for (const Case& c : cases) {
        qor::puzzle::PuzzleState state;
        std::copy(std::begin(c.solved), std::end(c.solved), state.Solved);
        state.StageNo = c.stageNo;
        state.StageCount = c.stageCount;
        std::strcpy(state.StageTitle, "Title");
        const auto boxes = qor::view::CompletionAnnouncements(state);
        SCOPED_TRACE(testing::Message() << c.stageNo << "/" << c.stageCount);
        // ASSERT leaves the test on a wrong count, so the indexing below cannot run past the list.
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes >= 1) EXPECT_EQ(boxes[0], (qor::view::Announcement{QStringLiteral("Title"), QStringLiteral("完成!!")}));
        if (c.boxes == 2) {
            EXPECT_EQ(boxes[1], (qor::view::Announcement{QStringLiteral("終了です、お疲れ様でした。"), QStringLiteral("OK!!")}));
        }
    }
}

TEST(PreviewDrawing, TitleIsShownFromCodePage932AndBadBytesDoNotFault) {
    qor::puzzle::PuzzleState state;
    state.Solved[0] = state.Solved[1] = state.Solved[2] = 1;
    // A hex escape takes in every hex digit after it; the < ends \xa0 here, where a letter such as
    // b would have become part of it.
    std::strcpy(state.StageTitle, "\x82\xa0<b>\xff");   // "あ", markup-like text, a bad byte
    const auto boxes = qor::view::CompletionAnnouncements(state);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes[0].Text.startsWith(QStringLiteral("あ<b>")));
    // The byte that cannot be decoded turns into U+FFFD, and the text before it is kept.
    EXPECT_TRUE(boxes[0].Text.contains(QChar(0xFFFD)));
}
