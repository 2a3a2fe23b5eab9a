/*
 * Checks the main window as the WindowTest fixture creates it: its layout and first drawing, its
 * menu tree, the commands for cell, preview and window size, the completion notice, and mouse and
 * exception handling. Commands are run through a menu action or by calling the click handler, and
 * the results are read from the form's fields, the controls' bounds and the canvases' pixels.
 * Message boxes land in dialogs.Boxes, so a test can also prove that none appeared. The last test
 * grabs the painted panel, since the canvases alone cannot show what lies beyond a bitmap.
 */
#include <QCoreApplication>
#include <QMenuBar>
#include <cstring>
#include <QMouseEvent>
#include <stdexcept>

#include "WindowTestSupport.h"
#include "control/KeyTable.h"
#include "view/BoardGeometry.h"

using namespace qor::platform;

namespace {

// One value for position and size, so a single comparison covers all four numbers.
qor::view::SurfaceBounds BoundsOf(const Control* control) {
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

}  // namespace

TEST_F(WindowTest, CreationLaysOutAndDrawsTheEmptyDefaultBoard) {
    EXPECT_EQ(F().Panel1->Width(), 792);
    EXPECT_EQ(F().Panel1->Height(), 527);
    // The panel's centre is 792 / 2 = 396 and 527 / 2 = 263. With cells of 14 the grid starts at
    // 396 - 9 * 14 + 1 = 271 and 263 - 5 * 14 + 1 = 194.
    EXPECT_EQ(F().GridLeft, 271);
    EXPECT_EQ(F().GridTop, 194);
    // 490 x 280 is 35 x 20 cells of 14. The clue areas end one pixel short of the grid: 53 + 140 =
    // 193 above it and 18 + 252 = 270 to its left.
    EXPECT_EQ(BoundsOf(F().Image1), (qor::view::SurfaceBounds{271, 194, 490, 280}));
    EXPECT_EQ(BoundsOf(F().Image2), (qor::view::SurfaceBounds{271, 53, 490, 140}));
    EXPECT_EQ(BoundsOf(F().Image3), (qor::view::SurfaceBounds{18, 194, 252, 280}));

    // The bitmaps keep the sizes the controls were designed with.
    EXPECT_EQ(F().Image1->Canvas().Image().size(), QSize(1200, 1200));
    EXPECT_EQ(F().Image2->Canvas().Image().size(), QSize(793, 1200));
    EXPECT_EQ(F().Image3->Canvas().Image().size(), QSize(1200, 800));
    EXPECT_EQ(F().Image5->Canvas().Image().size(), QSize(180, 161));
    EXPECT_EQ(F().Image1->Canvas().Pixel(0, 0), clBlack);
    EXPECT_EQ(F().Image1->Canvas().Pixel(1199, 1199), clBlack);   // the first fill
    EXPECT_EQ(F().Image2->Canvas().Pixel(0, 0), clWhite);
    // At scale 1 the preview gives each cell 2 pixels, so 35 x 20 cells fill 70 x 40 and (69, 39)
    // is the last pixel inside.
    EXPECT_EQ(F().Image5->Canvas().Pixel(69, 39), clBlack);
    EXPECT_EQ(F().Image5->Canvas().Pixel(70, 39), clSilver);

    EXPECT_EQ(F().Label1->Caption(), QStringLiteral("1面"));
    EXPECT_EQ(F().Col1->BevelOuter(), bvLowered);
    for (Panel* other : {F().Col0, F().Col2, F().Col3}) EXPECT_EQ(other->BevelOuter(), bvNone);
    EXPECT_EQ(F().Caption(), QStringLiteral("Qorvan"));
    EXPECT_EQ(F().OpenDialog1->Filter, QStringLiteral("面データ|*.qor"));
    EXPECT_EQ(F().OpenDialog1->Title, QStringLiteral("DataLoad"));
    EXPECT_TRUE(F().OpenDialog1->FileName.isEmpty());
    EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(WindowTest, MenuTreeHasEveryItemInOrder) {
    struct Row { const char* name; const char* parent; const char* caption; MenuItem::Kind kind; bool checked; };
    using K = MenuItem::Kind;
    // Listed depth first: each submenu is followed directly by its own items, and an empty parent
    // marks a menu of the bar itself.
    const Row rows[] = {
        {"File1", "", "ｹﾞｰﾑ(&G)", K::Submenu, false},    {"DATALOAD1", "File1", "DataLoad(&L)", K::Command, false},
        {"N6", "File1", "-", K::Separator, false},         {"giveup1", "File1", "give up", K::Command, false},
        {"N4", "File1", "-", K::Separator, false},         {"Exit1", "File1", "終了(&X)", K::Command, false},
        {"N7", "", "表示(&D)", K::Submenu, false},         {"d1", "N7", "画面ザイズ", K::Submenu, false},
        {"NS1", "d1", "800x600", K::Command, false},       {"NS2", "d1", "1024x768", K::Command, false},
        {"NS3", "d1", "1152x864", K::Command, false},      {"NS4", "d1", "1280x1024", K::Command, false},
        {"N1", "N7", "コマサイズ", K::Submenu, false},     {"N142", "N1", "14", K::Radio, true},
        {"N161", "N1", "16", K::Radio, false},             {"N181", "N1", "18", K::Radio, false},
        {"N203", "N1", "20", K::Radio, false},             {"N221", "N1", "22", K::Radio, false},
        {"N241", "N1", "24", K::Radio, false},             {"N261", "N1", "26", K::Radio, false},
        {"k1", "N7", "表示", K::Submenu, false},           {"N5", "k1", "１", K::Radio, true},
        {"N8", "k1", "２", K::Radio, false},               {"N31", "k1", "３", K::Radio, false},
        {"Edit1", "", "編集(&E)", K::Submenu, false},      {"N2", "Edit1", "消去", K::Command, false},
        {"Help1", "", "ヘルプ(&H)", K::Submenu, false},    {"Help2", "Help1", "ヘルプ", K::Command, false},
        {"N3", "Help1", "-", K::Separator, false},         {"About1", "Help1", "バージョン情報", K::Command, false},
    };
    // Walk the tree in display order.
    std::vector<const MenuItem*> order;
    // A std::function, because a lambda cannot call itself by name; it is captured by reference
    // and so must outlive the walk.
    std::function<void(const std::vector<MenuItem*>&)> walk = [&](const std::vector<MenuItem*>& items) {
        for (const MenuItem* item : items) {
            order.push_back(item);
            walk(item->Items());
        }
    };
    walk(F().MainMenu1->Items());
    // Has to stop the test on a mismatch, as the loop below indexes `rows` by the length of
    // `order`.
    ASSERT_EQ(order.size(), std::size(rows));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(order[i]->Name(), QString::fromUtf8(row.name));
        // A top-level item has no parent; the empty string stands in for it and matches the
        // table's "".
        EXPECT_EQ(order[i]->Parent() ? order[i]->Parent()->Name() : QString(), QString::fromUtf8(row.parent));
        EXPECT_EQ(order[i]->Caption(), QString::fromUtf8(row.caption));
        EXPECT_EQ(order[i]->ItemKind(), row.kind);
        EXPECT_EQ(order[i]->Checked(), row.checked);
    }
    // Find must reach nested items: N261 lies two submenus deep, under N7 and N1.
    EXPECT_EQ(F().MainMenu1->Find(QStringLiteral("N261")), F().N261);
}

// The access keys the key table lists for the keys tables are the menu bar's
// own, in its order: the menus bind them by their captions.
TEST_F(WindowTest, KeyTableListsTheMenuBarsAccessKeys) {
    std::string ofMenus, ofTable;
    for (const MenuItem* item : F().MainMenu1->Items()) {
        const QString caption = item->Caption();
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        // A caption without "&", or with nothing after it, adds no key. The four menus of the bar
        // give "GDEH".
        if (amp >= 0 && amp + 1 < caption.size()) ofMenus += caption[amp + 1].toUpper().toLatin1();
    }
    for (const qor::control::KeyRow& row : qor::control::KeyTable())
        for (const qor::control::KeyBinding& binding : row.Bindings)
            if (binding.Command.Kind == qor::control::KeyCommandKind::Menu) {
                EXPECT_EQ(binding.Modifiers, (qor::control::KeyModifiers{false, false, true}));
                ofTable += static_cast<char>(binding.Key);
            }
    // Comparing strings checks the order and any duplicates as well as the set of keys.
    EXPECT_EQ(ofTable, ofMenus);
}

TEST_F(WindowTest, CellSizeCommandsMoveTheirCheckAndRelayTheBoard) {
    F().N181->Action()->trigger();   // as the player chooses it
    EXPECT_EQ(F().CellSize, 18);
    EXPECT_EQ(F().ClueFontSize, 12);
    EXPECT_TRUE(F().N181->Checked());
    EXPECT_FALSE(F().N142->Checked());
    EXPECT_TRUE(F().N5->Checked());   // the other submenu's group is left alone
    // The same centre and cell counts with cells of 18: the left edge is 396 - 162 + 1 = 235, the
    // top 263 - 90 + 1 = 174, and the size 35 * 18 by 20 * 18.
    EXPECT_EQ(BoundsOf(F().Image1), (qor::view::SurfaceBounds{396 - 9 * 18 + 1, 263 - 5 * 18 + 1, 630, 360}));

    struct Case { MenuItem* item; int cellSize, fontSize; };
    // Starts with 14 while 18 is checked, so every step has to move the check.
    for (const Case& c : {Case{F().N142, 14, 9}, Case{F().N161, 16, 10}, Case{F().N203, 20, 13},
                          Case{F().N221, 22, 15}, Case{F().N241, 24, 16}, Case{F().N261, 26, 18}}) {
        c.item->Action()->trigger();
        EXPECT_EQ(F().CellSize, c.cellSize);
        EXPECT_EQ(F().ClueFontSize, c.fontSize);
        // Adds each bool as 0 or 1. A sum of 1 together with the chosen item's own check proves
        // that the previous one was cleared.
        int checkedCount = 0;
        for (const MenuItem* item : F().N1->Items()) checkedCount += item->Checked();
        EXPECT_EQ(checkedCount, 1);
        EXPECT_TRUE(c.item->Checked());
    }
}

TEST_F(WindowTest, PreviewScaleCommandsRedrawOnlyThePreview) {
    F().Image1->Canvas().BrushColor = clFuchsia;
    F().Image1->Canvas().FillRect(0, 0, 5, 5);   // a mark a full redraw would remove
    F().N31->Action()->trigger();
    EXPECT_EQ(F().PreviewScale, 3);
    EXPECT_TRUE(F().N31->Checked());
    EXPECT_FALSE(F().N5->Checked());
    EXPECT_TRUE(F().N142->Checked());
    // At scale 3 a cell takes 6 pixels, so 20 rows end at y = 119. The 35 columns would need 210
    // pixels, more than the bitmap's 180, so black reaches its right edge and only the lower edge
    // can be tested.
    EXPECT_EQ(F().Image5->Canvas().Pixel(179, 119), clBlack);
    EXPECT_EQ(F().Image5->Canvas().Pixel(0, 120), clSilver);
    EXPECT_EQ(F().Image1->Canvas().Pixel(0, 0), clFuchsia);
    F().N8Click(nullptr);
    EXPECT_EQ(F().PreviewScale, 2);
    EXPECT_TRUE(F().N8->Checked());
    EXPECT_FALSE(F().N31->Checked());
}

TEST_F(WindowTest, WindowSizeCommandsMoveTheBoardWithThePanelsCentre) {
    F().Show();
    // Lets the showing settle, so that panelBefore is not a size about to change.
    QCoreApplication::processEvents();
    const QSize panelBefore = F().Panel1->size();
    F().NS2->Action()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(F().OuterWidth(), 1024);
    // 28 less than the 768 in the item's caption, just as the 800x600 command below gives 572.
    EXPECT_EQ(F().OuterHeight(), 740);
    const QSize change = F().Panel1->size() - panelBefore;
    // Guards the checks below: had the panel not grown, dx would be 0 and an unmoved board would
    // pass.
    EXPECT_GT(change.width(), 200);
    const int dx = change.width() / 2, dy = change.height() / 2;
    EXPECT_EQ(BoundsOf(F().Image1), (qor::view::SurfaceBounds{271 + dx, 194 + dy, 490, 280}));
    EXPECT_EQ(BoundsOf(F().Image2), (qor::view::SurfaceBounds{271 + dx, 53 + dy, 490, 140}));
    EXPECT_EQ(BoundsOf(F().Image3), (qor::view::SurfaceBounds{18 + dx, 194 + dy, 252, 280}));
    // Panel2 stays in its corner; only the board follows the centre.
    EXPECT_EQ(BoundsOf(F().Panel2), (qor::view::SurfaceBounds{5, 0, 260, 160}));
    // GridLeft keeps the value of the last layout while Image1 has already moved by dx, so the two
    // differ until a layout runs again.
    EXPECT_EQ(F().GridLeft, 271);   // no new layout
    EXPECT_EQ(F().CellSize, 14);
    EXPECT_TRUE(F().N142->Checked());

    F().N142Click(nullptr);   // a new layout centres from the new size
    EXPECT_EQ(F().GridLeft, F().Panel1->Width() / 2 - 9 * 14 + 1);
    EXPECT_EQ(F().GridTop, F().Panel1->Height() / 2 - 5 * 14 + 1);

    F().NS1Click(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(F().OuterWidth(), 800);
    EXPECT_EQ(F().OuterHeight(), 572);
}

// Without a frame from the window system, the client area is sized as the
// outer sizes imply: 8 pixels of frame across, 46 of caption, menu and frame down.
TEST_F(WindowTest, WindowSizeCommandsWithoutAFrameSizeThePanelAsDesigned) {
    // Asked for at run time, since the menu bar's height depends on the style and font.
    const int menu = F().menuBar()->sizeHint().height();
    EXPECT_EQ(F().size(), QSize(792, 527 + menu));   // as created
    F().NS1Click(nullptr);
    // 800 - 8 = 792 across and 572 - 46 = 526 down, where creation gave 527.
    EXPECT_EQ(F().size(), QSize(792, 526 + menu));   // one pixel lower
    F().NS4Click(nullptr);
    // 1280 - 8 = 1272, and 1024 - 28 - 46 = 950.
    EXPECT_EQ(F().size(), QSize(1272, 950 + menu));
}

TEST_F(WindowTest, CompletionIsAnnouncedWheneverThePreviewIsDrawnOnASolvedStage) {
    // The title is held as Shift_JIS bytes and has to reach the box as "あ", with "<i>" kept as
    // plain characters.
    std::strcpy(F().StageTitle, "\x82\xa0<i>");
    F().StageCount = 3;
    F().StageNo = 2;
    // Two of the three flags are not enough: the redraw below must stay silent.
    F().Solved[0] = F().Solved[1] = 1;
    F().N5Click(nullptr);
    EXPECT_TRUE(dialogs.Boxes.empty());

    F().Solved[2] = 1;
    F().N5Click(nullptr);
    EXPECT_EQ(dialogs.Boxes, (std::vector<RecordedBox>{{QStringLiteral("あ<i>"), QStringLiteral("完成!!")}}));

    dialogs.Boxes.clear();
    // Now equal to StageCount, so the closing message follows the stage's own.
    F().StageNo = 3;
    F().N142Click(nullptr);   // the checked size again: full redraw, announced again
    const std::vector<RecordedBox> lastStage{{QStringLiteral("あ<i>"), QStringLiteral("完成!!")},
                                             {QStringLiteral("終了です、お疲れ様でした。"), QStringLiteral("OK!!")}};
    EXPECT_EQ(dialogs.Boxes, lastStage);
    EXPECT_EQ(F().StageNo, 3);   // the test changes nothing
}

TEST_F(WindowTest, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
    F().Col0->OnClick = [](TObject*) { throw std::runtime_error("broken handler"); };
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, F().Col0->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    // A click needs both halves, the press and the release, over the same control.
    QMouseEvent release(QEvent::MouseButtonRelease, at, F().Col0->mapToGlobal(at), Qt::LeftButton, {}, {});
    // sendEvent delivers before it returns, so the box can be checked straight after the release.
    // The exception has to be caught inside the control's handling, as Qt does not support
    // throwing through its event dispatch.
    QCoreApplication::sendEvent(F().Col0, &press);
    QCoreApplication::sendEvent(F().Col0, &release);
    EXPECT_EQ(dialogs.Boxes, (std::vector<RecordedBox>{{QStringLiteral("broken handler"), QStringLiteral("Qorvan2")}}));
    F().N161Click(nullptr);   // still working
    EXPECT_EQ(F().CellSize, 16);
}

TEST_F(WindowTest, ImageMouseEventsReportButtonsAndPositions) {
    TShiftState seen;
    // Start values that no event here can produce, so a handler that never ran fails the test.
    int seenX = -1, seenY = -1;
    F().Image1->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int x, int y) {
        seen = shift;
        seenX = x;
        seenY = y;
    };
    const QPointF at(30, 17);
    // The right button causes the event while both are held; the shift state must report every
    // held button, not just the one pressed.
    QMouseEvent press(QEvent::MouseButtonPress, at, F().Image1->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton | Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(F().Image1, &press);
    EXPECT_EQ(seenX, 30);
    EXPECT_EQ(seenY, 17);
    EXPECT_TRUE(seen.Contains(ssRight));
    EXPECT_TRUE(seen.Contains(ssLeft));
    EXPECT_TRUE(seen.Contains(ssShift));
    EXPECT_FALSE(seen.Contains(ssMiddle));
    EXPECT_FALSE(seen.Contains(ssDouble));

    // The second press of a double click arrives as a press with ssDouble.
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, F().Image1->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(F().Image1, &twice);
    EXPECT_TRUE(seen.Contains(ssDouble));
    EXPECT_TRUE(seen.Contains(ssLeft));
    // The state is built afresh for each event, so Shift from the first press must not linger.
    EXPECT_FALSE(seen.Contains(ssShift));
}

// What the window paints: each surface from its control's top-left corner,
// unscaled, and the panel's silver where a control reaches past its bitmap.
TEST_F(WindowTest, SurfacesShowUnscaledWithThePanelBeyondTheirBitmaps) {
    // Sets a 45 x 40 stage directly in the form's fields, without a file; the layout takes it up
    // at the N181Click below.
    F().ColCount = F().ColClueCols = 45;
    F().RowCount = F().RowClueRows = 40;
    F().ColClueRows = 20;
    F().RowClueCols = 23;
    F().Show();
    // The largest window, so that the panel has room beyond the 810-pixel clue area.
    F().NS4Click(nullptr);
    QCoreApplication::processEvents();
    F().N181Click(nullptr);   // 45 x 18 = 810 pixels: wider than the 793-pixel bitmap
    QCoreApplication::processEvents();
    // Grabs the panel with its child controls as painted, which is where a control reaching past
    // its bitmap shows.
    const QImage shot = F().Panel1->grab().toImage();
    // Takes coordinates relative to a control, so -1 lands on the panel beside it. The mask drops
    // the alpha byte before the comparison with the colour constants.
    const auto at = [&](const Control* control, int x, int y) {
        return shot.pixel(control->Left() + x, control->Top() + y) & 0xFFFFFF;
    };
    // Row 19 is the last of the 20 slot rows, and 5 pixels in keeps clear of its lines.
    const int row = 19 * 18 + 5;   // the lowest slot row, on the panel
    ASSERT_GT(F().Image2->Left() + 810, 800);
    // Keeps x = 800 inside the grabbed picture; reading outside it would prove nothing.
    ASSERT_LT(F().Image2->Left() + 810, F().Panel1->Width());
    EXPECT_EQ(at(F().Image2, 5, row), clWhite);
    // A slot's line is its last pixel: 18 - 1 = 17 for the first column, 5 * 18 - 1 = 89 for the
    // fifth. Any scaling to fit 810 pixels would shift the later ones.
    EXPECT_EQ(at(F().Image2, 17, row), clSilver);     // the first slot's line
    EXPECT_EQ(at(F().Image2, 89, row), clOlive);      // fifth column's line, unscaled
    EXPECT_EQ(at(F().Image2, 792, row), clWhite);     // the bitmap's last column
    // Still inside the control, which is 810 wide, but past the bitmap, whose columns end at 792.
    EXPECT_EQ(at(F().Image2, 800, row), clSilver);    // beyond it: the panel
    EXPECT_EQ(at(F().Image1, 5, 5), clBlack);
    // The tenth column's line, at 10 * 18 - 1.
    EXPECT_EQ(at(F().Image1, 179, 5), clGreen);
    EXPECT_EQ(at(F().Image1, -1, 5), clSilver);       // the gap left of the grid
}
