#include "platform/Forms.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Translation.h"

namespace qor::platform {

TApplication* Application = nullptr;

Form::Form(const QString& caption, int outerWidth, int outerHeight, bool withMenu) : withMenu_(withMenu) {
    setWindowTitle(caption);
    client_ = new Panel(this);
    client_->SetBevelOuter(bvNone);
    client_->Anchors = AllAnchors;
    setCentralWidget(client_);
    if (withMenu) menu_ = std::make_unique<MainMenu>(menuBar());
    SetDesignedSize(outerWidth, outerHeight);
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

bool Form::PassKey(const TKeyEvent& handler, QKeyEvent* event) {
    TKey key = KeyOf(*event);
    if (!handler || key == vkNone) return false;
    RunHandler([&] { handler(this, key, KeyShiftOf(*event), event->isAutoRepeat()); });
    if (key != vkNone) return false;
    event->accept();
    return true;
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (!PassKey(OnKeyDown, event)) QMainWindow::keyPressEvent(event);
}

void Form::keyReleaseEvent(QKeyEvent* event) {
    if (!PassKey(OnKeyUp, event)) QMainWindow::keyReleaseEvent(event);
}

bool Form::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowDeactivate || type == QEvent::WindowBlocked) && OnDeactivate)
        RunHandler([&] { OnDeactivate(this); });
    return QMainWindow::event(event);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Application = this;
    InstallQtJapanese(*this);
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
