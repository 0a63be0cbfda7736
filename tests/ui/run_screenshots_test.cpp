// Pictures of the results step after a run: the Monte Carlo text beside the histogram with the
// GUM density over it, and the GUM budget behind the switch. With VELMORA_SCREENSHOT_DIR set
// (tools/screenshots.sh under Xvfb) each is saved as a PNG.
#include "runfixture.h"
#include "screenshots.h"

#include "controls/ashyperbtn.h"
#include "controls/asslider.h"

#include <QLineSeries>
#include <QSpinBox>
#include <QtTest>

class RunScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void resultsStep();
};

void RunScreenshotsTest::resultsStep() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    constexpr int trials = 200000;
    LoadTwoInputs(g, trials);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(g.ActiveStep(), 5);
    QCOMPARE(g.Series1->count(), 100);
    QCOMPARE(g.Series2->count(), 100);
    QTest::qWait(50);
    KeepScreenshot(g.grab(), QStringLiteral("results_mcm"), QSize(1096, 606));

    g.AsSlider2->SetPosition(40);
    g.AsSlider2Change(g.AsSlider2, 40);
    QTest::qWait(50);
    KeepScreenshot(g.grab(), QStringLiteral("results_gum"), QSize(1096, 606));
}

QTEST_MAIN(RunScreenshotsTest)
#include "run_screenshots_test.moc"
