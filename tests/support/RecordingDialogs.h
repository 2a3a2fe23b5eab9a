// A stand-in for the modal dialogs: it records every message box (text and
// caption, in order), answers open-file dialogs from a queue of file
// names, an empty name meaning Cancel, and yes/no questions from a queue.
// Installed for its lifetime.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

struct RecordedBox {
    QString Text;
    QString Caption;
    bool operator==(const RecordedBox&) const = default;
};

class RecordingDialogs : public qor::platform::DialogSeam {
public:
    RecordingDialogs() { qor::platform::SetDialogSeam(this); }
    ~RecordingDialogs() override { qor::platform::SetDialogSeam(nullptr); }
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    std::vector<RecordedBox> Boxes;
    std::deque<QString> FileAnswers;       // next answers to open dialogs
    std::vector<qor::platform::OpenDialog> OpenDialogsSeen;   // as each was run
    std::function<void()> WhileBoxShown;   // runs as if during each box's modal loop
    std::deque<bool> YesNoAnswers;         // next answers to questions; none left: no
    std::deque<int> ChoiceAnswers;         // next buttons chosen in choice boxes; none left: the escape button

    bool ExecuteOpenDialog(qor::platform::OpenDialog& dialog) override {
        OpenDialogsSeen.push_back(dialog);
        if (FileAnswers.empty()) return false;
        const QString answer = FileAnswers.front();
        FileAnswers.pop_front();
        if (answer.isEmpty()) return false;
        dialog.FileName = answer;
        return true;
    }

    void ShowMessageBox(const QString& text, const QString& caption) override {
        Boxes.push_back({text, caption});
        if (WhileBoxShown) WhileBoxShown();
    }

    // A question is recorded as a box too.
    bool AskYesNoBox(const QString& text, const QString& caption) override {
        ShowMessageBox(text, caption);
        if (YesNoAnswers.empty()) return false;
        const bool answer = YesNoAnswers.front();
        YesNoAnswers.pop_front();
        return answer;
    }

    // A choice is recorded as a box too, its buttons after the text.
    int AskChoiceBox(const QString& text, const QString& caption, const QStringList& buttons, int, int escapeButton,
                     const QRect&) override {
        ShowMessageBox(text + QStringLiteral("\n[") + buttons.join(QStringLiteral("|")) + QStringLiteral("]"), caption);
        if (ChoiceAnswers.empty()) return escapeButton;
        const int answer = ChoiceAnswers.front();
        ChoiceAnswers.pop_front();
        return answer;
    }
};
