#include "app/Qor2_ver.h"

#include <QCloseEvent>

#include "app/AppIcon.h"
#include "app/Qor2.h"

using namespace qor::platform;

TForm2* Form2 = nullptr;

namespace {

Label* MakeLabel(QWidget* parent, int left, int top, const QString& text, const TFont& font, TColor colour) {
    auto* label = new Label(parent);
    label->SetBounds(left, top, 0, 0);
    label->SetColor(colour);
    label->SetFont(font);
    label->SetCaption(text);
    return label;
}

}  // namespace

TForm2::TForm2() : Form(QStringLiteral("Qorvan2"), 203, 139, false) {
    Form2 = this;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(ProgramIcon());
    setFont(MakeFont(FacePGothic, 12));
    ClientArea()->SetColor(clMenu);

    Label1 = MakeLabel(ClientArea(), 8, 8, QStringLiteral("Qorvan2 For Window"), TFont{FaceMincho, 16, fsBold, clWindowText}, clMenu);
    Label2 = MakeLabel(ClientArea(), 104, 32, QStringLiteral("Ver 1.00"), TFont{FaceGothic, 16, fsBold, clWindowText}, clMenu);
    Label3 = MakeLabel(ClientArea(), 40, 56, QStringLiteral("Qorvan2 Project"), TFont{FaceKaisho, 21, fsBold, clBlack}, clSilver);
    Button1 = new Button(ClientArea());
    Button1->SetBounds(64, 80, 75, 25);
    Button1->SetCaption(QStringLiteral("OK"));
    Button1->setFocusPolicy(Qt::StrongFocus);
    Button1->setDefault(true);
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TForm2::FormShow(TObject*) { Form1->SetEnabled(false); }

void TForm2::Button1Click(TObject*) {
    Hide();
    GiveBackMainWindow();
}

TForm2::~TForm2() {
    if (Form2 == this) Form2 = nullptr;
}

// The close box, the system menu's Close and Alt+F4 hide the window as OK
// does; the window itself stays for the next About.  The close is accepted,
// never refused, so that a quitting application (the main window closed, the
// session ending) is never held up by it.
void TForm2::closeEvent(QCloseEvent* event) {
    event->accept();
    Button1Click(this);
}

// A main window that is closed already stays closed.
void TForm2::GiveBackMainWindow() {
    Form1->SetEnabled(true);
    if (Form1->Visible()) Form1->Show();
}
