// Pointer events far outside every surface, at negative and extreme
// positions, and a release that the grid never sees, through the main
// window's handlers on a 5 x 5 stage (cells of 14 pixels, red plane).  Each
// row lists the cells it must change; Exit then saves, and the record must
// hold those cells and nothing else.
#include <QTest>
#include <climits>
#include <vector>

#include "FaultFixture.h"

namespace {
using namespace faulttest;
using namespace qortest;
using qor::platform::TShiftState;

enum class Surface { Grid, ColClues, RowClues };
enum class Kind { Press, Move, Release };
enum Buttons { None = 0, Left = 1, Right = 2 };

struct Event {
    Surface on;
    Kind kind;
    int buttons;
    int X, Y;
};

struct Cell {
    int x, y;
    std::int32_t value;
};

struct PointerCase {
    const char* name;
    std::vector<Event> events;
    std::vector<Cell> changed;   // red cells after the events
    int dragging;                // the drag state afterwards
};

constexpr Surface G = Surface::Grid;

const PointerCase Cases[] = {
    {"presses far right of and below the grid", {{G, Kind::Press, Left, 5000, 5000}, {G, Kind::Press, Right, 70, 3}}, {}, 0},
    {"presses at negative positions", {{G, Kind::Press, Left, -1, -1}, {G, Kind::Press, Left, -13, 5}, {G, Kind::Press, Left, 5, -13}}, {}, 0},
    {"presses at the extremes of int", {{G, Kind::Press, Left, INT_MIN, INT_MAX}, {G, Kind::Press, Left, INT_MAX, INT_MIN}}, {}, 0},
    {"a press on the last pixel, one beyond it", {{G, Kind::Press, Left, 69, 69}, {G, Kind::Press, Left, 70, 69}}, {{4, 4, 1}}, 1},
    {"a left drag that leaves the grid and comes back",
     {{G, Kind::Press, Left, 7, 7}, {G, Kind::Move, Left, -20, 7}, {G, Kind::Move, Left, 21, 7},
      {G, Kind::Move, Left, 100000, -100000}, {G, Kind::Move, Left, 35, 7}, {G, Kind::Release, None, -50, -50}},
     {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, 0},
    {"clue presses outside both clue areas",
     {{Surface::ColClues, Kind::Press, Left, -1, -1}, {Surface::ColClues, Kind::Press, Left, 5000, 3},
      {Surface::ColClues, Kind::Press, Left, 3, INT_MAX}, {Surface::RowClues, Kind::Press, Left, 3, -14},
      {Surface::RowClues, Kind::Press, Left, INT_MIN, 3}, {Surface::RowClues, Kind::Press, Left, 99999, 99999}},
     {}, 0},
    // The release of a right press outside the grid never reaches it: the drag
    // goes on, and a movement with no button applies no rule.
    {"a release outside after a right press",
     {{G, Kind::Press, Right, 7, 7}, {G, Kind::Move, None, 21, 7}, {G, Kind::Move, Right, 35, 7},
      {G, Kind::Move, None, -400, 7}, {G, Kind::Move, Right, 49, -1}},
     {{0, 0, 2}, {2, 0, 2}}, 1},
    {"movements after the release change nothing",
     {{G, Kind::Press, Right, 7, 7}, {G, Kind::Release, Right, 7, 7}, {G, Kind::Move, Right, 21, 7}},
     {{0, 0, 2}}, 0},
};

void Send(TForm1& form, const Event& e) {
    TShiftState shift;
    if (e.buttons & Left) shift << qor::platform::ssLeft;
    if (e.buttons & Right) shift << qor::platform::ssRight;
    const auto button = e.buttons & Right && !(e.buttons & Left) ? qor::platform::mbRight : qor::platform::mbLeft;
    switch (e.on) {
    case Surface::Grid:
        if (e.kind == Kind::Press) form.Image1MouseDown(nullptr, button, shift, e.X, e.Y);
        if (e.kind == Kind::Move) form.Image1MouseMove(nullptr, shift, e.X, e.Y);
        if (e.kind == Kind::Release) form.Image1MouseUp(nullptr, button, shift, e.X, e.Y);
        break;
    case Surface::ColClues: form.Image2MouseDown(nullptr, button, shift, e.X, e.Y); break;
    case Surface::RowClues: form.Image3MouseDown(nullptr, button, shift, e.X, e.Y); break;
    }
}

class PointerFault : public FaultTest {};

TEST_F(PointerFault, Table) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        Start(StageFile("set.qor", 1));
        ASSERT_EQ(form->CellSize, 14);
        ASSERT_EQ(form->ColCount, 5);
        for (const auto& e : c.events) Send(*form, e);
        EXPECT_EQ(form->Dragging, c.dragging);

        std::string expected(Rec, '\0');
        for (const auto& cell : c.changed) std::memcpy(expected.data() + 4 * (40 * cell.x + cell.y), &cell.value, 4);
        EXPECT_SAME_BYTES(MarksImage(), expected);
        form->Exit1Click(nullptr);
        EXPECT_SAME_BYTES(ReadBytes(dir / "set.ans"), expected);
        form.reset();
        fs::remove(dir / "set.ans");
    }
}

// The same through the window's own mouse events: presses, a drag and a
// release far outside the grid and the clue areas reach the handlers and
// change nothing.
TEST_F(PointerFault, RealMouseEventsOutsideTheSurfaces) {
    Start(StageFile("set.qor", 1));
    form->show();
    for (QWidget* surface : {static_cast<QWidget*>(form->Image1), static_cast<QWidget*>(form->Image2),
                             static_cast<QWidget*>(form->Image3)}) {
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(-30, -30));
        QTest::mouseMove(surface, QPoint(9000, -9000));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(9000, 9000));
        QTest::mousePress(surface, Qt::RightButton, {}, QPoint(-1, 20000));
        QTest::mouseRelease(surface, Qt::RightButton, {}, QPoint(-1, 20000));   // Qt Test keeps a button held until then
    }
    EXPECT_SAME_BYTES(MarksImage(), std::string(Rec, '\0'));
    form->Exit1Click(nullptr);
    EXPECT_SAME_BYTES(ReadBytes(dir / "set.ans"), std::string(Rec, '\0'));
}

}  // namespace
