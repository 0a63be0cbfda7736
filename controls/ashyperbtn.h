/*
 * Declares the program's push button widget and the two style enums it is configured with. Each of
 * the six pictures sits in a TFace slot of FBitmaps, indexed by TSlot, next to the cut-out region
 * made from it. The bitmap getters read those slots directly, and five of the six setters forward
 * to SetBitmap. Qt's mouse, wheel, enter, leave and change handlers are overridden, and the
 * OnMouse* signals carry the sender, the button or wheel delta, the modifiers and the position as
 * separate arguments.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>

#include "controls/controltypes.h"

// How the caption is drawn: flat, or with a raised or lowered relief.
enum class TTextStyle { tsNone, tsRaised, tsLowered };
enum class TBtnStyle { bsCommon, bsBitmap };

// The program's push button: a plain bevelled face (bsCommon) or one of six
// pictures chosen by its state, shaped by cutting away the pixels of
// TransparentColor (bsBitmap). With Autochange a click flips ButtonOn. The
// control keeps its own Enabled: a disabled button still receives the mouse,
// shows its disabled look and ignores presses.
class TAsHyperBtn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool ButtonOn READ ButtonOn WRITE SetButtonOn)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit TAsHyperBtn(QWidget* parent = nullptr);

    // The key colour: pixels of this colour are cut out of the bitmap faces; white unless set.
    QColor TransparentColor() const { return FTransparentColor; }
    // A new key makes every TFace region stale, since each region is made from its picture and
    // this key.
    void SetTransparentColor(QColor value);
    bool Autochange() const { return FAutoChange; }
    // Only stores the flag; it acts on the next click.
    void SetAutochange(bool value) { FAutoChange = value; }
    bool AutoCaptionCenter() const { return FAutoCaptionCenter; }
    void SetAutoCaptionCenter(bool value);

    // These return references into FBitmaps, so a holder of one sees any picture later set into
    // the same slot.
    const QImage& BitmapIdleOff() const { return FBitmaps[IdleOff].image; }
    const QImage& BitmapDown() const { return FBitmaps[Down].image; }
    const QImage& BitmapOverOff() const { return FBitmaps[OverOff].image; }
    const QImage& BitmapOverOn() const { return FBitmaps[OverOn].image; }
    const QImage& BitmapDisabled() const { return FBitmaps[Disabled].image; }
    const QImage& BitmapIdleOn() const { return FBitmaps[IdleOn].image; }
    // Declared apart from the other five setters, which are inline forwards to SetBitmap; IdleOff
    // is the picture whose size a bitmap button keeps.
    void SetBitmapIdleOff(const QImage& value);
    void SetBitmapDown(const QImage& value) { SetBitmap(Down, value); }
    void SetBitmapOverOff(const QImage& value) { SetBitmap(OverOff, value); }
    void SetBitmapOverOn(const QImage& value) { SetBitmap(OverOn, value); }
    void SetBitmapDisabled(const QImage& value) { SetBitmap(Disabled, value); }
    void SetBitmapIdleOn(const QImage& value) { SetBitmap(IdleOn, value); }

    int ReflexPos() const { return FReflexPos; }
    void SetReflexPos(int value);
    int ReflexWidth() const { return FReflexWidth; }
    void SetReflexWidth(int value);
    bool ButtonOn() const { return FButtonOn; }
    void SetButtonOn(bool value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    int CaptionXMoved() const { return FCaptionXMoved; }
    void SetCaptionXMoved(int value);
    int CaptionYMoved() const { return FCaptionYMoved; }
    void SetCaptionYMoved(int value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(QColor value);
    TTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TTextStyle value);
    TBtnStyle BtnStyle() const { return FBtnStyle; }
    void SetBtnStyle(TBtnStyle value);

    // Places the button; a bitmap button keeps the size of BitmapIdleOff.
    void SetBounds(int left, int top, int width, int height);

    // What a click does: the toggle, OnButtonOn or OnButtonOff, then OnClick.
    void Click();

    // Read-only: nothing public sets these; FState starts at bsUp and FMouseOver at false.
    TButtonState State() const { return FState; }
    bool MouseOver() const { return FMouseOver; }
    // The picture the bitmap style shows now (null when it shows none).
    const QImage& ShownBitmap() const;

signals:
    void OnButtonOn(QObject* sender);
    void OnButtonOff(QObject* sender);
    void OnClick(QObject* sender);
    void OnMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                     int y);
    void OnMouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y);
    void OnMouseWheel(QObject* sender, Qt::KeyboardModifiers shift, int wheelDelta, int x, int y);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The slot order fixes each picture's index in FBitmaps; SlotCount is not a picture but the
    // number of slots, used to size the array.
    enum TSlot { IdleOff, Down, OverOff, OverOn, Disabled, IdleOn, SlotCount };
    struct TFace {
        QImage image;
        QRegion region; // the picture's shape, made when the picture or key changes
    };

    void SetBitmap(TSlot slot, const QImage& value);
    int ChosenSlot() const;
    void Refresh();
    void ApplyShape();
    void FollowBitmapSize();
    bool InsideShape(QPoint pos) const;
    void PointerEntered();
    void PointerLeft();
    // The elaborated "class QPainter" declares the type right in the parameter list, so the header
    // needs no QPainter include.
    void PaintCommonFace(class QPainter& painter) const;
    void PaintCaption(class QPainter& painter) const;
    void GrabAccelerator();

    bool FOutBtn = true;
    bool FPressed = false;
    bool FAutoSize = true;
    bool FAutoChange = true;
    bool FAutoCaptionCenter = true;
    // One TFace per slot; an unset slot holds a default, null QImage.
    std::array<TFace, SlotCount> FBitmaps;
    bool FMouseOver = false;
    QColor FTransparentColor = Qt::white;
    int FCaptionXMoved = 0;
    int FCaptionYMoved = 0;
    bool FButtonOn = false;
    TTextStyle FTextStyle = TTextStyle::tsNone;
    TBtnStyle FBtnStyle = TBtnStyle::bsCommon;
    int FReflexPos = 5;
    int FReflexWidth = 40;
    TButtonState FState = TButtonState::bsUp;
    bool FEnabled = true;
    QString FCaption;
    QColor FFontColor = Qt::black;
    int FAcceleratorId = 0;
};
