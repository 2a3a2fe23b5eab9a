// The controls of the windows: panels that act as buttons, image controls
// showing a drawing surface, labels and a push button.  Every control keeps
// its bounds in its parent's client pixels and follows its parent's size
// changes by its Anchors: a side it is anchored to keeps its distance; an
// axis with neither side anchored moves by half the parent's change, so a
// centred control stays centred.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Fonts.h"
#include "platform/Surface.h"
#include "platform/Types.h"

namespace qor::platform {

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// Bounds and anchors, shared by every control.
class Control {
public:
    explicit Control(QWidget* self) : self_(self) {}
    virtual ~Control() = default;

    TAnchors Anchors = DefaultAnchors;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    // Called by a container when its size has changed.
    void FollowParent(int parentWidth, int parentHeight);

private:
    void Remember();

    QWidget* self_;
    // The bounds as the program last set them, and the parent's size then.
    int baseLeft_ = 0, baseTop_ = 0, baseWidth_ = 0, baseHeight_ = 0;
    int baseParentWidth_ = 0, baseParentHeight_ = 0;
};

// Lets every child control of `container` follow its new size.
void ArrangeChildren(QWidget* container);

// A panel: a coloured rectangle with bevels and a centred caption, which
// reports a click like a button.  Panels hold other controls.
class Panel : public QWidget, public Control {
public:
    explicit Panel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    void SetFont(const TFont& font);
    const TFont& Font() const { return font_; }

    TNotifyEvent OnClick;
    void Click();   // what a click does: runs OnClick

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    TColor color_ = clBtnFace;
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    TFont font_;
    bool pressed_ = false;
};

// Shows its surface unscaled from the top-left corner; where the surface
// does not reach, the parent shows through.  The surface is the size the
// control had when it was made.
//
// Every button pressed on the control gets its release through OnMouseUp.
// The window system can lose one: a modal box opened while the button is
// down takes its release (the blocked window never sees it).  A button still
// pressed here is then released when the window becomes blocked, or when a
// later event shows the button no longer held.
class ImageControl : public QWidget, public Control {
public:
    ImageControl(QWidget* parent, int left, int top, int width, int height);

    // The drawing surface; using it schedules a repaint of the control.
    Surface& Canvas();

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Runs OnMouseUp for each button pressed here and not in `stillHeld`.
    void ReleaseLost(Qt::MouseButtons stillHeld, Qt::KeyboardModifiers modifiers);

    Surface surface_;
    Qt::MouseButtons held_;   // pressed on this control, release not seen yet
    QPoint lastAt_;           // where the pointer was at the last event
};

// A line of plain text (never markup) on the label's colour.
class Label : public QLabel, public Control {
public:
    explicit Label(QWidget* parent);
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetColor(TColor color);
    void SetFont(const TFont& font);
    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool autoSize);

    // A left click on the label (pressed and released on it), as a panel's.
    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool autoSize_ = true;
    bool pressed_ = false;
};

class Button : public QPushButton, public Control {
public:
    explicit Button(QWidget* parent);
    void SetCaption(const QString& caption) { setText(caption); }
    TNotifyEvent OnClick;
};

// Mouse details in VCL terms.
TShiftState ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
TMouseButton ButtonOf(Qt::MouseButton button);

}  // namespace qor::platform
