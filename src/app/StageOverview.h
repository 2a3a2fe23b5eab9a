// The stage overview (ステージ一覧): a window of its own beside the main
// window.  On the left every pack (stage file) of the current stage file's
// folder and of the bundled packs' folder with its progress; on the right
// the stages of the chosen pack as tiles.  It reads the packs each time it
// opens and writes nothing: choosing a stage hands it to the main window,
// which saves and goes there by its own paths.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "puzzle/PackProgress.h"
#include "puzzle/PuzzleState.h"

class QLabel;
class QListWidget;

// The tiles of one pack in rows as wide as the window allows; a tile is
// drawn (view/TileDrawing) the first time it comes into view, then kept.
class StageTileGrid : public QAbstractScrollArea {
public:
    explicit StageTileGrid(QWidget* parent);

    // `pack` stays owned by the caller; nullptr shows no tile.  `notice`
    // replaces the tiles with one line of text.
    void SetPack(const qor::puzzle::PackProgress* pack, int currentStage, int selectedStage, const QString& notice);
    int SelectedStage() const { return selected_ + 1; }
    void Select(int stageNo);
    int Columns() const;
    int TilesDrawn() const;   // how many tiles have been drawn so far

    std::function<void(int stageNo)> OnChoose;
    std::function<void()> OnLeaveLeft;   // ← on the first column

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int Count() const;
    QRect TileRect(int index) const;   // in viewport pixels
    int TileAt(QPoint at) const;
    void UpdateScrollRange();
    void EnsureVisible(int index);
    const QImage& TileImage(int index);
    void Redraw(int index);

    const qor::puzzle::PackProgress* pack_ = nullptr;
    QString notice_;
    int current_ = -1;
    int selected_ = 0;
    std::vector<std::unique_ptr<qor::platform::Surface>> tiles_;
};

class TStageOverview : public QWidget {
public:
    explicit TStageOverview(QWidget* owner);
    ~TStageOverview() override;

    // Reads the packs of `folders` (the first holds the current stage file),
    // and shows the window with the current pack and stage selected.  The
    // marks of `current`, the main window's state, stand for the current
    // stage's saved record: the overview shows the stage as it is on screen.
    void Open(const std::vector<std::string>& folders, const std::string& currentFile, const qor::puzzle::PuzzleState& current);

    // A stage chosen: its stage file and number.  The window is hidden first.
    std::function<void(const std::string& stageFile, int stageNo)> OnChoose;

    // What the window shows, for the tests.
    struct Pack {
        std::string File;
        qor::puzzle::PackProgress Progress;
    };
    const std::vector<Pack>& Packs() const { return packs_; }
    int ShownPack() const { return shown_; }
    void ShowPack(int index, int selectedStage = 0);
    QListWidget* PackList() const { return list_; }
    StageTileGrid* Tiles() const { return grid_; }
    QString PackLine(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int stageNo);
    int ListRowOf(int pack) const;

    QListWidget* list_;
    StageTileGrid* grid_;
    std::vector<Pack> packs_;
    std::vector<int> rowPack_;   // list row -> pack index, -1 for a folder's heading
    std::string currentFile_;
    int currentStage_ = 0;
    int shown_ = -1;
    bool placed_ = false;
};
