// The settings window (設定): a window of its own beside the main window, a
// check box per setting, each taking effect the moment it is changed.  It
// knows nothing of what the settings do: the main window hands it its rows
// (Qor2_settings.cpp) and is told of every change.  Tab moves between the
// boxes, Space changes one, Escape closes the window.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;

class TSettingsWindow : public QWidget {
public:
    struct Row {
        QString Caption;
        std::function<bool()> Value;
        std::function<void(bool)> Change;
    };
    TSettingsWindow(QWidget* owner, std::vector<Row> rows);

    // Shows the window with every box as its setting is now.
    void Open();
    // Sets every box as its setting is now (a setting changed by a key).
    void Refresh();
    QCheckBox* Box(int row) const { return boxes_.at(static_cast<size_t>(row)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<Row> rows_;
    std::vector<QCheckBox*> boxes_;
    bool placed_ = false;
};
