/*
 * These tests run the solution check and the plane commands on one small stage and look at the
 * marks and Solved flags they leave. Stage supplies the picture, Fill copies one plane of it into
 * the answers, and a test then disturbs single cells before calling the function under test.
 * CheckSolved writes the per-plane flags from the marks, so it has to run after the marks are set
 * and before the flags are read. The last test pins the default sizes of a new state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "puzzle/PlaneCommands.h"
#include "puzzle/SolutionCheck.h"

namespace {

// A 5 x 5 stage whose red picture is the left column, green empty, blue the
// top row.
std::unique_ptr<qor::puzzle::PuzzleState> Stage() {
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->ColCount = s->ColClueCols = 5;
    s->RowCount = s->RowClueRows = 5;
    // One index serves as the row for red and as the column for blue. Both planes hold cell (0,
    // 0), which is no conflict because planes are judged separately.
    for (int i = 0; i < 5; ++i) {
        s->Solution[0][0][i] = 1;
        s->Solution[2][i][0] = 1;
    }
    return s;
}

// A picture cell of 1 copied here counts as a filled mark. Only the 5 x 5 area is written, so
// marks outside it stay as the test set them.
void Fill(qor::puzzle::PuzzleState& s, int e) {
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) s.Answer[e].Cells[x][y] = s.Solution[e][x][y];
}

TEST(CheckSolved, JudgesEachPlaneInsideTheStageArea) {
    struct Case {
        const char* name;
        void (*mark)(qor::puzzle::PuzzleState&);
        int red, green, blue;
    };
    // Green has an empty picture, so it is solved until something is filled in it. Crossing (0, 2)
    // removes one of the five red cells and red fails, while green keeps its 1. Column 5 and row
    // 39 lie outside a 5 x 5 stage, so fills there leave blue solved.
    const Case cases[] = {
        {"nothing marked: only the empty green plane is solved", [](qor::puzzle::PuzzleState&) {}, 0, 1, 0},
        {"red filled exactly", [](qor::puzzle::PuzzleState& s) { Fill(s, 0); }, 1, 1, 0},
        {"crosses and queries on empty cells count as empty",
         [](qor::puzzle::PuzzleState& s) { Fill(s, 0); s.Answer[0].Cells[3][3] = qor::puzzle::cvCross; s.Answer[0].Cells[4][4] = qor::puzzle::cvQuery; }, 1, 1, 0},
        {"a filled picture cell crossed",
         [](qor::puzzle::PuzzleState& s) { Fill(s, 0); s.Answer[0].Cells[0][2] = qor::puzzle::cvCross; }, 0, 1, 0},
        {"a filled cell outside the area does not count",
         [](qor::puzzle::PuzzleState& s) { Fill(s, 2); s.Answer[2].Cells[5][0] = qor::puzzle::cvFilled; s.Answer[2].Cells[0][39] = qor::puzzle::cvFilled; }, 0, 1, 1},
        {"an extra filled cell", [](qor::puzzle::PuzzleState& s) { s.Answer[1].Cells[2][2] = qor::puzzle::cvFilled; }, 0, 0, 0},
        {"clue marks play no part", [](qor::puzzle::PuzzleState& s) { s.Answer[1].RowClueMarks[0][0] = 1; }, 0, 1, 0},
    };
    for (const auto& c : cases) {
        auto s = Stage();
        c.mark(*s);
        qor::puzzle::CheckSolved(*s);
        EXPECT_EQ(s->Solved[0], c.red) << c.name;
        EXPECT_EQ(s->Solved[1], c.green) << c.name;
        EXPECT_EQ(s->Solved[2], c.blue) << c.name;
    }
}

TEST(CheckSolved, AZeroSizedStageIsSolvedInEveryPlane) {
    auto s = Stage();
    // With no columns there is no cell to compare, so the fill at (0, 0) cannot count against red.
    s->ColCount = 0;
    s->Answer[0].Cells[0][0] = qor::puzzle::cvFilled;
    qor::puzzle::CheckSolved(*s);
    EXPECT_TRUE(qor::puzzle::AllSolved(*s));
}

TEST(GiveUp, FillsInThePictureAndKeepsClueMarks) {
    auto s = Stage();
    // A cross and a query on cells the picture leaves empty must be overwritten with blanks, not
    // merely tolerated as CheckSolved would.
    s->Answer[0].Cells[3][3] = qor::puzzle::cvCross;
    s->Answer[1].Cells[1][1] = qor::puzzle::cvQuery;
    s->Answer[2].RowClueMarks[2][0] = 1;
    s->Solution[0][44][39] = 1;  // beyond the stage: copied all the same
    qor::puzzle::GiveUpAnswers(*s);
    EXPECT_TRUE(qor::puzzle::AllSolved(*s));
    // The comparison runs over the full arrays, not just the 5 x 5 area, so it also covers the
    // cell set at (44, 39).
    for (int e = 0; e < 3; ++e)
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) ASSERT_EQ(s->Answer[e].Cells[x][y], s->Solution[e][x][y]);
    EXPECT_EQ(s->Answer[2].RowClueMarks[2][0], 1);
}

TEST(Erase, ClearsOnlyTheSelectedPlaneAndLeavesTheFlags) {
    auto s = Stage();
    for (int e = 0; e < 3; ++e) {
        s->Answer[e].Cells[1][1] = qor::puzzle::cvFilled;
        s->Answer[e].RowClueMarks[0][0] = 1;
        s->Answer[e].ColClueMarks[0][0] = 1;
    }
    s->Solved[1] = 1;
    s->CurrentPlane = qor::puzzle::plGreen;
    EXPECT_TRUE(qor::puzzle::EraseCurrentPlane(*s));
    EXPECT_EQ(s->Answer[1].Cells[1][1] + s->Answer[1].RowClueMarks[0][0] + s->Answer[1].ColClueMarks[0][0], 0);
    // One filled red cell and one blue clue mark, each stored as 1, add up to 2 if both other
    // planes were left alone.
    EXPECT_EQ(s->Answer[0].Cells[1][1] + s->Answer[2].RowClueMarks[0][0], 2);
    // Erasing does not judge the plane again; the flag keeps its value until CheckSolved is run.
    EXPECT_EQ(s->Solved[1], 1);

    // The combined view names no plane to erase, so the call reports false and the whole Answer
    // block must match this copy byte for byte.
    const auto before = std::make_unique<qor::puzzle::PuzzleState>(*s);
    s->CurrentPlane = qor::puzzle::plCombined;
    EXPECT_FALSE(qor::puzzle::EraseCurrentPlane(*s));
    EXPECT_EQ(std::memcmp(s->Answer, before->Answer, sizeof s->Answer), 0);
}

TEST(PuzzleState, StartsWithTheDefaultBoard) {
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    EXPECT_EQ(s->ColCount, 35);
    EXPECT_EQ(s->RowCount, 20);
    EXPECT_EQ(s->ColClueRows, 10) << "20 * 0.5 + 0.5 = 10.5 truncates to 10";
    EXPECT_EQ(s->RowClueCols, 18);
    EXPECT_EQ(s->RowClueRows, 20);
    EXPECT_EQ(s->CurrentPlane, qor::puzzle::plRed);
    EXPECT_EQ(s->StageNo, 0);
    // The size is three planes of 3700 four-byte values: 45 x 40 cells, 25 x 40 row clue marks and
    // 45 x 20 column clue marks.
    static_assert(sizeof(s->Answer) == 44400);
}

}  // namespace
