// The REGRESSION DATA step in the window: data typed, pasted and loaded into the grid, the fit
// settings, the connection (its refusals keep the previous curve) and a model reading the
// connected curve through the run and the report.
#include "gridkeys.h"
#include "runfixture.h"

#include "calibration/curvefile.h"
#include "controls/ashyperbtn.h"
#include "files/modelopen.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Y values for rows 1 to 5, paired with x = 1..5. Their least-squares line is B1 = Sxy/Sxx =
// 19.7/10 = 1.97 and B0 = 7.0 - 1.97*3 = 1.09, the figures the end-to-end test reads back.
const char* const kY[5] = {"3.1", "4.9", "7.2", "8.8", "11.0"};

// setCurrentIndex alone does not emit activated, since Qt sends that signal only for a user's
// choice. Emitting it by hand runs whatever the window connected to it, as a real choice would.
void ChooseKind(QComboBox* list, int kind) {
    list->setCurrentIndex(kind);
    emit list->activated(kind);
}

// The window active on the REGRESSION DATA step, both kinds normal, so keys reach the grid.
void ShowNormalData(TGraf& g) {
    g.show();
    // QTest key clicks go to QApplication::focusWidget(), which is only set inside the active
    // window. The window is therefore made active and waited for before any keys are sent.
    QApplication::setActiveWindow(&g);
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.LA_S1Click(g.LB_tools);
    ChooseKind(g.ComboBox3, 1);
    ChooseKind(g.ComboBox4, 1);
}

// x = 1..5 and the Y values, both kinds constant.
void TypeExactData(TGraf& g) {
    // Kind index 4 is the constant kind on both axes, so columns 2 and 4 (the uncertainties) are
    // not needed and stay as they are.
    ChooseKind(g.ComboBox3, 4);
    ChooseKind(g.ComboBox4, 4);
    // SetCells takes (column, row): column 1 is X and column 3 is Y; row 0 holds the headings.
    for (int r = 1; r <= 5; ++r) {
        g.StringGrid4->SetCells(1, r, QString::number(r));
        g.StringGrid4->SetCells(3, r, QString::fromLatin1(kY[r - 1]));
    }
}

// Row 0 is the heading row, so a grid of RowCount() rows yields RowCount() - 1 cells.
QStringList Column(const TGraf& g, int col) {
    QStringList cells;
    for (int r = 1; r < g.StringGrid4->RowCount(); ++r)
        cells << g.StringGrid4->Cells(col, r);
    return cells;
}

} // namespace

// Each slot builds its own TShellFixture, so no window, project or scripted prompt carries over
// from one slot to the next.
class CalibrationStepTest : public QObject {
    Q_OBJECT

private slots:
    void connectAndRunEndToEnd();
    void regressionInputsNameTheirKindOnceConnected();
    void connectShowsWhatTheDataDetermine();
    void typingAndRefusalsKeepThePreviousCurve();
    void headingsAndGreyedColumns();
    void observationCount();
    void pasteKeepsTheClipboard();
    void tabRunsOnRowByRow();
    void keysAsInASpreadsheetReachTheCurveFile();
    void settingsDisconnect();
    void curveFileRoundTripAndBadFile();
    void savedTextsLoadAndConnectNamesTheCell();
    void languageKeepsTheCurve();
    void calculatorFromThePath();
};

void CalibrationStepTest::connectAndRunEndToEnd() {
    TShellFixture f;
    TGraf& g = f.graf();
    // The curve must be fitted for at least as many trials as the model runs, or the run could not
    // read it.
    constexpr int trials = 100000;
    UseModel(g, MakeModelProject(QStringLiteral("y=REG_Y(x)"),
                                 {{QStringLiteral("x"), DistCode::Constante, 3.0, 0.0}}, trials));
    g.LA_S1Click(g.LB_tools);
    TypeExactData(g);
    QCOMPARE(g.connectregbutton->Caption(), QStringLiteral("Connect to project"));
    g.connectregbutton->Click();
    QCOMPARE(f.prompts->log, QStringList());
    QVERIFY(g.project.CurveConnected);
    QVERIFY(g.connectregbutton->ButtonOn());
    QCOMPARE(g.connectregbutton->Caption(), QStringLiteral("Connected"));
    QVERIFY(g.PanelBotonEspere->isHidden());
    QVERIFY(g.BarritaAvanceConnect->isHidden());
    // One fit per trial plus one more entry: 100001 entries for 100000 trials.
    QCOMPARE(g.project.RegressionTrials.size(), size_t(trials + 1));
    QVERIFY(g.LabelCurveSummary->isVisibleTo(g.Panel_step6));
    QVERIFY2(g.LabelCurveSummary->text().contains(QStringLiteral("B1 = 1.970000E00")),
             qPrintable(g.LabelCurveSummary->text()));

    // The run reads the connected curve through REG_Y. The empty log shows that neither the
    // connection nor the run raised a message.
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(g.ActiveStep(), 5);
    // x is the constant 3 and the data are exact, so every trial gives about 1.09 + 1.97*3 = 7.00.
    QVERIFY(std::abs(static_cast<double>(g.project.SimulStats.Mean) - 7.00) < 0.005);
    const QString report = g.RichEdit1->toPlainText();
    // Residuals 0.04, -0.13, 0.20, -0.17, 0.06 give SSE = 0.091 and s² = 0.091/3. Then se(B1) =
    // sqrt(s²/10) = 0.0550757, se(B0) = sqrt(s²*(1/5 + 9/10)) = 0.182666, and R² = 1 - 0.091/38.9
    // = 0.997661, with 5 - 2 = 3 degrees of freedom.
    for (const char* line :
         {"Linear regression analysis(Ordinary Least Squares)", "y = B0 + B1.x",
          "B0 = 1.090000E00", "B1 = 1.970000E00", "std. err. (B0) = 1.826655E-01",
          "std. err. (B1) = 5.507571E-02", "Coefficient of determination = 0.997661",
          "Degrees of freedom = 3"})
        QVERIFY2(report.contains(QLatin1String(line)), qPrintable(report));
}

void CalibrationStepTest::regressionInputsNameTheirKindOnceConnected() {
    TShellFixture f;
    TGraf& g = f.graf();
    // A model whose intercept and slope are the curve's, saved before any curve was connected.
    TModelFileContent c;
    c.Modelo = {"y=b0+b1*x"};
    c.Iteraciones = 100000;
    // Par_b names the coefficient the input takes from the curve. Regression inputs are saved
    // uninitialized, as a project without a connected curve would write them.
    const auto record = [](const char* name, int code, const char* value, const char* b) {
        TParameter p;
        p.Nombre = QLatin1String(name);
        p.Distribucion = code;
        p.Valor = QLatin1String(value);
        p.Par_a = QStringLiteral("0.1");
        p.Par_b = QLatin1String(b);
        p.Inicializado = code != DistCode::Regresion;
        return p;
    };
    c.Records = {
        record("y", DistCode::Resultado, "", ""), record("b0", DistCode::Regresion, "1", "B0"),
        record("b1", DistCode::Regresion, "2", "B1"), record("x", DistCode::Constante, "3", "")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curve-model.vmd"));
    // The opened file goes through the real open command: the scripted prompts hand back this path
    // to the open dialog that the click on the icon raises.
    QVERIFY(SaveModelFile(path, c, TInnerTagOrder::SaveAs));
    f.prompts->fileNames = {path};
    QTest::mouseClick(g.iconopen, Qt::LeftButton);
    // Model inputs start at row 2 of the parameter grid, below the result y; column 2 names the
    // kind.
    QCOMPARE(g.AsStringGrid2->Cells(0, 2), QStringLiteral("b0"));
    // Undefined until the curve is connected: no kind named.
    QCOMPARE(g.AsStringGrid2->Cells(2, 2), QString());
    QCOMPARE(g.AsStringGrid2->Cells(2, 3), QString());

    g.LA_S1Click(g.LB_tools);
    TypeExactData(g);
    // A real mouse click at a point inside the button, not a call of its handler.
    QTest::mouseClick(g.connectregbutton, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(g.project.CurveConnected);
    // The kind's name is read from the kinds list at the regression code, so the check holds in
    // any language.
    const QString regression = g.ComboBox2->itemText(DistCode::Regresion);
    QVERIFY(!regression.isEmpty());
    QCOMPARE(g.AsStringGrid2->Cells(2, 2), regression);
    QCOMPARE(g.AsStringGrid2->Cells(2, 3), regression);
    // Once every regression input is defined, the run command is available.
    QVERIFY(g.AsHyperBtn1->Enabled());
}

// Data typed as a user types them, then Connect clicked. Two X levels give the straight line
// y = 1 + 2x and a second-order block saying why there is none; a model reading that curve is
// refused at its run. The total fit of x = 0..3, y = 0, 2, 1, 3 is the axis y = x with
// R^2 = 1 - 2/5 on the data.
void CalibrationStepTest::connectShowsWhatTheDataDetermine() {
    TShellFixture f;
    TGraf& g = f.graf();
    UseModel(g, MakeModelProject(QStringLiteral("y=ORD2_Y(x)"),
                                 {{QStringLiteral("x"), DistCode::Constante, 3.0, 0.0}}, 1000));
    ShowNormalData(g);
    ChooseKind(g.ComboBox3, 4);
    ChooseKind(g.ComboBox4, 4);
    // Types as a user would: the observation count into the spin box with Return, then each column
    // top-down with Return after each value. It then checks that the grid holds exactly what was
    // typed before clicking Connect.
    const auto typeData = [&g](const QStringList& x, const QStringList& y) {
        g.SpinEdit3->setFocus();
        g.SpinEdit3->selectAll();
        TypeKeys(QString::number(x.size()));
        PressKey(Qt::Key_Return);
        ClickCell(g.StringGrid4, 1, 1);
        TypeEach(x, Qt::Key_Return);
        ClickCell(g.StringGrid4, 3, 1);
        TypeEach(y, Qt::Key_Return);
        QCOMPARE(Column(g, 1), x);
        QCOMPARE(Column(g, 3), y);
        QTest::mouseClick(g.connectregbutton, Qt::LeftButton, {}, QPoint(20, 10));
    };
    // Two X levels: the means 3.0 at x = 1 and 9.0 at x = 4 give y = 1 + 2x. SSE = 4*0.01 = 0.04
    // and SST = 54.04, so R² = 1 - 0.04/54.04 = 0.999260. Only two distinct X values exist, so no
    // parabola is fixed.
    typeData({"1", "1", "1", "4", "4", "4"}, {"2.9", "3", "3.1", "8.9", "9", "9.1"});
    QCOMPARE(f.prompts->log, QStringList());
    QVERIFY(g.project.CurveConnected);
    QVERIFY(g.connectregbutton->ButtonOn());
    QVERIFY(g.LabelCurveSummary->isVisibleTo(g.Panel_step6));
    const QString undetermined = QStringLiteral(
        "The data leave the second-order curve undetermined: it needs 3 X values that differ in "
        "their first 12 digits");
    QString summary = g.LabelCurveSummary->text();
    for (const QString& line : {QStringLiteral("B0 = 1.000000E00"),
                                QStringLiteral("B1 = 2.000000E00"), QStringLiteral("R² = 0.999260"),
                                QStringLiteral("y = B0 + B1.x + B2.x^2\n") + undetermined})
        QVERIFY2(summary.contains(line), qPrintable(summary));
    // The undetermined B2 is not printed as a number.
    QVERIFY2(!summary.contains(QStringLiteral("B2 =")), qPrintable(summary));

    g.AsHyperBtn1Click(g.AsHyperBtn1);
    // The run of a model reading ORD2_Y is refused with the same sentence the summary shows, as a
    // plain message.
    QCOMPARE(f.prompts->log, QStringList{QStringLiteral("plain: ") + undetermined});
    f.prompts->log.clear();

    g.LA_S1Click(g.LB_tools);
    QTest::mouseClick(g.TLS, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(g.TLS->ButtonOn());
    // Sxx = Syy = 5 and Sxy = 4, so the principal axis lies at 45°: slope 1, where ordinary least
    // squares would give 4/5. Residuals about y = x are 0, 1, -1, 0, so R² = 1 - 2/5 = 0.6. The
    // second-order block is absent for this method.
    typeData({"0", "1", "2", "3"}, {"0", "2", "1", "3"});
    QCOMPARE(f.prompts->log, QStringList());
    summary = g.LabelCurveSummary->text();
    for (const char* line : {"B1 = 1.000000E00", "R² = 0.600000"})
        QVERIFY2(summary.contains(QString::fromUtf8(line)), qPrintable(summary));
    QVERIFY2(!summary.contains(QStringLiteral("x^2")), qPrintable(summary));
}

void CalibrationStepTest::typingAndRefusalsKeepThePreviousCurve() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.LA_S1Click(g.LB_tools);
    TypeExactData(g);
    // A comma typed as decimal separator, through the keys and the cell editor.
    g.StringGrid4->setFocus();
    // setCurrentCell takes (row, column), the reverse of Cells and SetCells: this is Y of row 3.
    g.StringGrid4->setCurrentCell(3, 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7,2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g.StringGrid4->Cells(3, 3), QStringLiteral("7,2"));
    g.connectregbuttonClick(g.connectregbutton);
    QVERIFY(g.project.CurveConnected);
    // The connection turns the comma into a point in the cell itself, not only in the parsed
    // value.
    QCOMPARE(g.StringGrid4->Cells(3, 3), QStringLiteral("7.2"));
    // Slope and fit count are kept to show below that refused connections leave the last good
    // curve in the project.
    const long double slope = g.project.Curve.CurveB1;
    const size_t fits = g.project.RegressionTrials.size();

    // Escape over what was typed gives the cell back its text and the curve its connection.
    const QString held = g.StringGrid4->Cells(3, 2);
    g.StringGrid4->setCurrentCell(2, 3);
    // One key into the cell editor is enough to disconnect, before the edit is committed.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(!g.connectregbutton->ButtonOn());
    // Escape cancels the edit, and the connection comes back without Connect being clicked again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(g.StringGrid4->Cells(3, 2), held);
    QVERIFY(g.project.CurveConnected);
    QVERIFY(g.connectregbutton->ButtonOn());
    QVERIFY(!g.LabelCurveSummary->isHidden());

    // A key typed in the grid disconnects; the curve's fits stay.
    g.StringGrid4->setCurrentCell(2, 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(!g.connectregbutton->ButtonOn());
    QCOMPARE(g.connectregbutton->Caption(), QStringLiteral("Connect to project"));
    QVERIFY(g.LabelCurveSummary->isHidden());

    // Refusals: the first bad cell names itself (commas already converted elsewhere stay so),
    // a kind of 0 and a negative uncertainty. Each leaves the previous curve.
    g.StringGrid4->SetCells(1, 4, QStringLiteral("4,0"));
    g.connectregbuttonClick(g.connectregbutton);
    QCOMPARE(f.prompts->log.takeLast(),
             QStringLiteral("error: Row 2, Y: 'x' is not a Real number"));
    QCOMPARE(g.StringGrid4->Cells(1, 4), QStringLiteral("4.0"));
    // Row 2 is good again, so the next refusal comes from the Y kind 0 alone.
    g.StringGrid4->SetCells(3, 2, QStringLiteral("4.9"));
    ChooseKind(g.ComboBox4, 0);
    g.connectregbuttonClick(g.connectregbutton);
    QVERIFY(f.prompts->log.takeLast().contains(QStringLiteral("uncertainty of Y")));
    // Normal kind with every u(Y) at 0.1 except row 5, which is negative.
    ChooseKind(g.ComboBox4, 1);
    for (int r = 1; r <= 5; ++r)
        g.StringGrid4->SetCells(4, r, QStringLiteral("0.1"));
    g.StringGrid4->SetCells(4, 5, QStringLiteral("-0.1"));
    g.connectregbuttonClick(g.connectregbutton);
    QVERIFY(f.prompts->log.takeLast().contains(QStringLiteral("negative uncertainty")));
    // The grid was disconnected by the earlier typing, so three refusals in a row leave it
    // disconnected. The project still holds the slope and fits of the last connected curve.
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(g.PanelBotonEspere->isHidden());
    QCOMPARE(g.project.Curve.CurveB1, slope);
    QCOMPARE(g.project.RegressionTrials.size(), fits);
    // The wait label does nothing.
    g.connectregbuttonClick(g.Labelbotonespere);
    QVERIFY(f.prompts->log.isEmpty());
}

void CalibrationStepTest::headingsAndGreyedColumns() {
    TShellFixture f;
    TGraf& g = f.graf();
    struct Case {
        int kind;
        const char* value;
        const char* u;
        bool uSelectable;
    };
    // Headings of X value and X uncertainty for each X kind 0..4. Only the constant kind has no
    // uncertainty column to select.
    const Case cases[] = {{0, "", "", true},
                          {1, "Mean", "Standard Deviation", true},
                          {2, "Mean", "half-width of the interval", true},
                          {3, "Mean", "half-width of the interval", true},
                          {4, "Value", "", false}};
    for (const Case& c : cases) {
        ChooseKind(g.ComboBox3, c.kind);
        // The Y kind is set to a different index each time, (kind + 1) % 5, so the X headings are
        // checked with X and Y kinds apart.
        ChooseKind(g.ComboBox4, (c.kind + 1) % 5);
        QCOMPARE(g.StringGrid4->Cells(1, 0), QLatin1String(c.value));
        QCOMPARE(g.StringGrid4->Cells(2, 0), QLatin1String(c.u));
        // The select handler answers whether the u(X) cell of row 1 may be chosen. Its greyed
        // colour follows the same answer.
        QCOMPARE(g.StringGrid4SelectCell(g.StringGrid4, 2, 1), c.uSelectable);
        const QColor expected = c.uSelectable ? QColor(0xF4, 0xF4, 0xF2) : QColor(0xE2, 0xE2, 0xE2);
        QCOMPARE(g.StringGrid4->item(1, 2)->background().color(), expected);
        // Whatever the answer, the current cell is expected at column 1, row 1.
        QCOMPARE(g.StringGrid4->Col(), 1);
        QCOMPARE(g.StringGrid4->Row(), 1);
    }
}

void CalibrationStepTest::observationCount() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit3->setValue(10);
    // One heading row plus one row per observation.
    QCOMPARE(g.StringGrid4->RowCount(), 11);
    QCOMPARE(g.StringGrid4->Cells(0, 10), QStringLiteral("10"));
    for (int r = 1; r <= 10; ++r)
        g.StringGrid4->SetCells(1, r, QString::number(r));
    // Shrinking to 6 drops the values of rows 7 to 10; growing back to 10 shows them empty.
    g.SpinEdit3->setValue(6);
    g.SpinEdit3->setValue(10);
    QCOMPARE(Column(g, 1), QStringList({"1", "2", "3", "4", "5", "6", "", "", "", ""}));

    // Three pairs are refused with an error, and the count is set to the minimum of 4, with 4 data
    // rows.
    g.SpinEdit3->setValue(3);
    QCOMPARE(f.prompts->log,
             QStringList{"error: Cannot connect a curve with less than 4 pairs of data"});
    QCOMPARE(g.SpinEdit3->value(), 4);
    QCOMPARE(g.StringGrid4->RowCount(), 5);
    QCOMPARE(g.StringGrid4->Cells(0, 4), QStringLiteral("4"));

    // Copy-down repeats row 1 of its axis into every row.
    g.StringGrid4->SetCells(3, 1, QStringLiteral("2.5"));
    g.StringGrid4->SetCells(4, 1, QStringLiteral("0.1"));
    // Copy-down repeats row 1 of the Y value and u(Y) columns; X keeps its own values.
    g.CheckBox4->setChecked(true);
    QCOMPARE(Column(g, 3), QStringList(4, QStringLiteral("2.5")));
    QCOMPARE(Column(g, 4), QStringList(4, QStringLiteral("0.1")));
    QCOMPARE(Column(g, 1), QStringList({"1", "2", "3", "4"}));
}

void CalibrationStepTest::pasteKeepsTheClipboard() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.LA_S1Click(g.LB_tools);
    ChooseKind(g.ComboBox3, 1);
    const QString block = QStringLiteral("1\t0.01\t3.1\t0.1\r\n2\t\t4.9\t0.1\r\n3\t0.01\t7.2\t0.1\t9\r\n"
                                         "4\t0.01\t8.8\t0.1\r\n5\t0.01\t11.0\t0.1\r\n6\t0\t0\t0\r\n");
    QApplication::clipboard()->setText(block);
    g.StringGrid4->SetCells(2, 2, QStringLiteral("old"));
    g.StringGrid4->setFocus();
    g.StringGrid4->setCurrentCell(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Column(g, 1), QStringList({"1", "2", "3", "4", "5"}));
    // An empty spreadsheet cell stays empty; fields beyond column 4 or row 5 are dropped.
    QCOMPARE(Column(g, 2), QStringList({"0.01", "", "0.01", "0.01", "0.01"}));
    QCOMPARE(Column(g, 3), QStringList({"3.1", "4.9", "7.2", "8.8", "11.0"}));
    // Pasting reads the clipboard and leaves its text as it was.
    QCOMPARE(QApplication::clipboard()->text(), block);
    // Typing afterwards does not empty it either.
    g.StringGrid4->setCurrentCell(5, 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::clipboard()->text(), block);
    // Pasting inside an open cell editor pastes the block, not the text into the editor.
    g.StringGrid4->setCurrentCell(4, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g.StringGrid4->Cells(1, 4), QStringLiteral("1"));
    QCOMPARE(g.StringGrid4->Cells(3, 5), QStringLiteral("4.9"));
}

// The grid has its default five data rows here, so 5 × 4 values take 20 Tabs.
void CalibrationStepTest::tabRunsOnRowByRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowNormalData(g);
    TStringGrid* grid = g.StringGrid4;
    // Clicks the centre of column 1, row 1, as a user starting to type would.
    const QRect first = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    // Rows typed as in a spreadsheet: four values and a Tab each, row after row.
    for (int r = 1; r <= 5; ++r)
        for (const QString& value : {QString::number(r), QStringLiteral("0.01"),
                                     QString::fromLatin1(kY[r - 1]), QStringLiteral("0.1")}) {
            QTest::keyClicks(QApplication::focusWidget(), value);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    QCOMPARE(Column(g, 1), QStringList({"1", "2", "3", "4", "5"}));
    QCOMPARE(Column(g, 2), QStringList(5, QStringLiteral("0.01")));
    QCOMPARE(Column(g, 3), QStringList({"3.1", "4.9", "7.2", "8.8", "11.0"}));
    QCOMPARE(Column(g, 4), QStringList(5, QStringLiteral("0.1")));
    // Past the last cell Tab goes round to the first.
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(grid->Col(), 1);

    // A greyed column is passed over both ways.
    ChooseKind(g.ComboBox3, 4);
    grid->setFocus();
    // From column 1 Tab skips the greyed column 2. From column 4 Tab goes to column 1 of the next
    // row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(grid->Col(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(grid->Row(), 2);
    QCOMPARE(grid->Col(), 1);
    // Backtab runs the other way: from row 2, column 1 to row 1, column 4, then 3, then 1 over the
    // greyed 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(grid->Col(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid->Col(), 1);
    // Moving with Tab and Backtab changes no value.
    QCOMPARE(Column(g, 3), QStringList({"3.1", "4.9", "7.2", "8.8", "11.0"}));
}

// Values typed with Return, Tab, an arrow, Escape and a paste: each in its own cell, and the
// curve file holding exactly what was typed.
void CalibrationStepTest::keysAsInASpreadsheetReachTheCurveFile() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowNormalData(g);
    // Fourteen rows leave room for 10 values down column 1 and 10 values across rows 11 to 13.
    g.SpinEdit3->setValue(14);
    TStringGrid* grid = g.StringGrid4;
    std::vector<std::array<QString, 4>> expected(14);
    ClickCell(grid, 1, 1);
    QStringList down;
    for (int r = 1; r <= 10; ++r) {
        down << QStringLiteral("%1.5").arg(r);
        expected[size_t(r - 1)][0] = down.last();
    }
    TypeEach(down, Qt::Key_Return);
    QCOMPARE(grid->Row(), 11);
    QStringList across;
    for (int i = 0; i < 10; ++i) {
        // Across values go four to a row from row 11: value i lands at row 11 + i/4, column 1 +
        // i%4, so "0.06" sits in row 12, column 3.
        across << QStringLiteral("0.0%1").arg(i);
        expected[size_t(10 + i / 4)][size_t(i % 4)] = across.last();
    }
    TypeEach(across, Qt::Key_Tab);
    // Escape gives the cell back its value, though every key reached it.
    ClickCell(grid, 3, 11);
    TypeKeys("99");
    QCOMPARE(grid->Cells(3, 11), QStringLiteral("99"));
    PressKey(Qt::Key_Escape);
    QCOMPARE(grid->Cells(3, 11), QStringLiteral("0.02"));
    // Right at the end of the typed text goes on to the next cell.
    ClickCell(grid, 3, 13);
    TypeKeys("7.5");
    // Right at the end of the typed text commits it and moves to column 4 of the same row.
    PressKey(Qt::Key_Right);
    TypeKeys("0.5");
    PressKey(Qt::Key_Return);
    expected[12][2] = "7.5";
    expected[12][3] = "0.5";
    // Types "8" into Y of row 1 and pastes a two-row, two-column block there. The block overwrites
    // Y and u(Y) of rows 1 and 2, and the "8" is not kept.
    PasteWhileTyping(grid, 3, 1, "8", "3.1\t0.1\r\n4.9\t0.2\r\n");
    expected[0][2] = "3.1";
    expected[0][3] = "0.1";
    expected[1][2] = "4.9";
    expected[1][3] = "0.2";
    for (int r = 1; r <= 14; ++r)
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(grid->Cells(c, r), expected[size_t(r - 1)][size_t(c - 1)]);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.vcv"));
    f.prompts->fileNames << path;
    g.IconSaveRegClick(g.IconSaveReg);
    const TCurveFileData saved = ReadCurveFile(path);
    QCOMPARE(saved.Observations, 14);
    // The file read back holds every typed cell in its row and column, with the four texts of each
    // row in grid order.
    QVERIFY(saved.Rows == expected);
    QCOMPARE(f.prompts->log.size(), 1); // the file dialog, no message
}

void CalibrationStepTest::settingsDisconnect() {
    TShellFixture f;
    TGraf& g = f.graf();
    TypeExactData(g);
    // Clicks Connect and reports whether the project ended up connected.
    const auto connected = [&g] {
        g.connectregbuttonClick(g.connectregbutton);
        return g.project.CurveConnected;
    };
    QVERIFY(connected());
    // The method handler is called with the ILS label as sender. It selects ILS alone and drops
    // the connection until Connect is clicked again.
    g.OLSClick(g.LabelILS);
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(g.ILS->ButtonOn() && !g.OLS->ButtonOn() && !g.TLS->ButtonOn());
    QVERIFY(connected());
    QCOMPARE(g.project.Curve.Method, TFitMethod::ILS);
    // A click on another label through the same handler still disconnects, but leaves ILS chosen.
    g.OLSClick(g.Label_gl_y);
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(g.ILS->ButtonOn());
    QVERIFY(connected());
    g.CheckBoxOriginForce->setChecked(true);
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(connected());
    QVERIFY(g.project.Curve.OriginForced);
    // A click on the connected button disconnects; erasing keeps the curve connected.
    g.connectregbutton->Click();
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(connected());
    // Erasing empties the Y column but keeps the curve already connected.
    g.IconEraseRegClick(g.IconEraseReg);
    QVERIFY(g.project.CurveConnected);
    QCOMPARE(Column(g, 3), QStringList(5, QString()));
    // More trials than the curve was fitted for: disconnected with the button.
    g.SpinEdit1->setValue(g.project.SampledTrials + 1000);
    g.SpinEdit1Exit(g.SpinEdit1);
    QVERIFY(!g.project.CurveConnected);
    QVERIFY(!g.connectregbutton->ButtonOn());
}

void CalibrationStepTest::curveFileRoundTripAndBadFile() {
    TShellFixture f;
    TGraf& g = f.graf();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curve.vcv"));
    ChooseKind(g.ComboBox3, 4);
    ChooseKind(g.ComboBox4, 1);
    for (int r = 1; r <= 5; ++r) {
        g.StringGrid4->SetCells(1, r, QString::number(r));
        g.StringGrid4->SetCells(3, r, QString::fromLatin1(kY[r - 1]));
        // A comma as decimal separator, to check that saving and loading keep it as typed.
        g.StringGrid4->SetCells(4, r, QStringLiteral("0,1"));
    }
    // A name with no extension is given; the file appears at curve.vcv.
    f.prompts->fileNames << dir.filePath(QStringLiteral("curve"));
    g.IconSaveRegClick(g.IconSaveReg);
    // The mark is shown after saving and hides itself later; QTRY_VERIFY polls until it does.
    QVERIFY(g.Shape7->isVisibleTo(g.Panel_step6));
    QTRY_VERIFY(g.Shape7->isHidden());
    QString text;
    QVERIFY(ReadTextFile(path, text));
    // 23 lines = 3 leading lines + 4 columns × 5 rows, the same layout as the 15-line file written
    // by hand below.
    QCOMPARE(SplitLines(text).size(), 23);
    QVERIFY(text.contains(QStringLiteral("0,1\r\n")));
    // Saving over it asks first; No keeps the file.
    f.prompts->fileNames << path;
    // Six observations would write a longer file. No answer is scripted, so the overwrite question
    // gets No and the file keeps its 23 lines.
    g.SpinEdit3->setValue(6);
    g.IconSaveRegClick(g.IconSaveReg);
    QVERIFY(f.prompts->log.last().startsWith(QStringLiteral("ask: The file ")));
    QVERIFY(ReadTextFile(path, text));
    QCOMPARE(SplitLines(text).size(), 23);

    // Another grid, then the file opened: count, kinds, headings and cells as saved.
    TypeExactData(g);
    g.StringGrid4->SetCells(2, 1, QStringLiteral("keep?"));
    f.prompts->fileNames << path;
    g.IconLoadRegClick(g.IconLoadReg);
    // The load sets the count, both kinds and the headings from the file, not from the grid it
    // replaces.
    QCOMPARE(g.SpinEdit3->value(), 5);
    QCOMPARE(g.StringGrid4->RowCount(), 6);
    QCOMPARE(g.ComboBox3->currentIndex(), 4);
    QCOMPARE(g.ComboBox4->currentIndex(), 1);
    QCOMPARE(g.StringGrid4->Cells(4, 0), QStringLiteral("Standard Deviation"));
    QCOMPARE(Column(g, 3), QStringList({"3.1", "4.9", "7.2", "8.8", "11.0"}));
    // Loaded cells keep the comma as written; only a connection converts it.
    QCOMPARE(Column(g, 4), QStringList(5, QStringLiteral("0,1")));
    QCOMPARE(Column(g, 2), QStringList(5, QString()));

    // A bad kind and a count of 3: named with their line, the grid untouched.
    const auto grid = [&g] { return g.CalibrationGrid().Rows; };
    const auto before = grid();
    struct Bad {
        const char* name;
        QStringList lines;
        const char* expected;
    };
    QStringList badKind = SplitLines(text);
    badKind[2] = QStringLiteral("7");
    // Written in the layout above: count 3, both kinds, then X, u(X), Y and u(Y) of three rows
    // each.
    QStringList three = {"3", "4", "4", "1", "2", "3", "", "", "", "1", "2", "3", "", "", ""};
    const Bad bads[] = {{"kind.vcv", badKind, "kind.vcv, line 3"},
                        {"three.vcv", three, "three.vcv, line 1"}};
    for (const Bad& bad : bads) {
        const QString badPath = dir.filePath(QLatin1String(bad.name));
        QVERIFY(WriteTextLines(badPath, bad.lines, false));
        f.prompts->log.clear();
        f.prompts->fileNames << badPath;
        g.IconLoadRegClick(g.IconLoadReg);
        // Two log entries: the open dialog and the error naming the file and line.
        QCOMPARE(f.prompts->log.size(), 2);
        QVERIFY2(f.prompts->log[1].startsWith(QStringLiteral("error: ") + QLatin1String(bad.expected)),
                 qPrintable(f.prompts->log[1]));
        // A refused file leaves the cells, the Y kind and the count as they were.
        QVERIFY(grid() == before);
        QCOMPARE(g.ComboBox4->currentIndex(), 1);
        QCOMPARE(g.SpinEdit3->value(), 5);
    }
}

// Whatever the grid holds, its file loads back as it was; the connection then refuses the first
// cell that is no number, quoting it, and makes it the current cell.
void CalibrationStepTest::savedTextsLoadAndConnectNamesTheCell() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowNormalData(g);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.vcv"));
    // Fields that are no number, "n/a" and a quoted "1 2", plus a comma in u(Y) of row 4. All of
    // them are pasted as text.
    QApplication::clipboard()->setText(QStringLiteral("1\t0.01\t3.1\t0.1\n2\tn/a\t4.9\t0.1\n"
                                                      "\"1 2\"\t0.01\t7.2\t0.1\n4\t0.01\t8.8\t0,1\n"
                                                      "5\t0.01\t11.0\t0.1\n"));
    TStringGrid* grid = g.StringGrid4;
    const QRect first = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    // Rows are numbered from 0 for grid row 1, and columns from 0 for X.
    const TCalibrationGrid typed = g.CalibrationGrid();
    QCOMPARE(typed.Rows[1][1], QStringLiteral("n/a"));
    QCOMPARE(typed.Rows[2][0], QStringLiteral("\"1 2\""));

    f.prompts->fileNames << path;
    QTest::mouseClick(g.IconSaveReg, Qt::LeftButton);
    // Erasing before the load shows that the cells come back from the file and do not merely stay
    // on screen.
    QTest::mouseClick(g.IconEraseReg, Qt::LeftButton);
    QCOMPARE(Column(g, 2), QStringList(5, QString()));
    f.prompts->log.clear();
    f.prompts->fileNames << path;
    QTest::mouseClick(g.IconLoadReg, Qt::LeftButton);
    // The only prompt is the open dialog, logged with an empty title; no message follows the load.
    QCOMPARE(f.prompts->log, QStringList({"open: "}));
    QVERIFY(g.CalibrationGrid().Rows == typed.Rows);

    // The first cell that is no number in row order is u(X) of row 2. It becomes the current cell,
    // so typing goes straight into it.
    g.connectregbutton->Click();
    QCOMPARE(f.prompts->log.last(),
             QStringLiteral("error: Row 2, u(X): 'n/a' is not a Real number"));
    QVERIFY(!g.project.CurveConnected);
    QCOMPARE(grid->Row(), 2);
    QCOMPARE(grid->Col(), 2);
    // Typed over, the next bad cell is named; the comma of another became a point.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.01"));
    g.connectregbutton->Click();
    QCOMPARE(f.prompts->log.last(),
             QStringLiteral("error: Row 3, X: '\"1 2\"' is not a Real number"));
    QCOMPARE(grid->Row(), 3);
    QCOMPARE(grid->Col(), 1);
    // The refused connection has already turned the comma of row 4 into a point.
    QCOMPARE(grid->Cells(4, 4), QStringLiteral("0.1"));
    // Typing "3" over the quoted X leaves every cell a number, so the connection succeeds.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    g.connectregbutton->Click();
    QVERIFY(g.project.CurveConnected);
}

void CalibrationStepTest::languageKeepsTheCurve() {
    TShellFixture f;
    TGraf& g = f.graf();
    TypeExactData(g);
    g.connectregbuttonClick(g.connectregbutton);
    QVERIFY(g.project.CurveConnected);
    // A stale heading, to show that changing the language rewrites the headings.
    g.StringGrid4->SetCells(1, 0, QStringLiteral("stale"));
    QVERIFY(ApplyLanguage(QStringLiteral("default")));
    QVERIFY(g.project.CurveConnected);
    QVERIFY(g.connectregbutton->ButtonOn());
    QCOMPARE(g.connectregbutton->Caption(), QStringLiteral("Connected"));
    // The heading comes back as "Value" because the X kind, constant, is kept.
    QCOMPARE(g.StringGrid4->Cells(1, 0), QStringLiteral("Value"));
    QCOMPARE(g.ComboBox3->currentIndex(), 4);
    QCOMPARE(g.LabelObservations->text(), QStringLiteral("Observations"));
    QCOMPARE(g.TLS->toolTip(), QStringLiteral("Total Least Squares"));
    QCOMPARE(g.LabelTLS->toolTip(),
             QStringLiteral("Total Least Squares via Primary Component Analysis"));
    QCOMPARE(g.Label_interpolacion->text(), QStringLiteral("Interpolation"));
}

void CalibrationStepTest::calculatorFromThePath() {
    QTemporaryDir dir;
    const QByteArray path = qgetenv("PATH");
    const QString marker = dir.filePath(QStringLiteral("started"));
    {
        QFile script(dir.filePath(QStringLiteral("xcalc")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script only touches a marker file, so the test can see that the button started it.
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        script.close();
        // Owner-execute is set so the shell can run the script as a command.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    {
        // PATH holds only the temporary folder while the fixture is built, then is restored at
        // once. The button's state is expected to be fixed when the window is built.
        qputenv("PATH", dir.path().toUtf8());
        TShellFixture f;
        qputenv("PATH", path);
        QVERIFY(f.graf().calcbutton->Enabled());
        f.graf().calcbuttonClick(f.graf().calcbutton);
        // The script runs outside the test, so QTRY_VERIFY polls until the marker exists.
        QTRY_VERIFY(QFile::exists(marker));
    }
    {
        QTemporaryDir empty;
        // An empty folder on PATH: no calculator is found, and the button stays disabled.
        qputenv("PATH", empty.path().toUtf8());
        TShellFixture f;
        qputenv("PATH", path);
        QVERIFY(!f.graf().calcbutton->Enabled());
    }
}

// Creates the application and runs every private slot. The moc include follows because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(CalibrationStepTest)
#include "calibration_step_test.moc"
