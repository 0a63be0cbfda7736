// The keys and the clipboard of every grid one types into, as a user meets them: copy, Delete
// and paste of a cell and of a block, a click then typing, a double click, the keys after a
// message box, and the files holding what was typed and pasted.
#include "gridkeys.h"
#include "shellfixture.h"

#include "calibration/curvefile.h"
#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "files/modelopen.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "projectedits/readingsgrid.h"
#include "projectedits/readingstext.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>

namespace {

using TCell = std::pair<int, int>; // column, row
using TCells = std::map<TCell, QString>;

void ShowActive(TGraf& g) {
    g.show();
    QApplication::setActiveWindow(&g);
    QVERIFY(QTest::qWaitForWindowActive(&g));
}

void Update(TGraf& g, const QString& model) {
    g.Memo1->setPlainText(model);
    g.ButtonactualizClick(g.Buttonactualiz);
}

void ChooseKind(QComboBox* list, int kind) {
    list->setCurrentIndex(kind);
    emit list->activated(kind);
}

// Every input of the model defined as normal, so the correlation connects.
void DefineInputs(TGraf& g) {
    for (TParameter& r : g.project.ParameterList) {
        if (r.Distribucion == DistCode::Intermedio || r.Distribucion == DistCode::Resultado)
            continue;
        r.Distribucion = DistCode::Normal;
        r.Valor = "1";
        r.Par_a = "1";
        r.Inicializado = true;
        r.stddev = 1;
    }
}

void TypeInto(TStringGrid* grid, TCell cell, const QString& text, TCells& expected) {
    ClickCell(grid, cell.first, cell.second);
    TypeKeys(text);
    PressKey(Qt::Key_Return);
    expected[cell] = text;
}

// An HTML-only clipboard: no text to paste.
void PutHtmlOnly() {
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>9</b>"));
    QApplication::clipboard()->setMimeData(data);
}

struct TKeyPair {
    QKeySequence copy;
    QKeySequence paste;
};

void Press(const QKeySequence& keys) {
    const QKeyCombination combination = keys[0];
    PressKey(combination.key(), combination.keyboardModifiers());
}

// Two cells and, where the grid selects blocks, a block of two by two: typed, copied, deleted
// and pasted back with each pair of keys, a copy pasted elsewhere, an HTML-only clipboard pasted
// over nothing. `expected` gets what the cells must hold.
void CopyDeleteAndPasteBack(TStringGrid* grid, const std::vector<TCell>& cells, bool blocks,
                            TCells& expected) {
    const TKeyPair pairs[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_V)},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}};
    const TCell a = cells[0], b = cells[1], elsewhere = cells[2];
    TypeInto(grid, a, "1.5", expected);
    TypeInto(grid, b, "-2.25", expected);
    for (int k = 0; k < 2; ++k) {
        const TCell at = k ? b : a;
        ClickCell(grid, at.first, at.second);
        Press(pairs[k].copy);
        QCOMPARE(QApplication::clipboard()->text(), expected[at] + "\r\n");
        PressKey(Qt::Key_Delete);
        QCOMPARE(grid->Cells(at.first, at.second), QString());
        Press(pairs[k].paste);
        QCOMPARE(grid->Cells(at.first, at.second), expected[at]);
    }
    ClickCell(grid, elsewhere.first, elsewhere.second);
    Press(pairs[1].paste);
    expected[elsewhere] = expected[b];
    QCOMPARE(grid->Cells(elsewhere.first, elsewhere.second), expected[b]);

    PutHtmlOnly();
    ClickCell(grid, a.first, a.second);
    for (const TKeyPair& keys : pairs)
        Press(keys.paste);
    QCOMPARE(grid->Cells(a.first, a.second), expected[a]);
    TypeKeys("3");
    PressKey(Qt::Key_Return);
    expected[a] = "3";
    QCOMPARE(grid->Cells(a.first, a.second), expected[a]);
    if (!blocks) return;

    // The block from cells[3] to cells[4], pasted back and then at cells[5].
    const TCell from = cells[3], to = cells[4], target = cells[5];
    QStringList lines;
    for (int r = from.second; r <= to.second; ++r) {
        QStringList row;
        for (int c = from.first; c <= to.first; ++c) {
            TypeInto(grid, {c, r}, QStringLiteral("%1.%2").arg(r).arg(c), expected);
            row << expected[{c, r}];
        }
        lines << row.join(u'\t');
    }
    for (const TKeyPair& keys : pairs) {
        ClickCell(grid, from.first, from.second);
        ClickCell(grid, to.first, to.second, Qt::ShiftModifier);
        Press(keys.copy);
        QCOMPARE(QApplication::clipboard()->text(), lines.join("\r\n") + "\r\n");
        PressKey(Qt::Key_Delete);
        for (int r = from.second; r <= to.second; ++r)
            for (int c = from.first; c <= to.first; ++c)
                QCOMPARE(grid->Cells(c, r), QString());
        // The block still selected, the current cell at its far corner: it goes back in place.
        Press(keys.paste);
        for (int r = from.second; r <= to.second; ++r)
            for (int c = from.first; c <= to.first; ++c)
                QCOMPARE(grid->Cells(c, r), expected[TCell(c, r)]);
    }
    ClickCell(grid, target.first, target.second);
    Press(pairs[0].paste);
    for (int r = from.second; r <= to.second; ++r)
        for (int c = from.first; c <= to.first; ++c)
            expected[{target.first + c - from.first, target.second + r - from.second}] =
                expected[{c, r}];
}

QString Expected(const TCells& expected, TCell cell, const QString& otherwise = QString()) {
    const auto found = expected.find(cell);
    return found == expected.end() ? otherwise : found->second;
}

TModelFileContent SavedModel(TShellFixture& f, const QTemporaryDir& dir) {
    const QString file = dir.filePath("typed.vmd");
    f.prompts->fileNames = {file};
    f.graf().Guardarmodelo1Click(f.graf().iconsave);
    return ReadModelFile(file, TModelFileReader::Full);
}

TCurveFileData SavedCurve(TShellFixture& f, const QTemporaryDir& dir) {
    const QString file = dir.filePath("typed.vcv");
    f.prompts->fileNames = {file};
    f.graf().IconSaveRegClick(f.graf().IconSaveReg);
    return ReadCurveFile(file);
}

// The calibration grid of 8 observations, both kinds normal, on its step.
TStringGrid* CalibrationGrid(TGraf& g, int observations = 8) {
    g.LA_S1Click(g.LB_tools);
    ChooseKind(g.ComboBox3, 1);
    ChooseKind(g.ComboBox4, 1);
    g.SpinEdit3->setValue(observations);
    return g.StringGrid4;
}

// The correlation grid of y = a + b + c + d, its inputs defined, on its step.
TStringGrid* CorrelationGrid(TGraf& g) {
    g.SpinEdit1->setValue(100000);
    Update(g, "y=a+b+c+d");
    DefineInputs(g);
    g.LA_S1Click(g.LA_S4);
    return g.StringGridCorrelation;
}

} // namespace

class GridKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseBuiltInMessages(); }
    // An editor the grid closed is never committed or closed again, whatever took the focus.
    void init() { QTest::failOnWarning(QRegularExpression("editor that does not belong")); }
    void everyGridCopiesDeletesAndPastesWithEachKey_data();
    void everyGridCopiesDeletesAndPastesWithEachKey();
    void firstKeyAfterAMessageLands_data();
    void firstKeyAfterAMessageLands();
    void clickThenTypingReplacesDoubleClickEditsInside();
    void pastedPairsPassOverAGreyedColumn();
    void cellEditorRefusesALineBreak();
};

void GridKeysTest::everyGridCopiesDeletesAndPastesWithEachKey_data() {
    QTest::addColumn<QString>("grid");
    for (const char* grid : {"readings", "calibration", "correlation", "symbols"})
        QTest::newRow(grid) << QString::fromLatin1(grid);
}

void GridKeysTest::everyGridCopiesDeletesAndPastesWithEachKey() {
    QFETCH(QString, grid);
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    QTemporaryDir dir;
    TCells expected;

    if (grid == "calibration") {
        TStringGrid* data = CalibrationGrid(g);
        CopyDeleteAndPasteBack(data, {{1, 1}, {3, 2}, {4, 3}, {1, 4}, {2, 5}, {3, 6}}, true,
                               expected);
        const TCurveFileData saved = SavedCurve(f, dir);
        QCOMPARE(saved.Observations, 8);
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 4; ++c) {
                QCOMPARE(data->Cells(c, r), Expected(expected, {c, r}));
                QCOMPARE(saved.Rows[size_t(r - 1)][size_t(c - 1)], Expected(expected, {c, r}));
            }
    } else if (grid == "correlation") {
        TStringGrid* corr = CorrelationGrid(g);
        CopyDeleteAndPasteBack(corr, {{2, 1}, {4, 2}, {4, 3}}, false, expected);
        // Coefficients of a covariance: the link connects and the file holds the matrix.
        for (const auto& [cell, text] :
             TCells{{{2, 1}, "0.3"}, {{4, 2}, "-0.25"}, {{4, 3}, "0.5"}}) {
            corr->SetCells(cell.first, cell.second, text);
            expected[cell] = text;
        }
        g.AsHyperBtnCorrelacionar->Click();
        QVERIFY(g.project.CorrelationConnected);
        QStringList cells;
        for (int r = 1; r <= 4; ++r)
            for (int c = r + 1; c <= 4; ++c) {
                QCOMPARE(corr->Cells(c, r), Expected(expected, {c, r}, "0"));
                cells << Expected(expected, {c, r}, "0");
            }
        QCOMPARE(SavedModel(f, dir).CorrelMatrix, cells);
    } else if (grid == "symbols") {
        Update(g, "y=a+b+c+d");
        g.LA_S1Click(g.LA_S2);
        TStringGrid* table = g.StringGrid3;
        CopyDeleteAndPasteBack(table, {{2, 1}, {2, 2}, {2, 3}}, false, expected);
        const TModelFileContent saved = SavedModel(f, dir);
        QCOMPARE(saved.Records.size(), size_t(5));
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(saved.Records[size_t(r - 1)].Descripcion, Expected(expected, {2, r}));
    } else {
        g.SpinEdit1->setValue(100000);
        Update(g, "y=2*r");
        g.AsStringGrid2->SetRow(2);
        g.ComboBox2->setCurrentIndex(DistCode::Experimental);
        emit g.ComboBox2->activated(DistCode::Experimental);
        g.SpinEdit2->setValue(8);
        g.RadioButton2->setChecked(true); // S, X
        TCells shown;
        QTimer::singleShot(0, [&] {
            TFormValores* form = FormValores;
            QApplication::setActiveWindow(form);
            QVERIFY(QTest::qWaitForWindowActive(form));
            TStringGrid* readings = form->StringGrid1;
            CopyDeleteAndPasteBack(readings, {{1, 1}, {2, 2}, {1, 3}, {1, 4}, {2, 5}, {1, 6}}, true,
                                   expected);
            // Every reading filled, so the page applies.
            for (int r = 1; r <= 8; ++r)
                for (int c = 1; c <= 2; ++c)
                    if (readings->Cells(c, r).isEmpty())
                        TypeInto(readings, {c, r}, QStringLiteral("0.%1%2").arg(r).arg(c),
                                 expected);
            for (int r = 1; r <= 8; ++r)
                for (int c = 1; c <= 2; ++c)
                    shown[{c, r}] = readings->Cells(c, r);
            form->Button2->click();
        });
        g.Button20->click();
        QCOMPARE(f.prompts->log, QStringList());
        g.Button4->click();
        QCOMPARE(f.prompts->log, QStringList());
        const TModelFileContent saved = SavedModel(f, dir);
        const TReadingCells cells =
            ReadingCellsFromText(saved.Records[1].Lecturas, ReadingMode::SX, 8);
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 2; ++c) {
                QCOMPARE(shown[TCell(c, r)], Expected(expected, {c, r}));
                QCOMPARE(cells[size_t(r - 1)][c - 1], Expected(expected, {c, r}));
            }
    }
}

void GridKeysTest::firstKeyAfterAMessageLands_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("message");
    for (const char* grid : {"calibration", "correlation"})
        for (const char* message : {"observations", "refusal", "cancelled save"})
            QTest::newRow(QByteArray(grid) + ", " + message)
                << QString::fromLatin1(grid) << QString::fromLatin1(message);
}

// A message box or a dialog takes the focus and gives it back: every key typed after it lands.
void GridKeysTest::firstKeyAfterAMessageLands() {
    QFETCH(QString, grid);
    QFETCH(QString, message);
    TShellFixture f;
    auto prompts = std::make_unique<TFocusTakingPrompts>();
    f.prompts = prompts.get();
    TGraf& g = f.graf();
    g.SetPrompts(std::move(prompts));
    ShowActive(g);
    QTemporaryDir dir;
    const bool calibration = grid == "calibration";
    TStringGrid* cells = calibration ? CalibrationGrid(g, 5) : CorrelationGrid(g);
    const TCell typed = calibration ? TCell(1, 1) : TCell(3, 2);
    const QString number = calibration ? QStringLiteral("-1.5") : QStringLiteral("-0.3");

    if (message == "observations") {
        // The Observations box refuses 3; on the correlation step, the same box first.
        g.LA_S1Click(g.LB_tools);
        g.SpinEdit3->setFocus();
        g.SpinEdit3->selectAll();
        TypeKeys("3");
        PressKey(Qt::Key_Tab);
        QCOMPARE(f.prompts->log.value(0),
                 QStringLiteral("error: Cannot connect a curve with less than 4 pairs of data"));
        // X row 1 is the current cell still, and the box gave the grid the focus.
        if (!calibration) {
            g.LA_S1Click(g.LA_S4);
            ClickCell(cells, typed.first, typed.second);
        }
    } else if (message == "refusal") {
        // The refused cell is made current and named by its place.
        if (calibration) {
            cells->SetCells(1, 1, "x");
            g.connectregbutton->Click();
            QCOMPARE(f.prompts->log.value(0),
                     QStringLiteral("error: Row 1, X: 'x' is not a Real number"));
        } else {
            cells->SetCells(3, 2, "x");
            g.AsHyperBtnCorrelacionar->Click();
            QCOMPARE(f.prompts->log.value(0),
                     QStringLiteral("error: Correlation of b and c: x is not a Real number"));
        }
        QCOMPARE(TCell(cells->Col(), cells->Row()), typed);
    } else {
        ClickCell(cells, typed.first, typed.second);
        if (calibration)
            g.IconSaveRegClick(g.IconSaveReg);
        else
            g.Guardar1Click(g.iconsaveas);
        QVERIFY(f.prompts->log.value(0).startsWith("save: "));
    }
    QTRY_COMPARE(QApplication::activeWindow(), &g);
    TypeKeys(number);
    PressKey(Qt::Key_Return);
    QCOMPARE(cells->Cells(typed.first, typed.second), number);
    f.prompts->log.clear();
    if (calibration) {
        QCOMPARE(SavedCurve(f, dir).Rows[0][0], number);
    } else {
        g.AsHyperBtnCorrelacionar->Click();
        QVERIFY(g.project.CorrelationConnected);
        QCOMPARE(SavedModel(f, dir).CorrelMatrix.value(3), number);
    }
    QCOMPARE(f.prompts->log.size(), 1); // the file dialog
}

// A single click on a cell, the current one too, then typing replaces its text; a double click
// or F2 edits inside it.
void GridKeysTest::clickThenTypingReplacesDoubleClickEditsInside() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    QTemporaryDir dir;
    TStringGrid* corr = CorrelationGrid(g);
    ClickCell(corr, 2, 1);
    ClickCell(corr, 2, 1);
    TypeKeys("0.5");
    PressKey(Qt::Key_Return);
    QCOMPARE(corr->Cells(2, 1), QStringLiteral("0.5"));
    ClickCell(corr, 2, 1);
    ClickCell(corr, 2, 1);
    TypeKeys("0.25");
    PressKey(Qt::Key_Return);
    QCOMPARE(corr->Cells(2, 1), QStringLiteral("0.25"));
    DoubleClickCell(corr, 2, 1);
    TypeKeys("5");
    PressKey(Qt::Key_Return);
    QCOMPARE(corr->Cells(2, 1), QStringLiteral("0.255"));
    g.AsHyperBtnCorrelacionar->Click();
    QCOMPARE(SavedModel(f, dir).CorrelMatrix.value(0), QStringLiteral("0.255"));

    TStringGrid* data = CalibrationGrid(g);
    data->SetCells(1, 2, "12.1");
    ClickCell(data, 1, 2);
    ClickCell(data, 1, 2);
    TypeKeys("12.15");
    QCOMPARE(data->Cells(1, 2), QStringLiteral("12.15"));
    ClickCell(data, 1, 3);
    ClickCell(data, 1, 2);
    PressKey(Qt::Key_F2);
    TypeKeys("0");
    PressKey(Qt::Key_Return);
    QCOMPARE(data->Cells(1, 2), QStringLiteral("12.150"));
    // Inside the text, Delete takes a character; over the whole text it empties the cell.
    ClickCell(data, 1, 2);
    DoubleClickCell(data, 1, 2);
    PressKey(Qt::Key_Home);
    PressKey(Qt::Key_Delete);
    QCOMPARE(data->Cells(1, 2), QStringLiteral("2.150"));
    PressKey(Qt::Key_Return);
    ClickCell(data, 1, 2);
    PressKey(Qt::Key_Delete);
    QCOMPARE(data->Cells(1, 2), QString());
}

// X-Y pairs from a spreadsheet, pasted at X while u(X) is greyed, go to X and Y.
void GridKeysTest::pastedPairsPassOverAGreyedColumn() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    QTemporaryDir dir;
    TStringGrid* data = CalibrationGrid(g, 5);
    ChooseKind(g.ComboBox3, 4);
    ChooseKind(g.ComboBox4, 4);
    QApplication::clipboard()->setText("1\t3.1\r\n2\t4.9\r\n3\t7.2\t99\r\n");
    ClickCell(data, 1, 1);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    const TCurveFileData saved = SavedCurve(f, dir);
    const TCalibrationGrid::TRow rows[3] = {
        {"1", "", "3.1", ""}, {"2", "", "4.9", ""}, {"3", "", "7.2", ""}};
    for (int r = 0; r < 3; ++r)
        QVERIFY(saved.Rows[size_t(r)] == rows[r]);
    // Copied over the greyed column, deleted and pasted back, the pairs come back in place.
    ClickCell(data, 1, 1);
    ClickCell(data, 3, 3, Qt::ShiftModifier);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t3.1\r\n2\t4.9\r\n3\t7.2\r\n"));
    PressKey(Qt::Key_Delete);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(data->Cells(1, r + 1), rows[r][0]);
        QCOMPARE(data->Cells(3, r + 1), rows[r][2]);
    }
    // A block deleted over the greyed column leaves it as it was.
    data->SetCells(2, 2, "kept");
    ClickCell(data, 1, 1);
    ClickCell(data, 3, 2, Qt::ShiftModifier);
    PressKey(Qt::Key_Delete);
    for (int r = 1; r <= 2; ++r) {
        QCOMPARE(data->Cells(1, r), QString());
        QCOMPARE(data->Cells(3, r), QString());
    }
    QCOMPARE(data->Cells(2, 2), QStringLiteral("kept"));
}

// A drop of text with a TAB or a line break into a cell editor changes nothing.
void GridKeysTest::cellEditorRefusesALineBreak() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    TStringGrid* data = CalibrationGrid(g);
    data->SetCells(1, 1, "5");
    ClickCell(data, 1, 1);
    auto* line = qobject_cast<QLineEdit*>(data->indexWidget(data->currentIndex()));
    QVERIFY(line);
    for (const QString& dropped : {QStringLiteral("1\t2"), QStringLiteral("1\n2")}) {
        QMimeData mime;
        mime.setText(dropped);
        const QPoint at = line->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &drop);
        QCOMPARE(line->text(), QStringLiteral("5"));
    }
    PressKey(Qt::Key_Return);
    QCOMPARE(data->Cells(1, 1), QStringLiteral("5"));
}

QTEST_MAIN(GridKeysTest)
#include "grid_keys_test.moc"
