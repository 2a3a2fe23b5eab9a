// A test probe loaded into the game with LD_PRELOAD; the game itself knows
// nothing of it.  It drives the running game the way a player would, by the
// object names of its windows' controls and menu items, and reports what it
// sees, so that an installed or packaged game can be checked from outside.
//
// QOR_PROBE_STEPS holds steps separated by ';', run one after another:
//   await-window       wait until the main window (a window with a menu bar) shows
//   await-dialog       wait until a file dialog shows
//   print-dialog       print "dialog-dir: <folder>" of the shown file dialog
//   dismiss            cancel every shown dialog and message box
//   action:NAME        run the menu item NAME (as a click on it would)
//   click:NAME         left-click the middle of the control NAME
//   grab:FILE.png      save the main window's part of the screen, in device pixels
//   print-geometry:NAME  print "geometry NAME: x y w h", the part of control
//                      NAME that shows, in the main window's logical pixels
//   wait:MS            wait MS milliseconds
//   quit               end the message loop
// A step that cannot be done prints "probe: ..." and ends the process with
// status 3.  Steps are QOR_PROBE_PACE milliseconds apart (default 200).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int AwaitLimitMs = 20000;

[[noreturn]] void Fail(const QString& why) {
    std::fprintf(stderr, "probe: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(3);
}

QWidget* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible() && m->menuWidget() != nullptr) return m;
    return nullptr;
}

QFileDialog* FileDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

template <typename T>
T* Named(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* self = qobject_cast<T*>(w); self && self->objectName() == name) return self;
        if (T* found = w->findChild<T*>(name)) return found;
    }
    Fail(QStringLiteral("no %1 named %2").arg(QString::fromLatin1(T::staticMetaObject.className()), name));
}

void Grab(const QString& file) {
    QWidget* window = MainWindow();
    if (window == nullptr) Fail(QStringLiteral("grab: the main window is not shown"));
    const QRect area = window->geometry();
    QPixmap shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (shot.isNull()) shot = window->grab();
    if (!shot.save(file, "PNG")) Fail(QStringLiteral("grab: cannot write ") + file);
}

void PrintGeometry(const QString& name) {
    QWidget* window = MainWindow();
    if (window == nullptr) Fail(QStringLiteral("print-geometry: the main window is not shown"));
    QWidget* control = Named<QWidget>(name);
    const QRect shown = control->visibleRegion().boundingRect().translated(control->mapTo(window, QPoint(0, 0)));
    std::fprintf(stderr, "geometry %s: %d %d %d %d\n", qPrintable(name), shown.x(), shown.y(), shown.width(),
                 shown.height());
}

void Dismiss() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
}

class Runner : public QObject {
public:
    Runner(QStringList steps, QObject* parent) : QObject(parent), steps_(std::move(steps)) {
        const int pace = qEnvironmentVariableIntValue("QOR_PROBE_PACE");
        pace_ = pace > 0 ? pace : 200;
        QTimer::singleShot(pace_, this, [this] { Next(); });
    }

private:
    void Next() {
        if (steps_.isEmpty()) return;
        const QString step = steps_.first();
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        int delay = pace_;
        if (verb == QLatin1String("await-window") || verb == QLatin1String("await-dialog")) {
            const bool shown = verb == QLatin1String("await-window") ? MainWindow() != nullptr : FileDialog() != nullptr;
            if (!shown) {
                waited_ += 50;
                if (waited_ > AwaitLimitMs) Fail(step + QStringLiteral(": nothing showed"));
                QTimer::singleShot(50, this, [this] { Next(); });
                return;
            }
            waited_ = 0;
        } else if (verb == QLatin1String("print-dialog")) {
            QFileDialog* dialog = FileDialog();
            if (dialog == nullptr) Fail(QStringLiteral("print-dialog: no file dialog"));
            std::fprintf(stderr, "dialog-dir: %s\n", qPrintable(dialog->directory().absolutePath()));
        } else if (verb == QLatin1String("dismiss")) {
            Dismiss();
        } else if (verb == QLatin1String("action")) {
            // Later, so that a message box the command opens does not hold the probe.
            QTimer::singleShot(0, Named<QAction>(arg), &QAction::trigger);
        } else if (verb == QLatin1String("click")) {
            QWidget* target = Named<QWidget>(arg);
            QTimer::singleShot(0, target, [target] { QTest::mouseClick(target, Qt::LeftButton); });
        } else if (verb == QLatin1String("grab")) {
            Grab(arg);
        } else if (verb == QLatin1String("print-geometry")) {
            PrintGeometry(arg);
        } else if (verb == QLatin1String("wait")) {
            delay = arg.toInt();
        } else if (verb == QLatin1String("quit")) {
            QCoreApplication::quit();
        } else {
            Fail(QStringLiteral("unknown step ") + step);
        }
        steps_.removeFirst();
        QTimer::singleShot(delay, this, [this] { Next(); });
    }

    QStringList steps_;
    int pace_ = 200;
    int waited_ = 0;
};

void StartProbe() {
    const QString steps = qEnvironmentVariable("QOR_PROBE_STEPS");
    if (steps.isEmpty()) return;
    new Runner(steps.split(QLatin1Char(';'), Qt::SkipEmptyParts), QCoreApplication::instance());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
