/*
 * Holds the key bindings as data and answers two questions about them: what a key going down means
 * at the board, and which mark rule a released key had. The lookups walk the same rows that
 * KeysText turns into text, so a binding changed in the table changes behaviour and documentation
 * text together. Commands of the window and menu keys stand in the table too, but CommandForKey
 * answers None for them, which leaves them to the window's own key commands and menus.
 */
#include "control/KeyTable.h"

#include "puzzle/PuzzleState.h"

namespace qor::control {
namespace {

// The fields go by position: Shift, Ctrl, Alt. Reordering KeyModifiers would silently change what
// these mean.
constexpr KeyModifiers Plain{};
constexpr KeyModifiers Shift{true, false, false};
constexpr KeyModifiers Ctrl{false, true, false};
constexpr KeyModifiers CtrlShift{true, true, false};
constexpr KeyModifiers Alt{false, false, true};

// These helpers fill the fields before the one they set with the defaults of KeyCommand. Commands
// are compared field by field, so a different filler would make two equal commands unequal.
KeyCommand Moving(CursorMove move) { return {KeyCommandKind::MoveCursor, move}; }
KeyCommand Marking(CellRule rule) { return {KeyCommandKind::Mark, CursorMove::Left, rule}; }
KeyCommand Selecting(int plane) { return {KeyCommandKind::SelectPlane, CursorMove::Left, CellRule::None, plane}; }
KeyCommand Stepping(int step) { return {KeyCommandKind::StepStage, CursorMove::Left, CellRule::None, 0, step}; }
KeyCommand OnBoard(WindowCommand command) { return {.Kind = KeyCommandKind::BoardCommand, .Command = command}; }
KeyCommand OfWindow(WindowCommand command) { return {.Kind = KeyCommandKind::WindowCommand, .Command = command}; }
const KeyCommand OfMenu{KeyCommandKind::Menu};

// The kinds the board handles itself. It is written as a list of exclusions, so a kind added to
// KeyCommandKind counts as a board kind until it is named here.
bool AtBoard(KeyCommandKind kind) {
    return kind != KeyCommandKind::None && kind != KeyCommandKind::WindowCommand && kind != KeyCommandKind::Menu;
}

// Modifiers must match exactly: Home and Ctrl+Home are separate bindings, and H with Alt is the
// menu, not the hint. The first match in table order wins, so a second binding of the same
// combination would never be found. The pointer stays good because the table lives until the
// program ends.
const KeyBinding* Find(PlayKey key, KeyModifiers modifiers) {
    for (const KeyRow& row : KeyTable())
        for (const KeyBinding& binding : row.Bindings)
            if (binding.Key == key && binding.Modifiers == modifiers) return &binding;
    return nullptr;
}

std::string KeyName(PlayKey key) {
    switch (key) {
    case PlayKey::Space: return "Space";
    case PlayKey::PageUp: return "Page Up";
    case PlayKey::PageDown: return "Page Down";
    case PlayKey::End: return "End";
    case PlayKey::Home: return "Home";
    case PlayKey::Left: return "←";
    case PlayKey::Up: return "↑";
    case PlayKey::Right: return "→";
    case PlayKey::Down: return "↓";
    // Works because the codes of letters and digits are their ASCII characters; a new key of
    // another sort needs a case of its own above.
    default: return std::string(1, static_cast<char>(key));   // a letter or a digit
    }
}

}  // namespace

// In the order of the keys tables.  See the header for adding a key.
const std::vector<KeyRow>& KeyTable() {
    using K = PlayKey;
    using W = WindowCommand;
    // Built on the first call and shared by later ones.
    static const std::vector<KeyRow> table = {
        {{{K::Left, Plain, Moving(CursorMove::Left)}, {K::Right, Plain, Moving(CursorMove::Right)},
          {K::Up, Plain, Moving(CursorMove::Up)}, {K::Down, Plain, Moving(CursorMove::Down)}},
         "move the cell cursor one cell; it stops at the edges",
         "カーソルを一マス動かします。盤の端では止まります。"},
        {{{K::Home, Plain, Moving(CursorMove::RowStart)}, {K::End, Plain, Moving(CursorMove::RowEnd)}},
         "the first, the last cell of the cursor's row",
         "カーソルをその行の最初／最後のマスへ動かします。"},
        {{{K::Home, Ctrl, Moving(CursorMove::FirstCell)}, {K::End, Ctrl, Moving(CursorMove::LastCell)}},
         "the top-left, the bottom-right cell",
         "カーソルを左上／右下のマスへ動かします。"},
        {{{K::Space, Plain, Marking(CellRule::Left)}},
         "the left button's rule on the cursor's cell",
         "カーソルのマスに左ボタンの規則を働かせます（塗る・空白に戻す）。"},
        {{{K::X, Plain, Marking(CellRule::Right)}},
         "the right button's rule on the cursor's cell",
         "カーソルのマスに右ボタンの規則を働かせます（×・？・空白）。"},
        {{{K::Digit1, Plain, Selecting(puzzle::plRed)}, {K::Digit2, Plain, Selecting(puzzle::plGreen)},
          {K::Digit3, Plain, Selecting(puzzle::plBlue)}, {K::Digit0, Plain, Selecting(puzzle::plCombined)}},
         "the red, green, blue plane, the combined view (the four selectors)",
         "赤・緑・青のプレーン、「カラー」を選びます（サイドパネルのボタンと同じ）。"},
        {{{K::PageDown, Plain, Stepping(+1)}, {K::PageUp, Plain, Stepping(-1)}},
         R"(the next, the previous stage ("+1", "-1", saving as they do))",
         "次の面／前の面へ移動します（「+1」「-1」と同じ。印の保存も同じ）。"},
        {{{K::PageDown, Shift, Stepping(+5)}, {K::PageUp, Shift, Stepping(-5)}},
         R"(five stages on, back ("+5", "-5"))",
         "5 面先／5 面前へ移動します（「+5」「-5」と同じ）。"},
        {{{K::Z, Ctrl, OfWindow(W::Undo)}},
         "take back the last change of the stage's marks",
         "いまの面の印の最後の変更を元に戻します。"},
        {{{K::Y, Ctrl, OfWindow(W::Redo)}, {K::Z, CtrlShift, OfWindow(W::Redo)}},
         "do it again",
         "元に戻した変更をやり直します。"},
        {{{K::H, Plain, OnBoard(W::Hint)}},
         "a hint: wrong marks of the plane, or the next step of reasoning",
         "ヒントを出します。間違った印を知らせるか、次に考えられる一手を示します。"},
        {{{K::L, Plain, OfWindow(W::StageOverview)}},
         "the stage overview; a click on the stage label opens it too",
         "ステージ一覧を開きます（サイドパネルの面番号をクリックしても開きます）。"},
        {{{K::S, Plain, OfWindow(W::Settings)}},
         "the settings window: the play aids, each off until turned on",
         "設定のウィンドウを開きます。遊びを助ける機能を、ひとつずつ入れたり切ったりできます。"},
        {{{K::F, Plain, OfWindow(W::FitBoard)}},
         "the whole board in view: the smallest window size, then the largest cell size, that show every cell and clue",
         "盤全体（数字の欄も）が見える、いちばん小さい画面ザイズと、そこでいちばん大きいコマサイズを選びます。"},
        {{{K::T, Plain, OnBoard(W::Timer)}},
         "show or hide the stage's time, in the side panel below the plane selectors",
         "いまの面の経過時間の表示を出したり消したりします（サイドパネルの「青」の下に出ます）。"},
        {{{K::G, Alt, OfMenu}, {K::D, Alt, OfMenu}, {K::E, Alt, OfMenu}, {K::H, Alt, OfMenu}},
         "open the game, display, edit, help menu",
         "メニューの「ゲーム」「表示」「編集」「ヘルプ」を開きます。開いた「ゲーム」メニューでは、L で DataLoad、X で終了を選べます。"},
    };
    return table;
}

// Modifiers are written as Ctrl, Shift, Alt, which is not the order of the fields in KeyModifiers.
// The row for redo gives "Ctrl+Y, Ctrl+Shift+Z".
std::string KeysText(const KeyRow& row) {
    std::string text;
    for (const KeyBinding& binding : row.Bindings) {
        if (!text.empty()) text += ", ";
        if (binding.Modifiers.Ctrl) text += "Ctrl+";
        if (binding.Modifiers.Shift) text += "Shift+";
        if (binding.Modifiers.Alt) text += "Alt+";
        text += KeyName(binding.Key);
    }
    return text;
}

// The exact combination is looked up first, so Shift+Page Down finds its own binding of +5 and not
// the +1 of the plain key.
KeyCommand CommandForKey(PlayKey key, KeyModifiers modifiers) {
    const KeyBinding* binding = Find(key, modifiers);
    // Shift+Left has no binding and moves like Left. Ctrl and Alt are kept, so Ctrl+Shift+Page
    // Down is looked up as Ctrl+Page Down and finds nothing.
    if (binding == nullptr && modifiers.Shift) binding = Find(key, {false, modifiers.Ctrl, modifiers.Alt});
    // Tested after the lookup: Ctrl+Z is found in the table but yields None here, as does Alt+H.
    if (binding == nullptr || !AtBoard(binding->Command.Kind)) return {};
    return binding->Command;
}

// Modifiers are ignored because they may have changed while the key was held: Space pressed with
// Shift and released without it still gives the left rule. This relies on each mark key having one
// rule in the table, since the first one found is returned.
CellRule MarkRuleOfKey(PlayKey key) {
    for (const KeyRow& row : KeyTable())
        for (const KeyBinding& binding : row.Bindings)
            if (binding.Key == key && binding.Command.Kind == KeyCommandKind::Mark) return binding.Command.Rule;
    return CellRule::None;
}

}  // namespace qor::control
