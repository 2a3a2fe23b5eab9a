// The game's keys as tables: what each key stands for, what each key event
// asks of the window, and whole key sequences played on the state the way
// the window plays them (the rule on the cursor's cell, the undo steps).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "control/KeyboardPlay.h"
#include "control/MarkHistory.h"
#include "control/PointerEditing.h"

namespace {
using qor::control::CellRule;
using qor::control::KeyboardPlay;
using qor::control::KeyCommand;
using qor::control::KeyCommandKind;
using qor::control::KeyModifiers;
using qor::control::KeyResponse;
using qor::control::PlayKey;
using M = qor::control::CursorMove;

// The three flags stand in the order Shift, Ctrl, Alt, so {false, false, true} is Alt alone.
// Changing the order of the fields in KeyModifiers would silently change what these constants
// mean.
constexpr KeyModifiers None{};
constexpr KeyModifiers Shift{true, false, false};
constexpr KeyModifiers Ctrl{false, true, false};
constexpr KeyModifiers Alt{false, false, true};
constexpr KeyModifiers CtrlShift{true, true, false};

// The braces fill KeyCommand by position: kind, move, rule, plane, step. M::Left, CellRule::None
// and 0 are fillers needed to reach a later field, so Step(5) is {StepStage, Left, None, 0, 5} and
// its Left moves nothing.
KeyCommand Move(M move) { return {KeyCommandKind::MoveCursor, move}; }
KeyCommand Mark(CellRule rule) { return {KeyCommandKind::Mark, M::Left, rule}; }
KeyCommand Plane(int plane) { return {KeyCommandKind::SelectPlane, M::Left, CellRule::None, plane}; }
KeyCommand Step(int step) { return {KeyCommandKind::StepStage, M::Left, CellRule::None, 0, step}; }
const KeyCommand Nothing{};

// CommandForKey is asked directly, without a KeyboardPlay, so no held key or hidden cursor can
// affect a row. The hint key H has no row here; the sequences further down cover it.
TEST(GameKeys, TheTable) {
    struct Case { PlayKey key; KeyModifiers modifiers; KeyCommand command; };
    // Ctrl outranks Shift: Shift with PageUp gives Step(-5), but with Ctrl held as well the same
    // key gives Nothing. Home and End go the other way and keep their Ctrl meaning when Shift is
    // added.
    const Case cases[] = {
        {PlayKey::Left, None, Move(M::Left)},           {PlayKey::Right, None, Move(M::Right)},
        {PlayKey::Up, None, Move(M::Up)},               {PlayKey::Down, None, Move(M::Down)},
        {PlayKey::Home, None, Move(M::RowStart)},       {PlayKey::End, None, Move(M::RowEnd)},
        {PlayKey::Home, Ctrl, Move(M::FirstCell)},      {PlayKey::End, Ctrl, Move(M::LastCell)},
        {PlayKey::Home, CtrlShift, Move(M::FirstCell)}, {PlayKey::End, CtrlShift, Move(M::LastCell)},
        {PlayKey::Space, None, Mark(CellRule::Left)},   {PlayKey::X, None, Mark(CellRule::Right)},
        {PlayKey::Digit1, None, Plane(1)},              {PlayKey::Digit2, None, Plane(2)},
        {PlayKey::Digit3, None, Plane(3)},              {PlayKey::Digit0, None, Plane(0)},
        {PlayKey::PageDown, None, Step(+1)},            {PlayKey::PageUp, None, Step(-1)},
        {PlayKey::PageDown, Shift, Step(+5)},           {PlayKey::PageUp, Shift, Step(-5)},
        // Shift changes nothing else.
        {PlayKey::Left, Shift, Move(M::Left)},          {PlayKey::Home, Shift, Move(M::RowStart)},
        {PlayKey::Space, Shift, Mark(CellRule::Left)},  {PlayKey::X, Shift, Mark(CellRule::Right)},
        {PlayKey::Digit2, Shift, Plane(2)},
        // With Alt every key is the menus'; of the Ctrl keys only Home and End
        // are the board's (Ctrl+Z and Ctrl+Y are undo and redo, elsewhere).
        {PlayKey::X, Alt, Nothing},                     {PlayKey::Space, Alt, Nothing},
        {PlayKey::Left, Alt, Nothing},                  {PlayKey::Home, Alt, Nothing},
        {PlayKey::Digit1, Alt, Nothing},                {PlayKey::PageDown, Alt, Nothing},
        {PlayKey::X, Ctrl, Nothing},                    {PlayKey::Space, Ctrl, Nothing},
        {PlayKey::Left, Ctrl, Nothing},                 {PlayKey::Digit1, Ctrl, Nothing},
        {PlayKey::PageDown, Ctrl, Nothing},             {PlayKey::PageUp, CtrlShift, Nothing},
        {PlayKey::Other, None, Nothing},                {PlayKey::Other, Shift, Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " shift " << c.modifiers.Shift << " ctrl "
                                        << c.modifiers.Ctrl << " alt " << c.modifiers.Alt);
        // EXPECT rather than ASSERT, so a wrong row doesn't hide the rows after it; the trace
        // tells which key and modifiers failed.
        EXPECT_EQ(qor::control::CommandForKey(c.key, c.modifiers), c.command);
    }
}

// One key event and what the window is asked to do for it.
struct Event {
    // Down and Up use the key and the repeated flag, and Down also the modifiers. For Lost and
    // Mouse the defaults below stay in place and Send doesn't read them.
    enum Kind { Down, Up, Lost, Mouse } kind;
    PlayKey key = PlayKey::Other;
    bool repeated = false;
    KeyModifiers modifiers = {};
};
// Dn can carry modifiers, the other helpers leave them clear. RepUp is a release flagged as a
// repeat, which window systems send when they report a held key as pairs of release and press; it
// must not end a run as Up does.
Event Dn(PlayKey key, KeyModifiers modifiers = {}) { return {Event::Down, key, false, modifiers}; }
Event Rep(PlayKey key) { return {Event::Down, key, true}; }
Event Up(PlayKey key) { return {Event::Up, key}; }
Event RepUp(PlayKey key) { return {Event::Up, key, true}; }
const Event LostKeys{Event::Lost};
const Event MousePress{Event::Mouse};

// The default size is that of SmallStage, so the response table can leave it out; Player passes
// the size of its own state. KeyUp gets no modifiers, so a release can't depend on Shift, Ctrl or
// Alt.
KeyResponse Send(KeyboardPlay& keys, const Event& e, int cols = 10, int rows = 5) {
    switch (e.kind) {
    case Event::Down: return keys.KeyDown(e.key, e.modifiers, e.repeated, cols, rows);
    case Event::Up: return keys.KeyUp(e.key, e.repeated);
    case Event::Lost: return keys.KeysLost();
    case Event::Mouse: return keys.MousePress();
    }
    // Each of the four kinds returns inside the switch; this line just gives the function a value
    // on the path after it.
    return {};
}

// The responses, shortened: H handled, E end run, P press, N enter (with L or
// R for the rule), C cursor redraw, S<n> plane, T<n> stage step, K the
// window's command (the hint); "-" for an event the game does not take.
std::string Short(const KeyResponse& r) {
    // Handled alone can't decide on "-": losing the keyboard in a run gives "E" and a mouse press
    // gives "EC" or "C", all without the H.
    if (!r.Handled && !r.EndRun && !r.CursorRedraw) return "-";
    std::ostringstream out;
    if (r.Handled) out << 'H';
    if (r.EndRun) out << 'E';
    // A press or entry that carries neither rule comes out as P0 or N0, so a response with its
    // rule missing fails the comparison instead of passing for a left or right one.
    const char rule = r.Rule == CellRule::Left ? 'L' : r.Rule == CellRule::Right ? 'R' : '0';
    if (r.Press) out << 'P' << rule;
    if (r.Enter) out << 'N' << rule;
    if (r.CursorRedraw) out << 'C';
    // The flag is tested and not the plane number, because plane 0 is a real choice: Digit0 must
    // print S0. For the stage step below, 0 does mean none, and a minus sign shows the direction,
    // as in T-5 against T5.
    if (r.SelectPlane) out << 'S' << r.Plane;
    if (r.Step) out << 'T' << r.Step;
    // K tells that there is a command, not which one, so a second window command would need a
    // letter of its own here.
    if (r.Command != qor::control::WindowCommand::None) out << 'K';
    return out.str();
}

// Expected strings pair with the events by position. In the case where plane and stage keys end
// the run, Digit2 gives HES2 while Space is still down; the next Right gives HC without an N, a
// new Space press starts again with HPL, and the last release gives a bare H because PageDown had
// already ended that run.
TEST(KeyboardPlay, EachEventAsksForWhatItDoes) {
    struct Case { const char* what; std::vector<Event> events; std::vector<std::string> responses; };
    const Case cases[] = {
        {"the first cursor key shows the cursor and moves it", {Dn(PlayKey::Right), Dn(PlayKey::Right)}, {"HC", "HC"}},
        {"at an edge nothing moves", {Dn(PlayKey::Left), Dn(PlayKey::Left), Dn(PlayKey::Up)}, {"HC", "H", "H"}},
        {"a held arrow moves on", {Dn(PlayKey::Down), Rep(PlayKey::Down), Rep(PlayKey::Down)}, {"HC", "HC", "HC"}},
        {"Space with the cursor hidden only shows it", {Dn(PlayKey::Space), Up(PlayKey::Space), Dn(PlayKey::Space)}, {"HC", "H", "HPL"}},
        {"X with the cursor hidden only shows it", {Dn(PlayKey::X), Dn(PlayKey::Right)}, {"HC", "HC"}},
        {"a press, then its release ends the run",
         {Dn(PlayKey::Home), Dn(PlayKey::X), Up(PlayKey::X), Dn(PlayKey::Right)},
         {"HC", "HPR", "HE", "HC"}},
        {"a held Space marks each cell entered, a repeat marks nothing",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Rep(PlayKey::Space), RepUp(PlayKey::Space), Rep(PlayKey::Space), Dn(PlayKey::Right),
          Rep(PlayKey::Right), Dn(PlayKey::Down), Up(PlayKey::Space)},
         {"HC", "HPL", "H", "H", "H", "HNLC", "HNLC", "HNLC", "HE"}},
        {"during a run an edge enters nothing",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::Left), Dn(PlayKey::Home), Dn(PlayKey::End, Ctrl)},
         {"HC", "HPL", "H", "H", "HNLC"}},
        {"the mark key pressed last rules; the run ends with the last release",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::X), Dn(PlayKey::Right), Up(PlayKey::X), Dn(PlayKey::Right),
          Up(PlayKey::Space), Dn(PlayKey::Right)},
         {"HC", "HPL", "HPR", "HNRC", "H", "HNLC", "HE", "HC"}},
        {"plane and stage keys end the run; the key still held counts no more",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::Digit2), Dn(PlayKey::Right), Dn(PlayKey::Space),
          Dn(PlayKey::PageDown, Shift), Dn(PlayKey::Right), Up(PlayKey::Space)},
         {"HC", "HPL", "HES2", "HC", "HPL", "HET5", "HC", "H"}},
        {"plane and stage keys without a run",
         {Dn(PlayKey::Digit0), Dn(PlayKey::Digit3), Dn(PlayKey::PageUp), Dn(PlayKey::PageUp, Shift), Dn(PlayKey::PageDown)},
         {"HS0", "HS3", "HT-1", "HT-5", "HT1"}},
        {"repeated plane and stage keys do nothing more",
         {Dn(PlayKey::Digit2), Rep(PlayKey::Digit2), Dn(PlayKey::PageDown), Rep(PlayKey::PageDown), Rep(PlayKey::PageUp)},
         {"HS2", "H", "HT1", "H", "H"}},
        {"losing the keyboard ends the run and lets go of the keys",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), LostKeys, Dn(PlayKey::Right), Up(PlayKey::Space), LostKeys},
         {"HC", "HPL", "E", "HC", "H", "-"}},
        {"a mouse press hides the cursor and ends the run",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), MousePress, Dn(PlayKey::Right), MousePress, MousePress},
         {"HC", "HPL", "EC", "HC", "C", "-"}},
        {"the hint key runs once per press and leaves the cursor and the run",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::H), Rep(PlayKey::H), Up(PlayKey::H), Dn(PlayKey::Right),
          Dn(PlayKey::H, Shift), Dn(PlayKey::H, Ctrl), Dn(PlayKey::H, Alt), Up(PlayKey::Space)},
         {"HC", "HPL", "HK", "H", "-", "HNLC", "HK", "-", "-", "HE"}},
        {"other keys and Alt keys are not taken",
         {Dn(PlayKey::Other), Dn(PlayKey::X, Alt), Dn(PlayKey::Space, Ctrl), Up(PlayKey::Other), Up(PlayKey::Left)},
         {"-", "-", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so each sequence starts with the cursor hidden and no key
        // held. That is why the first Home, arrow or Space in a case answers HC.
        KeyboardPlay keys;
        std::vector<std::string> got;
        for (const Event& e : c.events) got.push_back(Short(Send(keys, e)));
        // Whole vectors are compared, so a failure prints the complete sequence, and a case whose
        // lists differ in length fails too.
        EXPECT_EQ(got, c.responses);
    }
}

// A 10 x 5 stage, red plane selected, with a row of known values.
std::unique_ptr<qor::puzzle::PuzzleState> SmallStage() {
    // Sets the size, the plane and the stage, but no cell values; a test that wants a known row
    // writes it with Player::SetRow.
    auto s = std::make_unique<qor::puzzle::PuzzleState>();
    s->ColCount = s->ColClueCols = 10;
    s->RowCount = s->RowClueRows = 5;
    s->CurrentPlane = qor::puzzle::plRed;
    // The history counts its steps by stage number, so the tests ask for UndoCount(1) to match
    // this 1.
    s->StageNo = s->StageCount = 1;
    return s;
}

// Plays events on the state as the window does: the step ended, the rule
// applied to the cursor's cell inside a step, nothing for the rest.
struct Player {
    // The state is held by reference and must outlive the Player. Keys and history belong to the
    // Player, so a new one starts without held keys or undo steps.
    explicit Player(qor::puzzle::PuzzleState& s) : state(s) {}
    qor::puzzle::PuzzleState& state;
    KeyboardPlay keys;
    qor::control::MarkHistory history;
    int accepted = 0;   // rules accepted: check and redraws run

    // Can be called more than once: cursor, held keys and history carry over to the next list of
    // events, which the combined view test relies on.
    void Play(const std::vector<Event>& events) {
        for (const Event& e : events) {
            const KeyResponse r = Send(keys, e, state.ColCount, state.RowCount);
            // Comes before the plane change below. For a response such as HES2 the step is closed
            // while the plane it was made in is still selected.
            if (r.EndRun) history.EndStep(state);
            if (r.Press || r.Enter) {
                // Runs for the press and again for each cell entered; while a step is open the
                // call joins it, so six marked cells still make one step. It has to precede the
                // rule, while the cell still has the value an undo must bring back.
                history.BeginStep(state);
                // Send has already moved the cursor, so for an entry this is the new cell, not the
                // one just left. The bool adds 1 or 0: a filled cell under X keeps its value and
                // still counts as accepted.
                accepted += qor::control::ApplyRuleToCell(state, keys.Cursor().X(), keys.Cursor().Y(), r.Rule);
            }
            if (r.SelectPlane) state.CurrentPlane = r.Plane;
        }
    }
    // Cells is indexed column first. Each value becomes one digit, which is readable for 0 to 3;
    // entry 0 is red, 1 green and 2 blue, one less than the plane number.
    std::string Row(int y, int entry = 0) const {
        std::string row;
        for (int x = 0; x < state.ColCount; ++x) row += static_cast<char>('0' + state.Answer[entry].Cells[x][y]);
        return row;
    }
    // Writes the red plane directly, past the history, so these values are the ground that undo
    // returns to and not a step. The string must not be longer than the plane has columns.
    void SetRow(int y, const std::string& values) {
        for (int x = 0; x < static_cast<int>(values.size()); ++x) state.Answer[0].Cells[x][y] = values[x] - '0';
    }
};

TEST(KeyboardPlay, RunsJudgeEachCellByItsOwnValue) {
    struct Case { const char* what; std::string before; std::vector<Event> events; std::string after; size_t steps; int accepted; };
    // Space turns 0, 2 and 3 into 1, and 1 into 0, so 010123 becomes 101011. X takes 0 to 2, 2 to
    // 3 and 3 to 0 but leaves 1, so 0123 becomes 2130. Going back into a cell applies the rule to
    // its new value: the first cell goes from 0 to 1 and back to 0, which makes three accepted
    // rules in one step.
    const Case cases[] = {
        {"Space inverts each cell it enters", "0101230000",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::Right), Dn(PlayKey::Right), Dn(PlayKey::Right), Dn(PlayKey::Right),
          Dn(PlayKey::Right), Up(PlayKey::Space)},
         "1010110000", 1, 6},
        {"X cycles each cell it enters", "0123000000",
         {Dn(PlayKey::Home), Dn(PlayKey::X), Rep(PlayKey::X), Dn(PlayKey::Right), Dn(PlayKey::Right), Dn(PlayKey::Right), Up(PlayKey::X)},
         "2130000000", 1, 4},
        {"a repeated Space marks one cell once", "0000000000",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Rep(PlayKey::Space), RepUp(PlayKey::Space), Rep(PlayKey::Space), Up(PlayKey::Space)},
         "1000000000", 1, 1},
        {"each press is a step of its own", "0000000000",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Up(PlayKey::Space), Dn(PlayKey::Right), Dn(PlayKey::Space), Up(PlayKey::Space),
          Dn(PlayKey::Right), Dn(PlayKey::X), Up(PlayKey::X)},
         "1120000000", 3, 3},
        {"back into the cell just left changes it again", "0000000000",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::Right), Dn(PlayKey::Left), Up(PlayKey::Space)},
         "0100000000", 1, 3},
        {"End jumps: the cells between are not touched", "0000000000",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::End), Up(PlayKey::Space)},
         "1000000001", 1, 2},
        {"moves without a mark key mark nothing", "0000000000",
         {Dn(PlayKey::Home), Dn(PlayKey::Right), Dn(PlayKey::Right), Dn(PlayKey::Space), Up(PlayKey::Space), Dn(PlayKey::Right)},
         "0010000000", 1, 1},
        {"Space with the cursor hidden marks nothing", "0000000000",
         {Dn(PlayKey::Space), Dn(PlayKey::Right), Up(PlayKey::Space)},
         "0000000000", 0, 0},
        {"after the keyboard was lost a held key marks no more", "0000000000",
         {Dn(PlayKey::Home), Dn(PlayKey::Space), LostKeys, Dn(PlayKey::Right), Up(PlayKey::Space)},
         "1000000000", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = SmallStage();
        Player player(*s);
        player.SetRow(0, c.before);
        player.Play(c.events);
        EXPECT_EQ(player.Row(0), c.after);
        // Each case that marks ends with a release or with the keyboard lost, and either must
        // close the step. A step left open would let later marks run into it.
        EXPECT_FALSE(player.history.StepOpen());
        EXPECT_EQ(player.history.UndoCount(1), c.steps);
        EXPECT_EQ(player.accepted, c.accepted);
        // Every step is taken back whole.
        while (player.history.UndoCount(1) > 0) player.history.Undo(*s);
        // The loop above undoes step by step until none is left, so the case with three presses
        // needs three undos to return to its first row.
        EXPECT_EQ(player.Row(0), c.before);
    }
}

// In the combined view the keys move the cursor and mark nothing; after a
// plane key the run has ended.
TEST(KeyboardPlay, CombinedViewMarksNothing) {
    auto s = SmallStage();
    Player player(*s);
    // Home shows the cursor at (0,0), Right takes it to (1,0) and Down to (1,1), with Space and
    // then X held. ApplyRuleToCell refuses the combined view, so accepted stays 0 whatever the
    // keys ask for.
    player.Play({Dn(PlayKey::Digit0), Dn(PlayKey::Home), Dn(PlayKey::Space), Dn(PlayKey::Right), Dn(PlayKey::X), Dn(PlayKey::Down),
                 Up(PlayKey::Space), Up(PlayKey::X)});
    EXPECT_EQ(player.accepted, 0);
    EXPECT_EQ(player.keys.Cursor().X(), 1);
    EXPECT_EQ(player.keys.Cursor().Y(), 1);
    for (int entry = 0; entry < 3; ++entry)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(player.Row(y, entry), "0000000000");
    // A step that changed nothing must not be left to undo, or the player would press undo and see
    // no effect.
    EXPECT_EQ(player.history.UndoCount(1), 0u);

    // Continues from (1,1) with the cursor already shown, so Space marks at once. It fills (1,1),
    // Right fills (2,1), Digit2 ends the run, and the last Right reaches (3,1) with Space still
    // down but marks nothing in green.
    player.Play({Dn(PlayKey::Digit3), Dn(PlayKey::Space), Dn(PlayKey::Right), Dn(PlayKey::Digit2), Dn(PlayKey::Right), Up(PlayKey::Space)});
    EXPECT_EQ(player.Row(1, 2), "0110000000");   // blue: the press and one cell entered
    EXPECT_EQ(player.Row(1, 1), "0000000000");   // green: the run had ended
}

TEST(ApplyRuleToCell, ThePlanesCellOrNothingAndTheDragLeftAlone) {
    struct Case { int plane, x, y; bool accepted; };
    // On a 10 x 5 stage (9,4) is the last cell, while column 10 and row 5 are the first beyond it.
    // The refused positions are tried on red, where a cell inside would be accepted, so the
    // position alone is the cause.
    const Case cases[] = {{qor::puzzle::plRed, 0, 0, true},        {qor::puzzle::plGreen, 9, 4, true},
                          {qor::puzzle::plBlue, 3, 2, true},       {qor::puzzle::plCombined, 3, 2, false},
                          {qor::puzzle::plRed, -1, 0, false},      {qor::puzzle::plRed, 0, -1, false},
                          {qor::puzzle::plRed, 10, 0, false},      {qor::puzzle::plRed, 0, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plane << " " << c.x << "," << c.y);
        auto s = SmallStage();
        s->CurrentPlane = c.plane;
        // Sets up a pointer drag with its last cell at (7,3), a cell no case uses. If the
        // keyboard's way of marking touched the drag fields, the byte comparison at the end would
        // show it.
        s->Dragging = 1;
        s->LastCellX = 7;
        s->LastCellY = 3;
        const auto before = std::make_unique<qor::puzzle::PuzzleState>(*s);
        EXPECT_EQ(qor::control::ApplyRuleToCell(*s, c.x, c.y, CellRule::Right), c.accepted);
        if (c.accepted) {
            // Planes are numbered from 1 and Answer from 0, hence the minus one. The right rule on
            // a blank cell gives a cross.
            EXPECT_EQ(s->Answer[c.plane - 1].Cells[c.x][c.y], qor::puzzle::cvCross);
            // Takes back the one expected change, so that the comparison below must find the state
            // equal to the copy: one cell was written and nothing besides.
            s->Answer[c.plane - 1].Cells[c.x][c.y] = qor::puzzle::cvBlank;
        }
        EXPECT_EQ(0, std::memcmp(before.get(), s.get(), sizeof(qor::puzzle::PuzzleState)));
    }
}

}  // namespace
