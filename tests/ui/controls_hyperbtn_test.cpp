/*
 * Drives the hyper button through its setters and through real or synthetic mouse and key events,
 * then checks the signals it emits, its state, the picture it shows and the mask a key colour cuts
 * from its picture. Each test builds its own button, often under a parent that must be shown and
 * exposed before window-level events reach it. A TEventLog connected before the action records on,
 * off and click in emission order, and the tests compare these as whole lists.
 */
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "controls/ashyperbtn.h"
#include "controls/bitmapregion.h"

namespace {

// A 20 x 20 picture: a coloured disc of radius 8 on pure white.
QImage Disc(QColor colour) {
    // The corners outside the disc stay white; ClickOnCutOutCornerReachesParent relies on the
    // button treating them as outside itself.
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPoint(10, 10), 8, 8);
    return image;
}

// A single-colour picture, 20 x 20 unless another size is given.
QImage Filled(QColor colour, QSize size = {20, 20}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Records the button's events as "on", "off", "click".
struct TEventLog {
    QStringList events;
    // Only signals emitted after the log is built are recorded, so ClickEventOrder builds it
    // before SetButtonOn to prove that setting the state emits nothing.
    explicit TEventLog(TAsHyperBtn& button) {
        QObject::connect(&button, &TAsHyperBtn::OnButtonOn, [this](QObject*) { events << "on"; });
        QObject::connect(&button, &TAsHyperBtn::OnButtonOff, [this](QObject*) { events << "off"; });
        QObject::connect(&button, &TAsHyperBtn::OnClick, [this](QObject*) { events << "click"; });
    }
};

} // namespace

class HyperBtnTest : public QObject {
    Q_OBJECT

private slots:
    void ClickOnCutOutCornerReachesParent() {
        QWidget parent;
        parent.resize(100, 100);
        TAsHyperBtn button(&parent);
        button.SetBtnStyle(TBtnStyle::bsBitmap);
        button.SetBitmapIdleOff(Disc(Qt::darkBlue));
        // The requested 82 x 26 does not hold: in bitmap style the button takes its picture's
        // size, as the next line checks.
        button.SetBounds(30, 30, 82, 26);
        QCOMPARE(button.size(), QSize(20, 20));
        TEventLog log(button);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        // As a user's click: through the window, to whatever widget lies there.
        QCOMPARE(parent.childAt(31, 31), nullptr);
        QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(31, 31));
        QCOMPARE(log.events, QStringList());

        // (40, 40) is the disc's centre, button-local (10, 10); an off button with the default
        // autochange turns on and reports on before click.
        QCOMPARE(parent.childAt(40, 40), &button);
        QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(log.events, (QStringList{"on", "click"}));
    }

    void RegionRemovesExactlyTheKeyColour() {
        QImage image = Filled(Qt::blue, {4, 2});
        image.setPixelColor(0, 0, Qt::red);
        image.setPixelColor(3, 0, Qt::red); // a run reaching the row's end
        image.setPixelColor(1, 1, Qt::red);
        // The red pixels must be exactly the holes: (0, 0), (3, 0) and (1, 1) are out and the
        // other five are in.
        const QRegion region = RegionOfBitmap(image, Qt::red);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(region.contains(QPoint(x, y)), image.pixelColor(x, y) != Qt::red);
        // A null image gives an empty region.
        QVERIFY(RegionOfBitmap(QImage(), Qt::white).isEmpty());
    }

    void KeyColourChangeReshapes() {
        QWidget parent;
        TAsHyperBtn button(&parent);
        button.SetBtnStyle(TBtnStyle::bsBitmap);
        QImage image = Filled(Qt::blue);
        image.setPixelColor(0, 0, Qt::red);
        button.SetBitmapIdleOff(image);
        // Before a key colour is set, the red corner is still part of the mask.
        QVERIFY(button.mask().contains(QPoint(0, 0)));
        // Changing the key colour recomputes the mask at once, without setting the picture again.
        button.SetTransparentColor(Qt::red);
        QVERIFY(!button.mask().contains(QPoint(0, 0)));
        QVERIFY(button.mask().contains(QPoint(1, 0)));
    }

    void ClickEventOrder_data() {
        QTest::addColumn<bool>("autochange");
        QTest::addColumn<bool>("startOn");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("endOn");
        // With autochange the click flips the state and the signal names the new state; without it
        // the state stays and the signal names the current one. In every row click comes last.
        QTest::newRow("autochange, off") << true << false << QStringList{"on", "click"} << true;
        QTest::newRow("autochange, on") << true << true << QStringList{"off", "click"} << false;
        QTest::newRow("fixed, off") << false << false << QStringList{"off", "click"} << false;
        QTest::newRow("fixed, on") << false << true << QStringList{"on", "click"} << true;
    }

    void ClickEventOrder() {
        QFETCH(bool, autochange);
        QFETCH(bool, startOn);
        QFETCH(QStringList, events);
        QFETCH(bool, endOn);
        // Both styles must give the same sequence, so each row runs twice, each time with a fresh
        // button.
        for (TBtnStyle style : {TBtnStyle::bsCommon, TBtnStyle::bsBitmap}) {
            TAsHyperBtn button;
            button.SetBtnStyle(style);
            button.SetBitmapIdleOff(Filled(Qt::gray));
            button.SetAutochange(autochange);
            TEventLog log(button);
            button.SetButtonOn(startOn);
            QCOMPARE(log.events, QStringList()); // setting the state fires nothing
            QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(log.events, events);
            QCOMPARE(button.ButtonOn(), endOn);
        }
    }

    void PressLeaveRelease_data() {
        QTest::addColumn<TBtnStyle>("style");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("bitmap: no click") << TBtnStyle::bsBitmap << QStringList();
        QTest::newRow("common: click") << TBtnStyle::bsCommon << QStringList{"on", "click"};
    }

    void PressLeaveRelease() {
        QFETCH(TBtnStyle, style);
        QFETCH(QStringList, events);
        TAsHyperBtn button;
        button.SetBtnStyle(style);
        button.SetBitmapIdleOff(Filled(Qt::gray));
        button.SetBitmapDown(Filled(Qt::darkGray));
        TEventLog log(button);
        // Press at (5, 5), then move to (200, 200), far outside the 20 x 20 picture, before
        // releasing.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button.State(), TButtonState::bsDown);
        if (style == TBtnStyle::bsBitmap) QCOMPARE(button.ShownBitmap(), button.BitmapDown());
        QTest::mouseMove(&button, QPoint(200, 200));
        if (style == TBtnStyle::bsBitmap) QCOMPARE(button.ShownBitmap(), button.BitmapIdleOff());
        // Releasing off the button cancels the click only in bitmap style; the common style still
        // reports on and click. Either way the state returns to bsUp.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 200));
        QCOMPARE(log.events, events);
        QCOMPARE(button.State(), TButtonState::bsUp);
    }

    void RightButtonDoesNotClick() {
        TAsHyperBtn button;
        TEventLog log(button);
        // The spy shows that the right button's release is still delivered, while on, off and
        // click stay silent.
        QSignalSpy ups(&button, &TAsHyperBtn::OnMouseUp);
        QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(log.events, QStringList());
        QCOMPARE(ups.count(), 1);
    }

    void BitmapFollowsState() {
        TAsHyperBtn button;
        button.SetBtnStyle(TBtnStyle::bsBitmap);
        const QImage idleOff = Filled(Qt::gray), idleOn = Filled(Qt::green),
                     overOff = Filled(Qt::yellow);
        button.SetBitmapIdleOff(idleOff);
        button.SetBitmapIdleOn(idleOn);
        button.SetBitmapOverOff(overOff);
        // Shown and exposed so that the hover from mouseMove reaches the button.
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.ShownBitmap(), idleOff);
        button.SetButtonOn(true);
        QCOMPARE(button.ShownBitmap(), idleOn);
        QTest::mouseMove(&button, QPoint(5, 5));
        QVERIFY(button.MouseOver());
        QCOMPARE(button.ShownBitmap(), overOff); // no OverOn: the next in line
        button.SetEnabled(false);
        QCOMPARE(button.ShownBitmap(), idleOff); // no Disabled picture
        const QImage disabled = Filled(Qt::lightGray);
        button.SetBitmapDisabled(disabled);
        QCOMPARE(button.ShownBitmap(), disabled);
    }

    void DisabledIgnoresPressesAndAccelerator() {
        QWidget window;
        TAsHyperBtn button(&window);
        button.SetCaption("&Go");
        TEventLog log(button);
        window.show();
        // Active rather than only exposed, so that Alt+G, the accelerator from the & in the
        // caption, is delivered.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(log.events, (QStringList{"on", "click"}));

        // SetEnabled is the button's own state, apart from QWidget's enabled flag, as the next
        // check shows; it must block both the accelerator and the mouse and keep bsDisabled after
        // them.
        button.SetEnabled(false);
        QCOMPARE(button.State(), TButtonState::bsDisabled);
        QVERIFY(button.isEnabled()); // the window itself stays enabled
        QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(log.events, (QStringList{"on", "click"}));
        QCOMPARE(button.State(), TButtonState::bsDisabled);
    }

    // The offset moves the caption box's left edge by dx and its right edge
    // by 2 dx, so centred text moves 1.5 dx.
    void CaptionOffsetMovesCentredText() {
        // Renders a 200 x 26 button captioned "III" and returns the mean x of its dark pixels
        // (grey below 64) as the text's horizontal centre.
        auto textCentre = [](int dx) {
            TAsHyperBtn button;
            button.resize(200, 26);
            button.SetCaption("III");
            button.SetCaptionXMoved(dx);
            const QImage image = button.grab().toImage();
            int sum = 0, count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 64) {
                        sum += x;
                        ++count;
                    }
            // -1 marks a render with no dark pixel, which the plain > 0 check catches for dx 0.
            return count == 0 ? -1.0 : double(sum) / count;
        };
        const double plain = textCentre(0);
        QVERIFY(plain > 0);
        // With dx = 20 the centre must move 30 px, allowing 1 px for rounding.
        QVERIFY(qAbs(textCentre(20) - plain - 30) <= 1.0);
    }
};

QTEST_MAIN(HyperBtnTest)
#include "controls_hyperbtn_test.moc"
