#include "app/SettingsWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/Fonts.h"

TSettingsWindow::TSettingsWindow(QWidget* owner, std::vector<Row> rows) : QWidget(owner, Qt::Window), rows_(std::move(rows)) {
    setWindowTitle(QStringLiteral("設定"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(qor::platform::MakeFont(qor::platform::FacePGothic, 14));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    for (size_t n = 0; n < rows_.size(); ++n) {
        auto* box = new QCheckBox(rows_[n].Caption, this);
        layout->addWidget(box);
        boxes_.push_back(box);
        // Only the player's clicks and keys change a setting, not Open's
        // setting of the boxes.
        QObject::connect(box, &QCheckBox::clicked, this, [this, n](bool checked) { rows_[n].Change(checked); });
    }
    layout->addStretch(1);
}

void TSettingsWindow::Refresh() {
    for (size_t n = 0; n < rows_.size(); ++n) boxes_[n]->setChecked(rows_[n].Value());
}

void TSettingsWindow::Open() {
    Refresh();
    if (!placed_) {
        adjustSize();
        // Beside the main window's top-left corner, on its board.
        if (parentWidget() != nullptr) move(parentWidget()->geometry().topLeft() + QPoint(40, 60));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    if (!boxes_.empty()) boxes_.front()->setFocus();   // the first row, ready for Space
}

void TSettingsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) hide();
    else QWidget::keyPressEvent(event);
}
