// The About window: name, version and maker.  While it is visible the main
// window is disabled, so it behaves like a modal box without a loop of its
// own; OK or the close box hide it and give the main window back.
#pragma once

#include "platform/Controls.h"
#include "platform/Forms.h"

using platform::TObject;

class TForm2 : public platform::Form {
public:
    TForm2();
    ~TForm2() override;

    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Button* Button1;

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void GiveBackMainWindow();
};

extern TForm2* Form2;
