// The stage overview (ステージ一覧): a window of its own beside the main
// window.  On the left every pack (stage file) of the current stage file's
// folder and of the bundled packs' folder with its progress; on the right
// the stages of the chosen pack as tiles.  It reads the packs each time it
// opens and writes nothing: choosing a stage hands it to the main window,
// which saves and goes there by its own paths.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PackProgress.h"
#include "puzzle/PuzzleState.h"
#include "view/TileDrawing.h"

namespace qor::records {
class RecordsDatabase;
}

class QLabel;
class QListWidget;
class StageTileGrid;

class TStageOverview : public QWidget {
public:
    explicit TStageOverview(QWidget* owner);
    ~TStageOverview() override;

    // Reads the packs of `folders` (the first holds the current stage file),
    // and shows the window with the current pack and stage selected.  The
    // marks of `current`, the main window's state, stand for the current
    // stage's saved record: the overview shows the stage as it is on screen.
    // `records`, the records of play when they can be read, add each
    // finished stage's best time to its tile, each pack's time to its line
    // and a line of totals under the packs.
    void Open(const std::vector<std::string>& folders, const std::string& currentFile, const qor::puzzle::PuzzleState& current,
              qor::records::RecordsDatabase* records = nullptr);

    // A stage chosen: its stage file and number.  The window is hidden first.
    std::function<void(const std::string& stageFile, int stageNo)> OnChoose;
    // The stage shown last of a stage file, 0 for none: a pack not in play
    // opens on it.
    std::function<int(const std::string& stageFile)> RememberedStage;
    // A pack made or imported into the player's folder (app/OverviewPacks).
    std::function<void(const std::string& stageFile)> OnPackAdded;
    // Shows the pack of that stage file, when it is listed.
    void ShowPackFile(const std::string& stageFile);
    // A row of buttons under the pack list.
    void AddBelowPackList(class QLayout* row);

    // What the window shows, for the tests.
    struct Pack {
        std::string File;
        qor::puzzle::PackProgress Progress;
        std::vector<qor::view::TileRecord> Records;   // per stage; empty without records
        std::int64_t PlayedMs = 0;                    // the pack's time of play
    };
    const std::vector<Pack>& Packs() const { return packs_; }
    int ShownPack() const { return shown_; }
    void ShowPack(int index, int selectedStage = 0);
    QListWidget* PackList() const { return list_; }
    StageTileGrid* Tiles() const { return grid_; }
    QString PackLine(int index) const;
    QLabel* TotalsLine() const { return totals_; }   // hidden without records

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int stageNo);
    int ListRowOf(int pack) const;
    void AddRecords(Pack& pack, qor::records::RecordsDatabase& records) const;
    void ShowTotals(qor::records::RecordsDatabase* records);

    QListWidget* list_;
    class QVBoxLayout* listColumn_;
    QLabel* totals_;
    StageTileGrid* grid_;
    std::vector<Pack> packs_;
    std::vector<int> rowPack_;   // list row -> pack index, -1 for a folder's heading
    std::string currentFile_;
    int currentStage_ = 0;
    int shown_ = -1;
    bool placed_ = false;
};
