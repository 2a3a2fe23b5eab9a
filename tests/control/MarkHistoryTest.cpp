#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "control/MarkHistory.h"
#include "control/PointerEditing.h"
#include "puzzle/PlaneCommands.h"

namespace {
using qor::control::CellRule;
constexpr int CS = 10;

// A 5 x 5 stage at cell size 10, red plane selected, stage 1 of 3.  Its
// picture: red (0,0) and (1,1), green (2,2), blue (4,4).
std::unique_ptr<qor::puzzle::PuzzleState> SmallStage() {
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->ColCount = s->ColClueCols = s->RowCount = s->RowClueRows = 5;
    s->ColClueRows = s->RowClueCols = 3;
    s->CellSize = CS;
    s->StageNo = 1;
    s->StageCount = 3;
    s->Solution[0][0][0] = s->Solution[0][1][1] = s->Solution[1][2][2] = s->Solution[2][4][4] = 1;
    return s;
}

// Every mark that is not 0, as "R1,0=1" (red cell), "Gc2,1=1" (green column
// clue mark, column 2 slot 1), "Br0,3=1" (blue row clue mark, slot 0 row 3).
std::string Marks(const qor::puzzle::PuzzleState& s) {
    std::ostringstream out;
    const char planes[] = "RGB";
    auto put = [&](int p, const char* kind, int a, int b, std::int32_t v) {
        if (v != 0) out << (out.tellp() > 0 ? " " : "") << planes[p] << kind << a << ',' << b << '=' << v;
    };
    for (int p = 0; p < 3; ++p) {
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) put(p, "", x, y, s.Answer[p].Cells[x][y]);
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int k = 0; k < qor::puzzle::MaxColClueSlots; ++k) put(p, "c", x, k, s.Answer[p].ColClueMarks[x][k]);
        for (int k = 0; k < qor::puzzle::MaxRowClueSlots; ++k)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) put(p, "r", k, y, s.Answer[p].RowClueMarks[k][y]);
    }
    return out.str();
}

// Plays a script on the state, calling the history where the main window
// does.  Tokens: L/R/M x,y a left/right/middle click on a cell; d x,y a left
// press that starts a drag, m x,y a movement with the left button held,
// p x,y a right press during the drag, u the release; c x,s and w s,y a left
// press on a column or row clue; G give up; E Erase; P n select plane n;
// Z undo; Y redo.
class Player {
public:
    Player(qor::puzzle::PuzzleState& s, qor::control::MarkHistory& h) : s_(s), h_(h) {}

    qor::control::MarkRedraw Play(const std::string& script) {
        std::istringstream in(script);
        std::string token;
        qor::control::MarkRedraw last;
        while (in >> token) last = Do(token);
        return last;
    }

private:
    qor::control::MarkRedraw Do(const std::string& t) {
        int a = 0, b = 0;
        char comma = 0;
        std::istringstream(t.substr(1)) >> a >> comma >> b;
        const int X = a * CS + 2, Y = b * CS + 2;
        switch (t[0]) {
            case 'L': Click(X, Y, CellRule::Left); break;
            case 'R': Click(X, Y, CellRule::Right); break;
            case 'M': Click(X, Y, CellRule::None); break;
            case 'd': Press(X, Y, CellRule::Left); break;
            case 'p': Press(X, Y, CellRule::Right); break;
            case 'm':
                if (s_.Dragging == 1) h_.BeginStep(s_);
                qor::control::MoveOverGrid(s_, X, Y, CellRule::Left);
                break;
            case 'u': Release(); break;
            case 'c': qor::control::InOneStep(h_, s_, [&] { return qor::control::PressColClue(s_, X, Y, true); }); break;
            case 'w': qor::control::InOneStep(h_, s_, [&] { return qor::control::PressRowClue(s_, X, Y, true); }); break;
            case 'G': qor::control::InOneStep(h_, s_, [&] { qor::puzzle::GiveUpAnswers(s_); return true; }); break;
            case 'E': qor::control::InOneStep(h_, s_, [&] { return qor::puzzle::EraseCurrentPlane(s_); }); break;
            case 'P': s_.CurrentPlane = a; break;
            case 'Z': return h_.Undo(s_);
            case 'Y': return h_.Redo(s_);
            default: ADD_FAILURE() << "unknown token " << t;
        }
        return {};
    }
    void Press(int X, int Y, CellRule rule) {
        h_.BeginStep(s_);
        qor::control::PressGrid(s_, X, Y, rule);
    }
    void Release() {
        qor::control::ReleaseGrid(s_);
        h_.EndStep(s_);
    }
    void Click(int X, int Y, CellRule rule) {
        Press(X, Y, rule);
        Release();
    }

    qor::puzzle::PuzzleState& s_;
    qor::control::MarkHistory& h_;
};

const char* const Solved = "R0,0=1 R1,1=1 G2,2=1 B4,4=1";

TEST(MarkHistory, EditUndoRedoSequences) {
    struct Case { const char* name; const char* script; std::string marks; };
    const Case cases[] = {
        {"nothing to undo", "Z Z Y", ""},
        {"click undone", "L1,0 Z", ""},
        {"click undone and redone", "L1,0 Z Y", "R1,0=1"},
        {"redo beyond the last step", "L1,0 L2,0 Z Z Y Y Y", "R1,0=1 R2,0=1"},
        {"one click, one step", "L1,0 L2,0 Z", "R1,0=1"},
        {"right presses cross, query, blank", "R0,0 R0,0 R0,0 Z", "R0,0=3"},
        {"...and back to the cross", "R0,0 R0,0 R0,0 Z Z", "R0,0=2"},
        {"a press that changed nothing is no step", "L1,0 R1,0 M2,0 Z", ""},
        {"each press of a double click is a step", "L3,0 L4,0 L4,0 Z", "R3,0=1 R4,0=1"},
        {"a drag is one step", "d0,0 m1,0 m2,0 u L4,4 Z Z", ""},
        {"a drag redone whole", "d0,0 m1,0 m2,0 u Z Y", "R0,0=1 R1,0=1 R2,0=1"},
        {"a drag keeps what it left", "d0,0 m1,0 m0,0 u Z Y", "R1,0=1"},
        {"a press during a drag joins it", "d0,0 m1,0 p2,0 m3,0 u Z", ""},
        {"undo during a drag takes it back so far", "d0,0 m1,0 Z", ""},
        {"the drag goes on as a new step", "d0,0 m1,0 Z m2,0 u Z Y", "R2,0=1"},
        {"...and dropped the redo", "d0,0 m1,0 Z m2,0 u Z Z Y Y", "R2,0=1"},
        {"clue strikes, one step each", "c2,1 w0,3 Z", "Rc2,1=1"},
        {"clue strike restored and redone", "c2,1 c2,1 Z", "Rc2,1=1"},
        {"clue strikes redone", "c2,1 w0,3 Z Z Y Y", "Rc2,1=1 Rr0,3=1"},
        {"give up is one step over all planes", "L3,3 P2 R0,4 G", Solved},
        {"give up undone", "L3,3 P2 R0,4 G Z", "R3,3=1 G0,4=2"},
        {"give up redone", "L3,3 P2 R0,4 G Z Y", Solved},
        {"give up keeps the strikes, so does its undo", "c1,1 G Z", "Rc1,1=1"},
        {"a second give up is no step", "G G Z", ""},
        {"Erase undone, cells and strikes together", "P2 L2,2 c0,0 w1,4 E Z", "G2,2=1 Gc0,0=1 Gr1,4=1"},
        {"Erase touches one plane", "L0,0 P3 L4,4 P1 E Z Y", "B4,4=1"},
        {"Erase in the combined view is no step", "L0,0 P0 E Z", ""},
        {"Erase of nothing is no step", "L0,0 P2 E Z", ""},
        {"undo changes the plane it was made in", "L0,0 P2 L1,1 P3 Z Z", ""},
        {"branch after undo drops the redo", "L0,0 L1,0 Z L2,0 Y", "R0,0=1 R2,0=1"},
        {"...and undoes the new branch", "L0,0 L1,0 Z L2,0 Z Z Y", "R0,0=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = SmallStage();
        qor::control::MarkHistory history;
        Player(*s, history).Play(c.script);
        EXPECT_EQ(Marks(*s), c.marks) << c.script;
        EXPECT_FALSE(history.StepOpen() && s->Dragging == 0);
    }
}

TEST(MarkHistory, UndoAndRedoTellWhatToRedraw) {
    struct Case { const char* script; qor::control::MarkRedraw redraw; };
    const Case cases[] = {
        {"Z", {}},
        {"L1,0 Z", {true, false, false}},
        {"c1,0 Z", {false, true, false}},
        {"w1,0 Z Y", {false, false, true}},
        {"L1,0 c1,0 w1,0 E Z", {true, true, true}},
        {"c1,0 E Y Z", {false, true, false}},
        {"G Z", {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto s = SmallStage();
        qor::control::MarkHistory history;
        EXPECT_EQ(Player(*s, history).Play(c.script), c.redraw);
    }
}

// Values read from a damaged answer file are not cell values or marks; an
// undo still brings back exactly what was there.
TEST(MarkHistory, UnexpectedValuesComeBackExactly) {
    auto s = SmallStage();
    s->Answer[0].Cells[1][0] = 77777;
    s->Answer[1].Cells[3][3] = -5;
    s->Answer[2].ColClueMarks[2][1] = 9;
    const std::string before = Marks(*s);
    qor::control::MarkHistory history;
    Player play(*s, history);
    play.Play("L1,0 G P3 E");
    EXPECT_EQ(Marks(*s), "R0,0=1 R1,1=1 G2,2=1");
    play.Play("Z Z Z");
    EXPECT_EQ(Marks(*s), before);
    play.Play("Y Y Y");
    EXPECT_EQ(Marks(*s), "R0,0=1 R1,1=1 G2,2=1");
}

TEST(MarkHistory, KeepsTheNewestStepsUpToTheBound) {
    auto s = SmallStage();
    qor::control::MarkHistory history(3);
    Player play(*s, history);
    play.Play("L0,0 L1,0 L2,0 L3,0 L4,0");
    EXPECT_EQ(history.UndoCount(1), 3u);
    play.Play("Z Z Z Z Z");
    EXPECT_EQ(Marks(*s), "R0,0=1 R1,0=1");
    play.Play("Y Y Y Y");
    EXPECT_EQ(Marks(*s), "R0,0=1 R1,0=1 R2,0=1 R3,0=1 R4,0=1");
}

TEST(MarkHistory, DefaultBoundIsAThousandStepsPerStage) {
    auto s = SmallStage();
    qor::control::MarkHistory history;
    for (int i = 0; i < 1001; ++i) {
        history.BeginStep(*s);
        s->Answer[0].Cells[0][0] ^= 1;
        history.EndStep(*s);
    }
    EXPECT_EQ(history.UndoCount(1), 1000u);
}

// A give up that changes every cell of the largest planes: the steps keep
// the places as a bitmap and the values as bytes, and still come back exactly.
TEST(MarkHistory, WholePlaneStepsComeBackExactly) {
    auto s = SmallStage();
    s->ColCount = s->ColClueCols = qor::puzzle::MaxCols;
    s->RowCount = s->RowClueRows = qor::puzzle::MaxRows;
    for (int p = 0; p < 3; ++p)
        for (int x = 0; x < qor::puzzle::MaxCols; ++x)
            for (int y = 0; y < qor::puzzle::MaxRows; ++y) {
                s->Solution[p][x][y] = (x + y + p) % 2;
                s->Answer[p].Cells[x][y] = s->Solution[p][x][y] == 1 ? (x * y + p) % 4 / 2 * 2 : 1 + (x + p) % 3;
            }
    s->Answer[1].Cells[44][39] = s->Solution[1][44][39] == 1 ? 1000 : -1000;   // one value wider than a byte
    const std::string before = Marks(*s);
    qor::control::MarkHistory history;
    const std::size_t empty = history.Bytes();
    Player play(*s, history);
    play.Play("G");
    const std::string solved = Marks(*s);
    EXPECT_LT(history.Bytes() - empty, 3 * 1800 * 4 + 1500u);   // places as a bitmap, values as they came
    play.Play("Z");
    EXPECT_EQ(Marks(*s), before);
    play.Play("Y");
    EXPECT_EQ(Marks(*s), solved);
    play.Play("P2 E Z Z");
    EXPECT_EQ(Marks(*s), before);
}

// A stage step as the main window makes it: the marks are saved, the new
// stage's marks replace them, and the history is told around it.
class StageSwitch : public testing::Test {
protected:
    void Step(int to, bool saveFails = false) {
        history.LeaveStage(*s);
        if (!saveFails) saved[s->StageNo - 1] = s->Answer[0];
        s->StageNo = to;
        s->Answer[0] = saved[to - 1];
        history.EnterStage(*s);
    }
    std::unique_ptr<qor::puzzle::PuzzleState> s = SmallStage();
    qor::control::MarkHistory history;
    Player play{*s, history};
    qor::puzzle::PlaneAnswer saved[3] = {};
};

TEST_F(StageSwitch, EachStageKeepsItsOwnSteps) {
    play.Play("L0,0 L1,0 Z");
    Step(2);
    play.Play("L4,4 Z");
    EXPECT_EQ(Marks(*s), "");
    Step(1);
    EXPECT_EQ(Marks(*s), "R0,0=1");
    play.Play("Y");
    EXPECT_EQ(Marks(*s), "R0,0=1 R1,0=1");
    Step(2);
    play.Play("Y");
    EXPECT_EQ(Marks(*s), "R4,4=1");
}

TEST_F(StageSwitch, SteppingOntoTheSameStageKeepsTheSteps) {
    play.Play("d0,0 m1,0");   // a drag still open is closed as it was
    Step(1);
    play.Play("Z");
    EXPECT_EQ(Marks(*s), "");
}

TEST_F(StageSwitch, MarksNotAsLeftDropThatStagesSteps) {
    play.Play("L0,0");
    Step(2, /*saveFails=*/false);
    play.Play("L2,2");
    Step(1, /*saveFails=*/true);   // stage 2's marks were not saved
    Step(2);
    EXPECT_EQ(Marks(*s), "");
    EXPECT_EQ(history.UndoCount(2), 0u);
    play.Play("Z");
    EXPECT_EQ(Marks(*s), "");
    Step(1);
    EXPECT_EQ(history.UndoCount(1), 1u);
}

TEST_F(StageSwitch, AnotherStageFileClearsEveryStage) {
    play.Play("L0,0");
    Step(2);
    play.Play("L1,1 d2,2");
    history.Clear();
    EXPECT_FALSE(history.StepOpen());
    play.Play("u Z");
    EXPECT_EQ(Marks(*s), "R1,1=1 R2,2=1");
    EXPECT_EQ(history.UndoCount(1) + history.UndoCount(2), 0u);
}

// The memory of a step is what it changed, not a copy of the planes.
TEST(MarkHistory, StepsStoreOnlyTheirChanges) {
    auto s = SmallStage();
    qor::control::MarkHistory history;
    const std::size_t empty = history.Bytes();
    Player(*s, history).Play("L0,0");
    EXPECT_LT(history.Bytes() - empty, 512u);
    Player(*s, history).Play("G");
    EXPECT_LT(history.Bytes() - empty, 2048u);
}

}  // namespace
