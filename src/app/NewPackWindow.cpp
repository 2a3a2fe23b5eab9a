/*
 * Builds the dialog, runs the generator off the GUI thread and writes its result. Start launches a
 * Job; the timer then calls Poll every 50 ms, which copies the job's count to the progress bar and
 * calls Finish once the future is ready. Finish writes the pack, closes the window and tells
 * OnMade. Cancel and the destructor set the job's flag and wait for the thread before the job
 * goes. Widgets, job_ and running_ are touched on the GUI thread alone.
 */
#include "app/NewPackWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <filesystem>
#include <random>

#include "files/PlayerPacks.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "stagekit/AtomicFile.h"
#include "stagekit/PackFiles.h"
#include "stagekit/ToolError.h"

using namespace qor::stagekit;
using qor::solver::Difficulty;

namespace {

// This is also the order of the grade list, where the constructor picks index 1, Medium; a grade
// put before it would shift that default.
constexpr Difficulty AllGrades[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard, Difficulty::Expert};
// The generator's budget per plane, in probes, as `qorstage generate` has it.
constexpr long PackProbes = 100'000;

QString Caption() { return QStringLiteral("新しいパック"); }

}  // namespace

// The generation in threads of its own: the window reads `Done` and the
// result, and sets `Cancelled`; the threads own nothing of the window.
struct TNewPackWindow::Job {
    std::atomic<int> Done{0};
    std::atomic<bool> Cancelled{false};
    std::future<std::optional<std::string>> Text;
    std::string Error;   // from the thread, read after it has ended
};

TNewPackWindow::TNewPackWindow(QWidget* owner, std::string folder) : QDialog(owner), folder_(std::move(folder)) {
    setWindowTitle(Caption());
    setMinimumWidth(320);
    setFont(qor::platform::MakeFont(qor::platform::FacePGothic, 12));
    width_ = new QComboBox(this);
    height_ = new QComboBox(this);
    // Offers 15, 20, 25 and so on up to the puzzle's limits. The defaults 25 and 20 must stay
    // among these steps: findData gives -1 for a missing value, which would leave nothing chosen
    // and make Request read 0.
    for (int w = 15; w <= qor::puzzle::MaxCols; w += 5) width_->addItem(QString::number(w), w);
    for (int h = 15; h <= qor::puzzle::MaxRows; h += 5) height_->addItem(QString::number(h), h);
    width_->setCurrentIndex(width_->findData(25));
    height_->setCurrentIndex(height_->findData(20));
    grade_ = new QComboBox(this);
    for (Difficulty d : AllGrades) grade_->addItem(QString::fromUtf8(DifficultyWord(d)), static_cast<int>(d));
    grade_->setCurrentIndex(1);
    style_ = new QComboBox(this);
    // -1 stands for no fixed style: Request then leaves PictureStyle unset.
    style_->addItem(QStringLiteral("いろいろ"), -1);
    for (Style s : AllStyles) style_->addItem(QString::fromUtf8(StyleWord(s)), static_cast<int>(s));
    count_ = new QSpinBox(this);
    count_->setRange(1, 50);
    count_->setValue(10);
    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    size->addWidget(new QLabel(QStringLiteral("×"), this));
    size->addWidget(height_);
    size->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("大きさ"), size);
    form->addRow(QStringLiteral("難しさ"), grade_);
    form->addRow(QStringLiteral("絵の種類"), style_);
    form->addRow(QStringLiteral("面の数"), count_);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 10);
    progress_->setValue(0);
    status_ = new QLabel(this);
    make_ = new QPushButton(QStringLiteral("作る"), this);
    make_->setDefault(true);
    make_->setAutoDefault(true);
    cancel_ = new QPushButton(QStringLiteral("やめる"), this);
    // Otherwise Enter would cancel whenever this button had the focus.
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(make_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] { Poll(); });
    connect(make_, &QPushButton::clicked, this, [this] { Start(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
}

TNewPackWindow::~TNewPackWindow() {
    if (job_) {
        job_->Cancelled = true;
        if (job_->Text.valid()) job_->Text.wait();
    }
}

PackRequest TNewPackWindow::Request() const {
    PackRequest r;
    r.Stage.Width = width_->currentData().toInt();
    r.Stage.Height = height_->currentData().toInt();
    r.Stage.Level = static_cast<Difficulty>(grade_->currentData().toInt());
    if (const int s = style_->currentData().toInt(); s >= 0) r.Stage.PictureStyle = static_cast<Style>(s);
    r.Stage.MaxProbes = PackProbes;
    r.Count = count_->value();
    return r;
}

// Level must be set, as Request does; an unset style gets the word of the list's first entry.
std::string TNewPackWindow::PackBaseName(const PackRequest& r) {
    const auto& q = r.Stage;
    return std::string(DifficultyWord(*q.Level)) + "-" + std::to_string(q.Width) + "x" + std::to_string(q.Height) + "-" +
           (q.PictureStyle ? StyleWord(*q.PictureStyle) : "いろいろ");
}

void TNewPackWindow::SetChoosing(bool choosing) {
    for (QWidget* w : {static_cast<QWidget*>(width_), static_cast<QWidget*>(height_), static_cast<QWidget*>(grade_),
                       static_cast<QWidget*>(style_), static_cast<QWidget*>(count_), static_cast<QWidget*>(make_)})
        w->setEnabled(choosing);
}

void TNewPackWindow::Start() {
    if (running_) return;
    // A folder that cannot be written is told now, not after the stages.
    std::error_code ec;
    // The error code is not looked at: the test below decides, and it also covers an existing
    // folder that refuses writing.
    std::filesystem::create_directories(folder_, ec);
    if (!qor::files::FolderWritable(folder_)) {
        qor::platform::ShowMessage(QStringLiteral("パックを書き込めるフォルダーがありません。\n%1")
                                       .arg(QDir::toNativeSeparators(QFile::decodeName(folder_.c_str()))),
                                   Caption());
        return;
    }
    PackRequest request = Request();
    // random_device gives 32 bits; the clock's count reaches into the upper half of the 64-bit
    // seed as well.
    request.Seed = std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto job = std::make_shared<Job>();
    // The thread sees the job through a plain pointer: the job owns the
    // thread's future, whose state owns this function, so a shared pointer
    // here would keep both alive for ever.  The window never lets the job go
    // before the thread has ended (Finish, Cancel and the destructor wait).
    Job* const shared = job.get();
    // Must be set before the lambda below copies the request, or the generator would never see the
    // flag.
    request.Stage.Cancelled = [shared] { return shared->Cancelled.load(); };
    // The launch policy matters: a deferred task would never be reported ready by the wait_for in
    // Poll.
    job->Text = std::async(std::launch::async, [shared, request] {
        try {
            // The progress callback runs in the generator's threads, so it only stores the count;
            // Poll carries it to the widgets.
            return MakePack(request, "pack", {}, [shared](int ready) { shared->Done = ready; });
        } catch (const ToolError& e) {
            // Stored before the future becomes ready, so Finish can read it after get() without a
            // lock. The empty optional marks the failure.
            shared->Error = e.what();
            return std::optional<std::string>();
        }
    });
    job_ = job;
    running_ = true;
    progress_->setRange(0, request.Count);
    progress_->setValue(0);
    status_->setText(QStringLiteral("作っています… 0 / %1").arg(request.Count));
    SetChoosing(false);
    timer_->start();
}

void TNewPackWindow::Poll() {
    if (!job_) return;
    const int done = job_->Done.load();
    progress_->setValue(done);
    status_->setText(QStringLiteral("作っています… %1 / %2").arg(done).arg(progress_->maximum()));
    if (job_->Text.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish();
}

void TNewPackWindow::Finish() {
    timer_->stop();
    // Emptying job_ first means that a later Cancel or the destructor finds nothing to wait for.
    // The local pointer keeps the job alive until its result and error are read.
    const std::shared_ptr<Job> job = std::move(job_);
    running_ = false;
    const std::optional<std::string> text = job->Text.get();
    if (job->Cancelled) return;   // the window is already closing; nothing is written
    if (!text) {
        qor::platform::ShowMessage(QStringLiteral("パックを作れませんでした。\n%1").arg(QString::fromStdString(job->Error)), Caption());
        SetChoosing(true);
        return;
    }
    // The choices have been disabled since Start, so Request still describes the pack that was
    // made.
    const std::string path = UniquePackPath(folder_, PackBaseName(Request()));
    try {
        WriteFileAtomically(path, *text);
    } catch (const ToolError&) {
        qor::platform::ShowMessage(QStringLiteral("パックを書き込めませんでした。\n%1")
                                       .arg(QDir::toNativeSeparators(QFile::decodeName(path.c_str()))),
                                   Caption());
        SetChoosing(true);
        return;
    }
    // With WA_DeleteOnClose, Qt deletes the window later from the event loop, so OnMade can still
    // be called after this.
    accept();
    if (OnMade) OnMade(path);
}

// Blocks the GUI thread until the generator has noticed the flag and ended. Without a job it just
// closes the window.
void TNewPackWindow::Cancel() {
    if (job_) {
        job_->Cancelled = true;
        timer_->stop();
        if (job_->Text.valid()) job_->Text.wait();
        job_.reset();
        running_ = false;
    }
    // The base class is named because the override below would call Cancel again without end.
    QDialog::reject();
}

// Escape and the close box reach a QDialog through reject, so they stop the thread too.
void TNewPackWindow::reject() { Cancel(); }
