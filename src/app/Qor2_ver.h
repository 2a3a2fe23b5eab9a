// The About window: name, version and maker.  While it is visible the main
// window is disabled, so it behaves like a modal box without a loop of its
// own; OK or the close box hide it and give the main window back.
#pragma once

#include "platform/Controls.h"
#include "platform/Forms.h"

class TForm2 : public qor::platform::Form {
public:
    TForm2();
    ~TForm2() override;

    qor::platform::Label* Label1;
    qor::platform::Label* Label2;
    qor::platform::Label* Label3;
    qor::platform::Button* Button1;

    void FormShow(qor::platform::TObject* Sender);
    void Button1Click(qor::platform::TObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void GiveBackMainWindow();
};

extern TForm2* Form2;
