#include "platform/Forms.h"

#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/LazyIcons.h"
#include "platform/Translation.h"

namespace qor::platform {

TApplication* Application = nullptr;

Form::Form(const QString& caption, int outerWidth, int outerHeight, bool withMenu) : withMenu_(withMenu) {
    setWindowTitle(caption);
    client_ = new Panel(this);
    client_->SetBevelOuter(bvNone);
    client_->Anchors = AllAnchors;
    setCentralWidget(client_);
    if (withMenu) {
        menu_ = std::make_unique<MainMenu>(menuBar());
        // The keyboard's home.  A menu bar that took the keys (Alt, an
        // access key) gives them back to the widget that had them before;
        // with none, it kept them once its menu had closed and read plain
        // letters as access keys for the rest of the run.  Keys reach the
        // client area first and go on to the window's own key handling, as
        // before; a click in the window brings them home too.
        client_->setFocusPolicy(Qt::ClickFocus);
        client_->setFocus(Qt::OtherFocusReason);
    }
    SetDesignedSize(outerWidth, outerHeight);
    // A release waits for the press that would make it a repeat's, which an
    // X server sends with it; with none for this long it is a real one.  Any
    // other key, a mouse press or the keyboard lost settles it before.
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(250);
    QObject::connect(&settleTimer_, &QTimer::timeout, this, [this] { SettleKeyUp(); });
    qApp->installEventFilter(this);
}

void Form::SetDesignedSize(int outerWidth, int outerHeight) {
    const QSize extra = FrameExtra();
    const int menuHeight = withMenu_ ? menuBar()->sizeHint().height() : 0;
    client_->resize(outerWidth - extra.width(), outerHeight - extra.height() - menuHeight);
    resize(outerWidth - extra.width(), outerHeight - extra.height());
}

QSize Form::FrameExtra() const {
    const QSize frame = frameGeometry().size() - geometry().size();
    const int menuHeight = withMenu_ ? menuBar()->sizeHint().height() : 0;
    if (isVisible() && (frame.width() > 0 || frame.height() > 0)) return frame;
    return {AssumedFrameWidth, AssumedFrameHeight + (withMenu_ ? AssumedMenuHeight : 0) - menuHeight};
}

int Form::OuterWidth() const { return width() + FrameExtra().width(); }
int Form::OuterHeight() const { return height() + FrameExtra().height(); }
void Form::SetOuterWidth(int outerWidth) { resize(outerWidth - FrameExtra().width(), height()); }
void Form::SetOuterHeight(int outerHeight) { resize(width(), outerHeight - FrameExtra().height()); }

void Form::SetVisible(bool visible) {
    if (visible) Show();
    else hide();
}

void Form::Show() {
    if (!placed_ && Position == poScreenCenter) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.x() + (area.width() - OuterWidth()) / 2, area.y() + (area.height() - OuterHeight()) / 2);
        }
    }
    placed_ = true;
    show();
    raise();
    activateWindow();
}

void Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (OnShow) RunHandler([&] { OnShow(this); });
}

namespace {

KeyStroke StrokeOf(const QKeyEvent& event) {
    return {event.nativeScanCode(), static_cast<std::uint32_t>(event.key()), event.timestamp(), event.isAutoRepeat()};
}

}  // namespace

bool Form::PassKey(const TKeyEvent& handler, QKeyEvent* event, bool repeated) {
    TKey key = KeyOf(*event);
    if (!handler || key == vkNone) return false;
    RunHandler([&] { handler(this, key, KeyShiftOf(*event), repeated); });
    if (key != vkNone) return false;
    event->accept();
    return true;
}

void Form::keyPressEvent(QKeyEvent* event) {
    const KeyStroke stroke = StrokeOf(*event);
    if (!heldKeys_.Continues(stroke)) SettleKeyUp();
    const bool repeated = heldKeys_.Press(stroke);
    if (!heldKeys_.Waiting()) settleTimer_.stop();
    if (!repeated && OnAnyKeyDown) RunHandler([&] { OnAnyKeyDown(this); });
    if (!PassKey(OnKeyDown, event, repeated)) QMainWindow::keyPressEvent(event);
}

void Form::keyReleaseEvent(QKeyEvent* event) {
    SettleKeyUp();
    switch (heldKeys_.Release(StrokeOf(*event))) {
    case HeldKeys::Up::Repeat:
        if (PassKey(OnKeyUp, event, true)) return;
        break;
    case HeldKeys::Up::Now:
        if (PassKey(OnKeyUp, event, false)) return;
        break;
    case HeldKeys::Up::Wait:
        waitingKey_ = KeyOf(*event);
        waitingShift_ = KeyShiftOf(*event);
        settleTimer_.start();
        break;
    }
    QMainWindow::keyReleaseEvent(event);
}

void Form::SettleKeyUp() {
    if (!heldKeys_.Settle()) return;
    settleTimer_.stop();
    TKey key = waitingKey_;
    if (OnKeyUp && key != vkNone) RunHandler([&] { OnKeyUp(this, key, waitingShift_, false); });
}

void Form::LoseKeyboard() {
    SettleKeyUp();
    heldKeys_.Lost();
    if (OnDeactivate) RunHandler([&] { OnDeactivate(this); });
}

bool Form::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate || type == QEvent::WindowBlocked) LoseKeyboard();
    return QMainWindow::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (widget->window() == this) {
            SettleKeyUp();
            if (OnAnyMouseDown) RunHandler([&] { OnAnyMouseDown(this); });
        }
        break;
    case QEvent::Show:   // a menu (any popup) takes the keyboard from the active window
        if (widget->windowType() == Qt::Popup && isActiveWindow()) LoseKeyboard();
        break;
    case QEvent::FocusIn:   // Alt alone: the menu bar takes the keys (and later gives them back home)
        if (widget == menuWidget() && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) LoseKeyboard();
        break;
    default: break;
    }
    return false;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Application = this;
    EnableLazyFileIcons();
    InstallQtJapanese(*this);
    SkipTheFallbackIconTheme();
}

// A session that names no icon theme of its own leaves Qt on the fallback
// theme, which by the icon theme rules holds only programs' own icons; Qt
// still read its index (some 3,800 lines) to look up each of the file
// dialog's standard icons there and found none.  Searching only the icons
// built into the program ends those lookups at once; the dialog draws the
// style's own icons as before.  A desktop's own theme is searched as ever.
void TApplication::SkipTheFallbackIconTheme() {
    if (QIcon::themeName() == QIcon::fallbackThemeName()) QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowException(UnexpectedErrorText());
    }
    return false;
}

void TApplication::ShowException(const QString& message) { ShowMessage(message, Title); }

void ShowHandlerException(const QString& message) {
    if (Application != nullptr) Application->ShowException(message);
    else ShowMessage(message, QString());
}

int TApplication::Run(Form* mainForm) {
    mainForm->Show();
    return exec();
}

}  // namespace qor::platform
