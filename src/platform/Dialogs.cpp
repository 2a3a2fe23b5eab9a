/*
 * Runs the program's modal boxes through one replaceable object. The public functions raise
 * dialogsOpen for as long as a call lasts and hand the work to currentSeam, which starts out as
 * the Qt implementation. That implementation builds a new box per call over the active window,
 * blocks in exec and turns the clicked button or chosen file into a plain result. An answer kept
 * by ExecuteAhead bypasses both the counter and the seam.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace qor::platform {
namespace {

// Below, above, right or left of `keepClear`, the first place where the whole
// box (with room for a window frame) fits the screen; none: where Qt puts it.
void PlaceClearOf(QWidget& box, const QRect& keepClear) {
    if (keepClear.isEmpty()) return;
    const QScreen* screen = QGuiApplication::screenAt(keepClear.center());
    if (screen == nullptr) return;
    // The box has not been shown yet, so its size is settled here, before the places are computed
    // from it.
    box.adjustSize();
    constexpr int Gap = 12, Frame = 40;   // beside the area; a frame's caption and borders
    const QSize size = box.size() + QSize(Frame, Frame);
    const QRect area = screen->availableGeometry();
    const QPoint middle = keepClear.center() - QPoint(size.width() / 2, size.height() / 2);
    // For a 200 x 200 area at (100, 100) and a padded size of 200 x 120, the place below is (99,
    // 311); the one above starts at y = 100 - 12 - 120 = -32.
    const QPoint places[] = {{middle.x(), keepClear.bottom() + Gap}, {middle.x(), keepClear.top() - Gap - size.height()},
                             {keepClear.right() + Gap, middle.y()}, {keepClear.left() - Gap - size.width(), middle.y()}};
    for (QPoint at : places) {
        // Slides the place back onto the screen. The inner max keeps the upper bound from falling
        // below the lower one, which std::clamp requires; a box larger than the screen then fails
        // the contains test below.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
        const QRect placed(at, size);
        if (area.contains(placed) && !placed.intersects(keepClear)) {
            box.move(at);
            return;
        }
    }
}

class QtDialogs : public DialogSeam {
public:
    bool ExecuteOpenDialog(OpenDialog& dialog) override {
        // An open dialog is the default: setting it again would build the
        // button box and its icons a second time.
        QFileDialog box(QApplication::activeWindow(), dialog.Title, dialog.InitialDir, QtNameFilter(dialog.Filter));
        box.setFileMode(QFileDialog::AnyFile);   // a typed name need not exist
        if (!dialog.FileName.isEmpty()) box.selectFile(dialog.FileName);
        if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
        dialog.FileName = box.selectedFiles().first();
        return true;
    }

    void ShowMessageBox(const QString& text, const QString& caption) override {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

    bool AskYesNoBox(const QString& text, const QString& caption) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        QAbstractButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    int AskChoiceBox(const QString& text, const QString& caption, const QStringList& buttons, int defaultButton,
                     int escapeButton, const QRect& keepClear) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        std::vector<QPushButton*> shown;
        for (const QString& label : buttons) shown.push_back(box.addButton(label, QMessageBox::ActionRole));
        // An index outside the list, such as -1, sets no button and leaves the choice to Qt.
        if (defaultButton >= 0 && defaultButton < static_cast<int>(shown.size())) box.setDefaultButton(shown[defaultButton]);
        if (escapeButton >= 0 && escapeButton < static_cast<int>(shown.size())) box.setEscapeButton(shown[escapeButton]);
        PlaceClearOf(box, keepClear);
        box.exec();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (box.clickedButton() == shown[i]) return static_cast<int>(i);
        // Reached when the clicked button is none of those added; the caller gets its own
        // escapeButton value back, even one outside the list.
        return escapeButton;
    }
};

QtDialogs qtDialogs;
DialogSeam* currentSeam = &qtDialogs;
int dialogsOpen = 0;   // boxes may nest: an error box over a message box

// Counts one running dialog for the length of a scope, so the count also drops when an exception
// leaves it. Copying is barred because a copy would count down without having counted up.
class OpenWhileAlive {
public:
    OpenWhileAlive() { ++dialogsOpen; }
    ~OpenWhileAlive() { --dialogsOpen; }
    OpenWhileAlive(const OpenWhileAlive&) = delete;
    OpenWhileAlive& operator=(const OpenWhileAlive&) = delete;
};

}  // namespace

bool OpenDialog::Execute() {
    // The exchange empties ahead_, so a kept answer serves one call and the next shows the dialog
    // again.
    if (ahead_) {
        const Answer answer = *std::exchange(ahead_, std::nullopt);
        if (answer.Confirmed) FileName = answer.File;
        return answer.Confirmed;
    }
    const OpenWhileAlive open;
    return currentSeam->ExecuteOpenDialog(*this);
}

// Execute writes a confirmed choice into FileName, so the old name is saved first and put back
// once the answer is stored. Called again before the answer is used, this takes the kept answer
// and stores it anew without showing a dialog.
void OpenDialog::ExecuteAhead() {
    const QString before = FileName;
    const bool confirmed = Execute();
    ahead_ = Answer{confirmed, FileName};
    FileName = before;
}

void ShowMessage(const QString& text, const QString& caption) {
    const OpenWhileAlive open;
    currentSeam->ShowMessageBox(text, caption);
}

bool AskYesNo(const QString& text, const QString& caption) {
    const OpenWhileAlive open;
    return currentSeam->AskYesNoBox(text, caption);
}

int AskChoice(const QString& text, const QString& caption, const QStringList& buttons, int defaultButton, int escapeButton,
              const QRect& keepClear) {
    const OpenWhileAlive open;
    return currentSeam->AskChoiceBox(text, caption, buttons, defaultButton, escapeButton, keepClear);
}

bool DialogOpen() { return dialogsOpen > 0; }

// The seam is not owned: it must outlive its use here.
void SetDialogSeam(DialogSeam* seam) { currentSeam = seam != nullptr ? seam : &qtDialogs; }

// Turns "A|*.x;*.y|B|*.z" into "A (*.x *.y);;B (*.z)". A last part without a partner is dropped,
// so a filter with no bar gives an empty string.
QString QtNameFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        entries << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace qor::platform
