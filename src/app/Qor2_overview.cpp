// The main window's side of the stage overview: opening it, choosing a stage
// through the stage step and DataLoad paths, and the start-up dialog's
// preselection of the pack played last.
#include <QFile>
#include <filesystem>

#include "app/Qor2.h"
#include "app/OverviewPacks.h"
#include "app/StageOverview.h"
#include "platform/Dialogs.h"
#include "puzzle/PackFolder.h"

using namespace qor::platform;

void TForm1::StageListKeyDown(TObject*) { OpenStageOverview(); }
void TForm1::Label1Click(TObject*) { OpenStageOverview(); }

// The folder of the current stage file, then the bundled packs' folder.  Not
// while a box, the open dialog or the About window is up.
void TForm1::OpenStageOverview() {
    if (!Enabled() || DialogOpen()) return;
    if (overview_ == nullptr) {
        overview_ = new TStageOverview(this);
        overview_->OnChoose = [this](const std::string& stageFile, int stageNo) { ChooseStage(stageFile, stageNo); };
        overview_->RememberedStage = [this](const std::string& stageFile) { return RememberedStage(stageFile); };
        // A new pack: the overview reads the folders again and shows it.
        overview_->OnPackAdded = [this](const std::string& stageFile) {
            OpenStageOverview();
            overview_->ShowPackFile(stageFile);
        };
    }
    const bool inPlay = session_.HasStageFile();
    std::vector<std::string> folders;
    if (inPlay) folders.push_back(std::filesystem::path(StagePath()).parent_path().string());
    folders.push_back(BundledPacksFolder());
    // The player's own packs (made in the overview or imported), once there are any.
    if (const std::string own = PlayerOwnPacksFolder(); !own.empty() && std::filesystem::is_directory(own)) folders.push_back(own);
    overview_->Open(folders, inPlay ? StagePath() : std::string(), *this, records_->Database());
}

// The same stage file: a stage step to the chosen stage, saving the marks on
// screen first; the stage in play stays as it is, with its marks and undo
// history.  Another: what a confirmed DataLoad does (which saves them first),
// then the step's reading of the chosen stage, with no second save.
void TForm1::ChooseStage(const std::string& stageFile, int stageNo) {
    if (session_.HasStageFile() && qor::puzzle::SameFile(stageFile, StagePath())) {
        if (stageNo == StageNo) return;
        ShowStageChange(session_.Step(stageNo - StageNo));
        return;
    }
    if (!LoadChosenStageFile(QFile::decodeName(stageFile.c_str()))) return;
    ShowStageChange(session_.EnterStage(stageNo));
}

void TForm1::PreselectPackPlayedLast(OpenDialog& dialog) {
    if (!dialog.FileName.isEmpty()) return;
    const auto last = qor::puzzle::LastPlayedStageFile(QFile::encodeName(dialog.InitialDir).toStdString());
    if (last) dialog.FileName = QFile::decodeName(last->c_str());
}
