// The main window's controls and menu, with the settings the window was
// designed with: positions and sizes in pixels, font heights in pixels.
#include "app/Qor2.h"

using namespace qor::platform;

namespace {

// Builds the main window's panels, board surfaces, buttons and menu tree, and ties their events to
// TForm1's handlers. The two panel helpers make the coloured boxes that BuildControls and
// BuildSidePanel place. The TForm1 constructor calls BuildControls first, which runs
// BuildSidePanel and BuildMenu, and then WireEvents, which reads the control pointers those steps
// have filled in. The open dialog is the exception to that order, because it can be made and run
// before a window exists and handed in afterwards.
TFont GothicFont(int height, TFontStyle style) { return TFont{FaceGothic, height, style, clWindowText}; }

// The result is a plain pointer because its Qt parent owns the panel; callers must not delete it.
Panel* MakePanel(QWidget* parent, int left, int top, int width, int height, TColor colour) {
    auto* panel = new Panel(parent);
    panel->SetBounds(left, top, width, height);
    panel->SetColor(colour);
    panel->SetBevelOuter(bvNone);
    return panel;
}

// A side-panel button: a coloured panel with a centred bold caption.
Panel* MakeButtonPanel(QWidget* parent, int left, int top, int width, int height, const QString& caption,
                       TColor colour, TBevelCut outer, TBevelCut inner, int fontHeight) {
    Panel* panel = MakePanel(parent, left, top, width, height, colour);
    panel->SetCaption(caption);
    // Replaces the bvNone that MakePanel has just set.
    panel->SetBevelOuter(outer);
    panel->SetBevelInner(inner);
    // Set for flat buttons too, so a bevel given to one later is also 3 wide.
    panel->SetBevelWidth(3);
    panel->SetFont(GothicFont(fontHeight, fsBold));
    return panel;
}

}  // namespace

// Static, because StartUp calls it before the window is constructed; it must not depend on
// anything of a TForm1.
std::unique_ptr<OpenDialog> TForm1::MakeOpenDialog() {
    auto dialog = std::make_unique<OpenDialog>();
    // The text before the bar is what the player reads, the part after it the file pattern.
    dialog->Filter = QStringLiteral("面データ|*.qor");
    dialog->Title = QStringLiteral("DataLoad");
    return dialog;
}

void TForm1::BuildControls(std::unique_ptr<OpenDialog> openDialog) {
    // Comes before the children are made; those given no font of their own inherit this one
    // through Qt.
    setFont(MakeFont(FacePGothic, 12));
    // The form's own client panel, fetched rather than created here; the board surfaces and the
    // side panel are its children.
    Panel1 = ClientArea();
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The client area itself: 792 x 527 in the 800 x 573 window.
    Panel1->SetColor(clSilver);
    Panel1->SetBevelOuter(bvNone);
    Panel1->Anchors = AllAnchors;

    // These positions last only until LayoutBoard sets new bounds from the cell size and the
    // stage. The sizes matter longer: PrepareSurfaces draws on the three surfaces before that
    // layout, so their bitmaps are created at the sizes given here.
    Image3 = new ImageControl(Panel1, 0, 160, 1200, 800);
    Image2 = new ImageControl(Panel1, 263, 0, 793, 1200);
    Image1 = new ImageControl(Panel1, 263, 160, 1200, 1200);
    Panel2 = MakePanel(Panel1, 5, 0, 260, 160, clSilver);
    // Keeps the side panel in the top-left corner when the window's size changes.
    Panel2->Anchors = akLeft | akTop;
    BuildSidePanel();

    // A dialog already run by StartUp is taken over, so its answer is still there for FormCreate;
    // without one, a new dialog with the same filter and title is made.
    openDialog_ = openDialog != nullptr ? std::move(openDialog) : MakeOpenDialog();
    // A borrowed view of the dialog; openDialog_ keeps the ownership, so this pointer must not be
    // deleted.
    OpenDialog1 = openDialog_.get();
    BuildMenu();
    SetDesignedSize(800, 573);   // now that the menu bar has its height
}

void TForm1::BuildSidePanel() {
    // Left edge 80 is where the two button columns end (45 + 35), and 80 + 180 reaches the side
    // panel's width of 260.
    Image5 = new ImageControl(Panel2, 80, 16, 180, 161);
    Label1 = new Label(Panel2);
    // Keeps the label at 80 x 17 when ShowStageLabel later puts in a longer caption with the stage
    // count.
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 0, 80, 17);
    Label1->SetColor(clSilver);
    Label1->SetFont(GothicFont(16, fsRegular));
    Label1->SetAlignment(taCenter);
    Label1->SetCaption(QStringLiteral("1面"));

    // The four selectors are 30 high and start at 16, 46, 76 and 106, so the column ends at 136,
    // where Panel3 fills the last 24 down to 160. Col1 is the one that starts lowered.
    Col0 = MakeButtonPanel(Panel2, 0, 16, 45, 30, QStringLiteral("カラー"), clWhite, bvNone, bvNone, 12);
    Col1 = MakeButtonPanel(Panel2, 0, 46, 45, 30, QStringLiteral("赤"), clRed, bvLowered, bvNone, 16);
    Col2 = MakeButtonPanel(Panel2, 0, 76, 45, 30, QStringLiteral("緑"), clLime, bvNone, bvNone, 16);
    Col3 = MakeButtonPanel(Panel2, 0, 106, 45, 30, QStringLiteral("青"), clBlue, bvNone, bvNone, 16);
    Panel3 = MakePanel(Panel2, 0, 136, 80, 24, clSilver);
    // The steppers share the selectors' rows, starting at 45 where those end. The captions are
    // display text; WireEvents gives each stepper its own handler.
    Panel4 = MakeButtonPanel(Panel2, 45, 16, 35, 30, QStringLiteral("+1"), clScrollBar, bvNone, bvRaised, 12);
    Panel5 = MakeButtonPanel(Panel2, 45, 46, 35, 30, QStringLiteral("-1"), clScrollBar, bvNone, bvRaised, 12);
    Panel6 = MakeButtonPanel(Panel2, 45, 76, 35, 30, QStringLiteral("+5"), clScrollBar, bvNone, bvRaised, 12);
    Panel7 = MakeButtonPanel(Panel2, 45, 106, 35, 30, QStringLiteral("-5"), clScrollBar, bvNone, bvRaised, 12);

    // The table copies the pointers, so it has to follow the creation of the controls it lists.
    const std::pair<QWidget*, const char*> names[] = {
        {Image1, "Image1"}, {Image2, "Image2"}, {Image3, "Image3"}, {Image5, "Image5"}, {Panel2, "Panel2"},
        {Label1, "Label1"}, {Col0, "Col0"},     {Col1, "Col1"},     {Col2, "Col2"},     {Col3, "Col3"},
        {Panel3, "Panel3"}, {Panel4, "Panel4"}, {Panel5, "Panel5"}, {Panel6, "Panel6"}, {Panel7, "Panel7"}};
    for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));
}

// Entries appear in the order they are added, and each call gives the object name first, then the
// caption. No click handler is attached here; WireEvents does that afterwards.
void TForm1::BuildMenu() {
    MainMenu1 = Menu();
    File1 = MainMenu1->AddMenu(QStringLiteral("File1"), QStringLiteral("ｹﾞｰﾑ(&G)"));
    DATALOAD1 = File1->AddCommand(QStringLiteral("DATALOAD1"), QStringLiteral("DataLoad(&L)"));
    N6 = File1->AddSeparator(QStringLiteral("N6"));
    giveup1 = File1->AddCommand(QStringLiteral("giveup1"), QStringLiteral("give up"));
    N4 = File1->AddSeparator(QStringLiteral("N4"));
    Exit1 = File1->AddCommand(QStringLiteral("Exit1"), QStringLiteral("終了(&X)"));

    N7 = MainMenu1->AddMenu(QStringLiteral("N7"), QStringLiteral("表示(&D)"));
    d1 = N7->AddSubmenu(QStringLiteral("d1"), QStringLiteral("画面ザイズ"));
    NS1 = d1->AddCommand(QStringLiteral("NS1"), QStringLiteral("800x600"));
    NS2 = d1->AddCommand(QStringLiteral("NS2"), QStringLiteral("1024x768"));
    NS3 = d1->AddCommand(QStringLiteral("NS3"), QStringLiteral("1152x864"));
    NS4 = d1->AddCommand(QStringLiteral("NS4"), QStringLiteral("1280x1024"));
    N1 = N7->AddSubmenu(QStringLiteral("N1"), QStringLiteral("コマサイズ"));
    // The check is just the starting mark and runs no handler. The caption does not set the size
    // either: N142Click passes 14 with clue font 9. A further size also needs its handler bound in
    // WireEvents and an entry in both seven-item tables of Qor2_aids.cpp, which are indexed in
    // step with CellSizes.
    N142 = N1->AddRadio(QStringLiteral("N142"), QStringLiteral("14"), true);
    N161 = N1->AddRadio(QStringLiteral("N161"), QStringLiteral("16"), false);
    N181 = N1->AddRadio(QStringLiteral("N181"), QStringLiteral("18"), false);
    N203 = N1->AddRadio(QStringLiteral("N203"), QStringLiteral("20"), false);
    N221 = N1->AddRadio(QStringLiteral("N221"), QStringLiteral("22"), false);
    N241 = N1->AddRadio(QStringLiteral("N241"), QStringLiteral("24"), false);
    N261 = N1->AddRadio(QStringLiteral("N261"), QStringLiteral("26"), false);
    k1 = N7->AddSubmenu(QStringLiteral("k1"), QStringLiteral("表示"));
    N5 = k1->AddRadio(QStringLiteral("N5"), QStringLiteral("１"), true);
    N8 = k1->AddRadio(QStringLiteral("N8"), QStringLiteral("２"), false);
    N31 = k1->AddRadio(QStringLiteral("N31"), QStringLiteral("３"), false);

    Edit1 = MainMenu1->AddMenu(QStringLiteral("Edit1"), QStringLiteral("編集(&E)"));
    N2 = Edit1->AddCommand(QStringLiteral("N2"), QStringLiteral("消去"));

    Help1 = MainMenu1->AddMenu(QStringLiteral("Help1"), QStringLiteral("ヘルプ(&H)"));
    Help2 = Help1->AddCommand(QStringLiteral("Help2"), QStringLiteral("ヘルプ"));
    N3 = Help1->AddSeparator(QStringLiteral("N3"));
    About1 = Help1->AddCommand(QStringLiteral("About1"), QStringLiteral("バージョン情報"));
}

// Binds each control's and menu item's event to its handler.
void TForm1::WireEvents() {
    // The returned lambda holds copies of the window pointer and the handler, so it stays usable
    // after this local helper is gone. For N5 it ends up calling this->N5Click(sender).
    auto bind = [this](void (TForm1::*handler)(TObject*)) {
        return [this, handler](TObject* sender) { (this->*handler)(sender); };
    };
    // Separators and the entries that open a submenu have no row, as they run no command.
    const std::pair<MenuItem*, void (TForm1::*)(TObject*)> menuHandlers[] = {
        {DATALOAD1, &TForm1::DATALOAD1Click}, {giveup1, &TForm1::giveup1Click}, {Exit1, &TForm1::Exit1Click},
        {NS1, &TForm1::NS1Click},             {NS2, &TForm1::NS2Click},         {NS3, &TForm1::NS3Click},
        {NS4, &TForm1::NS4Click},             {N142, &TForm1::N142Click},       {N161, &TForm1::N161Click},
        {N181, &TForm1::N181Click},           {N203, &TForm1::N203Click},       {N221, &TForm1::N221Click},
        {N241, &TForm1::N241Click},           {N261, &TForm1::N261Click},       {N5, &TForm1::N5Click},
        {N8, &TForm1::N8Click},               {N31, &TForm1::N31Click},         {N2, &TForm1::N2Click},
        {Help2, &TForm1::Help2Click},         {About1, &TForm1::About1Click}};
    for (const auto& [item, handler] : menuHandlers) item->OnClick = bind(handler);

    const std::pair<Panel*, void (TForm1::*)(TObject*)> panelHandlers[] = {
        {Col0, &TForm1::Col0Click},     {Col1, &TForm1::Col1Click},     {Col2, &TForm1::Col2Click},
        {Col3, &TForm1::Col3Click},     {Panel4, &TForm1::Panel4Click}, {Panel5, &TForm1::Panel5Click},
        {Panel6, &TForm1::Panel6Click}, {Panel7, &TForm1::Panel7Click}};
    for (const auto& [panel, handler] : panelHandlers) panel->OnClick = bind(handler);

    using namespace std::placeholders;
    // The placeholders pass the event's arguments on by position, so their number must match the
    // handler's parameters.
    Image1->OnMouseDown = std::bind(&TForm1::Image1MouseDown, this, _1, _2, _3, _4, _5);
    Image1->OnMouseMove = std::bind(&TForm1::Image1MouseMove, this, _1, _2, _3, _4);
    Image1->OnMouseUp = std::bind(&TForm1::Image1MouseUp, this, _1, _2, _3, _4, _5);
    Image2->OnMouseDown = std::bind(&TForm1::Image2MouseDown, this, _1, _2, _3, _4, _5);
    Image3->OnMouseDown = std::bind(&TForm1::Image3MouseDown, this, _1, _2, _3, _4, _5);
    // std::bind forwards the key argument as a reference, which FormKeyDown's TKey& parameter
    // requires.
    OnKeyDown = std::bind(&TForm1::FormKeyDown, this, _1, _2, _3, _4);
    OnKeyUp = std::bind(&TForm1::FormKeyUp, this, _1, _2, _3, _4);
    OnDeactivate = bind(&TForm1::FormDeactivate);
    OnAnyMouseDown = bind(&TForm1::FormAnyMouseDown);
    OnAnyKeyDown = bind(&TForm1::FormAnyKeyDown);
    Label1->OnClick = bind(&TForm1::Label1Click);
    BindKeyCommands();   // Qor2_keys.cpp
}
