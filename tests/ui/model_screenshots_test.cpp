// Pictures of the model step with its palettes open and of a connected correlation matrix. With
// VELMORA_SCREENSHOT_DIR set (tools/screenshots.sh under Xvfb) each is saved as a PNG.
#include "screenshots.h"
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "mainwindow/stringgrid_ui.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

class ModelScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void modelAndCorrelationSteps();
};

void ModelScreenshotsTest::modelAndCorrelationSteps() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.SpinEdit1->setValue(100000);
    g.LA_S1Click(g.LA_S2);
    g.Memo1->setPlainText("m = m_ref + d + dc\ndc = k*(rho_a - rho_0)");
    g.ButtonactualizClick(g.Buttonactualiz);
    g.StringGrid3->SetCells(1, 2, "kg");
    g.StringGrid3->SetCells(2, 2, "mass of the reference weight");
    g.AsHyperBtn5Click(g.AsHyperBtn5);
    // The loop runs the timer's handler by hand until the handler stops the timer, so whatever the
    // button set going reaches its end before the picture is taken and no real timer ticks are
    // waited for.
    while (g.Timer4->isActive())
        g.Timer4Timer(g.Timer4);
    // The short wait processes pending events, such as repaints, so that the grab shows the
    // widgets as they now stand.
    QTest::qWait(20);
    KeepScreenshot(g.grab(), QStringLiteral("model_step"), QSize(1096, 606));

    g.AsHyperBtn5Click(g.AsHyperBtn5);
    while (g.Timer4->isActive())
        g.Timer4Timer(g.Timer4);
    // The same by-hand stepping is used for Timer3 after the Greek label's button.
    g.LabelGreekButtonClick(g.LabelGreekButton);
    while (g.Timer3->isActive())
        g.Timer3Timer(g.Timer3);
    QTest::qWait(20);
    KeepScreenshot(g.grab(), QStringLiteral("model_greek"), QSize(1096, 606));

    // Each parameter whose Distribucion is still 0 is made a normal input with value 1 and Par_a
    // and stddev 0.1, and is marked initialized. Parameters that already have a distribution are
    // left as they are. The correlation that follows is then required to have connected.
    for (size_t i = 0; i < g.project.ParameterList.size(); ++i) {
        TParameter& r = g.project.ParameterList[i];
        if (r.Distribucion != 0) continue;
        r.Distribucion = DistCode::Normal;
        r.Valor = "1";
        r.Par_a = "0.1";
        r.Inicializado = true;
        r.stddev = 0.1;
    }
    g.StringGridCorrelation->SetCells(2, 1, "0.5");
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QVERIFY(g.project.CorrelationConnected);
    g.LA_S1Click(g.LA_S4);
    QTest::qWait(20);
    KeepScreenshot(g.grab(), QStringLiteral("correlation_step"), QSize(1096, 606));
}

QTEST_MAIN(ModelScreenshotsTest)
#include "model_screenshots_test.moc"
