// The tiles of the stage overview: one pack's stages in a scrolling grid.
#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Surface.h"
#include "puzzle/PackProgress.h"
#include "view/TileDrawing.h"

// The tiles of one pack in rows as wide as the window allows; a tile is
// drawn (view/TileDrawing) the first time it comes into view, then kept.
class StageTileGrid : public QAbstractScrollArea {
public:
    static constexpr int Gap = 8;   // between the tiles and around them, in pixels

    explicit StageTileGrid(QWidget* parent);

    // `pack` stays owned by the caller; nullptr shows no tile.  `notice`
    // replaces the tiles with one line of text.
    void SetPack(const qor::puzzle::PackProgress* pack, int currentStage, int selectedStage, const QString& notice);
    // The records of play per stage for the next SetPack (owned by the
    // caller); nullptr or empty: tiles without records.
    void SetRecords(const std::vector<qor::view::TileRecord>* records) { records_ = records; }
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
    const std::vector<qor::view::TileRecord>* records_ = nullptr;
    QString notice_;
    int current_ = -1;
    int selected_ = 0;
    std::vector<std::unique_ptr<qor::platform::Surface>> tiles_;
};
