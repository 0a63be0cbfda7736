// The validity report window: written after its delays from the grid's data at that moment,
// rewritten when shown anew but not when only raised, a grid cell that does not convert told
// and the report left empty; opened from the regression step's picture.
#include "shellfixture.h"

#include "mainwindow/formevalreg_ui.h"
#include "calibration/validityreport.h"
#include "mainwindow/stringgrid_ui.h"
#include "screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <cmath>

namespace {

// Builds n rows whose y is slope*i + 1 plus a small sine term (at most 0.05), so the fit is not
// exact; the last column cycles through 0.02, 0.022 and 0.024 by i % 3, e.g. i=3 gives 0.02.
TCalibrationGrid LineGrid(int n, double slope) {
    TCalibrationGrid grid;
    grid.SetObservations(n);
    // Labels count from 1 while Rows is indexed from 0, hence i - 1.
    for (int i = 1; i <= n; ++i)
        grid.Rows[static_cast<size_t>(i - 1)] = {
            QString::number(i), QStringLiteral("0.01"),
            QString::number(slope * i + 1 + 0.05 * std::sin(1.7 * i * i), 'g', 12),
            QString::number(0.02 + 0.002 * (i % 3))};
    grid.KindY = UncertaintyKind::Normal;
    return grid;
}

// The expected text comes from the same read-and-report functions the window calls, joined with
// newlines so it can be compared with toPlainText.
QString Report(const TCalibrationGrid& grid) {
    return EvalRegReport(ReadEvalRegInput(grid)).join(QLatin1Char('\n'));
}

// All three conditions are needed: the timer stops before the delayed writing ends, so waiting on
// the timer alone could read a half-written report.
bool WaitForReport(TFormEvalReg& form) {
    return QTest::qWaitFor([&] {
        return !form.Timerdisplay->isActive() && !form.Writing() &&
               !form.RichEditEvalReg->toPlainText().isEmpty();
    });
}

} // namespace

class EvalRegWindowTest : public QObject {
    Q_OBJECT

private slots:
    void writtenOnShowAndAgainWhenShownAnew();
    void aGridCellThatDoesNotConvertIsTold();
    void openedFromTheRegressionStep();
};

void EvalRegWindowTest::writtenOnShowAndAgainWhenShownAnew() {
    TShellFixture f;
    TFormEvalReg& form = *FormEvalReg;
    QCOMPARE(form.windowTitle(), QStringLiteral("Evaluation of linear model validity"));
    QCOMPARE(form.size(), QSize(703, 389));
    TCalibrationGrid grid = LineGrid(10, 2);
    // The lambda captures grid by reference, so the window reads the grid as it stands when it
    // writes; reassigning grid below changes the next report.
    form.SetSource([&grid] { return grid; }, f.prompts);
    form.SetDelays(0, 0, 0);

    form.show();
    // Showing only starts the timer, so the text is still empty here.
    QVERIFY(form.Timerdisplay->isActive());
    QVERIFY(form.RichEditEvalReg->toPlainText().isEmpty());
    QVERIFY(WaitForReport(form));
    QCOMPARE(form.RichEditEvalReg->toPlainText(), Report(grid));
    QVERIFY(form.RichEditEvalReg->toPlainText().contains(
        "Inv. two-tailed Student's t Dist. (significance 95%) = 2.366\n"));
    QVERIFY(std::fabs(form.Values.EvalTCritical - 2.366) < 5e-4);
    KeepScreenshot(form.grab(), QStringLiteral("evalreg_report_end"), QSize(703, 389));
    form.RichEditEvalReg->verticalScrollBar()->setValue(0);
    KeepScreenshot(form.grab(), QStringLiteral("evalreg_report_top"), QSize(703, 389));

    // Shown again after the data changed: a fresh report from the grid as it is now.
    form.hide();
    // A different grid (12 points, slope -3) before showing again proves the report is recomputed
    // on show and not kept from the first one.
    grid = LineGrid(12, -3);
    form.show();
    QVERIFY(WaitForReport(form));
    QCOMPARE(form.RichEditEvalReg->toPlainText(), Report(grid));
    QVERIFY(f.prompts->log.isEmpty());
}

void EvalRegWindowTest::aGridCellThatDoesNotConvertIsTold() {
    TShellFixture f;
    TFormEvalReg& form = *FormEvalReg;
    TCalibrationGrid grid = LineGrid(6, 2);
    // A comma decimal in the y column of the third row fails conversion and must produce the error
    // prompt.
    grid.Rows[2][2] = QStringLiteral("7,5");
    form.SetSource([&grid] { return grid; }, f.prompts);
    form.SetDelays(0, 0, 0);
    form.show();
    QVERIFY(QTest::qWaitFor([&] { return !form.Timerdisplay->isActive(); }));
    // No report text appears in this case, so a fixed short wait lets the error reach the prompt
    // log.
    QTest::qWait(20);
    QCOMPARE(f.prompts->log,
             QStringList{QStringLiteral("error: '7,5' is not a valid floating point value")});
    QVERIFY(form.RichEditEvalReg->toPlainText().isEmpty());
    form.hide();
}

void EvalRegWindowTest::openedFromTheRegressionStep() {
    TShellFixture f;
    TGraf& g = f.graf();
    QVERIFY(g.ImageEvalReg);
    // One row of the grid is not data, so it is excluded from the count.
    const int rows = g.StringGrid4->RowCount() - 1;
    for (int i = 1; i <= rows; ++i) {
        g.StringGrid4->SetCells(1, i, QString::number(i));
        g.StringGrid4->SetCells(3, i, QString::number(2 * i + 1 + (i % 2 ? 0.01 : -0.01)));
    }
    // The Constant kind makes the report call homoscedasticity indeterminate, which is checked
    // below.
    g.ComboBox4->setCurrentIndex(UncertaintyKind::Constant);
    g.ImageEvalRegClick(g.ImageEvalReg);
    TFormEvalReg& form = *FormEvalReg;
    QVERIFY(form.isVisible());
    form.SetDelays(0, 0, 0);
    // The default delay is already running: shorten it for the test.
    form.Timerdisplay->start(0);
    QVERIFY(WaitForReport(form));
    const QString text = form.RichEditEvalReg->toPlainText();
    QVERIFY(text.contains("Homoscedasticity assumption: indeterminate (dependent variable with "
                          "undefined variance)"));

    // Already visible: only raised, the report is not rewritten.
    g.ImageEvalRegClick(g.ImageEvalReg);
    // A second click on a visible window must not restart the timer, so the text stays the same.
    QVERIFY(!form.Timerdisplay->isActive());
    QCOMPARE(form.RichEditEvalReg->toPlainText(), text);
    form.hide();
}

QTEST_MAIN(EvalRegWindowTest)
#include "evalreg_window_test.moc"
