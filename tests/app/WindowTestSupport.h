// A fresh main window and About window for each test, with the dialogs
// recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RecordingDialogs.h"
#include "app/Qor2.h"
#include "app/Qor2_ver.h"

class WindowTest : public testing::Test {
protected:
    WindowTest() : form1_(new TForm1), form2_(new TForm2) {}
    TForm1& F() { return *form1_; }
    TForm2& About() { return *form2_; }

    RecordingDialogs dialogs;   // before the windows: FormCreate may use it

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};
