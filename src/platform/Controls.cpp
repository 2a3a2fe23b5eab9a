/*
 * Gives Qt widgets a shared Control part for position and anchors, and turns Qt's mouse events
 * into handler calls such as OnClick and OnMouseDown. Each widget class here is also a Control,
 * which reaches the widget through self_. SetBounds records a base geometry, and when a panel is
 * resized ArrangeChildren makes its child controls work out their places from that base.
 * ImageControl also keeps track of the held buttons, so that a release Qt did not deliver can be
 * reported later.
 */
#include "platform/Controls.h"

#include "platform/Handlers.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace qor::platform {

// --- Control: bounds and anchors -------------------------------------------

int Control::Left() const { return self_->x(); }
int Control::Top() const { return self_->y(); }
int Control::Width() const { return self_->width(); }
int Control::Height() const { return self_->height(); }

// The four setters go through SetBounds, so a change to one side also renews the base that the
// anchors count from.
void Control::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void Control::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void Control::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

// Negative sizes become 0. The new place becomes the base for later resizes of the parent.
void Control::SetBounds(int left, int top, int width, int height) {
    self_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    Remember();
}

void Control::Remember() {
    // Read back from the widget, not from the arguments, because Qt may hold the size within the
    // widget's minimum and maximum.
    baseLeft_ = self_->x();
    baseTop_ = self_->y();
    baseWidth_ = self_->width();
    baseHeight_ = self_->height();
    if (const QWidget* parent = self_->parentWidget()) {
        baseParentWidth_ = parent->width();
        baseParentHeight_ = parent->height();
    }
}

namespace {

// One axis of the anchor rule: the new start and extent.
std::pair<int, int> FollowAxis(bool nearSide, bool farSide, int start, int extent, int change) {
    // Take start 10, extent 50 and a parent grown by 20: both sides anchored give 10 and 70, the
    // far side alone 30 and 50, the near side alone 10 and 50, neither 20 and 50.
    if (nearSide && farSide) return {start, std::max(extent + change, 0)};
    if (farSide) return {start + change, extent};
    if (nearSide) return {start, extent};
    return {start + change / 2, extent};
}

}  // namespace

// Counts from the remembered base, not from the present place, so the halving in FollowAxis cannot
// add up over many resizes: a parent that returns to its old size puts the child back exactly. For
// the same reason it calls setGeometry directly, as SetBounds would move the base.
void Control::FollowParent(int parentWidth, int parentHeight) {
    const auto [left, width] = FollowAxis(Anchors & akLeft, Anchors & akRight, baseLeft_, baseWidth_,
                                          parentWidth - baseParentWidth_);
    const auto [top, height] = FollowAxis(Anchors & akTop, Anchors & akBottom, baseTop_, baseHeight_,
                                          parentHeight - baseParentHeight_);
    self_->setGeometry(left, top, width, height);
}

void ArrangeChildren(QWidget* container) {
    for (QObject* child : container->children()) {
        // Control is not a QObject type, so the cast goes across to the other base of the child;
        // children that are not controls give null and are left alone.
        if (auto* control = dynamic_cast<Control*>(child)) {
            control->FollowParent(container->width(), container->height());
        }
    }
}

// --- mouse details ------------------------------------------------------

TShiftState ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift << ssShift;
    if (modifiers & Qt::AltModifier) shift << ssAlt;
    if (modifiers & Qt::ControlModifier) shift << ssCtrl;
    if (buttons & Qt::LeftButton) shift << ssLeft;
    if (buttons & Qt::RightButton) shift << ssRight;
    if (buttons & Qt::MiddleButton) shift << ssMiddle;
    return shift;
}

// A button that is neither right nor middle is reported as left.
TMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return mbRight;
    if (button == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

// --- Panel ----------------------------------------------------------------

Panel::Panel(QWidget* parent) : QWidget(parent), Control(this) {
    setFocusPolicy(Qt::NoFocus);
    setFont(font_.ToQFont());
}

// In these setters update() only schedules a repaint, so several changes in a row can share one.
void Panel::SetCaption(const QString& caption) { caption_ = caption; update(); }
void Panel::SetColor(TColor color) { color_ = color; update(); }
void Panel::SetBevelOuter(TBevelCut bevel) { bevelOuter_ = bevel; update(); }
void Panel::SetBevelInner(TBevelCut bevel) { bevelInner_ = bevel; update(); }
void Panel::SetBevelWidth(int width) { bevelWidth_ = width; update(); }
void Panel::SetFont(const TFont& font) {
    font_ = font;
    setFont(font.ToQFont());
    update();
}

void Panel::Click() {
    if (OnClick) RunHandler([&] { OnClick(this); });
}

namespace {

// A bevel `width` pixels wide inside `rect`; returns the rectangle inside it.
QRect PaintBevel(QPainter& painter, QRect rect, TBevelCut cut, int width) {
    if (cut == bvNone) return rect;
    const QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
    // A cut other than bvRaised, bvNone having returned above, swaps the two colours and looks
    // sunken.
    const QColor& topLeft = cut == bvRaised ? light : dark;
    const QColor& bottomRight = cut == bvRaised ? dark : light;
    // Each round draws a ring one pixel wide and moves inwards, until the width is reached or no
    // room is left. With width 2, a 10 by 10 rectangle gets two rings and 6 by 6 is returned.
    for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.left(), rect.top(), rect.right() - 1, rect.top());
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() - 1);
        // The first two lines stop a pixel short, so the bottom-left and top-right corners take
        // this colour.
        painter.setPen(bottomRight);
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

}  // namespace

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    // Both bevels are BevelWidth wide, the outer one at the edge.
    PaintBevel(painter, PaintBevel(painter, rect(), bevelOuter_, bevelWidth_), bevelInner_, bevelWidth_);
    if (!caption_.isEmpty()) {
        // Drawn after the bevels and centred in the whole panel, so a long caption can run over
        // them.
        painter.setPen(ToQColor(font_.Color));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

void Panel::resizeEvent(QResizeEvent*) { ArrangeChildren(this); }

void Panel::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is down clears the flag, and the click is
    // dropped.
    pressed_ = event->button() == Qt::LeftButton;
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    // Cleared before Click, so the handler never runs with the press still pending. A release
    // outside the panel is no click.
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

// --- ImageControl ---------------------------------------------------------

ImageControl::ImageControl(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), Control(this), surface_(width, height) {
    // With no anchors, FollowAxis keeps the size and shifts the control by half the parent's
    // change, so a centred image stays centred.
    Anchors = 0;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    SetBounds(left, top, width, height);
}

// The repaint is only scheduled here and happens after the caller has drawn. Ask for the canvas
// anew for each round of drawing: drawing through a kept reference schedules no repaint.
Surface& ImageControl::Canvas() {
    update();
    return surface_;
}

void ImageControl::paintEvent(QPaintEvent* event) {
    if (!surface_.Created()) return;
    QPainter painter(this);
    // The bitmap keeps its logical size, so drawing stays pixel-exact; on a
    // screen scaled by a whole number each pixel becomes a sharp block,
    // never a blend of its neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Beyond the bitmap the control shows what lies beneath it.
    const QRect area = event->rect() & QRect(0, 0, surface_.Width(), surface_.Height());
    if (area.isEmpty()) return;
    // right() and bottom() are the last pixels inside, hence the +1: an area from x 10 that is 20
    // wide has right() 29 and needs 30 columns.
    painter.drawImage(area.topLeft(), surface_.ImageCovering(area.right() + 1, area.bottom() + 1), area);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    // Runs before lastAt_ is updated, so a late release is reported at the last position known
    // while the button was held, and before the new press.
    ReleaseLost(event->buttons(), event->modifiers());
    held_ |= event->button();
    TShiftState shift = ShiftOf(event->buttons(), event->modifiers());
    if (event->type() == QEvent::MouseButtonDblClick) shift << ssDouble;
    lastAt_ = event->position().toPoint();
    if (OnMouseDown) RunHandler([&] { OnMouseDown(this, ButtonOf(event->button()), shift, lastAt_.x(), lastAt_.y()); });
}

// Qt sends the second press of a double click as this event instead of a press. Passing it on
// gives the handler a press for the release that follows; ssDouble marks it.
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    ReleaseLost(event->buttons(), event->modifiers());
    lastAt_ = event->position().toPoint();
    if (OnMouseMove)
        RunHandler([&] { OnMouseMove(this, ShiftOf(event->buttons(), event->modifiers()), lastAt_.x(), lastAt_.y()); });
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    // Must come before ReleaseLost: buttons() no longer contains the button being released, so it
    // would otherwise be reported up twice.
    held_ &= ~event->button();
    ReleaseLost(event->buttons(), event->modifiers());
    lastAt_ = event->position().toPoint();
    if (OnMouseUp) {
        RunHandler([&] {
            OnMouseUp(this, ButtonOf(event->button()), ShiftOf(event->buttons(), event->modifiers()), lastAt_.x(),
                      lastAt_.y());
        });
    }
}

bool ImageControl::event(QEvent* event) {
    // A modal window now blocks this one and the real releases may not arrive here, so all three
    // buttons are treated as let go.
    if (event->type() == QEvent::WindowBlocked) ReleaseLost(Qt::NoButton, QGuiApplication::keyboardModifiers());
    return QWidget::event(event);
}

// Reports a release for each button that is in held_ but no longer down. With left and right held
// and only right still down, OnMouseUp gets mbLeft with ssRight in the shift state.
void ImageControl::ReleaseLost(Qt::MouseButtons stillHeld, Qt::KeyboardModifiers modifiers) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (!(held_ & button) || (stillHeld & button)) continue;
        // Taken out before the handler runs, so that a nested call, say from a dialog the handler
        // opens, does not report it again.
        held_ &= ~button;
        if (OnMouseUp) RunHandler([&] { OnMouseUp(this, ButtonOf(button), ShiftOf(held_, modifiers), lastAt_.x(), lastAt_.y()); });
    }
}

// --- Label and Button -----------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent), Control(this) {
    // QLabel would otherwise guess the format and could show a caption with markup as rich text.
    setTextFormat(Qt::PlainText);
    // Makes Qt fill the background with the palette's Window colour, the one SetColor changes.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(TFont{}.ToQFont());
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    // The size hint is read after the text is set. The top left corner stays put, and going
    // through SetBounds renews the anchor base.
    if (autoSize_) SetBounds(Left(), Top(), sizeHint().width(), sizeHint().height());
}

void Label::SetColor(TColor color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(color));
    setPalette(colours);
}

void Label::SetFont(const TFont& font) {
    setFont(font.ToQFont());
    QPalette colours = palette();
    // A QFont carries no colour, so the font's colour goes into the palette.
    colours.setColor(QPalette::WindowText, ToQColor(font.Color));
    setPalette(colours);
    if (autoSize_) SetBounds(Left(), Top(), sizeHint().width(), sizeHint().height());
}

void Label::SetAlignment(TAlignment alignment) {
    const Qt::Alignment across = alignment == taCenter ? Qt::AlignHCenter
                                 : alignment == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    // This is QLabel's own setAlignment, which differs from the method around it only in the case
    // of its first letter.
    setAlignment(across | Qt::AlignTop);
}

// Resizes nothing by itself; the next SetCaption or SetFont does.
void Label::SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

void Label::mousePressEvent(QMouseEvent* event) {
    // Taken here, so that the release comes back to the label.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    // Follows the rule of Panel: a click needs the left button pressed and released inside the
    // label.
    pressed_ = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        RunHandler([&] { OnClick(this); });
}

Button::Button(QWidget* parent) : QPushButton(parent), Control(this) {
    // Built on Qt's clicked signal, so a press from the keyboard counts too. OnClick is looked up
    // at each click and may be set or replaced at any time.
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) RunHandler([&] { OnClick(this); });
    });
}

}  // namespace qor::platform
