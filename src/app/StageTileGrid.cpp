/*
 * Lays a pack's stages out as tiles, scrolls and paints them, and turns clicks and keys into a
 * selection or a choice. Stage numbers count from 1 at the public methods and from 0 inside.
 * SetPack borrows the pack and empties tiles_, which has one slot per stage; painting fills a slot
 * through TileImage when its tile comes into view. The selection is part of the drawn image, so
 * Select has to drop both tiles it touches.
 */
#include "app/StageTileGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/Fonts.h"
#include "platform/Handlers.h"
#include "view/TileDrawing.h"

StageTileGrid::StageTileGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown even for a short pack, so the viewport's width, and with it Columns, does not depend
    // on the pack.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);
    setFont(qor::platform::MakeFont(qor::platform::FacePGothic, 14));
}

// A notice makes this 0 even with a pack set, which keeps painting, clicks and keys away from the
// tiles.
int StageTileGrid::Count() const { return pack_ != nullptr && notice_.isEmpty() ? static_cast<int>(pack_->Stages.size()) : 0; }

// At least 1, as other methods divide by it. Were a tile 100 pixels wide, a viewport of 440 would
// hold (440 - 8) / 108 = 4.
int StageTileGrid::Columns() const { return std::max(1, (viewport()->width() - Gap) / (qor::view::TileWidth + Gap)); }

int StageTileGrid::TilesDrawn() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [](const auto& t) { return t != nullptr; }));
}

void StageTileGrid::SetPack(const qor::puzzle::PackProgress* pack, int currentStage, int selectedStage, const QString& notice) {
    pack_ = pack;
    notice_ = notice;
    current_ = currentStage - 1;
    tiles_.clear();
    tiles_.resize(static_cast<std::size_t>(Count()));
    // An empty grid selects index 0 too, so a use of selected_ as a tile needs a check against
    // Count first.
    selected_ = std::clamp(selectedStage - 1, 0, std::max(Count() - 1, 0));
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    EnsureVisible(selected_);
    viewport()->update();
}

QRect StageTileGrid::TileRect(int index) const {
    const int columns = Columns();
    return QRect(Gap + index % columns * (qor::view::TileWidth + Gap),
                 Gap + index / columns * (qor::view::TileHeight + Gap) - verticalScrollBar()->value(), qor::view::TileWidth,
                 qor::view::TileHeight);
}

int StageTileGrid::TileAt(QPoint at) const {
    const int columns = Columns();
    const int column = (at.x() - Gap) / (qor::view::TileWidth + Gap);
    const int row = (at.y() + verticalScrollBar()->value() - Gap) / (qor::view::TileHeight + Gap);
    // The division rounds towards zero, so x = 3 also gives column 0; a column past the last would
    // give an index in the next row.
    if (at.x() < Gap || column >= columns || at.y() + verticalScrollBar()->value() < Gap) return -1;
    const int index = row * columns + column;
    return index < Count() && TileRect(index).contains(at) ? index : -1;
}

void StageTileGrid::UpdateScrollRange() {
    // Rounded up: 9 stages in 4 columns take (9 + 3) / 4 = 3 rows.
    const int rows = (Count() + Columns() - 1) / Columns();
    const int height = Gap + rows * (qor::view::TileHeight + Gap);
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qor::view::TileHeight / 2);
}

void StageTileGrid::EnsureVisible(int index) {
    if (index < 0 || index >= Count()) return;
    const QRect tile = TileRect(index);
    QScrollBar* bar = verticalScrollBar();
    // Scrolls just far enough to leave a gap at the edge. In a viewport 400 high, a tile ending at
    // pixel 395 moves up by 395 + 8 + 1 - 400 = 4, as bottom() is its last pixel.
    if (tile.top() < Gap) bar->setValue(bar->value() + tile.top() - Gap);
    else if (tile.bottom() + Gap >= viewport()->height()) bar->setValue(bar->value() + tile.bottom() + Gap + 1 - viewport()->height());
}

const QImage& StageTileGrid::TileImage(int index) {
    auto& tile = tiles_[static_cast<std::size_t>(index)];
    if (!tile) {
        tile = std::make_unique<qor::platform::Surface>(qor::view::TileWidth, qor::view::TileHeight);
        const std::size_t i = static_cast<std::size_t>(index);
        const qor::view::TileRecord record = records_ != nullptr && i < records_->size() ? (*records_)[i] : qor::view::TileRecord{};
        qor::view::DrawStageTile(*tile, pack_->Stages[i], index == selected_, index == current_, record);
    }
    return tile->Image();
}

void StageTileGrid::Redraw(int index) {
    if (index < 0 || index >= Count()) return;
    tiles_[static_cast<std::size_t>(index)].reset();
    viewport()->update(TileRect(index));
}

void StageTileGrid::Select(int stageNo) {
    const int index = std::clamp(stageNo - 1, 0, std::max(Count() - 1, 0));
    if (index == selected_) return;
    Redraw(selected_);
    selected_ = index;
    Redraw(selected_);
    EnsureVisible(selected_);
}

// Only the rows in view are drawn, each tile the first time it shows.
void StageTileGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(0xC0, 0xC0, 0xC0));
    if (!notice_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(viewport()->rect().adjusted(2 * Gap, 2 * Gap, -2 * Gap, 0), Qt::AlignLeft | Qt::AlignTop, notice_);
        return;
    }
    const int columns = Columns(), rowHeight = qor::view::TileHeight + Gap;
    const int firstRow = std::max(0, (event->rect().top() + verticalScrollBar()->value() - Gap) / rowHeight);
    const int lastRow = (event->rect().bottom() + verticalScrollBar()->value()) / rowHeight;
    for (int index = firstRow * columns; index < std::min(Count(), (lastRow + 1) * columns); ++index) {
        const QRect place = TileRect(index);
        if (place.intersects(event->rect())) painter.drawImage(place.topLeft(), TileImage(index));
    }
}

void StageTileGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new width can change the columns and move the selected tile to another row, so the range
    // is set again before that tile is brought into view.
    UpdateScrollRange();
    EnsureVisible(selected_);
}

void StageTileGrid::scrollContentsBy(int, int) { viewport()->update(); }

// One click goes to the stage.
void StageTileGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = TileAt(event->position().toPoint());
    if (index < 0) return;
    Select(index + 1);
    if (OnChoose) qor::platform::RunHandler([&] { OnChoose(index + 1); });
}

void StageTileGrid::keyPressEvent(QKeyEvent* event) {
    const int columns = Columns(), rowsInView = std::max(1, viewport()->height() / (qor::view::TileHeight + Gap));
    int target = selected_;
    switch (event->key()) {
    case Qt::Key_Left:
        // Left does not wrap to the row above, while Right runs on into the next row.
        if (selected_ % columns == 0) {
            if (OnLeaveLeft) OnLeaveLeft();
            return;
        }
        target -= 1;
        break;
    case Qt::Key_Right: target += 1; break;
    case Qt::Key_Up: target -= columns; break;
    case Qt::Key_Down: target += columns; break;
    case Qt::Key_PageUp: target -= columns * rowsInView; break;
    // From index 5 of 10 stages, 4 columns and 2 rows in view give 13, past the end; the checks
    // below then select the last stage.
    case Qt::Key_PageDown: target += columns * rowsInView; break;
    case Qt::Key_Home: target = 0; break;
    // This is -1 in an empty grid, where Select's clamp brings it back to 0.
    case Qt::Key_End: target = Count() - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Count() > 0 && OnChoose) qor::platform::RunHandler([&] { OnChoose(selected_ + 1); });
        return;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // Up and Down stop at the first and last rows instead of wrapping.
    if (target >= 0 && target < Count()) Select(target + 1);
    else if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_End) Select(Count());
    else if (event->key() == Qt::Key_PageUp) Select(1);
}

