/*
 * Tests a slider control through its setters and synthetic mouse events, without showing it on
 * screen. By default the control is 200 by 34, with a 176-pixel bar starting at x 16 and a range
 * of 0 to 100. A position p therefore sits at x = 16 + p·176/100, and an x maps back to a position
 * with halves rounded to even. Presses and drags report through OnChange, while positions set from
 * code are clamped without a signal. Further cases cover vertical orientation, ticks and snapping,
 * empty spans, automatic bar sizing, bitmap skins and the disabled state.
 */
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "controls/asslider.h"

namespace {

// Builds an image of one colour with no alpha channel, used as a skin picture.
QImage Filled(QColor colour, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class SliderTest : public QObject {
    Q_OBJECT

private slots:
    void PressMovesThumbOnDefaultGeometry_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("position");
        // (104 - 16)·100/176 = 50 exactly.
        QTest::newRow("middle") << 104 << 50;
        QTest::newRow("tie to even: 12.5") << 38 << 12;
        // Points outside the bar clamp to the range's ends, 0 and 100.
        QTest::newRow("left of the bar") << 2 << 0;
        QTest::newRow("right of the bar") << 198 << 100;
    }

    void PressMovesThumbOnDefaultGeometry() {
        QFETCH(int, x);
        QFETCH(int, position);
        TAsSlider slider;
        QCOMPARE(slider.size(), QSize(200, 34));
        slider.SetPosition(position == 0 ? 1 : 0); // so every case is a change
        QSignalSpy changes(&slider, &TAsSlider::OnChange);
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, 20));
        QCOMPARE(slider.Position(), position);
        QCOMPARE(changes.count(), 1);
        // OnChange's second argument carries the new position.
        QCOMPARE(changes.at(0).at(1).toInt(), position);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, 20));
    }

    void DragFollowsTheMouseUntilRelease() {
        TAsSlider slider;
        QSignalSpy changes(&slider, &TAsSlider::OnChange);
        QTest::mousePress(&slider, Qt::RightButton, {}, QPoint(16, 20)); // any button drags
        QTest::mouseMove(&slider, QPoint(104, 20));
        QCOMPARE(slider.Position(), 50);
        QTest::mouseRelease(&slider, Qt::RightButton, {}, QPoint(104, 20));
        // Once the button is released, moves no longer change the position. A single change means
        // the press at x 16, which is position 0 and already current, emitted nothing; only the
        // move to 50 did.
        QTest::mouseMove(&slider, QPoint(192, 20));
        QCOMPARE(slider.Position(), 50);
        QCOMPARE(changes.count(), 1);
    }

    void ThumbCentreRoundsTiesToEven() {
        TAsSlider slider;
        QCOMPARE(slider.ThumbCentre(50), QPoint(104, 22));
        slider.SetMax(352); // 1 * 176 / 352 = 0.5 rounds to 0, 3 * 176 / 352 = 1.5 to 2
        QCOMPARE(slider.ThumbCentre(1).x(), 16);
        QCOMPARE(slider.ThumbCentre(3).x(), 18);
    }

    void VerticalSlider() {
        TAsSlider slider;
        slider.SetOrientation(TTrackOrientation::toVertical);
        slider.SetBarTop(50);
        slider.SetBarHeight(205);
        slider.SetPosition(40);
        // Vertical positions grow upward: y 255, the bar's bottom at 50 + 205, is 0, and y 50 is
        // the maximum.
        slider.MoveThumbTo(0, 255);
        QCOMPARE(slider.Position(), 0);
        slider.MoveThumbTo(0, 50);
        QCOMPARE(slider.Position(), 100);
        // The vertical thumb's x is 104, which is 16 plus half of the 176-pixel width.
        QCOMPARE(slider.ThumbCentre(100), QPoint(16 + 88, 50));
        QCOMPARE(slider.ThumbCentre(0).y(), 255);
    }

    void TickPositions_data() {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("first");
        QTest::newRow("176: step 44 (43.5 to even), margin -1") << 176 << 16 - 1;
        QTest::newRow("180: step 44 (44.5 to even), margin 1") << 180 << 16 + 1;
    }

    void TickPositions() {
        QFETCH(int, barWidth);
        QFETCH(int, first);
        TAsSlider slider;
        slider.SetTicksCount(5);
        slider.SetBarWidth(barWidth);
        QCOMPARE(slider.TickPositions(),
                 (QList<int>{first, first + 44, first + 88, first + 132, first + 176}));
        slider.SetOrientation(TTrackOrientation::toVertical);
        slider.SetBarHeight(barWidth);
        // Vertical ticks run up from the bar's bottom, so the first tick mirrors the horizontal
        // margin, measured from 20 + bar height.
        QCOMPARE(slider.TickPositions().first(), 20 + barWidth - (first - 16));
    }

    void PositionFromCodeIsClampedAndSilent() {
        TAsSlider slider;
        QSignalSpy changes(&slider, &TAsSlider::OnChange);
        slider.SetPosition(150);
        QCOMPARE(slider.Position(), 100);
        slider.SetPosition(-5);
        QCOMPARE(slider.Position(), 0);
        slider.SetPosition(30);
        slider.SetMax(20); // a smaller maximum pulls the position with it
        QCOMPARE(slider.Position(), 20);
        // Raising the minimum above the position pulls the position up too; none of these
        // clampings emits OnChange.
        slider.SetMin(25);
        QCOMPARE(slider.Position(), 25);
        QCOMPARE(changes.count(), 0);
    }

    void FixToTicksStaysWithinMax() {
        TAsSlider slider;
        slider.SetMax(11);
        slider.SetTicksCount(4); // tick step Round(11 / 3) = 4
        slider.SetFixToTicks(true);
        slider.MoveThumbTo(192, 20); // the right end: 11 snaps to the tick 8, never 12
        QCOMPARE(slider.Position(), 8);
        slider.MoveThumbTo(16 + 96, 20); // 6: ties to the even multiple 8
        QCOMPARE(slider.Position(), 8);
        slider.MoveThumbTo(16 + 64, 20); // 4
        QCOMPARE(slider.Position(), 4);
    }

    // No span, no step or no bar: nothing divides by zero and the thumb rests
    // at the bar's start.
    void DegenerateGeometryNeverDividesByZero() {
        TAsSlider flat;
        flat.SetMax(0);
        QCOMPARE(flat.ThumbCentre(0), QPoint(16, 22));
        // With a span of zero, every x maps to position 0.
        flat.MoveThumbTo(150, 20);
        QCOMPARE(flat.Position(), 0);
        flat.SetOrientation(TTrackOrientation::toVertical);
        QCOMPARE(flat.ThumbCentre(0), QPoint(16 + 88, 24));

        TAsSlider oneTick;
        oneTick.SetTicksCount(1);
        oneTick.SetFixToTicks(true);
        oneTick.SetShowHalfInterval(true);
        // With one tick there is no interval to snap to, so the move ends at 50 just as it would
        // without ticks, and no tick marks are listed.
        oneTick.MoveThumbTo(104, 20);
        QCOMPARE(oneTick.Position(), 50);
        QVERIFY(oneTick.TickPositions().isEmpty());

        // Both drawn skins are painted with zero or tiny sizes; the check is only that painting
        // finishes and yields an image.
        for (TSkinStyle skin : {TSkinStyle::bsCommon, TSkinStyle::bsMetal}) {
            TAsSlider painted;
            painted.SetSkinStyle(skin);
            painted.SetMax(0);
            painted.SetReflexWidth(0);
            painted.SetThumbWidth(2);
            painted.SetThumbHeight(2);
            painted.SetTicksCount(3);
            painted.SetShowHalfInterval(true);
            QVERIFY(!painted.grab().isNull());
        }
    }

    void AutoBarDimOnSmallControlNeverGoesNegative() {
        TAsSlider slider;
        slider.resize(20, 10);
        // Automatic sizing keeps a margin of 16 on each side. At 20 by 10 that leaves 20 - 32 and
        // 10 - 32, which are held at 0 rather than going negative.
        slider.SetAutoBarDim(true);
        QCOMPARE(slider.BarWidth(), 0);
        QCOMPARE(slider.BarLeft(), 16);
        QCOMPARE(slider.BarTop(), 3);
        slider.MoveThumbTo(5, 5);
        QCOMPARE(slider.Position(), 0);
        slider.SetOrientation(TTrackOrientation::toVertical);
        QCOMPARE(slider.BarHeight(), 0);
        QCOMPARE(slider.BarLeft(), 0); // a 176-pixel bar cannot centre in 20
        QVERIFY(!slider.grab().isNull());

        slider.resize(300, 60); // the bar follows the control
        // 60 - 2·16 = 28 here, and 300 - 2·16 = 268 for the horizontal width below.
        QCOMPARE(slider.BarHeight(), 28);
        slider.SetOrientation(TTrackOrientation::toHorizontal);
        QCOMPARE(slider.BarWidth(), 268);
    }

    void BitmapSkinTakesItsPicturesSizes() {
        TAsSlider slider;
        slider.SetSkinStyle(TSkinStyle::bsBitmap);
        // With the bitmap skin, the control takes the background picture's size and the thumb
        // takes the thumb picture's size.
        slider.SetBitmapBkgnd(Filled(Qt::gray, {160, 34}));
        slider.SetBitmapThumb(Filled(Qt::blue, {18, 14}));
        QCOMPARE(slider.size(), QSize(160, 34));
        QCOMPARE(slider.ThumbWidth(), 18);
        QCOMPARE(slider.ThumbHeight(), 14);
        // SetBounds moves the control but keeps the background picture's size in place of the one
        // asked for.
        slider.SetBounds(5, 6, 300, 300);
        QCOMPARE(slider.geometry(), QRect(5, 6, 160, 34));
    }

    void DisabledSliderIgnoresTheMouse() {
        TAsSlider slider;
        slider.SetEnabled(false);
        QCOMPARE(slider.State(), TButtonState::bsDisabled);
        // A disabled slider leaves the position at 0 even when pressed at the bar's middle.
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(104, 20));
        QCOMPARE(slider.Position(), 0);
    }
};

QTEST_MAIN(SliderTest)
#include "controls_slider_test.moc"
