// Pictures of the window as a metrologist meets it: the SIMULATION DATA step with six quantities
// and the result row selected, the model step with its new-model button, and the results of an
// output near 3e5 (chart and budget). With VELMORA_SCREENSHOT_DIR set (tools/screenshots.sh
// under Xvfb) each is saved as a PNG.
#include "runfixture.h"
#include "screenshots.h"

#include "controls/ashyperbtn.h"
#include "controls/asslider.h"
#include "controls/memo.h"
#include "mainwindow/stringgrid_ui.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

class WindowScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void quantityGridWithSixQuantities();
    void resultsNear3e5();
};

void WindowScreenshotsTest::quantityGridWithSixQuantities() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.SpinEdit1->setValue(100000);
    g.Memo1->setPlainText("P = F / A + dp + dh\nA = pi * r^2");
    g.ButtonactualizClick(g.Buttonactualiz);
    QCOMPARE(g.AsStringGrid2->RowCount(), 7); // headings and six quantities
    g.StringGrid3->SetCells(1, 1, "kPa");
    // Every input defined, so the rows show each kind's colour.
    for (size_t i = 0; i < g.project.ParameterList.size(); ++i) {
        TParameter& r = g.project.ParameterList[i];
        if (r.Distribucion != 0) continue;
        r.Distribucion = DistCode::Normal;
        r.Valor = "1";
        r.Par_a = "0.1";
        r.Inicializado = true;
        g.AsStringGrid2->SetCells(2, static_cast<int>(i) + 1, "Normal");
    }
    g.LA_S1Click(g.LA_S3);
    g.AsStringGrid2->SetRow(1); // the result P
    QTest::qWait(30);
    KeepScreenshot(g.grab(), QStringLiteral("quantities_six_result_selected"), QSize(1096, 606));
    g.LA_S1Click(g.LA_S2);
    QTest::qWait(30);
    KeepScreenshot(g.grab(), QStringLiteral("model_step_new_model_button"), QSize(1096, 606));
}

void WindowScreenshotsTest::resultsNear3e5() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    constexpr int trials = 200000;
    g.SpinEdit1->setValue(trials);
    g.Memo1->setPlainText("rho = m / V");
    g.ButtonactualizClick(g.Buttonactualiz);
    UseModel(g, MakeModelProject(QStringLiteral("rho = m / V"),
                                 {{QStringLiteral("m"), DistCode::Normal, 3e5, 40.0, {}},
                                  {QStringLiteral("V"), DistCode::Rectangular, 1.0, 1e-4, {}}},
                                 trials));
    g.StringGrid3->SetCells(1, 1, QString::fromUtf8("kg/m³"));
    g.StringGrid3->SetCells(1, 2, "kg");
    g.StringGrid3->SetCells(1, 3, QString::fromUtf8("m³"));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(g.ActiveStep(), 5);
    QTest::qWait(50);
    KeepScreenshot(g.grab(), QStringLiteral("results_3e5_mcm"), QSize(1096, 606));
    g.AsSlider2->SetPosition(40);
    g.AsSlider2Change(g.AsSlider2, 40);
    QTest::qWait(50);
    KeepScreenshot(g.grab(), QStringLiteral("results_3e5_gum"), QSize(1096, 606));
}

QTEST_MAIN(WindowScreenshotsTest)
#include "window_screenshots_test.moc"
