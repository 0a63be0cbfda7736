/*
 * A clickable widget drawn either as a bevelled box (the bsCommon style) or from pictures kept in
 * per-state slots, with the widget's mask cut to the shown picture's region outside the key
 * colour. Mouse and enter/leave events update FState, FPressed, FOutBtn and FMouseOver. ChosenSlot
 * reads these to pick the picture, and ApplyShape swaps the mask to match. Setters store their
 * value and usually call Refresh, which reshapes the widget and schedules a paint. A left release
 * or the caption's mnemonic calls Click, which emits the signals.
 */
#include "controls/ashyperbtn.h"

#include <QEnterEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QWheelEvent>
#include <initializer_list>

#include "controls/bitmapregion.h"

namespace {

// Windows' Rectangle(x1, y1, x2, y2): the outline runs inside the box up to
// but excluding x2 and y2; with no pen only the brush fills it.
void DrawBox(QPainter& painter, int x1, int y1, int x2, int y2, const QPen& pen,
             const QBrush& brush) {
    // An empty or inverted box draws nothing.
    if (x2 <= x1 || y2 <= y1) return;
    if (brush.style() != Qt::NoBrush)
        painter.fillRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), brush);
    if (pen.style() == Qt::NoPen) return;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt centres the stroke on the path, so the rect is inset by half the pen width. For example,
    // a 2-pixel pen on (2,2)-(10,10) strokes the rect at (2.5, 2.5), 6 by 6.
    const qreal inset = pen.widthF() / 2.0;
    painter.drawRect(
        QRectF(x1 + inset - 0.5, y1 + inset - 0.5, x2 - x1 - pen.widthF(), y2 - y1 - pen.widthF()));
}

} // namespace

// Mouse tracking delivers moves without a held button, which the hover detection in mouseMoveEvent
// depends on.
TAsHyperBtn::TAsHyperBtn(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 82, 26);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

// Regions depend on the key colour, so the region of every slot is rebuilt.
void TAsHyperBtn::SetTransparentColor(QColor value) {
    FTransparentColor = value;
    for (TFace& face : FBitmaps)
        face.region = RegionOfBitmap(face.image, FTransparentColor);
    Refresh();
}

void TAsHyperBtn::SetAutoCaptionCenter(bool value) {
    FAutoCaptionCenter = value;
    Refresh();
}

// Besides storing the picture, this resizes the widget to it when AutoSize applies.
void TAsHyperBtn::SetBitmapIdleOff(const QImage& value) {
    SetBitmap(IdleOff, value);
    FollowBitmapSize();
    Refresh();
}

void TAsHyperBtn::SetBitmap(TSlot slot, const QImage& value) {
    FBitmaps[slot].image = value;
    FBitmaps[slot].region = RegionOfBitmap(value, FTransparentColor);
    // Only the idle picture repaints; the others show with the next state change.
    ApplyShape();
}

void TAsHyperBtn::SetReflexPos(int value) {
    FReflexPos = value;
    Refresh();
}

void TAsHyperBtn::SetReflexWidth(int value) {
    FReflexWidth = value;
    Refresh();
}

void TAsHyperBtn::SetButtonOn(bool value) {
    FButtonOn = value;
    Refresh();
}

// Equal text returns early, so the mnemonic shortcut is not released and grabbed again without
// need.
void TAsHyperBtn::SetCaption(const QString& value) {
    if (FCaption == value) return;
    FCaption = value;
    GrabAccelerator();
    Refresh();
}

void TAsHyperBtn::SetCaptionXMoved(int value) {
    FCaptionXMoved = value;
    Refresh();
}

void TAsHyperBtn::SetCaptionYMoved(int value) {
    FCaptionYMoved = value;
    Refresh();
}

// Enabling always returns to bsUp and disabling forces bsDisabled, discarding any bsDown or
// bsExclusive state.
void TAsHyperBtn::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    FState = value ? TButtonState::bsUp : TButtonState::bsDisabled;
    Refresh();
}

void TAsHyperBtn::SetFontColor(QColor value) {
    FFontColor = value;
    Refresh();
}

void TAsHyperBtn::SetTextStyle(TTextStyle value) {
    if (FTextStyle == value) return;
    FTextStyle = value;
    Refresh();
}

void TAsHyperBtn::SetBtnStyle(TBtnStyle value) {
    if (FBtnStyle == value) return;
    FBtnStyle = value;
    if (FBtnStyle != TBtnStyle::bsBitmap) clearMask(); // a plain face is whole again
    FollowBitmapSize();
    Refresh();
}

// With AutoSize on a bitmap face that has an idle-off picture, the requested width and height are
// replaced by the picture's size.
void TAsHyperBtn::SetBounds(int left, int top, int width, int height) {
    if (FAutoSize && FBtnStyle == TBtnStyle::bsBitmap && !BitmapIdleOff().isNull()) {
        width = BitmapIdleOff().width();
        height = BitmapIdleOff().height();
    }
    setGeometry(left, top, width, height);
}

void TAsHyperBtn::FollowBitmapSize() {
    if (FAutoSize && FBtnStyle == TBtnStyle::bsBitmap && !BitmapIdleOff().isNull())
        resize(BitmapIdleOff().size());
}

// first returns the first slot in the list that holds a picture, and falls back to IdleOff even
// when IdleOff is empty. For example, hovered and on with only IdleOn and IdleOff set gives
// IdleOn.
int TAsHyperBtn::ChosenSlot() const {
    auto first = [this](std::initializer_list<TSlot> order) {
        for (TSlot slot : order)
            if (!FBitmaps[slot].image.isNull()) return int(slot);
        return int(IdleOff);
    };
    switch (FState) {
    case TButtonState::bsDisabled:
    case TButtonState::bsExclusive:
        return first({Disabled, IdleOff});
    case TButtonState::bsUp:
        // Not hovered and off always shows IdleOff.
        if (!FMouseOver) return FButtonOn ? first({IdleOn, IdleOff}) : int(IdleOff);
        return FButtonOn ? first({OverOn, OverOff, IdleOn, IdleOff}) : first({OverOff, IdleOff});
    case TButtonState::bsDown:
        // Held but dragged outside the shape shows the idle-off picture.
        if (FOutBtn) return IdleOff;
        return FButtonOn ? first({Down, IdleOn, IdleOff}) : first({Down, IdleOff});
    }
    // Any other state value also shows the idle-off picture.
    return IdleOff;
}

const QImage& TAsHyperBtn::ShownBitmap() const {
    return FBitmaps[ChosenSlot()].image;
}

void TAsHyperBtn::Refresh() {
    ApplyShape();
    update();
}

// The shape follows the picture shown; regions are made when pictures or the
// key colour change, so a state change only swaps the mask.
void TAsHyperBtn::ApplyShape() {
    if (FBtnStyle != TBtnStyle::bsBitmap) return;
    const TFace& face = FBitmaps[ChosenSlot()];
    // With no picture the current mask is kept. An equal region is skipped to avoid calling
    // setMask again.
    if (face.image.isNull() || face.region == mask()) return;
    setMask(face.region);
}

bool TAsHyperBtn::InsideShape(QPoint pos) const {
    // With no mask, as on a plain face, the whole rectangle counts as inside.
    return rect().contains(pos) && (mask().isEmpty() || mask().contains(pos));
}

// The toggle and the repaint come before the signals, so handlers already see the new FButtonOn.
// OnClick is always emitted last.
void TAsHyperBtn::Click() {
    if (FAutoChange) FButtonOn = !FButtonOn;
    Refresh();
    if (FButtonOn)
        emit OnButtonOn(this);
    else
        emit OnButtonOff(this);
    emit OnClick(this);
}

// Accepted even when disabled, so the press does not reach the parent. OnMouseDown fires for any
// button, but only the left button changes the state.
void TAsHyperBtn::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (!FEnabled) return;
    const QPoint pos = e->position().toPoint();
    emit OnMouseDown(this, e->button(), e->modifiers(), pos.x(), pos.y());
    if (e->button() != Qt::LeftButton) return;
    FPressed = true;
    // The mask keeps presses off cut-out pixels, so a press here is a hit.
    FState = TButtonState::bsDown;
    FOutBtn = false;
    Refresh();
}

// Emitted whether or not the button is enabled.
void TAsHyperBtn::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    emit OnMouseMove(this, e->modifiers(), pos.x(), pos.y());
    // While a button is held the pointer may leave without a leave event.
    if (FPressed) {
        // While held, crossing the shape's edge is handled here. Moves outside the shape return
        // early, so hover is not set.
        const bool inside = InsideShape(pos);
        if (inside && FOutBtn)
            PointerEntered();
        else if (!inside && !FOutBtn)
            PointerLeft();
        if (!inside) return;
    }
    // In bsDown, ChosenSlot ignores FMouseOver, so no repaint is needed there.
    if (FBtnStyle == TBtnStyle::bsBitmap && !FMouseOver) {
        FMouseOver = true;
        if (FState != TButtonState::bsDown) Refresh();
    }
}

void TAsHyperBtn::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // Cleared before the enabled check, so a press never stays marked after a release.
    FPressed = false;
    if (!FEnabled) return;
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton) {
        emit OnMouseUp(this, e->button(), e->modifiers(), pos.x(), pos.y());
        return;
    }
    // Where the left button is released decides whether a bitmap face clicks.
    FOutBtn = !InsideShape(pos);
    if (FBtnStyle == TBtnStyle::bsBitmap) {
        if (FState == TButtonState::bsDown) {
            FState = TButtonState::bsUp;
            Refresh();
        }
        if (!FOutBtn) {
            FMouseOver = true;
            Click();
        }
    } else {
        FState = TButtonState::bsUp;
        FMouseOver = true;
        Refresh();
        Click();
    }
}

void TAsHyperBtn::wheelEvent(QWheelEvent* e) {
    const QPoint pos = e->position().toPoint();
    emit OnMouseWheel(this, e->modifiers(), e->angleDelta().y(), pos.x(), pos.y());
    e->accept();
}

void TAsHyperBtn::enterEvent(QEnterEvent*) {
    PointerEntered();
}

void TAsHyperBtn::leaveEvent(QEvent*) {
    PointerLeft();
}

void TAsHyperBtn::PointerEntered() {
    FOutBtn = false;
    // Re-entering while the button is still held restores the pressed state.
    if (FPressed) FState = TButtonState::bsDown;
    Refresh();
}

// FOutBtn is set for every style, but hover is cleared only on bitmap faces.
void TAsHyperBtn::PointerLeft() {
    FOutBtn = true;
    if (FBtnStyle == TBtnStyle::bsBitmap) {
        FMouseOver = false;
        Refresh();
    }
}

void TAsHyperBtn::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) update();
    QWidget::changeEvent(e);
}

// Any earlier mnemonic is released first. An id of 0 means no shortcut is held.
void TAsHyperBtn::GrabAccelerator() {
    if (FAcceleratorId != 0) releaseShortcut(FAcceleratorId);
    FAcceleratorId = 0;
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    if (!key.isEmpty()) FAcceleratorId = grabShortcut(key);
}

// The mnemonic's shortcut is consumed even when the button is disabled, so it is not passed on to
// QWidget.
bool TAsHyperBtn::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(e)->shortcutId() == FAcceleratorId) {
        if (FEnabled) Click();
        return true;
    }
    return QWidget::event(e);
}

void TAsHyperBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FBtnStyle == TBtnStyle::bsCommon) {
        PaintCommonFace(painter);
    } else {
        const QImage& bitmap = ShownBitmap();
        if (!bitmap.isNull()) painter.drawImage(0, 0, bitmap);
    }
    if (!FCaption.isEmpty()) PaintCaption(painter);
}

// Draws the face with a shadow outline, then a 2-pixel outer and inner bevel whose colours swap
// while pressed. Last comes a face-coloured fill without a pen, inset from (2,2).
void TAsHyperBtn::PaintCommonFace(QPainter& painter) const {
    using namespace FaceColors;
    const int w = width();
    const int h = height();
    DrawBox(painter, 1, 1, w - 1, h - 1, QPen(BtnShadow, 1), BtnFace);
    const bool down = FState == TButtonState::bsDown;
    const QColor outer = down ? BtnHighlight : BtnShadow;
    const QColor inner = down ? BtnShadow : BtnHighlight;
    DrawBox(painter, 2, 2, w, h, QPen(outer, 2), Qt::NoBrush);
    DrawBox(painter, 1, 1, w - 2, h - 2, QPen(inner, 2), Qt::NoBrush);
    DrawBox(painter, 2, 2, w - 1, h - 1, Qt::NoPen, BtnFace);
}

void TAsHyperBtn::PaintCaption(QPainter& painter) const {
    QRect r = rect();
    // A pressed caption moves one pixel right and one pixel down.
    if (FState == TButtonState::bsDown) r.translate(1, 1);
    // The offsets move the left edge and widen the box by as much again.
    const QRect box(r.left() + FCaptionXMoved, r.top() + FCaptionYMoved, r.width() + FCaptionXMoved,
                    r.height() + FCaptionYMoved);
    // The caption is cut to 256 characters.
    const QString text = FCaption.left(256);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setFont(font());
    if (FTextStyle != TTextStyle::tsNone) {
        // A raised style draws a highlight copy one pixel up and left, and any other style draws
        // it one pixel down and right, beneath the main text.
        const int d = FTextStyle == TTextStyle::tsRaised ? -1 : 1;
        painter.setPen(FaceColors::BtnHighlight);
        painter.drawText(box.translated(d, d), flags, text);
    }
    // A disabled button ignores the font colour and uses GrayText.
    painter.setPen(FEnabled ? FFontColor : FaceColors::GrayText);
    painter.drawText(box, flags, text);
}
