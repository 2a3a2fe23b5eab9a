// Message boxes shown as the game shows them, as real application-modal
// windows that block the main window, for the window tests that need the
// window system's side of a box (a press or a key whose release the box
// takes).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "RecordingDialogs.h"

namespace qortest {

// Shows each message box as the game does, as a real application-modal
// window, records it, runs `duringBox` inside the box's modal loop and then
// dismisses the box.  Installed for its lifetime; `record` afterwards.
class ModalBoxes : public qor::platform::DialogSeam {
public:
    ModalBoxes(RecordingDialogs& record, std::function<void()> duringBox)
        : record_(record), duringBox_(std::move(duringBox)) {
        qor::platform::SetDialogSeam(this);
    }
    ~ModalBoxes() override { qor::platform::SetDialogSeam(&record_); }
    bool ExecuteOpenDialog(qor::platform::OpenDialog& dialog) override { return record_.ExecuteOpenDialog(dialog); }
    void ShowMessageBox(const QString& text, const QString& caption) override {
        record_.ShowMessageBox(text, caption);
        QDialog box(QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        QTimer::singleShot(0, &box, [&] {
            duringBox_();
            box.accept();
        });
        box.exec();
    }

private:
    RecordingDialogs& record_;
    std::function<void()> duringBox_;
};

}  // namespace qortest
