// The open-file dialog and the message box.  Both run modally through a
// seam: by default the real Qt dialogs, in tests a stand-in that answers the
// dialog and records every box.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace qor::platform {

class OpenDialog {
public:
    QString Filter;      // "description|pattern", as "面データ|*.qor"
    QString Title;
    QString InitialDir;
    QString FileName;    // after a confirmed run, the chosen file's full path
    // Runs the dialog; true when the player confirmed a file.  A cancelled
    // run leaves FileName as it was.
    bool Execute();
    // Runs the dialog now, before its owner asks for it: the answer is kept
    // (FileName stays as it was) and the next Execute gives it at once
    // instead of showing the dialog again.
    void ExecuteAhead();

private:
    struct Answer {
        bool Confirmed;
        QString File;
    };
    std::optional<Answer> ahead_;
};

// A modal box with one OK button.  The text is always plain text, never
// markup, so any stage title shows as it is.
void ShowMessage(const QString& text, const QString& caption);

// A modal box with the buttons "はい" and "いいえ"; true for "はい".  "いいえ"
// is the default, and closing the box counts as "いいえ".
bool AskYesNo(const QString& text, const QString& caption);

// A modal box with a button per entry of `buttons`, in that order; the
// index of the one chosen.  `defaultButton` is the one Enter chooses,
// `escapeButton` the one Escape and closing the box choose.  A box asking
// about something on screen keeps clear of `keepClear` (screen
// coordinates) where the screen has room beside it.
int AskChoice(const QString& text, const QString& caption, const QStringList& buttons, int defaultButton, int escapeButton,
              const QRect& keepClear = QRect());

// True while a message box or the open-file dialog runs (its modal loop, or
// the stand-in that answers it), so commands of the window beneath can stay
// still.
bool DialogOpen();

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // Answers the dialog: sets dialog.FileName and returns true, or false.
    virtual bool ExecuteOpenDialog(OpenDialog& dialog) = 0;
    virtual void ShowMessageBox(const QString& text, const QString& caption) = 0;
    // A stand-in that does not answer questions shows the box and says no,
    // or chooses the escape button.
    virtual bool AskYesNoBox(const QString& text, const QString& caption) {
        ShowMessageBox(text, caption);
        return false;
    }
    virtual int AskChoiceBox(const QString& text, const QString& caption, const QStringList& buttons, int defaultButton,
                             int escapeButton, const QRect& keepClear) {
        (void)buttons;
        (void)defaultButton;
        (void)keepClear;
        ShowMessageBox(text, caption);
        return escapeButton;
    }
};

// nullptr brings back the real Qt dialogs.
void SetDialogSeam(DialogSeam* seam);

// The Qt name filter for a "description|pattern" filter.
QString QtNameFilter(const QString& filter);

}  // namespace qor::platform
