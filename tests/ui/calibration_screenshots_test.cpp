// Pictures of the REGRESSION DATA step with calibration data typed in, before and after the
// curve is connected. With VELMORA_SCREENSHOT_DIR set (tools/screenshots.sh under Xvfb) each is
// saved as a PNG.
#include "runfixture.h"
#include "screenshots.h"

#include "controls/ashyperbtn.h"
#include "mainwindow/stringgrid_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

class CalibrationScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void stepWithData();
};

void CalibrationScreenshotsTest::stepWithData() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.SpinEdit1->setValue(200000);
    g.SpinEdit1Exit(g.SpinEdit1);
    g.LA_S1Click(g.LB_tools);
    g.SpinEdit3->setValue(6);
    g.ComboBox3->setCurrentIndex(4);
    emit g.ComboBox3->activated(4);
    g.ComboBox4->setCurrentIndex(1);
    emit g.ComboBox4->activated(1);
    const char* y[6] = {"3.1", "4.9", "7.2", "8.8", "11.0", "13.1"};
    for (int r = 1; r <= 6; ++r) {
        g.StringGrid4->SetCells(1, r, QString::number(r));
        g.StringGrid4->SetCells(3, r, QString::fromLatin1(y[r - 1]));
        g.StringGrid4->SetCells(4, r, QStringLiteral("0.1"));
    }
    QTest::qWait(50);
    KeepScreenshot(g.grab(), QStringLiteral("step6_data"), QSize(1096, 606));

    g.connectregbutton->Click();
    QCOMPARE(f.prompts->log, QStringList());
    QVERIFY(g.project.CurveConnected);
    QTest::qWait(50);
    KeepScreenshot(g.grab(), QStringLiteral("step6_connected"), QSize(1096, 606));
}

QTEST_MAIN(CalibrationScreenshotsTest)
#include "calibration_screenshots_test.moc"
