// "Update parameters" in the window, the symbol table with its unit editor, the rows' colours,
// and the correlation step with its connect button and CORRELATED box.
#include "gridkeys.h"
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "files/modelopen.h"
#include "mainwindow/gridtexts_ui.h"
#include "mainwindow/stringgrid_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <map>

namespace {

void Update(TGraf& g, const QString& model) {
    g.Memo1->setPlainText(model);
    g.ButtonactualizClick(g.Buttonactualiz);
}

QStringList Column(const TStringGrid* grid, int col) {
    QStringList cells;
    for (int r = 0; r < grid->RowCount(); ++r)
        cells.append(grid->Cells(col, r));
    return cells;
}

// An input defined as normal with the given standard deviation of its samples.
void DefineInput(TGraf& g, int index, double stddev) {
    TParameter& r = g.project.ParameterList[static_cast<size_t>(index)];
    r.Distribucion = DistCode::Normal;
    r.Valor = "1";
    r.Par_a = QString::number(stddev);
    r.Inicializado = true;
    r.stddev = stddev;
}

// The model y = a + b with a and b defined, their samples spread by 2 and 3.
void TwoInputs(TGraf& g) {
    g.SpinEdit1->setValue(100000);
    Update(g, "y=a+b");
    DefineInput(g, 1, 2.0);
    DefineInput(g, 2, 3.0);
}

void ShowActive(TGraf& g) {
    g.show();
    QApplication::setActiveWindow(&g);
    QVERIFY(QTest::qWaitForWindowActive(&g));
}

void TypeAndEnter(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

QColor CellColour(TStringGrid* grid, int col, int row) {
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    return image.pixelColor(cell.center() + QPoint(0, cell.height() / 2 - 3));
}

} // namespace

class ModelGridsTest : public QObject {
    Q_OBJECT

private slots:
    void updateDerivesTheQuantities();
    void updateCarriesDefinitionsByName();
    void modelThatDoesNotParse();
    void unitEditor();
    void tabLeavesTheUnitEditor();
    void symbolTableEditsReachTheRecords();
    void rowColours();
    void symbolTableOffersTheUpdate();
    void correlationConnects();
    void correlationBadCells();
    void correlationBoxAndLink();
    void keysAfterARefusedCorrelationCellGoNowhere();
    void correlationKeysAsInASpreadsheetReachTheModelFile();
    void symbolTableKeysAsInASpreadsheetReachTheModelFile();
};

void ModelGridsTest::updateDerivesTheQuantities() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit1->setValue(100000);
    g.Panel_with_trash.Resultado_res = "12.5";
    Update(g, "y = x + z\n\nz = 2*w\n");
    QCOMPARE(g.Panel_with_trash.Resultado_res, QStringLiteral("Unknown"));
    QCOMPARE(g.Panel_with_trash.StringGrid2.Cell(1, 3), QStringLiteral("Unknown"));
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y = x + z\nz = 2*w"));
    QVERIFY(!g.project.ModelEditedFlag);
    QCOMPARE(Column(g.StringGrid3, 0), (QStringList{" Parameter", "y", "x", "z", "w"}));
    QCOMPARE(Column(g.AsStringGrid2, 0).mid(1), (QStringList{"y", "x", "z", "w"}));
    QCOMPARE(Column(g.AsStringGrid2, 2).mid(1), (QStringList{"Result", "", "Interim result", ""}));
    const int codes[] = {25, 0, 24, 0};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(g.project.ParameterList[static_cast<size_t>(i)].Distribucion, codes[i]);
    // The inputs' samples are drawn for the trials box, and the count is recorded with them;
    // the result and the intermediate quantity hold none.
    QCOMPARE(g.project.SampledTrials, 100000);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(g.project.ParameterSamples[static_cast<size_t>(i)].size(),
                 size_t(codes[i] == 0 ? 100000 : 0));
    TStringGrid* corr = g.StringGridCorrelation;
    QCOMPARE(corr->ColCount(), 3);
    QCOMPARE(corr->RowCount(), 3);
    QCOMPARE(Column(corr, 0), (QStringList{"", "x", "w"}));
    QCOMPARE(corr->Cells(1, 0), QStringLiteral("x"));
    QCOMPARE(corr->Cells(2, 0), QStringLiteral("w"));
    QCOMPARE(corr->Cells(2, 1), QStringLiteral("0"));
    QCOMPARE(corr->Cells(2, 2), QStringLiteral("1"));
    QCOMPARE(g.Panel_with_trash.StringGrid1.RowCount(), 4);
    QCOMPARE(g.Panel_with_trash.StringGrid1.Cell(3, 0), QStringLiteral("Result"));
    QCOMPARE(g.Panel_with_trash.StringGrid1.Cell(3, 2), QStringLiteral("Interim result"));
    QVERIFY(f.prompts->log.isEmpty());
}

void ModelGridsTest::updateCarriesDefinitionsByName() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit1->setValue(100000);
    Update(g, "y=a*c");
    DefineInput(g, 1, 0.1);
    g.project.ParameterList[1].Unidades = "kg";
    g.project.ParameterList[1].Descripcion = "mass";
    Update(g, "y=a*b");
    QVERIFY(g.project.ParameterList[1].Inicializado);
    QCOMPARE(g.StringGrid3->Cells(1, 2), QStringLiteral("kg"));
    QCOMPARE(g.StringGrid3->Cells(2, 2), QStringLiteral("mass"));
    QVERIFY(!g.project.ParameterList[2].Inicializado);
    Update(g, "y=A*b");
    QVERIFY(!g.project.ParameterList[1].Inicializado);
    QCOMPARE(g.StringGrid3->Cells(1, 2), QString());
}

void ModelGridsTest::modelThatDoesNotParse() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit1->setValue(100000);
    Update(g, "y=a*b");
    const QStringList postfix = g.project.PostfixModel;
    Update(g, "y=a**b\n\n");
    QVERIFY(!f.prompts->log.isEmpty());
    QVERIFY(g.project.ModelEditedFlag); // "Update parameters" is still offered
    QCOMPARE(g.project.PostfixModel, postfix);
    QCOMPARE(Column(g.StringGrid3, 0), (QStringList{" Parameter", "y", "a", "b"}));
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=a**b"));
}

namespace {
// Opens the unit editor over the unit cell of `row`, as choosing the cell does.
QComboBox* OpenUnitEditor(TGraf& g, int row) {
    g.StringGrid3->setCurrentCell(row, 1);
    static_cast<QAbstractItemView*>(g.StringGrid3)->edit(g.StringGrid3->currentIndex());
    return g.UnitEditor();
}
} // namespace

void ModelGridsTest::unitEditor() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit1->setValue(100000);
    Update(g, "y=v*t");
    const struct {
        const char16_t* typed;
        const char16_t* stored;
    } cases[] = {
        {u"Microlitros", u"µl"},
        {u"m/s2", u"m/s²"},
        {u"kg·m2/s2", u"kg·m²/s²"},
        {u"M2", u"M2"},
    };
    for (const auto& c : cases) {
        QComboBox* editor = OpenUnitEditor(g, 2);
        QVERIFY(editor);
        const QRect cell = g.StringGrid3->visualRect(g.StringGrid3->model()->index(2, 1));
        QCOMPARE(editor->x(), cell.x() + 1);
        QCOMPARE(editor->width(), cell.width() + 1);
        editor->setEditText(QString::fromUtf16(c.typed));
        g.StringGrid3->CloseCellEditor(true);
        const QString stored = QString::fromUtf16(c.stored);
        QVERIFY(!g.UnitEditor());
        QCOMPARE(g.StringGrid3->Cells(1, 2), stored);
        // At once in the record and the quantity grid, so a run uses it.
        QCOMPARE(g.project.ParameterList[1].Unidades, stored);
        QCOMPARE(g.AsStringGrid2->Cells(1, 2), stored);
    }
    // The editor opens with the cell's text.
    QCOMPARE(OpenUnitEditor(g, 2)->currentText(), QStringLiteral("M2"));
    g.StringGrid3->CloseCellEditor(false);
}

void ModelGridsTest::tabLeavesTheUnitEditor() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.SpinEdit1->setValue(100000);
    Update(g, "y=v*t");
    g.show();
    g.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.LA_S1Click(g.LA_S2);
    g.StringGrid3->setFocus();
    g.StringGrid3->SetCol(1);
    g.StringGrid3->SetRow(1);
    QVERIFY(g.UnitEditor());
    QVERIFY(g.UnitEditor()->hasFocus());
    g.UnitEditor()->setEditText("m2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(g.StringGrid3->Cells(1, 1), QString::fromUtf16(u"m²"));
    QCOMPARE(g.project.ParameterList[0].Unidades, QString::fromUtf16(u"m²"));
    // The table took the Tab: the description cell is current and the focus stays there.
    QCOMPARE(g.StringGrid3->Col(), 2);
    QVERIFY(!g.UnitEditor());
    QVERIFY(g.StringGrid3->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == g.StringGrid3);
}

void ModelGridsTest::symbolTableEditsReachTheRecords() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    // Before any update there is no record to store into.
    g.StringGrid3->AsUserEdit([&g] { g.StringGrid3->SetCells(2, 1, "nothing"); });
    QVERIFY(g.project.ParameterList.empty());

    g.SpinEdit1->setValue(100000);
    Update(g, "y=a+b");
    g.LA_S1Click(g.LA_S2);
    ClickCell(g.StringGrid3, 2, 2);
    TypeAndEnter("length of the rod");
    QCOMPARE(g.StringGrid3->Cells(2, 2), QStringLiteral("length of the rod"));
    QCOMPARE(g.project.ParameterList[1].Descripcion, QStringLiteral("length of the rod"));
    // The program's own writes into the table come from the records, never go back into them.
    g.StringGrid3->SetCells(2, 2, "written");
    QCOMPARE(g.project.ParameterList[1].Descripcion, QStringLiteral("length of the rod"));
}

void ModelGridsTest::rowColours() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.resize(1096, 606);
    g.LA_S1Click(g.LA_S2);
    g.show();
    // No quantity list: white rows; the selected cell light blue.
    g.StringGrid3->setCurrentCell(1, 2);
    QCOMPARE(CellColour(g.StringGrid3, 1, 1), QColor(Qt::white));
    QCOMPARE(CellColour(g.StringGrid3, 2, 1), QColor(0xDA, 0xE3, 0xF3));

    g.SpinEdit1->setValue(100000);
    Update(g, "y=a+b");
    DefineInput(g, 1, 0.1);
    g.StringGrid3->viewport()->update();
    QCOMPARE(CellColour(g.StringGrid3, 1, 1), QColor(0xEF, 0xED, 0xE2)); // the result
    QCOMPARE(CellColour(g.StringGrid3, 2, 2), QColor(0xEC, 0xF9, 0xED)); // a defined input
    QCOMPARE(CellColour(g.StringGrid3, 1, 3), QColor(Qt::white));        // b, not defined
    g.LA_S1Click(g.LA_S3);
    g.AsStringGrid2->viewport()->update();
    QCOMPARE(CellColour(g.AsStringGrid2, 1, 2), QColor(0xEC, 0xF9, 0xED));
    // A click on the symbol column selects the row, which turns light blue.
    const QRect symbol = g.AsStringGrid2->visualRect(g.AsStringGrid2->model()->index(3, 0));
    QTest::mouseClick(g.AsStringGrid2->viewport(), Qt::LeftButton, {}, symbol.center());
    QCOMPARE(g.AsStringGrid2->Row(), 3);
    QCOMPARE(CellColour(g.AsStringGrid2, 2, 3), QColor(0xDA, 0xE3, 0xF3));
}

void ModelGridsTest::symbolTableOffersTheUpdate() {
    TShellFixture f;
    TGraf& g = f.graf();
    // An empty model asks nothing.
    g.StringGrid3Click(g.StringGrid3);
    QVERIFY(f.prompts->log.isEmpty());

    g.SpinEdit1->setValue(100000);
    g.Memo1->setPlainText("y=a+b");
    f.prompts->answers = {TAnswer::Yes};
    g.StringGrid3Click(g.StringGrid3);
    QCOMPARE(f.prompts->log.value(0),
             QStringLiteral("ask: Model has been updated. Want to update parameters?"));
    QCOMPARE(f.prompts->buttons, QStringList{"ok/cancel"});
    QCOMPARE(g.project.ParameterList.size(), size_t(3));

    // Updated and unchanged: nothing to ask.
    f.prompts->log.clear();
    g.StringGrid3Click(g.StringGrid3);
    QVERIFY(f.prompts->log.isEmpty());
}

void ModelGridsTest::correlationConnects() {
    TShellFixture f;
    TGraf& g = f.graf();
    TwoInputs(g);
    TStringGrid* corr = g.StringGridCorrelation;
    // Only the cells above the diagonal can be chosen.
    QVERIFY(g.StringGridCorrelationSelectCell(corr, 2, 1));
    QVERIFY(!g.StringGridCorrelationSelectCell(corr, 1, 2));
    QVERIFY(!g.StringGridCorrelationSelectCell(corr, 1, 1));

    corr->SetCells(2, 1, "0.5");
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QVERIFY(f.prompts->log.isEmpty());
    QVERIFY(g.project.CorrelationConnected);
    QVERIFY(g.AsHyperBtnCorrelacionar->ButtonOn());
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("Disconnect"));
    QVERIFY(g.CheckBoxCorrelation->isChecked());
    const D2Array& l = g.project.CholeskyFactor;
    QCOMPARE(l[0][0], 2.0);
    QCOMPARE(l[1][0], 1.5);
    QVERIFY(std::abs(l[1][1] - 3 * std::sqrt(0.75)) < 1e-12);

    // The button reading "Disconnect" disconnects.
    g.AsHyperBtnCorrelacionar->Click();
    QVERIFY(!g.project.CorrelationConnected);
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
    QCOMPARE(g.AsHyperBtnCorrelacionar->Caption(), QStringLiteral("Connect to project"));

    // An update switches the link off and the box with it; the pair keeps its coefficient.
    g.AsHyperBtnCorrelacionar->Click();
    QVERIFY(g.CheckBoxCorrelation->isChecked());
    Update(g, "y=a+b");
    QVERIFY(!g.project.CorrelationConnected);
    QVERIFY(!g.AsHyperBtnCorrelacionar->ButtonOn());
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
    QCOMPARE(corr->Cells(2, 1), QStringLiteral("0.5"));

    // A single input: "1" in cell (1, 1), and the link stays off.
    Update(g, "y=2*a");
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QCOMPARE(corr->Cells(1, 1), QStringLiteral("1"));
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
}

void ModelGridsTest::correlationBadCells() {
    TShellFixture f;
    TGraf& g = f.graf();
    TwoInputs(g);
    TStringGrid* corr = g.StringGridCorrelation;
    const struct {
        const char* cell;
        const char* message;
    } cases[] = {
        {"0,5", "error: Correlation of a and b: 0,5 is not a Real number"},
        {"", "error: Correlation of a and b:  is not a Real number"},
        {"nan", "error: Correlation of a and b: nan is not a Real number"},
        {"1.2", "error: Correlation of a and b: Matriz invàlida"},
    };
    for (const auto& c : cases) {
        corr->SetCells(2, 1, QString::fromUtf8(c.cell));
        g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
        QCOMPARE(f.prompts->log.last(), QString::fromUtf8(c.message));
        QVERIFY(!g.project.CorrelationConnected);
        QVERIFY(!g.CheckBoxCorrelation->isChecked());
    }
    // Coefficients that no covariance can have (not positive definite): slot 59, the link off.
    Update(g, "y=a+b+c");
    for (int i = 1; i <= 3; ++i)
        DefineInput(g, i, 1.0);
    corr->SetCells(2, 1, "0.9");
    corr->SetCells(3, 1, "0.9");
    corr->SetCells(3, 2, "-0.9");
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QCOMPARE(f.prompts->log.last(), QStringLiteral("error: Illegal value in correlation matrix"));
    QVERIFY(!g.project.CorrelationConnected);
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
    TwoInputs(g);

    // A matrix without a factor (an input with no spread): slot 59, the link off.
    DefineInput(g, 1, 0.0);
    corr->SetCells(2, 1, "0.5");
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QCOMPARE(f.prompts->log.last(), QStringLiteral("error: Illegal value in correlation matrix"));
    QVERIFY(!g.AsHyperBtnCorrelacionar->ButtonOn());
    QVERIFY(!g.CheckBoxCorrelation->isChecked());

    // A heading that names no quantity: its message, the link off, and the program goes on.
    DefineInput(g, 1, 2.0);
    corr->SetCells(2, 0, "zz");
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QVERIFY(f.prompts->log.last().contains("zz"));
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
}

void ModelGridsTest::correlationBoxAndLink() {
    TShellFixture f;
    TGraf& g = f.graf();
    TwoInputs(g);
    // All coefficients 0: the step is shown and the box unticks itself.
    g.CheckBoxCorrelation->setChecked(true);
    QCOMPARE(g.ActiveStep(), 4);
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
    QVERIFY(!g.project.CorrelationConnected);

    g.StringGridCorrelation->SetCells(2, 1, "0.3");
    g.LabelCorrelatedClick(g.LabelCorrelated);
    QVERIFY(g.CheckBoxCorrelation->isChecked());
    QVERIFY(g.project.CorrelationConnected);
    QVERIFY(g.AsHyperBtnCorrelacionar->ButtonOn());

    g.CheckBoxCorrelation->setChecked(false);
    QVERIFY(!g.project.CorrelationConnected);
    QVERIFY(!g.AsHyperBtnCorrelacionar->ButtonOn());

    // A bad cell while ticking: the message, and box and link stay off together.
    g.StringGridCorrelation->SetCells(2, 1, "x");
    g.CheckBoxCorrelation->setChecked(true);
    QCOMPARE(f.prompts->log.last(),
             QStringLiteral("error: Correlation of a and b: x is not a Real number"));
    QVERIFY(!g.CheckBoxCorrelation->isChecked());
    QVERIFY(!g.project.CorrelationConnected);
}

void ModelGridsTest::keysAfterARefusedCorrelationCellGoNowhere() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    TwoInputs(g);
    Update(g, "y=a+b+c");
    DefineInput(g, 3, 1.0);
    TStringGrid* corr = g.StringGridCorrelation;
    g.LA_S1Click(g.LA_S4);
    ClickCell(corr, 2, 1);
    TypeAndEnter("0.5");
    const TGridRows typed = GridTexts(*corr);

    // The diagonal, below it and the headings: typing after the click changes no cell, and no
    // cell stays highlighted as if it took the keys.
    const std::pair<int, int> refused[] = {{2, 2}, {3, 3}, {1, 3}, {0, 2}, {3, 0}};
    for (const auto& [col, row] : refused) {
        ClickCell(corr, col, row);
        QVERIFY(!corr->indexWidget(corr->currentIndex()));
        QVERIFY(corr->selectedItems().isEmpty());
        TypeAndEnter("5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(GridTexts(*corr), typed);
    }
    g.AsHyperBtnCorrelacionarClick(g.AsHyperBtnCorrelacionar);
    QCOMPARE(f.prompts->log, QStringList());
    QVERIFY(g.project.CorrelationConnected);

    // A cell chosen again, by a click or a move, takes the keys as before.
    ClickCell(corr, 2, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    TypeAndEnter("0.25");
    QCOMPARE(corr->Cells(3, 1), QStringLiteral("0.25"));
    ClickCell(corr, 1, 1);
    ClickCell(corr, 3, 2);
    TypeAndEnter("-0.5");
    QCOMPARE(corr->Cells(3, 2), QStringLiteral("-0.5"));
    QCOMPARE(corr->Cells(2, 1), QStringLiteral("0.5"));
}

namespace {

// y = q1 + ... + qn, updated with the window shown and active.
void ManyInputs(TShellFixture& f, int n) {
    TGraf& g = f.graf();
    ShowActive(g);
    g.SpinEdit1->setValue(100000);
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("q%1").arg(i);
    Update(g, "y=" + names.join(u'+'));
}

TModelFileContent SavedModel(TShellFixture& f, const QTemporaryDir& dir) {
    const QString file = dir.filePath("typed.vmd");
    f.prompts->fileNames = {file};
    f.graf().Guardarmodelo1Click(f.graf().iconsave);
    return ReadModelFile(file, TModelFileReader::Full);
}

} // namespace

// Coefficients typed with Return down a column and with Tab along a row, one typed over and
// taken back with Escape, a block pasted: each in its own cell, connected and saved as typed.
void ModelGridsTest::correlationKeysAsInASpreadsheetReachTheModelFile() {
    TShellFixture f;
    TGraf& g = f.graf();
    ManyInputs(f, 12);
    for (int i = 1; i <= 12; ++i)
        DefineInput(g, i, 1.0);
    g.LA_S1Click(g.LA_S4);
    TStringGrid* corr = g.StringGridCorrelation;
    std::map<std::pair<int, int>, QString> typed; // (column, row)
    QStringList down, across;
    for (int i = 1; i <= 10; ++i) {
        down << QStringLiteral("0.%1").arg(i, 2, 10, QChar(u'0'));
        typed[{12, i}] = down.last();
        across << QStringLiteral("-0.%1").arg(i, 2, 10, QChar(u'0'));
        typed[{i + 1, 1}] = across.last();
    }
    ClickCell(corr, 12, 1);
    TypeEach(down, Qt::Key_Return);
    QCOMPARE(corr->Row(), 11);
    ClickCell(corr, 2, 1);
    TypeEach(across, Qt::Key_Tab);
    TypeOverAndEscape(corr, 3, 1, "0.99");
    // The block lands one field a cell; nothing lands on the diagonal.
    PasteWhileTyping(corr, 6, 4, "1", "0.05\t0.06\r\n0.07\t0.08\r\n");
    typed[{6, 4}] = "0.05";
    typed[{7, 4}] = "0.06";
    typed[{6, 5}] = "0.07";
    typed[{7, 5}] = "0.08";
    QStringList shown, expected;
    for (int r = 1; r <= 12; ++r)
        for (int c = r + 1; c <= 12; ++c) {
            shown << corr->Cells(c, r);
            expected << (typed.count({c, r}) ? typed[{c, r}] : QStringLiteral("0"));
        }
    QCOMPARE(shown, expected);
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(corr->Cells(i, i), QStringLiteral("1"));

    g.AsHyperBtnCorrelacionar->Click();
    QCOMPARE(f.prompts->log, QStringList());
    QVERIFY(g.project.CorrelationConnected);
    QTemporaryDir dir;
    const TModelFileContent saved = SavedModel(f, dir);
    QVERIFY(saved.Correlated);
    QCOMPARE(saved.CorrelMatrix, expected);
}

// Descriptions typed with Return, descriptions and units with Tab, one typed over and taken
// back with Escape, a block pasted while typing: each in its own cell and saved as typed.
void ModelGridsTest::symbolTableKeysAsInASpreadsheetReachTheModelFile() {
    TShellFixture f;
    TGraf& g = f.graf();
    ManyInputs(f, 16);
    g.LA_S1Click(g.LA_S2);
    TStringGrid* table = g.StringGrid3;
    QStringList descriptions(17), units(17);
    QStringList down;
    for (int r = 1; r <= 10; ++r)
        down << (descriptions[r - 1] = QStringLiteral("quantity %1, as read").arg(r));
    ClickCell(table, 2, 1);
    TypeEach(down, Qt::Key_Return);
    QCOMPARE(table->Row(), 11);
    // Tab runs on through the next row's unit and description.
    const QStringList names = {"g", "mg", "kg", "N", "Pa"};
    QStringList across = {descriptions[10] = "eleventh"};
    for (int r = 12; r <= 16; ++r) {
        across << (units[r - 1] = names[r - 12]);
        if (r < 16) across << (descriptions[r - 1] = QStringLiteral("row %1").arg(r));
    }
    QCOMPARE(across.size(), 10);
    TypeEach(across, Qt::Key_Tab);
    QCOMPARE(table->Row(), 16);
    QCOMPARE(table->Col(), 2);
    TypeOverAndEscape(table, 2, 3, "typed over");
    PasteWhileTyping(table, 2, 16, "begun", "pasted 16\tnot a description\r\npasted 17\r\n");
    descriptions[15] = "pasted 16";
    descriptions[16] = "pasted 17";
    for (int r = 1; r <= 17; ++r) {
        QCOMPARE(table->Cells(2, r), descriptions[r - 1]);
        QCOMPARE(table->Cells(1, r), units[r - 1]);
    }
    QTemporaryDir dir;
    const TModelFileContent saved = SavedModel(f, dir);
    QCOMPARE(f.prompts->log.size(), 1); // the file dialog, no message
    QCOMPARE(saved.Records.size(), size_t(17));
    for (int r = 1; r <= 17; ++r) {
        QCOMPARE(saved.Records[size_t(r - 1)].Descripcion, descriptions[r - 1]);
        QCOMPARE(saved.Records[size_t(r - 1)].Unidades, units[r - 1]);
    }
}

QTEST_MAIN(ModelGridsTest)
#include "model_grids_test.moc"
