/*
 * Gives the stage overview two ways to gain a pack, each reachable by button or key.
 * AddPackCommands builds one function per command and hands it to both the button and a key
 * filter. The new-pack command opens a window that reports back later through OnMade, while the
 * import runs to its end and returns a path. Either way a written stage file goes to the
 * overview's OnPackAdded, and a cancelled or failed command leaves it uncalled.
 */
#include "app/OverviewPacks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "app/NewPackWindow.h"
#include "app/StageOverview.h"
#include "app/StageTileGrid.h"
#include "files/PlayerPacks.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "stagekit/Import.h"
#include "stagekit/PackFiles.h"
#include "stagekit/ToolError.h"

using namespace qor::stagekit;

namespace {

// Local and Native are inverses: paths are held as bytes in the file system's encoding and become
// QString only for Qt and for display.
QString Local(const std::string& path) { return QFile::decodeName(path.c_str()); }
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString ImportCaption() { return QStringLiteral("取り込み"); }

// The bytes of a puzzle file, at most a few megabytes (the readers refuse more).
bool ReadPuzzleBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    // An empty file sets the fail bit on `out`, not on `in`, so it counts as read and gives empty
    // bytes for the importer to judge.
    out << in.rdbuf();
    bytes = out.str();
    return !in.bad();
}

std::string ImportBaseName(const std::string& file, const ImportedPack& pack, size_t packs) {
    std::string base = "取り込み-" + PackNamePart(std::filesystem::path(file).stem().string());
    // The size tells apart the packs of one import: a 15 by 20 pack gets "-15x20" at its end. A
    // single pack goes without.
    if (packs > 1) base += "-" + std::to_string(pack.Width) + "x" + std::to_string(pack.Height);
    return base;
}

// N and I wherever the overview's keys go: the pack list would take a
// letter as a search and the tiles pass it up, so the keys are caught before
// either sees them.
class PackKeys : public QObject {
public:
    using QObject::QObject;
    // Both must be set before the filter is installed; calling an empty std::function throws.
    std::function<void()> NewPack, Import;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Combinations such as Ctrl+N pass through, and a held key runs its command once. The
        // keypad flag is masked out as it is no real modifier.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return QObject::eventFilter(watched, event);
        if (key->key() == Qt::Key_N) NewPack();
        else if (key->key() == Qt::Key_I) Import();
        else return QObject::eventFilter(watched, event);
        // Swallows the press, so it does not travel on to the parent and run the command a second
        // time there.
        return true;
    }
};

}  // namespace

std::string PlayerOwnPacksFolder() {
    const QString data = qor::platform::PlayerDataFolder();
    return data.isEmpty() ? std::string() : Native(data + QStringLiteral("/MyPacks"));
}

void AddPackCommands(TStageOverview& overview) {
    auto* row = new QHBoxLayout;
    auto* make = new QPushButton(QStringLiteral("新しいパック (N)"), &overview);
    auto* import = new QPushButton(QStringLiteral("取り込み (I)"), &overview);
    for (QPushButton* b : {make, import}) {
        b->setAutoDefault(false);
        // Keeps the keyboard focus in the list or the tiles when a button is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    overview.AddBelowPackList(row);
    const auto newPack = [&overview] { OpenNewPackWindow(overview); };
    const auto importFile = [&overview] {
        const std::string made = ImportPuzzleFile(PlayerOwnPacksFolder());
        if (!made.empty() && overview.OnPackAdded) overview.OnPackAdded(made);
    };
    QObject::connect(make, &QPushButton::clicked, &overview, newPack);
    QObject::connect(import, &QPushButton::clicked, &overview, importFile);
    auto* keys = new PackKeys(&overview);
    keys->NewPack = newPack;
    keys->Import = importFile;
    // A key press goes first to the widget with the focus, so the list and the tiles need the
    // filter as well as the overview.
    for (QObject* target : {static_cast<QObject*>(&overview), static_cast<QObject*>(overview.PackList()),
                            static_cast<QObject*>(overview.Tiles())})
        target->installEventFilter(keys);
}

void OpenNewPackWindow(TStageOverview& overview) {
    auto* window = new TNewPackWindow(&overview, PlayerOwnPacksFolder());
    // The window is shown without waiting for it, so it has to delete itself when closed. As a
    // child of the overview it cannot outlive the reference that OnMade holds.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->OnMade = [&overview](const std::string& file) {
        if (overview.OnPackAdded) overview.OnPackAdded(file);
    };
    window->show();
    window->raise();
    window->activateWindow();
}

std::string ImportPuzzleFile(const std::string& folder) {
    qor::platform::OpenDialog dialog;
    dialog.Title = QStringLiteral("パズルを取り込む");
    dialog.Filter = QStringLiteral("パズル (webpbn XML, .non)|*.xml *.pbn *.non");
    dialog.InitialDir = QDir::homePath();
    if (!dialog.Execute()) return {};
    const std::string file = Native(dialog.FileName);
    std::string bytes;
    if (!ReadPuzzleBytes(file, bytes)) {
        qor::platform::ShowMessage(QStringLiteral("「%1」を読み込めません。").arg(dialog.FileName), ImportCaption());
        return {};
    }
    const std::string name = std::filesystem::path(file).filename().string();
    ImportResult result;
    try {
        // Override cursors form a stack, so this push is matched by one restore on either path,
        // before a message box can appear under the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        result = ImportFiles({{name, bytes}});
        QApplication::restoreOverrideCursor();
    } catch (const ToolError& e) {
        QApplication::restoreOverrideCursor();
        qor::platform::ShowMessage(QStringLiteral("パズルのファイルとして読めません。何も書き込んでいません。\n%1").arg(QString::fromUtf8(e.what())),
                                   ImportCaption());
        return {};
    }
    const std::vector<ImportedPack> packs = PacksOfImport(result.Stages);
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const ImportedPack& pack : packs) {
        // The names are settled here but nothing is written until every file is in the list, so
        // that the write below can be all or none.
        const std::string path = UniquePackPath(folder, ImportBaseName(file, pack, packs.size()));
        files.emplace_back(path, pack.StageText);
        // Replaces the last four characters, the extension with its dot: "a.txt" gives
        // "a.credits.txt".
        files.emplace_back(path.substr(0, path.size() - 4) + ".credits.txt", pack.Credits);
        names.push_back(std::filesystem::path(path).stem().string());
    }
    try {
        // Goes to the catch below, so both failures show the same message. An import that gave no
        // packs needs no folder and still gets its report.
        if (!qor::files::FolderWritable(folder) && !files.empty()) throw ToolError(folder + ": cannot write");
        WriteFilesAllOrNone(files);
    } catch (const ToolError&) {
        qor::platform::ShowMessage(QStringLiteral("パックを書き込めませんでした。何も書き込んでいません。\n%1")
                                       .arg(QDir::toNativeSeparators(Local(folder))),
                                   ImportCaption());
        return {};
    }
    qor::platform::ShowMessage(QString::fromUtf8(ImportReport(result, names)), ImportCaption());
    // Each pack adds its stage file before its credits, so the first entry is a stage file.
    return files.empty() ? std::string() : files.front().first;
}
