#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <climits>
#include <vector>

#include "StageFiles.h"
#include "control/Hint.h"
#include "puzzle/SolutionCheck.h"
#include "puzzle/StageFile.h"
#include "solver/PlaneSolver.h"
#include "solver/Reasoning.h"

namespace {
using qor::control::Hint;
using qor::control::HintCell;
using qor::control::HintKind;
using qor::control::LineReason;
using qor::puzzle::PuzzleState;

// A stage whose red plane is `picture` (rows of '#' filled, '.' empty) and
// whose red marks are `marks` ('#' filled, 'x' cross, '?' query, '.'
// blank), red selected.
std::unique_ptr<PuzzleState> Stage(const std::vector<std::string>& picture, const std::vector<std::string>& marks = {}) {
    auto s = std::make_unique<PuzzleState>();
    s->RowCount = s->RowClueRows = static_cast<int>(picture.size());
    s->ColCount = s->ColClueCols = static_cast<int>(picture[0].size());
    for (int y = 0; y < s->RowCount; ++y)
        for (int x = 0; x < s->ColCount; ++x) {
            s->Solution[0][x][y] = picture[y][x] == '#';
            const char m = marks.empty() ? '.' : marks[y][x];
            s->Answer[0].Cells[x][y] = m == '#' ? qor::puzzle::cvFilled : m == 'x' ? qor::puzzle::cvCross
                                     : m == '?' ? qor::puzzle::cvQuery : qor::puzzle::cvBlank;
        }
    s->StageNo = s->StageCount = 1;
    return s;
}

// One line of every kind of reason, and the choice between kinds.
const std::vector<std::string> ZeroRow = {"#....", ".#...", "..#..", "...##", "....."};
const std::vector<std::string> ExactRow = {"..#..", ".#...", "##.##", "...#.", "....#"};
const std::vector<std::string> EightOfTen = {".########.", "#.#.#.#...", "#........#", "..#...#...", "....#....."};
const std::vector<std::string> NoOverlap = {"##...", "....#", "#....", "..##.", ".#..#"};

struct LineCase {
    const char* Name;
    std::vector<std::string> Picture;
    std::vector<std::string> Marks;
    bool IsRow;
    int Line;
    LineReason Why;
    std::vector<HintCell> Cells;
    const char* Reason;
};

class LineSteps : public testing::TestWithParam<LineCase> {};

TEST_P(LineSteps, NameTheLineItsCellsAndWhy) {
    const LineCase& c = GetParam();
    const auto s = Stage(c.Picture, c.Marks);
    const Hint h = qor::control::NextHint(*s, 0);
    ASSERT_EQ(h.Kind, HintKind::LineStep) << h.Reason;
    EXPECT_EQ(h.IsRow, c.IsRow);
    EXPECT_EQ(h.Line, c.Line);
    EXPECT_EQ(h.Why, c.Why);
    EXPECT_EQ(h.Cells, c.Cells);
    EXPECT_EQ(h.Reason, c.Reason);
}

INSTANTIATE_TEST_SUITE_P(Hint, LineSteps, testing::Values(
    LineCase{"ZeroClueBeforeAll", ZeroRow, {}, true, 4, LineReason::NoRuns,
             {{0, 4, false}, {1, 4, false}, {2, 4, false}, {3, 4, false}, {4, 4, false}},
             "上から5行目の数字は0なので、すべて×です。"},
    LineCase{"RunsFillTheLine", ExactRow, {}, true, 2, LineReason::Exact,
             {{0, 2, true}, {1, 2, true}, {2, 2, false}, {3, 2, true}, {4, 2, true}},
             "上から3行目は数字と間の1マスずつで5マスちょうどなので、すべて決まります。"},
    LineCase{"EightInTenCoversTheMiddleSix", EightOfTen, {}, true, 0, LineReason::Overlap,
             {{2, 0, true}, {3, 0, true}, {4, 0, true}, {5, 0, true}, {6, 0, true}, {7, 0, true}},
             "上から1行目の8は、10マスのどこに置いても真ん中の6マスを覆います。"},
    // The painted row beats the overlap of 8 and the column of the same kind
    // that settles fewer cells.
    LineCase{"AllPaintedBeforeOverlap", EightOfTen,
             {"..........", "..........", "#........#", "..........", ".........."}, true, 2, LineReason::AllPainted,
             {{1, 2, false}, {2, 2, false}, {3, 2, false}, {4, 2, false}, {5, 2, false}, {6, 2, false},
              {7, 2, false}, {8, 2, false}},
             "上から3行目は数字のぶんをすべて塗ってあるので、残りの8マスは×です。"},
    // A query is open: the same step as with a blank there.
    LineCase{"FromTheMarks", NoOverlap, {"#?...", ".....", ".....", ".....", "....."}, true, 0, LineReason::Placements,
             {{1, 0, true}, {2, 0, false}, {3, 0, false}, {4, 0, false}},
             "上から1行目は今の印に合う数字の置き方のどれでも、1マスが塗られ、3マスには届きません。"},
    LineCase{"ColumnOfTheEarlierKind", NoOverlap, {".....", ".....", ".....", "..#..", "....."}, false, 2,
             LineReason::AllPainted, {{2, 0, false}, {2, 1, false}, {2, 2, false}, {2, 4, false}},
             "左から3列目は数字のぶんをすべて塗ってあるので、残りの4マスは×です。"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

TEST(Hint, CountsAndPlacesWrongMarksOnly) {
    // A cross on a filled cell and a fill on an empty one are wrong; a
    // query, a blank and a right mark are not.
    const auto s = Stage(ZeroRow, {"x....", ".?...", "..#..", "...#.", "#...."});
    EXPECT_EQ(qor::control::WrongMarkCount(*s, 0), 2);
    const Hint h = qor::control::NextHint(*s, 0);
    EXPECT_EQ(h.Kind, HintKind::WrongMarks);
    EXPECT_EQ(h.WrongCount, 2);
    EXPECT_EQ(h.Cells, (std::vector<HintCell>{{0, 0, true}, {0, 4, false}}));   // with the picture's value
}

// The hint and the solution check judge a mark by one rule: a plane the
// check calls solved is the hint's solved plane, and one it does not is
// wrong or open, for every value a raw answer record may hold.
TEST(Hint, AgreesWithTheSolutionCheckOnEveryValue) {
    for (const bool picture : {false, true})
        for (const std::int32_t mark : {0, 1, 2, 3, -1, 4, 7, INT32_MAX, INT32_MIN}) {
            SCOPED_TRACE(testing::Message() << "mark " << mark << " on a " << (picture ? "filled" : "empty") << " cell");
            auto s = Stage({picture ? "#." : ".."});
            s->Answer[0].Cells[0][0] = mark;
            qor::puzzle::CheckSolved(*s);
            const Hint h = qor::control::NextHint(*s, 0);
            EXPECT_EQ(s->Solved[0] == 1, h.Kind == HintKind::Solved) << h.Reason;
            const bool wrong = qor::puzzle::JudgeMark(mark, picture) == qor::puzzle::MarkVerdict::Wrong;
            EXPECT_EQ(h.Kind == HintKind::WrongMarks, wrong);
            if (wrong) {   // blanked as any wrong mark is
                EXPECT_EQ(qor::control::ClearWrongMarks(*s, 0), 1);
                EXPECT_EQ(s->Answer[0].Cells[0][0], qor::puzzle::cvBlank);
            }
        }
}

TEST(Hint, SolvedPlaneAndPlaneWithTwoSolutions) {
    // Blanks count as empty, as the check counts them.
    EXPECT_EQ(qor::control::NextHint(*Stage(ZeroRow, ZeroRow), 0).Kind, HintKind::Solved);
    // Two diagonals fit the clues: no line and no tried cell settles anything.
    EXPECT_EQ(qor::control::NextHint(*Stage({"#.", ".#"}), 0).Kind, HintKind::Stuck);
}

// A bundled expert plane where line logic stalls: the hint tries the cell
// the grading tries, and keeps the picture's value.
TEST(Hint, TriedCellWhereLineLogicStalls) {
    auto s = std::make_unique<PuzzleState>();
    s->StageNo = 4;
    ASSERT_TRUE(qor::puzzle::LoadStage(*s, QOR_DATA_DIR "/random4-expert-45x40.qor"));
    std::vector<std::vector<int>> picture(s->RowCount, std::vector<int>(s->ColCount));
    for (int y = 0; y < s->RowCount; ++y)
        for (int x = 0; x < s->ColCount; ++x) picture[y][x] = s->Solution[0][x][y];
    const qor::solver::PlaneClues clues = qor::solver::CluesOfPicture(picture);
    const qor::solver::Grid stall = qor::solver::ReasonPlane(clues, 0).Stall;
    ASSERT_FALSE(stall.Complete());
    for (int y = 0; y < s->RowCount; ++y)
        for (int x = 0; x < s->ColCount; ++x)
            if (stall.Known(x, y)) s->Answer[0].Cells[x][y] = stall.Filled(x, y) ? qor::puzzle::cvFilled : qor::puzzle::cvCross;

    const Hint h = qor::control::NextHint(*s, 0);
    ASSERT_EQ(h.Kind, HintKind::TriedCell) << h.Reason;
    const qor::solver::Deduction d = qor::solver::ShallowestContradiction(clues, stall);
    ASSERT_EQ(h.Cells, (std::vector<HintCell>{{d.X, d.Y, d.Filled}}));
    EXPECT_EQ(d.Filled, picture[d.Y][d.X] != 0);
    EXPECT_EQ(h.Depth, d.Depth);
    const std::string cell = "左から" + std::to_string(d.X + 1) + "列目・上から" + std::to_string(d.Y + 1) + "行目のマスは、";
    EXPECT_EQ(h.Reason, cell + (d.Filled ? "×にすると" : "塗ると") + "行と列の" + std::to_string(d.Depth) +
                            "巡で数字に合わなくなるので、" + (d.Filled ? "塗るマスです。" : "×です。"));
    EXPECT_EQ(s->Answer[0].Cells[d.X][d.Y], qor::puzzle::cvBlank);   // the hint marks nothing
}

TEST(Hint, PlaneOfTheCombinedView) {
    auto s = Stage(ZeroRow);
    s->CurrentPlane = qor::puzzle::plBlue;
    EXPECT_EQ(qor::control::HintPlane(*s), qor::puzzle::plBlue);
    s->CurrentPlane = qor::puzzle::plCombined;
    s->Solved[0] = 1;
    EXPECT_EQ(qor::control::HintPlane(*s), qor::puzzle::plGreen);
    s->Solved[1] = s->Solved[2] = 1;
    EXPECT_EQ(qor::control::HintPlane(*s), qor::puzzle::plCombined);
}

// A red and a green picture; the player's steps: a right red mark, a wrong
// one, two right red ones and a right green one.  Blanking the wrong mark
// keeps every right mark; going back to the last state with none wrong
// undoes four steps and takes three right marks with them.  Both are found
// without changing the marks, and the undo history brings everything back.
TEST(Hint, BlanksTheWrongMarksOrTakesBackThroughTheHistory) {
    auto s = Stage(ZeroRow);
    s->Solution[1][2][2] = 1;
    qor::control::MarkHistory history;
    const auto step = [&](int plane, int x, int y, std::int32_t mark) {
        history.BeginStep(*s);
        s->Answer[plane].Cells[x][y] = mark;
        history.EndStep(*s);
    };
    step(0, 0, 0, qor::puzzle::cvFilled);
    step(0, 4, 4, qor::puzzle::cvFilled);   // wrong
    step(0, 1, 1, qor::puzzle::cvFilled);
    step(0, 4, 0, qor::puzzle::cvCross);
    step(1, 2, 2, qor::puzzle::cvFilled);   // another plane's step, after the wrong one
    const std::string marks = qortest::MarksImage(*s);

    const qor::control::TakeBack back = qor::control::TakeBackToNoWrongMarks(history, *s, 0);
    EXPECT_EQ(back.Steps, 4);
    EXPECT_EQ(back.RightMarks, 3);
    EXPECT_EQ(qortest::MarksImage(*s), marks);
    EXPECT_EQ(history.RedoCount(1), 0u);

    EXPECT_EQ(qor::control::InOneStep(history, *s, [&] { return qor::control::ClearWrongMarks(*s, 0); }), 1);
    EXPECT_EQ(s->Answer[0].Cells[4][4], qor::puzzle::cvBlank);
    for (const auto& [plane, x, y] : {std::tuple{0, 0, 0}, {0, 1, 1}, {0, 4, 0}, {1, 2, 2}})
        EXPECT_NE(s->Answer[plane].Cells[x][y], qor::puzzle::cvBlank) << plane << " " << x << "," << y;
    history.Undo(*s);   // the blanking is one step
    EXPECT_EQ(qortest::MarksImage(*s), marks);

    EXPECT_TRUE(qor::control::TakeBackSteps(history, *s, back.Steps).Cells);
    EXPECT_EQ(qor::control::WrongMarkCount(*s, 0), 0);
    EXPECT_EQ(s->Answer[0].Cells[0][0], qor::puzzle::cvFilled);
    EXPECT_EQ(s->Answer[1].Cells[2][2], qor::puzzle::cvBlank);
    for (int i = 0; i < back.Steps; ++i) history.Redo(*s);
    EXPECT_EQ(qortest::MarksImage(*s), marks);
}

TEST(Hint, HistoryThatDoesNotReachBack) {
    // Wrong marks loaded with the stage are in no step.
    auto s = Stage(ZeroRow, {"x....", ".....", ".....", ".....", "....."});
    qor::control::MarkHistory history;
    history.BeginStep(*s);
    s->Answer[0].Cells[1][1] = qor::puzzle::cvFilled;
    history.EndStep(*s);
    EXPECT_EQ(qor::control::TakeBackToNoWrongMarks(history, *s, 0).Steps, -1);
    EXPECT_EQ(s->Answer[0].Cells[1][1], qor::puzzle::cvFilled);
    EXPECT_EQ(history.UndoCount(1), 1u);
}

}  // namespace
