// The readings window: held text in and out, Ok and Cancel, paste, copy, delete, the check.
#include "gridkeys.h"
#include "shellfixture.h"

#include "controls/memo.h"
#include "files/modelopen.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "projectedits/experimentalpage.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The experimental page's controls the window works with, and the window itself.
struct TReadingsFixture {
    QWidget page;
    QSpinBox* count = new QSpinBox(&page);
    QLabel* symbol = new QLabel(QStringLiteral("L"), &page);
    QPlainTextEdit* memo = new QPlainTextEdit(&page);
    std::array<QRadioButton*, 5> modes{};
    ScriptedPrompts prompts;
    TFormValores form;

    TReadingsFixture(int n, int mode) {
        count->setRange(1, 999);
        count->setValue(n);
        for (auto& radio : modes)
            radio = new QRadioButton(&page);
        modes[mode]->setChecked(true);
        form.SetSource({count, modes, symbol, memo});
        form.SetPrompts(&prompts);
        form.FormShow();
    }
    TStringGrid& grid() { return *form.StringGrid1; }
    QString Held() const { return memo->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }
    QStringList Row(int r) {
        QStringList cells;
        for (int c = 0; c < grid().ColCount(); ++c)
            cells.append(grid().Cells(c, r));
        return cells;
    }
};

// The model y = 2*r with the experimental page shown for r.
void ShowExperimentalPageOfR(TGraf& g) {
    g.SpinEdit1->setValue(100000);
    g.Memo1->setPlainText("y=2*r");
    g.ButtonactualizClick(g.Buttonactualiz);
    g.AsStringGrid2->SetRow(2);
    g.ComboBox2->setCurrentIndex(DistCode::Experimental);
    emit g.ComboBox2->activated(DistCode::Experimental);
}

// Applies the page and saves the model; the file read back.
TModelFileContent ApplyAndSave(TShellFixture& f, const QString& file) {
    TGraf& g = f.graf();
    g.RadioButton7->setChecked(true);
    g.Button4->click();
    f.prompts->fileNames = {file};
    g.Guardarmodelo1Click(g.iconsave);
    return ReadModelFile(file, TModelFileReader::Full);
}

} // namespace

class ReadingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseBuiltInMessages(); }
    void okWritesTheTextAndReopeningShowsIt();
    void heldTextOfAnotherShape();
    void cancelKeepsTheHeldText();
    void pasteFromTheGridAndFromAnEditor();
    void copyDeleteAndRowNumbers();
    void clickChecksTheNumbers();
    void blanksAroundAReadingAgreeWithApply();
    void keysAsInASpreadsheetReachTheModelFile();
    void arrowsAtTheEdgeOfTheTextMoveOn();
    void reopensWithTheKeyboardInTheFirstCell();
};

void ReadingsWindowTest::okWritesTheTextAndReopeningShowsIt() {
    TReadingsFixture f(3, 0);
    QCOMPARE(f.Row(0), (QStringList{"Nº", "L"}));
    QCOMPARE(f.Row(2), (QStringList{"2", ""}));
    f.grid().SetCells(1, 1, "10.1");
    f.grid().SetCells(1, 3, "10.3");
    f.form.Button2Click();
    QCOMPARE(f.Held(), QStringLiteral("Directa\r\n10.1\r\n&\r\n10.3"));
    f.form.FormShow();
    QCOMPARE(f.Row(1), (QStringList{"1", "10.1"}));
    QCOMPARE(f.Row(2), (QStringList{"2", ""}));
    QCOMPARE(f.Row(3), (QStringList{"3", "10.3"}));

    // SX with a missing X; a comma is written as typed.
    TReadingsFixture sx(2, 1);
    QCOMPARE(sx.Row(0), (QStringList{"Nº", "Standard", "L"}));
    sx.grid().SetCells(1, 1, "1");
    sx.grid().SetCells(2, 1, "2,5");
    sx.grid().SetCells(1, 2, "S2");
    sx.form.Button2Click();
    QCOMPARE(sx.Held(), QStringLiteral("SX\r\n1\t2,5\r\nS2\t&"));
}

void ReadingsWindowTest::heldTextOfAnotherShape() {
    TReadingsFixture f(10, 0);
    for (int r = 1; r <= 10; ++r)
        f.grid().SetCells(1, r, QString::number(r));
    f.form.Button2Click();
    // Fewer readings: the first five shown, Ok writes five.
    f.count->setValue(5);
    f.form.FormShow();
    QCOMPARE(f.grid().RowCount(), 6);
    QCOMPARE(f.Row(5), (QStringList{"5", "5"}));
    f.form.Button2Click();
    QCOMPARE(f.Held(), QStringLiteral("Directa\r\n1\r\n2\r\n3\r\n4\r\n5"));
    // Another mode: its empty columns; the held text stays until Ok.
    f.modes[2]->setChecked(true);
    f.form.FormShow();
    QCOMPARE(f.Row(0), (QStringList{"Nº", "Standard", "L", "L", "Standard"}));
    QCOMPARE(f.Row(1), (QStringList{"1", "", "", "", ""}));
    QVERIFY(f.Held().startsWith("Directa"));
    // Only the tag and one row: nothing shown.
    f.modes[0]->setChecked(true);
    f.memo->setPlainText("Directa\n7");
    f.form.FormShow();
    QCOMPARE(f.Row(1), (QStringList{"1", ""}));
}

void ReadingsWindowTest::cancelKeepsTheHeldText() {
    TReadingsFixture f(2, 0);
    f.memo->setPlainText("Directa\n1\n2");
    f.form.FormShow();
    f.grid().SetCells(1, 1, "9");
    f.form.Button1Click();
    QCOMPARE(f.Held(), QStringLiteral("Directa\r\n1\r\n2"));
}

void ReadingsWindowTest::pasteFromTheGridAndFromAnEditor() {
    const QString block = QStringLiteral("a\tb\r\nc d\r\ne\tf\r\n");
    TReadingsFixture f(5, 1);
    QApplication::clipboard()->setText(block);
    f.grid().setCurrentCell(4, 1); // row n - 1
    QTest::keyClick(&f.grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.Row(4), (QStringList{"4", "a", "b"}));
    QCOMPARE(f.Row(5), (QStringList{"5", "c", "d"}));
    QCOMPARE(f.grid().RowCount(), 6);
    // Typing in the grid leaves the clipboard alone.
    QTest::keyClick(&f.grid(), Qt::Key_7);
    QCOMPARE(QApplication::clipboard()->text(), block);

    // While a cell is being edited the paste reaches the grid, not the editor.
    TReadingsFixture g(3, 1);
    QApplication::clipboard()->setText("1 2\n3\t4");
    g.form.show();
    g.grid().setCurrentCell(1, 1);
    g.grid().editItem(g.grid().item(1, 1));
    auto* editor = qobject_cast<QLineEdit*>(g.grid().indexWidget(g.grid().currentIndex()));
    QVERIFY(editor);
    editor->setText("typed");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(g.Row(1), (QStringList{"1", "1", "2"}));
    QCOMPARE(g.Row(2), (QStringList{"2", "3", "4"}));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1 2\n3\t4"));
    g.form.Button2Click();
    QCOMPARE(g.Held(), QStringLiteral("SX\r\n1\t2\r\n3\t4\r\n&\t&"));
}

void ReadingsWindowTest::copyDeleteAndRowNumbers() {
    TReadingsFixture f(3, 1);
    f.grid().SetCells(1, 1, "a");
    f.grid().SetCells(2, 1, "b");
    f.grid().SetCells(1, 2, "c");
    f.grid().SetCells(2, 2, "d");
    f.grid().setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    QApplication::clipboard()->setText("kept");
    QTest::keyClick(&f.grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QTest::keyClick(&f.grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\tb\r\nc\td\r\n"));

    f.grid().clearSelection();
    f.grid().setCurrentCell(2, 2);
    QTest::keyClick(&f.grid(), Qt::Key_Delete);
    QCOMPARE(f.Row(2), (QStringList{"2", "c", ""}));
    // Column 0: the row numbers cannot be edited, and with one current Delete and paste change
    // nothing, as after a click on it.
    f.grid().setCurrentCell(1, 0);
    QTest::keyClick(&f.grid(), Qt::Key_Delete);
    QApplication::clipboard()->setText("x\ty");
    QTest::keyClick(&f.grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.Row(1), (QStringList{"1", "a", "b"}));
    QVERIFY(f.grid().editTriggers() != QAbstractItemView::NoEditTriggers);
}

void ReadingsWindowTest::clickChecksTheNumbers() {
    TReadingsFixture f(3, 1);
    f.grid().SetCells(1, 1, "1");
    f.grid().SetCells(2, 2, "10,5");
    f.grid().SetCells(1, 3, "x");
    f.form.StringGrid1Click();
    QCOMPARE(f.prompts.log, QStringList{QString::fromUtf8("error: 10,5 no es un número válido.")});
    QCOMPARE(f.grid().Cells(2, 2), QString());
    QCOMPARE(f.grid().Col(), 2);
    QCOMPARE(f.grid().Row(), 2);
    QCOMPARE(f.grid().Cells(1, 3), QStringLiteral("x")); // the check stops at the first
    f.form.StringGrid1Click();
    QCOMPARE(f.prompts.log.size(), 2);
    QCOMPARE(f.grid().Cells(1, 3), QString());
    f.form.StringGrid1Click();
    QCOMPARE(f.prompts.log.size(), 2);
}

void ReadingsWindowTest::blanksAroundAReadingAgreeWithApply() {
    TReadingsFixture f(3, 0);
    f.grid().SetCells(1, 1, " 10.1");
    f.grid().SetCells(1, 2, "10.3 ");
    f.grid().SetCells(1, 3, "\t10.2");
    f.form.StringGrid1Click();
    QCOMPARE(f.prompts.log, QStringList()); // numbers to the window
    f.form.Button2Click();
    QCOMPARE(f.Held(), QStringLiteral("Directa\r\n10.1\r\n10.3\r\n10.2"));
    // ... and to Apply.
    TPageEntries page;
    page.MemoValues = f.Held();
    page.ReadingModeRadio = 0;
    page.RadioButton7 = true;
    const TPageResult applied = CheckExperimentalPage(page, TParameter{});
    QCOMPARE(static_cast<int>(applied.status), static_cast<int>(TPageStatus::Accepted));
    QCOMPARE(applied.record.Valor, QStringLiteral("10.2"));
}

// Readings typed through the page's "Values" button with Return, Tab, Escape and a paste, then
// applied and saved: every reading in its own row, the row numbers untouched, the file holding
// exactly what was typed.
void ReadingsWindowTest::keysAsInASpreadsheetReachTheModelFile() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowExperimentalPageOfR(g);
    g.SpinEdit2->setValue(22);
    QStringList readings;
    for (int i = 1; i <= 22; ++i)
        readings << QStringLiteral("10.%1").arg(i, 2, 10, QChar(u'0'));
    QStringList numbers;
    QTimer::singleShot(0, [&] {
        TFormValores* form = FormValores;
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        TStringGrid* grid = form->StringGrid1;
        grid->setFocus();
        TypeEach(readings.mid(0, 10), Qt::Key_Return);
        TypeEach(readings.mid(10, 10), Qt::Key_Tab);
        TypeOverAndEscape(grid, 1, 3, "99");
        ClickCell(grid, 0, 5); // a row number: no cell, no key
        TypeKeys("7");
        PasteWhileTyping(grid, 1, 21, "1", readings[20] + "\r\n" + readings[21] + "\r\n");
        for (int r = 1; r <= 22; ++r)
            numbers << grid->Cells(0, r);
        form->Button2->click();
    });
    g.Button20->click();
    QCOMPARE(f.prompts->log, QStringList());
    for (int r = 1; r <= 22; ++r)
        QCOMPARE(numbers.value(r - 1), QString::number(r));
    const QString held = QStringLiteral("Directa\n") + readings.join(u'\n');
    QCOMPARE(g.MemoValues->toPlainText(), held);

    QTemporaryDir dir;
    const TModelFileContent saved = ApplyAndSave(f, dir.filePath("readings.vmd"));
    QCOMPARE(f.prompts->log.size(), 1); // the file dialog, no message
    QCOMPARE(saved.Records.size(), size_t(2));
    QCOMPARE(saved.Records[1].Lecturas, QString(held).replace(u'\n', QStringLiteral("\r\n")));
}

void ReadingsWindowTest::arrowsAtTheEdgeOfTheTextMoveOn() {
    TReadingsFixture f(3, 1);
    f.form.show();
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.grid().setFocus();
    TypeKeys("0.1");
    PressKey(Qt::Key_Right);
    TypeKeys("5.1");
    // Within the text Left moves the cursor; at its start, to the cell on the left.
    for (int i = 0; i < 3; ++i)
        PressKey(Qt::Key_Left);
    QCOMPARE(f.grid().Col(), 2);
    PressKey(Qt::Key_Left);
    QCOMPARE(f.grid().Col(), 1);
    // The row numbers are no cell to move to.
    PressKey(Qt::Key_Left);
    QCOMPARE(f.grid().Col(), 1);
    QCOMPARE(f.Row(1), (QStringList{"1", "0.1", "5.1"}));
    QCOMPARE(f.prompts.log, QStringList());
}

// Each showing through the page's "Values" button takes the first keys into the first value
// cell, also after the last one was closed with a click on Ok.
void ReadingsWindowTest::reopensWithTheKeyboardInTheFirstCell() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowExperimentalPageOfR(g);
    g.SpinEdit2->setValue(3);
    const QStringList typed[] = {{"10.1", "10.2", "10.3"}, {"20.1", "20.2"}};
    for (const QStringList& readings : typed) {
        QTimer::singleShot(0, [&] {
            TFormValores* form = FormValores;
            QApplication::setActiveWindow(form);
            QVERIFY(QTest::qWaitForWindowActive(form));
            TypeEach(readings, Qt::Key_Return);
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        });
        g.Button20->click();
    }
    QCOMPARE(f.prompts->log, QStringList());
    const QString held = QStringLiteral("Directa\n20.1\n20.2\n10.3");
    QCOMPARE(g.MemoValues->toPlainText(), held);

    QTemporaryDir dir;
    const TModelFileContent saved = ApplyAndSave(f, dir.filePath("reopened.vmd"));
    QCOMPARE(saved.Records.size(), size_t(2));
    QCOMPARE(saved.Records[1].Lecturas, QString(held).replace(u'\n', QStringLiteral("\r\n")));
}

QTEST_MAIN(ReadingsWindowTest)
#include "readings_window_test.moc"
