// 「新しいパック」: a pack of generated stages made on the player's request.
// The player picks the size, grade, style and number of stages (Enter takes
// the defaults shown); the stages are generated in a thread of their own
// with a progress bar and a cancel, and the pack is written whole into the
// player's own packs folder under a name that says what it holds and that
// no pack there has had.  Nothing is written when the player cancels or the
// folder cannot be written.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "stagekit/PackMaker.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

class TNewPackWindow : public QDialog {
public:
    TNewPackWindow(QWidget* owner, std::string folder);
    ~TNewPackWindow() override;

    // A pack written: its stage file.  Told once the window has closed.
    std::function<void(const std::string& stageFile)> OnMade;

    // What the player chose, as the generator takes it.
    qor::stagekit::PackRequest Request() const;
    // The file's name for a request, before the folder makes it unique:
    // "ふつう-25x20-いろいろ".
    static std::string PackBaseName(const qor::stagekit::PackRequest& request);

    bool Running() const { return running_; }
    QProgressBar* Progress() const { return progress_; }
    QComboBox* Widths() const { return width_; }
    QComboBox* Heights() const { return height_; }
    QComboBox* Grades() const { return grade_; }
    QComboBox* Styles() const { return style_; }
    QSpinBox* Count() const { return count_; }

    void Start();    // the make button, or Enter
    void Cancel();   // the cancel button, Escape or the close box

protected:
    void reject() override;

private:
    struct Job;
    void Poll();
    void Finish();
    void SetChoosing(bool choosing);

    std::string folder_;
    QComboBox *width_, *height_, *grade_, *style_;
    QSpinBox* count_;
    QProgressBar* progress_;
    QLabel* status_;
    QPushButton *make_, *cancel_;
    QTimer* timer_;
    std::shared_ptr<Job> job_;
    bool running_ = false;
};
