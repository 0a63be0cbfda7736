/*
 * Implements a hand-drawn slider with three skins: common (bevel border, rectangle thumb), metal
 * (diagonal sheen lines) and bitmap (background pictures and a keyed thumb picture). All geometry
 * comes from Bar(): ThumbCentre and TickPositions map values to pixels along that box, and
 * MoveThumbTo maps a mouse point back to a value. Most setters store, clamp where needed and
 * repaint; only MoveThumbTo emits OnChange. paintEvent layers background, border, bar, ticks and
 * thumb in that order, each over the last.
 */
#include "controls/asslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "controls/bitmapregion.h"
#include "controls/controlmath.h"

namespace {

// Narrows a 64-bit intermediate into low..high before it becomes int; when low exceeds high the
// result is low.
int Clamped(long long value, int low, int high) {
    if (value < low) return low;
    if (value > high) return high;
    return int(value);
}

// Integer division that the metal skin's shading needs: a zero divisor (a
// zero reflex width, a 2-pixel thumb) shades flat instead of failing.
int TruncDiv(long long numerator, long long denominator) {
    return denominator == 0 ? 0 : int(numerator / denominator);
}

// Brightens the face colour for the metal sheen. Channels stop at 255: letting
// them wrap would paint a black band across a light face.
QColor AddToEachChannel(QColor base, int d) {
    // For example d = 40 on a channel of 230 gives 255 rather than 270.
    auto channel = [d](int value) { return std::clamp(value + d, 0, 255); };
    return QColor(channel(base.red()), channel(base.green()), channel(base.blue()));
}

void Line(QPainter& painter, int x1, int y1, int x2, int y2) {
    painter.drawLine(x1, y1, x2, y2);
}

} // namespace

TAsSlider::TAsSlider(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 200, 34);
    setFocusPolicy(Qt::NoFocus);
}

void TAsSlider::SetBarSpacing(int value) {
    if (FSpacing == value) return;
    FSpacing = value;
    update();
}

void TAsSlider::SetAutoBarDim(bool value) {
    FAutoBarDim = value;
    update();
}

void TAsSlider::SetShowHalfInterval(bool value) {
    FShowHalfInterval = value;
    update();
}

void TAsSlider::SetFixToTicks(bool value) {
    FFixToTicks = value;
    update();
}

void TAsSlider::SetBorderMode(TBorderMode value) {
    if (FBorderMode == value) return;
    FBorderMode = value;
    update();
}

void TAsSlider::SetBitmapBkgnd(const QImage& value) {
    FBitmapBkgnd = value;
    FollowBitmapSize();
    update();
}

void TAsSlider::SetBitmapThumb(const QImage& value) {
    FBitmapThumb = value;
    // PaintThumb draws the keyed copy; the thumb size follows a non-null picture, while a null one
    // keeps the previous ThumbWidth and ThumbHeight.
    FThumbKeyed = KeyedToAlpha(value, Qt::white);
    if (!value.isNull()) {
        FThumbHeight = value.height();
        FThumbWidth = value.width();
    }
}

void TAsSlider::SetOrientation(TTrackOrientation value) {
    FOrientation = value;
    update();
}

void TAsSlider::SetTicksCount(int value) {
    // A negative count is stored as 0; below two ticks nothing is drawn and TickStep is 0.
    FTicksCount = std::max(0, value);
    update();
}

void TAsSlider::SetMax(int value) {
    if (FMax == value) return;
    FMax = value;
    // A smaller Max pulls the position down with it, without OnChange.
    if (FPosition > FMax) FPosition = FMax;
    update();
}

void TAsSlider::SetMin(int value) {
    if (FMin == value) return;
    FMin = value;
    if (FPosition < FMin) FPosition = FMin;
    update();
}

void TAsSlider::SetBarLeft(int value) {
    FBarLeft = std::max(0, value);
    update();
}

void TAsSlider::SetBarTop(int value) {
    FBarTop = std::max(0, value);
    update();
}

void TAsSlider::SetBarWidth(int value) {
    FBarWidth = std::max(0, value);
    update();
}

void TAsSlider::SetBarHeight(int value) {
    FBarHeight = std::max(0, value);
    update();
}

void TAsSlider::SetBarColor(QColor value) {
    FBarColor = value;
    update();
}

void TAsSlider::SetReflexPos(int value) {
    FReflexPos = value;
    update();
}

void TAsSlider::SetReflexWidth(int value) {
    FReflexWidth = std::max(0, value);
    update();
}

void TAsSlider::SetShowBar(bool value) {
    FShowBar = value;
    update();
}

void TAsSlider::SetThumbWidth(int value) {
    FThumbWidth = value;
    update();
}

void TAsSlider::SetThumbHeight(int value) {
    FThumbHeight = value;
    update();
}

void TAsSlider::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    // bsDisabled makes the bitmap skin paint its disabled background.
    FState = value ? TButtonState::bsUp : TButtonState::bsDisabled;
    update();
}

void TAsSlider::SetTickStyle(TTickStyle value) {
    if (FTickStyle == value) return;
    FTickStyle = value;
    update();
}

void TAsSlider::SetSkinStyle(TSkinStyle value) {
    if (FSkinStyle == value) return;
    FSkinStyle = value;
    // Switching to the bitmap skin may resize the control to its background picture.
    FollowBitmapSize();
    update();
}

// Silent by design: the windows move the thumb from code without an OnChange.
void TAsSlider::SetPosition(int value) {
    if (FPosition == value) return;
    // Out-of-range values are clamped: with Min 0 and Max 100, 150 becomes 100.
    FPosition = Clamped(value, FMin, FMax);
    update();
}

void TAsSlider::SetBounds(int left, int top, int width, int height) {
    // With auto-size on, the bitmap skin ignores the requested width and height and takes the
    // background's.
    if (FAutoSize && FSkinStyle == TSkinStyle::bsBitmap && !FBitmapBkgnd.isNull()) {
        width = FBitmapBkgnd.width();
        height = FBitmapBkgnd.height();
    }
    setGeometry(left, top, width, height);
}

void TAsSlider::FollowBitmapSize() {
    if (FAutoSize && FSkinStyle == TSkinStyle::bsBitmap && !FBitmapBkgnd.isNull())
        resize(FBitmapBkgnd.size());
}

// The bar fills the control less a 16-pixel margin at each end; a control
// too small for the margins gets an empty bar, never a negative one.
TAsSlider::TBarBox TAsSlider::Bar() const {
    TBarBox bar{FBarLeft, FBarTop, FBarWidth, FBarHeight};
    if (!FAutoBarDim) return bar;
    if (FOrientation == TTrackOrientation::toVertical) {
        bar.left = std::max(0, (width() - FBarWidth) / 2);
        bar.top = 16;
        bar.height = std::max(0, height() - 32);
    } else {
        // A horizontal control 200 pixels wide gets left 16 and width 168; the stored bar height
        // is kept and centred vertically.
        bar.top = std::max(0, (height() - FBarHeight) / 2);
        bar.left = 16;
        bar.width = std::max(0, width() - 32);
    }
    return bar;
}

// A slider whose Max equals Min has no span: its thumb rests at the bar's start.
QPoint TAsSlider::ThumbCentre(int position) const {
    const TBarBox bar = Bar();
    // Differences are taken in 64 bits so Max - Min cannot overflow int. Example: Min 0, Max 100,
    // position 50 and a bar at left 16, 168 wide give along 84 and x 100.
    const long long range = static_cast<long long>(FMax) - FMin;
    const long long offset = static_cast<long long>(position) - FMin;
    if (FOrientation == TTrackOrientation::toHorizontal) {
        const long long along =
            range == 0 ? 0 : RoundEven(static_cast<long double>(offset) * bar.width / range);
        return {int(along + bar.left), int(RoundEven(bar.height / 2.0L) + bar.top)};
    }
    // A vertical thumb is measured up from the bar's bottom, so Min sits at the bottom and Max at
    // the top.
    const long long along =
        range == 0 ? 0 : RoundEven(static_cast<long double>(offset) * bar.height / range);
    return {int(RoundEven(bar.width / 2.0L) + bar.left), int(bar.top + bar.height - along)};
}

// The step between tick values; 0 where no step exists (fewer than two ticks).
int TAsSlider::TickStep() const {
    if (FTicksCount < 2) return 0;
    const long double range = static_cast<long double>(FMax) - FMin;
    // Half intervals halve the step: Min 0, Max 80 and 5 ticks give 20, or 10 with
    // ShowHalfInterval.
    const long double intervals =
        FShowHalfInterval ? 2.0L * (FTicksCount - 1) : static_cast<long double>(FTicksCount - 1);
    return int(RoundEven(range / intervals));
}

// The distance in pixels between two ticks.
int TAsSlider::PixelStep() const {
    const TBarBox bar = Bar();
    const int length = FOrientation == TTrackOrientation::toHorizontal ? bar.width : bar.height;
    // Callers check for at least two ticks first, since one tick would divide by zero. Example: a
    // bar 169 pixels long with 6 ticks gives 167 / 5 = 33.4, so 33.
    return int(RoundEven((length - 2) / static_cast<long double>(FTicksCount - 1)));
}

QList<int> TAsSlider::TickPositions() const {
    const TBarBox bar = Bar();
    QList<int> positions;
    if (FTicksCount < 2) return positions;
    const int length = FOrientation == TTrackOrientation::toHorizontal ? bar.width : bar.height;
    const int m = PixelStep();
    const int o =
        int(RoundEven((length - (FTicksCount - 1) * static_cast<long double>(m) - 2) / 2.0L));
    for (int r = 0; r < FTicksCount; ++r)
        positions.append(FOrientation == TTrackOrientation::toHorizontal
                             ? bar.left + o + r * m
                             : bar.top + bar.height - o - r * m);
    return positions;
}

void TAsSlider::MoveThumbTo(int x, int y) {
    const TBarBox bar = Bar();
    const long long range = static_cast<long long>(FMax) - FMin;
    long long p = FMin;
    if (FOrientation == TTrackOrientation::toHorizontal) {
        if (bar.width > 0)
            p = RoundEven(static_cast<long double>((static_cast<long long>(x) - bar.left) * range) /
                          bar.width) +
                FMin;
    } else if (bar.height > 0) {
        p = RoundEven(static_cast<long double>((static_cast<long long>(bar.top) + bar.height - y) *
                                               range) /
                      bar.height) +
            FMin;
    }
    int position = Clamped(p, FMin, FMax);
    const int s = TickStep();
    // An s below 1 (no ticks, or a span too small for one step) disables snapping. Example: Min 0,
    // Max 80, s 20 and position 47 snap to 40.
    if (FFixToTicks && s >= 1) {
        // Ticks are the multiples of s; the nearest one beyond a limit gives
        // way to its neighbour inside, so the position never leaves Min..Max.
        long long snapped = RoundEven(static_cast<long double>(position) / s) * s;
        if (snapped > FMax) snapped -= s;
        if (snapped < FMin) snapped += s;
        position = Clamped(snapped, FMin, FMax);
    }
    // Moves that land on the current value neither repaint nor emit, so dragging within one step
    // stays quiet.
    if (position == FPosition) return;
    FPosition = position;
    update();
    emit OnChange(this, FPosition);
}

void TAsSlider::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    emit OnMouseDown(this, e->button(), e->modifiers(), pos.x(), pos.y());
    // A disabled slider still reports the press but never starts dragging.
    if (FEnabled) {
        FollowMouse = true;
        MoveThumbTo(pos.x(), pos.y());
        update();
    }
    e->accept();
}

void TAsSlider::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    emit OnMouseMove(this, e->modifiers(), pos.x(), pos.y());
    if (FollowMouse) MoveThumbTo(pos.x(), pos.y());
}

void TAsSlider::mouseReleaseEvent(QMouseEvent* e) {
    // Any button release ends the drag; OnClick fires only for the left button released inside the
    // control, and before OnMouseUp.
    FollowMouse = false;
    update();
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton && rect().contains(pos)) emit OnClick(this);
    emit OnMouseUp(this, e->button(), e->modifiers(), pos.x(), pos.y());
}

void TAsSlider::leaveEvent(QEvent*) {
    // Only the bitmap skin tracks MouseOver; while the state is bsDown the repaint is skipped.
    if (FSkinStyle == TSkinStyle::bsBitmap) {
        MouseOver = false;
        if (FState != TButtonState::bsDown) update();
    }
}

void TAsSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FSkinStyle == TSkinStyle::bsBitmap) {
        // bsExclusive also counts as disabled; without a disabled picture the normal background is
        // used.
        const bool disabled =
            FState == TButtonState::bsDisabled || FState == TButtonState::bsExclusive;
        const QImage& background =
            disabled && !FBitmapDisabled.isNull() ? FBitmapDisabled : FBitmapBkgnd;
        if (!background.isNull()) painter.drawImage(0, 0, background);
    }
    if (FSkinStyle == TSkinStyle::bsMetal) PaintMetalBackground(painter);
    // The bitmap skin draws no border; the other two do, and the metal sheen lies under it.
    if (FSkinStyle != TSkinStyle::bsBitmap) PaintBorder(painter);
    if (FShowBar) PaintBar(painter);
    PaintTicks(painter);
    PaintThumb(painter);
}

void TAsSlider::PaintMetalBackground(QPainter& painter) const {
    const int w = width();
    const int h = height();
    for (int r = 0; r <= 2 * FReflexWidth; ++r) {
        // d rises from 0 to 40 across the first FReflexWidth lines and falls back to 0: with width
        // 40, r = 20 and r = 60 both give 20, and r = 80 gives 0.
        const int d = r <= FReflexWidth ? TruncDiv(40LL * r, FReflexWidth)
                                        : TruncDiv(80LL * FReflexWidth - 40LL * r, FReflexWidth);
        painter.setPen(QPen(AddToEachChannel(FaceColors::BtnFace, d), 1));
        // Each line is a near-45-degree diagonal across the control, shifted one pixel per r from
        // ReflexPos.
        if (FOrientation == TTrackOrientation::toHorizontal)
            Line(painter, FReflexPos + r, h - 3, FReflexPos + r + h - 6, 2);
        else
            Line(painter, 2, h - FReflexPos - r - 2, w - 2, h - FReflexPos - r - w + 4);
    }
}

void TAsSlider::PaintBorder(QPainter& painter) const {
    if (FBorderMode == TBorderMode::bmNone) return;
    const int w = width();
    const int h = height();
    const bool raised = FBorderMode == TBorderMode::bmRaised;
    const QColor lit = raised ? FaceColors::BtnHighlight : FaceColors::BtnShadow;
    const QColor dark = raised ? FaceColors::BtnShadow : FaceColors::BtnHighlight;
    // Raised puts the highlight on the top and left edges and the shadow on the bottom and right;
    // lowered swaps the two.
    painter.setPen(QPen(lit, 2));
    Line(painter, w - 1, 1, 1, 1);
    Line(painter, 1, 1, 1, h - 1);
    painter.setPen(QPen(dark, 2));
    Line(painter, 1, h - 1, w - 1, h - 1);
    Line(painter, w - 1, h - 1, w - 1, 1);
}

void TAsSlider::PaintBar(QPainter& painter) const {
    const TBarBox bar = Bar();
    if (bar.width <= 0 || bar.height <= 0) return;
    // Three overlapping fills make a groove: the shadow stays along the top and left, the
    // highlight shows one pixel past the bottom and right, and the inside takes the bar colour, or
    // the face colour when disabled.
    painter.fillRect(bar.left + 1, bar.top + 1, bar.width, bar.height, FaceColors::BtnHighlight);
    painter.fillRect(bar.left, bar.top, bar.width, bar.height, FaceColors::BtnShadow);
    painter.fillRect(bar.left + 1, bar.top + 1, bar.width - 1, bar.height - 1,
                     FEnabled ? FBarColor : FaceColors::BtnFace);
}

void TAsSlider::PaintTicks(QPainter& painter) const {
    const TBarBox bar = Bar();
    if (FTicksCount < 2) return;
    const bool horizontal = FOrientation == TTrackOrientation::toHorizontal;
    // Vertical ticks stand FSpacing to the right of the bar, from e; horizontal ticks stand
    // FSpacing above it, from top.
    const int e = bar.left + bar.width + FSpacing;
    const int top = bar.top - FSpacing;
    const QList<int> ticks = TickPositions();
    const int m = PixelStep();

    // The relief line of a tick; `shorten` is 0 for a tick, 3 for a half-step tick.
    auto relief = [&](int at, int shorten) {
        if (FTickStyle == TTickStyle::tsNone) return;
        // The 2-pixel white line is drawn before the 1-pixel black tick, so only its edge shows;
        // lowered shifts it one pixel further right or down than raised.
        painter.setPen(QPen(Qt::white, 2));
        if (FTickStyle == TTickStyle::tsRaised) {
            if (horizontal)
                Line(painter, at, top - 4, at, top - 10 + shorten);
            else
                Line(painter, e + 3, at - 1, e + 9 - shorten, at - 1);
        } else {
            if (horizontal)
                Line(painter, at + 1, top - 3, at + 1, top - 9 + shorten);
            else
                Line(painter, e + 5, at + 1, e + 11 - shorten, at + 1);
        }
    };

    const QFontMetrics metrics(font());
    painter.setFont(font());
    for (int r = 0; r < ticks.size(); ++r) {
        const int at = ticks[r];
        relief(at, 0);
        painter.setPen(QPen(Qt::black, 1));
        if (horizontal)
            Line(painter, at, top - 4, at, top - 10);
        else
            Line(painter, e + 4, at, e + 10, at);
        // Legends pair with ticks by index; ticks past the end of FLegends get none, and extra
        // legends are not drawn.
        if (r >= FLegends.size()) continue;
        const QString& legend = FLegends[r];
        const int textWidth = metrics.horizontalAdvance(legend);
        const int textHeight = metrics.height();
        // A legend is centred over a horizontal tick or placed right of a vertical one, and kept
        // at least one pixel from the control's left and top edges.
        const int left = std::max(1, horizontal ? at - int(RoundEven(textWidth / 2.0L)) : e + 12);
        const int textTop = std::max(1, horizontal ? top - textHeight - 11
                                                   : at - int(RoundEven(textHeight / 2.0L)));
        const QRect box(left, textTop, textWidth + 1, textHeight);
        if (FTickStyle != TTickStyle::tsNone) {
            // A white copy offset up-left for raised or down-right for lowered, under the black
            // text, embosses the legend.
            const int d = FTickStyle == TTickStyle::tsRaised ? -1 : 1;
            painter.setPen(Qt::white);
            painter.drawText(box.translated(d, d), Qt::AlignLeft | Qt::AlignTop, legend);
        }
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, legend);
    }

    if (!FShowHalfInterval) return;
    for (int r = 0; r + 1 < ticks.size(); ++r) {
        // Half ticks sit midway between neighbours, m / 2 rounded down, one fewer than the ticks;
        // vertical ones step upward.
        const int at = horizontal ? ticks[r] + m / 2 : ticks[r] - m / 2;
        relief(at, 3);
        painter.setPen(QPen(Qt::black, 1));
        if (horizontal)
            Line(painter, at, bar.top - 4, at, bar.top - 7);
        else
            Line(painter, e + 4, at, e + 7, at);
    }
}

void TAsSlider::PaintThumb(QPainter& painter) const {
    const QPoint centre = ThumbCentre(FPosition);
    const int x = centre.x();
    const int y = centre.y();
    if (FSkinStyle == TSkinStyle::bsBitmap) {
        // The keyed thumb picture is centred on the thumb point; with no picture nothing is drawn.
        if (!FThumbKeyed.isNull())
            painter.drawImage(x - FThumbKeyed.width() / 2, y - FThumbKeyed.height() / 2,
                              FThumbKeyed);
        return;
    }
    const int w = FThumbWidth / 2;
    const int h = FThumbHeight / 2;
    if (FSkinStyle == TSkinStyle::bsCommon) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(FaceColors::BtnShadow, 2));
        // Shadow rectangle, then a highlight rectangle offset up-left, then the face fill over
        // both leave a bevelled edge.
        painter.drawRect(QRect(QPoint(x - w + 1, y - h + 1), QPoint(x + w - 1, y + h - 1)));
        painter.setPen(QPen(FaceColors::BtnHighlight, 2));
        painter.drawRect(QRect(QPoint(x - w, y - h), QPoint(x + w - 3, y + h - 3)));
        painter.fillRect(QRect(QPoint(x - w + 1, y - h + 1), QPoint(x + w - 2, y + h - 2)),
                         FaceColors::BtnFace);
        return;
    }

    // Metal: diagonal grey lines whose brightness follows the thumb's place.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(FaceColors::BtnShadow, 1));
    painter.drawRect(QRect(QPoint(x - w, y - h), QPoint(x + w - 1, y + h - 1)));
    const int a = FThumbWidth - 2;
    const int b = FThumbHeight - 2;
    const int left = x - w;
    const int top = y - h;
    // f measures how far the thumb centre lies from the middle of the sheen band, counted along x
    // + y.
    int f = FOrientation == TTrackOrientation::toHorizontal
                ? std::abs(y + x - FReflexPos - FReflexWidth - height())
                : std::abs(height() - y - FReflexPos - FReflexWidth - x);
    // Scaled to 0..80: with FReflexWidth 40, a raw 10 gives 20 and a raw 50 gives 100, capped to
    // 80; a zero width gives 80 anywhere off the band.
    f = FReflexWidth == 0 ? (f > 0 ? 80 : 0) : std::min(80, TruncDiv(80LL * f, FReflexWidth));
    // k is the brightness step per diagonal, so the lines brighten across the thumb; nearer the
    // band (smaller f) the base is brighter and the step larger. Example: f 0 and a + b = 32 give
    // k = 5.
    const int k = a + b == 0 ? 0 : int((160 - f / 1.2) / (a + b));
    auto grey = [](int level) {
        return level < 255 ? QColor(level, level, level) : QColor(Qt::white);
    };
    QColor last = grey(150 - f / 4);
    // Each r draws one anti-diagonal across the a by b inner box, starting on the bottom edge (the
    // right edge once r passes a) and ending on the left edge (the top edge once r reaches b).
    for (int r = 0; r <= a + b; ++r) {
        QPoint from(left + r, top + b);
        const QPoint to = r < b ? QPoint(left, top + b - r) : QPoint(left + r - b, top);
        if (r > a) from = QPoint(left + a, top + b + a - r);
        last = grey(150 + r * k - f / 4);
        painter.setPen(QPen(last, 1));
        painter.drawLine(from, to);
    }
    // The brightest colour edges the top and right, the base colour the left and bottom, framing
    // the metal thumb.
    painter.setPen(QPen(last, 1));
    Line(painter, left + 1, top + 1, left + a, top + 1);
    Line(painter, left + a, top + 1, left + a, top + b);
    painter.setPen(QPen(grey(150 - f / 4), 1));
    Line(painter, left + 1, top + 2, left + 1, top + b);
    Line(painter, left + 1, top + b, left + a - 1, top + b);
}
