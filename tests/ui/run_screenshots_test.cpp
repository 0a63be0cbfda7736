// Pictures of the results step after a run: the Monte Carlo text beside the histogram with the
// GUM density over it, and the GUM budget behind the switch. With VELMORA_SCREENSHOT_DIR set
// (tools/screenshots.sh under Xvfb) each is saved as a PNG.
#include "runfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/asslider.h"

#include <QDir>
#include <QLineSeries>
#include <QSpinBox>
#include <QtTest>

namespace {
void Keep(const QPixmap& picture, const QString& name) {
    QVERIFY2(!picture.isNull(), qPrintable(name));
    QCOMPARE(picture.size(), QSize(1096, 606));
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QVERIFY(picture.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}
} // namespace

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
    Keep(g.grab(), QStringLiteral("results_mcm"));

    g.AsSlider2->SetPosition(40);
    g.AsSlider2Change(g.AsSlider2, 40);
    QTest::qWait(50);
    Keep(g.grab(), QStringLiteral("results_gum"));
}

QTEST_MAIN(RunScreenshotsTest)
#include "run_screenshots_test.moc"
