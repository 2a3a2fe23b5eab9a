// The main window on the offscreen platform, started on a stage file written
// in a folder of the test's own, with its dialogs answered and recorded;
// presses through its real handlers, and what it saved.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingDialogs.h"
#include "StageFiles.h"
#include "TempFolder.h"
#include "app/Qor2.h"
#include "platform/Settings.h"

namespace qortest {

inline QString Q(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        dir = FolderFromParent();
        if (!dir.empty()) return;   // the parent's data folder too (inherited)
        own_.emplace("qor-window");
        dir = own_->Path();
        // The player's data folder (the records of play) is the test's own,
        // so no test sees another's records.
        dataHome_.emplace("qor-data-home");
        qputenv("XDG_DATA_HOME", QByteArray(dataHome_->Path().c_str()));
    }
    void TearDown() override {
        // Qt Test remembers the buttons it pressed and sends them with later
        // events, into the next test too: every press gets its release.
        EXPECT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton) << "a press without its release";
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        if (form) form->hide();
        form.reset();
        ClearSettings();
    }
    // Every test starts with the player's settings absent (the run's own
    // settings file, GuiTestMain.cpp) and leaves none behind.
    static std::filesystem::path SettingsFile() { return qor::platform::SettingsStore().FileName().toStdString(); }
    static void ClearSettings() {
        std::error_code ec;
        std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove(SettingsFile(), ec);
    }
    // A folder made by a parent test process, worked in instead of one of
    // the test's own (tests/faults run parts of a test in a child process).
    virtual std::filesystem::path FolderFromParent() const { return {}; }

    // Writes a stage file of `stages` 5 x 5 stages (StageFiles.h).
    std::filesystem::path StageFile(const std::string& name, int stages) const {
        WriteBytes(dir / name, StageFileText(stages));
        return dir / name;
    }
    std::filesystem::path AnswerPath(const std::string& stageName) const {
        return dir / std::filesystem::path(stageName).replace_extension(".ans");
    }

    // Starts and shows the main window; its start-up DataLoad chooses `file`
    // (an empty name cancels the dialog).
    void Start(const std::filesystem::path& file) { Start(Q(file)); }
    void Start(const QString& file) {
        dialogs.FileAnswers.push_back(file);
        form = std::make_unique<TForm1>();
        form->show();
    }
    // Started as above and made the active window, as for real keys: the
    // shortcuts act only in the active window.
    void StartActive(const QString& file) {
        Start(file);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Starts it on a stage file named on the command line: no dialog, unless
    // the file cannot be read.
    void StartOn(const std::filesystem::path& startupFile) { StartOn(Q(startupFile)); }
    void StartOn(const QString& startupFile) {
        form = std::make_unique<TForm1>(startupFile);
        form->show();
    }

    // A confirmed DataLoad of `file`.
    void DataLoad(const std::filesystem::path& file) {
        dialogs.FileAnswers.push_back(Q(file));
        form->DATALOAD1Click(nullptr);
    }

    // The grid at the window's cell size: the centre of cell (x, y), a pixel
    // inside it as drawn, and the red plane's mark there.
    QPoint CellCentre(int x, int y) const {
        const int cs = form->CellSize;
        return {x * cs + cs / 2, y * cs + cs / 2};
    }
    qor::platform::TColor GridPixel(int x, int y) const {
        return form->Image1->Canvas().Pixel(x * form->CellSize + 3, y * form->CellSize + 3);
    }
    std::int32_t& Red(int x, int y) { return form->Answer[0].Cells[x][y]; }

    // A press and release on cell (x, y) of the current plane.
    void PressCell(int x, int y, qor::platform::TShiftFlag button = qor::platform::ssLeft) {
        qor::platform::TShiftState shift;
        shift << button;
        const int cs = form->CellSize;
        form->Image1MouseDown(nullptr, button == qor::platform::ssLeft ? qor::platform::mbLeft : qor::platform::mbRight, shift,
                              x * cs + 1, y * cs + 1);
        form->Image1MouseUp(nullptr, qor::platform::mbLeft, qor::platform::TShiftState(), x * cs + 1, y * cs + 1);
    }

    // Marks in all three planes and a struck clue, the state left on red.
    void MakeMarks() {
        form->Col3Click(nullptr);
        PressCell(3, 4);
        form->Col2Click(nullptr);
        PressCell(2, 4);
        form->Col1Click(nullptr);
        PressCell(1, 4);
        PressCell(4, 4, qor::platform::ssRight);
        qor::platform::TShiftState left;
        left << qor::platform::ssLeft;
        form->Image3MouseDown(nullptr, qor::platform::mbLeft, left, 1, 1);
    }

    // The marks on screen as a save writes them.
    std::string MarksImage() const { return qortest::MarksImage(*form); }
    // Sets the cells that solve stage `stage` of a fixture file (all planes).
    void SolveOnForm(int stage) { SolveStage(*form, stage); }

    std::vector<QString> Captions() const {
        std::vector<QString> captions;
        for (const auto& box : dialogs.Boxes) captions.push_back(box.Caption);
        return captions;
    }
    // The boxes that told the player of a problem (not the completion boxes).
    size_t ProblemBoxes() const {
        size_t n = 0;
        for (const auto& box : dialogs.Boxes)
            n += box.Caption != QStringLiteral("完成!!") && box.Caption != QStringLiteral("OK!!");
        return n;
    }

    RecordingDialogs dialogs;   // before the window: start-up runs a dialog
    std::unique_ptr<TForm1> form;
    std::filesystem::path dir;

private:
    std::optional<TempFolder> own_;
    std::optional<TempFolder> dataHome_;
};

}  // namespace qortest
