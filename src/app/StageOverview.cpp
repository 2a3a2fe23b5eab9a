/*
 * Lists the stage files of the given folders beside a grid of one pack's stages, and passes the
 * stage picked there to a callback. Open reads the packs anew into packs_ and fills the list,
 * keeping rowPack_ in step row by row; ShowPack then points the grid at one entry of packs_. The
 * grid borrows that entry, so packs_ must not change while it is shown. A choice in the grid goes
 * through Choose, which hides the window and calls OnChoose.
 */
#include "app/StageOverview.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "app/OverviewPacks.h"
#include "app/StageTileGrid.h"
#include "platform/Fonts.h"
#include "puzzle/PackFolder.h"
#include "records/RecordsDatabase.h"
#include "view/PlayTime.h"
#include "view/TileDrawing.h"

using qor::puzzle::SameFile;
using qor::puzzle::StageProgress;
namespace fs = std::filesystem;

namespace {

constexpr int ListWidth = 260;

QString Local(const std::string& path) { return QFile::decodeName(path.c_str()); }

// Where a pack opens when it is not the one in play: its first begun stage,
// else its first stage not yet finished, else stage 1.
int DefaultStage(const qor::puzzle::PackProgress& pack) {
    // The outer loop ranks the progress, the inner one the place: a begun stage 7 wins over an
    // untouched stage 2.
    for (StageProgress wanted : {StageProgress::Begun, StageProgress::Untouched})
        for (const auto& tile : pack.Stages)
            if (tile.Progress == wanted) return tile.StageNo;
    // Reached when no stage is begun or untouched, a pack without stages included.
    return 1;
}

}  // namespace

// --- the window -------------------------------------------------------------

TStageOverview::TStageOverview(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("ステージ一覧"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(qor::platform::MakeFont(qor::platform::FacePGothic, 12));
    // Wide enough for four columns: the 40 pixels beyond the list, tiles and gaps cover 12 of
    // margins and spacing and leave 28 for the grid's scroll bar and frame.
    resize(ListWidth + 4 * (qor::view::TileWidth + StageTileGrid::Gap) + StageTileGrid::Gap + 40, 600);

    list_ = new QListWidget(this);
    list_->setFixedWidth(ListWidth);
    list_->setFont(qor::platform::MakeFont(qor::platform::FacePGothic, 14));
    list_->setSpacing(2);
    totals_ = new QLabel(this);
    totals_->setFixedWidth(ListWidth);
    totals_->setWordWrap(true);
    totals_->hide();
    grid_ = new StageTileGrid(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    listColumn_ = new QVBoxLayout;
    listColumn_->setSpacing(4);
    listColumn_->addWidget(list_, 1);
    listColumn_->addWidget(totals_);
    layout->addLayout(listColumn_);
    layout->addWidget(grid_, 1);
    setTabOrder(list_, grid_);

    // Moving through the list shows each pack at once. Row -1 (nothing current) and headings are
    // passed over, and so is the pack already shown, which would otherwise lose the stage selected
    // in it.
    QObject::connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(rowPack_.size()) && rowPack_[row] >= 0 && rowPack_[row] != shown_) ShowPack(rowPack_[row]);
    });
    grid_->OnChoose = [this](int stageNo) { Choose(stageNo); };
    grid_->OnLeaveLeft = [this] { list_->setFocus(); };
    list_->installEventFilter(this);
    AddPackCommands(*this);
}

void TStageOverview::AddBelowPackList(QLayout* row) { listColumn_->addLayout(row); }

// Looks among the packs the last Open read; a file not there leaves the window as it is.
void TStageOverview::ShowPackFile(const std::string& stageFile) {
    for (std::size_t i = 0; i < packs_.size(); ++i)
        if (SameFile(packs_[i].File, stageFile)) return ShowPack(static_cast<int>(i));
}

// Escape, which neither the list nor the tiles take, closes the window.
void TStageOverview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) hide();
    else QWidget::keyPressEvent(event);
}

TStageOverview::~TStageOverview() = default;

// → or Enter in the pack list goes over to its tiles.
bool TStageOverview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter) {
            grid_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With 5 of 20 stages finished and 2 begun, the second line reads 完成 5 / 20 and 途中 2; a begun
// count or time of zero is left out.
QString TStageOverview::PackLine(int index) const {
    const Pack& pack = packs_[static_cast<std::size_t>(index)];
    const QString name = Local(fs::path(pack.File).stem().string());
    const QString mark = SameFile(pack.File, currentFile_) ? QStringLiteral("▶ ") : QString();
    if (!pack.Progress.Readable) return mark + QStringLiteral("%1：読み込めません").arg(name);
    QString line = mark + name + QStringLiteral("\n　完成 %1 / %2").arg(pack.Progress.Count(StageProgress::Finished)).arg(pack.Progress.Stages.size());
    if (const int begun = pack.Progress.Count(StageProgress::Begun)) line += QStringLiteral("　途中 %1").arg(begun);
    if (pack.PlayedMs > 0) line += QStringLiteral("　%1").arg(qor::view::PlayTimeText(pack.PlayedMs));   // the time of play
    return line;
}

// The inverse of rowPack_, needed because headings shift the rows: with two folders of two packs
// and one, rowPack_ is -1, 0, 1, -1, 2 and pack 2 stands in row 4.
int TStageOverview::ListRowOf(int pack) const {
    for (std::size_t row = 0; row < rowPack_.size(); ++row)
        if (rowPack_[row] == pack) return static_cast<int>(row);
    return -1;
}

// Each stage's record, where the records hold one for the picture the stage
// file has now at that place.
void TStageOverview::AddRecords(Pack& pack, qor::records::RecordsDatabase& records) const {
    if (!pack.Progress.Readable) return;
    pack.Records.assign(pack.Progress.Stages.size(), qor::view::TileRecord{});
    // Records are looked up by the file name without its folder, so the digest below must decide
    // whether one belongs to this picture.
    for (const qor::records::StageRecord& r : records.PackRecords(fs::path(pack.File).filename().string())) {
        if (r.StageNo < 1 || r.StageNo > static_cast<int>(pack.Records.size())) continue;
        // A record of another picture counts for nothing: neither its best time nor its time of
        // play is taken over.
        if (pack.Progress.Stages[static_cast<std::size_t>(r.StageNo - 1)].Digest != r.Digest) continue;
        pack.Records[static_cast<std::size_t>(r.StageNo - 1)] = qor::view::TileRecord{r.BestMs, r.FinishedWithoutHints};
        pack.PlayedMs += r.PlayedMs;
    }
}

void TStageOverview::ShowTotals(qor::records::RecordsDatabase* records) {
    if (records == nullptr) {
        totals_->hide();
        return;
    }
    const qor::records::Totals t = records->AllTotals();
    totals_->setText(QStringLiteral("記録の合計\n完成 %1面　時間 %2　ヒント %3回")
                         .arg(t.StagesFinished)
                         .arg(qor::view::PlayTimeText(t.PlayedMs))
                         .arg(t.Hints));
    totals_->show();
}

void TStageOverview::Open(const std::vector<std::string>& folders, const std::string& currentFile,
                          const qor::puzzle::PuzzleState& current, qor::records::RecordsDatabase* records) {
    currentFile_ = currentFile;
    currentStage_ = current.StageNo;
    packs_.clear();
    rowPack_.clear();
    // The packs the grid pointed into are gone, so it must let go of them before it paints again.
    grid_->SetPack(nullptr, 0, 0, QString());
    // Held to the end of Open: clearing and filling the list can change its current row, and the
    // signal would call ShowPack on packs only half read.
    const QSignalBlocker quiet(list_);
    list_->clear();

    // Each folder once, empty names left out: when both names mean one folder, its packs are
    // listed once and no heading is needed.
    std::vector<std::string> shownFolders;
    for (const std::string& folder : folders)
        if (!folder.empty() && std::none_of(shownFolders.begin(), shownFolders.end(), [&](const auto& f) { return SameFile(f, folder); }))
            shownFolders.push_back(folder);
    int currentPack = -1;
    for (const std::string& folder : shownFolders) {
        if (shownFolders.size() > 1) {   // the folder's heading
            auto* heading = new QListWidgetItem(QDir::toNativeSeparators(Local(folder)), list_);
            // Without flags the heading can be neither selected nor reached with the arrow keys.
            heading->setFlags(Qt::NoItemFlags);
            heading->setForeground(QColor(0x40, 0x40, 0x40));
            QFont bold = list_->font();
            bold.setBold(true);
            heading->setFont(bold);
            rowPack_.push_back(-1);
        }
        for (const std::string& file : qor::puzzle::StageFilesIn(folder)) {
            Pack pack{file, qor::puzzle::ReadPackProgress(file), {}, 0};
            // Done before the stage on screen is put in below, so records are matched with the
            // digests read from the file.
            if (records != nullptr) AddRecords(pack, *records);
            if (SameFile(file, currentFile)) {
                currentPack = static_cast<int>(packs_.size());
                // The stage on screen shows as it is now, saved or not.
                if (pack.Progress.Readable && current.StageNo >= 1 && current.StageNo <= static_cast<int>(pack.Progress.Stages.size())) {
                    auto copy = std::make_unique<qor::puzzle::PuzzleState>(current);
                    pack.Progress.Stages[static_cast<std::size_t>(current.StageNo - 1)] = qor::puzzle::TileOf(*copy);
                }
            }
            packs_.push_back(std::move(pack));
            // The pack must be in packs_ before PackLine reads it by index.
            rowPack_.push_back(static_cast<int>(packs_.size()) - 1);
            new QListWidgetItem(PackLine(static_cast<int>(packs_.size()) - 1), list_);
        }
    }
    ShowTotals(records);
    // The old index meant the packs before; with no pack read, -1 keeps Choose from acting.
    shown_ = -1;
    if (packs_.empty()) grid_->SetPack(nullptr, 0, 0, QStringLiteral("面データがありません。"));
    else if (currentPack >= 0) ShowPack(currentPack, current.StageNo);
    else ShowPack(0);

    if (!placed_ && parentWidget() != nullptr) {   // first opened: centred over the main window
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    grid_->setFocus();
}

// A selectedStage of 0 leaves the choice to this method: the remembered stage if the pack still
// has that many, else DefaultStage.
void TStageOverview::ShowPack(int index, int selectedStage) {
    if (index < 0 || index >= static_cast<int>(packs_.size())) return;
    shown_ = index;
    {
        // The blocker restores the state it found, so signals stay blocked when Open is the
        // caller.
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(ListRowOf(index));
    }
    const Pack& pack = packs_[static_cast<std::size_t>(index)];
    const bool inPlay = SameFile(pack.File, currentFile_);
    if (!pack.Progress.Readable) {
        grid_->SetPack(&pack.Progress, 0, 0,
                       QStringLiteral("「%1」は面データとして読み込めません。").arg(Local(fs::path(pack.File).filename().string())));
        return;
    }
    // A pack not in play opens on its stage shown last, when it has one.
    if (selectedStage <= 0 && RememberedStage) {
        const int remembered = RememberedStage(pack.File);
        if (remembered >= 1 && remembered <= static_cast<int>(pack.Progress.Stages.size())) selectedStage = remembered;
    }
    // Set before SetPack, which throws away the drawn tiles; SetRecords alone redraws nothing.
    grid_->SetRecords(&pack.Records);
    grid_->SetPack(&pack.Progress, inPlay ? currentStage_ : 0, selectedStage > 0 ? selectedStage : DefaultStage(pack.Progress), QString());
}

void TStageOverview::Choose(int stageNo) {
    if (shown_ < 0 || !packs_[static_cast<std::size_t>(shown_)].Progress.Readable) return;
    // A copy, since the handler may open the overview again and so clear packs_.
    const std::string file = packs_[static_cast<std::size_t>(shown_)].File;
    hide();
    if (OnChoose) OnChoose(file, stageNo);
}
