#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include "controls/controltypes.h"

enum class TTickStyle { tsNone, tsRaised, tsLowered };
enum class TBorderMode { bmNone, bmRaised, bmLowered };
enum class TSkinStyle { bsCommon, bsMetal, bsBitmap };
enum class TTrackOrientation { toHorizontal, toVertical };

// A slider drawn over its parent: a bar with optional ticks and legends and a
// thumb the user drags with any mouse button. Three skins: a bevelled thumb,
// a metal-like thumb, or pictures for background and thumb. Position set from
// code is clamped and fires no OnChange; a drag fires OnChange on each change.
class TAsSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE SetPosition)

public:
    explicit TAsSlider(QWidget* parent = nullptr);

    int BarSpacing() const { return FSpacing; }
    void SetBarSpacing(int value);
    bool AutoBarDim() const { return FAutoBarDim; }
    void SetAutoBarDim(bool value);
    bool ShowHalfInterval() const { return FShowHalfInterval; }
    void SetShowHalfInterval(bool value);
    bool FixToTicks() const { return FFixToTicks; }
    void SetFixToTicks(bool value);
    const QStringList& Legends() const { return FLegends; }
    void SetLegends(const QStringList& value) { FLegends = value; }
    TBorderMode BorderMode() const { return FBorderMode; }
    void SetBorderMode(TBorderMode value);
    const QImage& BitmapBkgnd() const { return FBitmapBkgnd; }
    void SetBitmapBkgnd(const QImage& value);
    const QImage& BitmapThumb() const { return FBitmapThumb; }
    void SetBitmapThumb(const QImage& value);
    const QImage& BitmapDisabled() const { return FBitmapDisabled; }
    void SetBitmapDisabled(const QImage& value) { FBitmapDisabled = value; }
    TTrackOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackOrientation value);
    int TicksCount() const { return FTicksCount; }
    void SetTicksCount(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Min() const { return FMin; }
    void SetMin(int value);
    int BarLeft() const { return Bar().left; }
    void SetBarLeft(int value);
    int BarTop() const { return Bar().top; }
    void SetBarTop(int value);
    int BarWidth() const { return Bar().width; }
    void SetBarWidth(int value);
    int BarHeight() const { return Bar().height; }
    void SetBarHeight(int value);
    QColor BarColor() const { return FBarColor; }
    void SetBarColor(QColor value);
    int ReflexPos() const { return FReflexPos; }
    void SetReflexPos(int value);
    int ReflexWidth() const { return FReflexWidth; }
    void SetReflexWidth(int value);
    bool ShowBar() const { return FShowBar; }
    void SetShowBar(bool value);
    int ThumbWidth() const { return FThumbWidth; }
    void SetThumbWidth(int value);
    int ThumbHeight() const { return FThumbHeight; }
    void SetThumbHeight(int value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);
    TSkinStyle SkinStyle() const { return FSkinStyle; }
    void SetSkinStyle(TSkinStyle value);
    int Position() const { return FPosition; }
    void SetPosition(int value);

    // Places the slider; with the bitmap skin it keeps its background's size.
    void SetBounds(int left, int top, int width, int height);

    // The thumb's centre for a position, in the slider's coordinates.
    QPoint ThumbCentre(int position) const;
    // Where the ticks lie: x along a horizontal bar, y along a vertical one.
    QList<int> TickPositions() const;
    // The position a mouse point stands for; moves the thumb there.
    void MoveThumbTo(int x, int y);

    TButtonState State() const { return FState; }

signals:
    void OnChange(QObject* sender, int position);
    void OnClick(QObject* sender);
    void OnMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                     int y);
    void OnMouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    struct TBarBox {
        int left, top, width, height;
    };
    // The bar as drawn: the stored dimensions, or with AutoBarDim those the
    // control's size gives.
    TBarBox Bar() const;
    void FollowBitmapSize();
    int TickStep() const;
    int PixelStep() const;
    void PaintMetalBackground(class QPainter& painter) const;
    void PaintBorder(class QPainter& painter) const;
    void PaintBar(class QPainter& painter) const;
    void PaintTicks(class QPainter& painter) const;
    void PaintThumb(class QPainter& painter) const;

    bool FollowMouse = false;
    int FSpacing = 0;
    bool FAutoSize = true;
    bool FAutoBarDim = false;
    bool FShowHalfInterval = false;
    bool FFixToTicks = false;
    QStringList FLegends;
    TBorderMode FBorderMode = TBorderMode::bmNone;
    QImage FBitmapBkgnd;
    QImage FBitmapDisabled;
    QImage FBitmapThumb;
    QImage FThumbKeyed; // the thumb with its white pixels transparent
    TTrackOrientation FOrientation = TTrackOrientation::toHorizontal;
    int FTicksCount = 0;
    int FMax = 100;
    int FMin = 0;
    int FPosition = 0;
    bool MouseOver = false;
    QColor FBarColor{0x00, 0x00, 0x80};
    int FBarTop = 20;
    int FBarLeft = 16;
    int FBarWidth = 176;
    int FBarHeight = 4;
    int FThumbWidth = 12;
    int FThumbHeight = 12;
    bool FShowBar = true;
    TTickStyle FTickStyle = TTickStyle::tsNone;
    TSkinStyle FSkinStyle = TSkinStyle::bsCommon;
    int FReflexPos = 5;
    int FReflexWidth = 40;
    TButtonState FState = TButtonState::bsUp;
    bool FEnabled = true;
};
