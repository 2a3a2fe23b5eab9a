// Windows and the application object.
//
// A form's outer size counts the frame, the caption and the menu bar.  Where
// the window system reports its frame, the outer size is set exactly;
// before that (a hidden window, no window manager) the client area is sized
// as a frame 8 pixels wide and 27 high around it, with a 19-pixel menu bar
// when the form has one, would leave it: an 800 x 573 form with a menu has
// a 792 x 527 client area.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <exception>
#include <memory>

#include "platform/Controls.h"
#include "platform/HeldKeys.h"
#include "platform/Keys.h"
#include "platform/Menus.h"

namespace qor::platform {

constexpr int AssumedFrameWidth = 8;
constexpr int AssumedFrameHeight = 27;
constexpr int AssumedMenuHeight = 19;

enum TPosition { poDesigned, poScreenCenter };

class Form : public QMainWindow {
public:
    Form(const QString& caption, int outerWidth, int outerHeight, bool withMenu);

    // The client area below the menu bar; controls are placed on it.
    Panel* ClientArea() const { return client_; }
    MainMenu* Menu() const { return menu_.get(); }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible);
    TPosition Position = poScreenCenter;

    // Makes the form visible and brings it to the front; the first time,
    // centred on the screen when Position asks for it.
    void Show();
    void Hide() { hide(); }
    void Close() { close(); }

    // Sizes the form before it is first shown; a form that fills its menu
    // after construction calls it again so the client area keeps its size.
    void SetDesignedSize(int outerWidth, int outerHeight);
    int OuterWidth() const;
    int OuterHeight() const;
    void SetOuterWidth(int width);
    void SetOuterHeight(int height);

    TNotifyEvent OnShow;
    // Keys going down and up while the window has the keyboard, before the
    // window's other users (Keys.h); a key the handler leaves as it was goes
    // on to them.  Shortcuts (the menus' access keys, AddKeyCommand) come
    // first and never get here.  One press of a finger is one key down not
    // marked as repeated, however the window system reports a held key
    // (HeldKeys.h); a key's release may come a moment late, but always
    // before the next key, mouse press or loss of the keyboard.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    // Any key pressed anew (not a repeat of a held one) while the window has
    // the keyboard, whether or not a key handler knows it, before OnKeyDown;
    // and a key command (AddKeyCommand) each time it runs, before it.
    TNotifyEvent OnAnyKeyDown;
    // The window lost the keyboard: another window came to the front, a
    // modal box or dialog blocked it, a menu opened, or the menu bar took the
    // keys (Alt).  The keys still held go up elsewhere.
    TNotifyEvent OnDeactivate;
    // A mouse button went down anywhere in the window (any control, the menu
    // bar), before the control under it has the press.
    TNotifyEvent OnAnyMouseDown;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // Watches the whole application for mouse presses in this window and
    // for menus taking the keyboard from it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize FrameExtra() const;   // outer size less the Qt window's size
    bool PassKey(const TKeyEvent& handler, QKeyEvent* event, bool repeated);   // true when taken
    // The release waiting to be told from a repeat's counts now (OnKeyUp).
    void SettleKeyUp();
    void LoseKeyboard();

    Panel* client_;
    std::unique_ptr<MainMenu> menu_;
    bool withMenu_;
    bool placed_ = false;
    HeldKeys heldKeys_;
    TKey waitingKey_ = vkNone;   // the release HeldKeys holds back
    TShiftState waitingShift_;
    QTimer settleTimer_;
};

// The application object: its title captions the box that shows an
// exception escaping any event handler, after which the program goes on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    QString Title;

    bool notify(QObject* receiver, QEvent* event) override;
    void ShowException(const QString& message);
    // Shows the main form and handles events until it is closed.
    int Run(Form* mainForm);

private:
    static void SkipTheFallbackIconTheme();
};

extern TApplication* Application;

}  // namespace qor::platform
