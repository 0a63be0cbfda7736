// The SIMULATION DATA step in the window: choosing a quantity and a distribution, applying a
// page, the readiness of the run button, the redraw of every input and changes of M.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/memo.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/machinememory.h"
#include "platform/random.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QtTest>

namespace {

// A quantity list as "Update parameters" leaves it: the result first, then the inputs, each
// with its grid row and an array of `trials` samples.
struct TQuantity {
    // Defaults make a brace entry holding only a name, such as {"a"}, an input with code 0 and
    // empty value and parameter texts.
    TQuantity(const char* n, int c = 0, const char* v = "", const char* a = "", const char* b = "")
        : name(n), code(c), valor(v), parA(a), parB(b) {}
    QString name;
    int code; // 0: a new, uninitialised input
    // Populate copies these three texts into Valor, Par_a and Par_b exactly as written, so a
    // decimal comma such as "1,5" reaches the record unconverted.
    QString valor, parA, parB;
};

// Rebuilds the quantity list and its sample arrays from scratch, so each test starts from exactly
// the list it passes. Quantity i goes to record index i and grid row i+1, because row 0 holds the
// headings. For three quantities the grid gets 4 rows and the third quantity sits in row 3.
void Populate(TGraf& g, const QList<TQuantity>& quantities, int trials) {
    Project& p = g.project;
    // Both containers are cleared and filled together so ParameterList and ParameterSamples stay
    // the same length and index-aligned.
    p.ParameterList.clear();
    p.ParameterSamples.clear();
    // One more row than quantities, for the heading row that languageFillsListAndHeadings checks.
    g.AsStringGrid2->SetRowCount(static_cast<int>(quantities.size()) + 1);
    int row = 1;
    for (const TQuantity& q : quantities) {
        TParameter r;
        r.Nombre = q.name;
        r.Distribucion = q.code;
        r.Valor = q.valor;
        r.Par_a = q.parA;
        r.Par_b = q.parB;
        // Only the code decides the applied state, so the result row (Resultado) also counts as
        // initialised.
        r.Inicializado = q.code != 0;
        p.ParameterList.push_back(r);
        // Every quantity, the result included, gets `trials` zeros and nothing is drawn here.
        // Tests that need real samples apply a page or call LlenarMuestreoAleatorio.
        p.ParameterSamples.emplace_back(static_cast<size_t>(trials), 0.0);
        // Column 0 takes the name. Column 2 is cleared even for initialised records, so tests can
        // see when an apply writes the distribution's name there, such as "Gamma".
        g.AsStringGrid2->SetCells(0, row, q.name);
        g.AsStringGrid2->SetCells(2, row, QString());
        ++row;
    }
    // The stored trial count matches the arrays' length. The trial-count test also puts the same
    // number in SpinEdit1 before changing it.
    p.SampledTrials = trials;
    // Cleared so that selecting a row asks nothing about updating the model, unless a test sets
    // the flag itself.
    p.ModelEditedFlag = false;
}

// Chooses a kind in the distribution list as the user does.
void ChooseKind(TGraf& g, int code) {
    // The index is set first so the handler reached through activated sees the chosen entry as
    // current.
    g.ComboBox2->setCurrentIndex(code);
    // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
    // emitted by hand to reach the same handler a real choice does.
    emit g.ComboBox2->activated(code);
}

// Record indices are grid rows minus one: Record(g, 1) is the quantity shown in row 2.
const TParameter& Record(TGraf& g, int index) {
    return g.project.ParameterList[static_cast<size_t>(index)];
}

// A click on a row of the quantity grid, as the user makes it.
void ClickRow(TGraf& g, int row) {
    TStringGrid* grid = g.AsStringGrid2;
    // The cell in column 1 of the row. visualRect gives viewport coordinates, which is what a
    // click on the viewport needs.
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    // A real mouse event goes through the grid's own event handling and focus change, unlike
    // SetRow.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The mass comparison of the example file, with the model already in force.
void PopulateMass(TGraf& g) {
    // The result dm, a Normal input mRc (100000, 0.05) and a Rectangular input rhoa (1.2, 0.01),
    // with 100 trials each.
    Populate(g,
             {{"dm", DistCode::Resultado},
              {"mRc", DistCode::Normal, "100000", "0.05"},
              {"rhoa", DistCode::Rectangular, "1.2", "0.01"}},
             100);
    // Blocking Memo1's signals keeps this text change from reaching its handlers, so
    // ModelEditedFlag stays as Populate left it. Tests then add a blank to make the model count as
    // edited.
    const QSignalBlocker blocker(g.Memo1);
    g.Memo1->setPlainText(QStringLiteral("dm=mRc*rhoa"));
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class InputsPagesTest : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function, so reseeding here makes each test's draws repeatable
    // whatever order the tests run in.
    void init() { SetRandSeed(4242); }

    void languageFillsListAndHeadings();
    void applyStoresDrawsAndMovesOn();
    void rejectedPageStoresNothingAndKeepsItsEntries_data();
    void rejectedPageStoresNothingAndKeepsItsEntries();
    void runButtonFollowsReadiness();
    void rowShowsItsStoredPage();
    void intermediateRowDisablesTheList();
    void regressionRefusedWithoutCurve();
    void leavingThePagesOffersToApply();
    void editedModelAsksToUpdate();
    void declinedUpdateKeepsThePageWithItsRow_data();
    void declinedUpdateKeepsThePageWithItsRow();
    void acceptedUpdateShowsTheClickedRow();
    void redrawOfAnEditedModelKeepsThePageWithItsRow();
    void hiddenPagesAskNothing();
    void experimentalReadingsKeepTheirLines();
    void experimentalRefusalsSayWhy_data();
    void experimentalRefusalsSayWhy();
    void nameColumnSelectsItsRow();
    void applyWithoutQuantitySaysWhy();
    void emptyEntryKeepsThePageWithItsRow();
    void redrawSkipsUninitialisedRows();
    void trialCountGrowsAndShrinks();
    void singleRowRedrawsWithProgressBar();
    void everyPagePictured();
};

void InputsPagesTest::languageFillsListAndHeadings() {
    TShellFixture f;
    TGraf& g = f.graf();
    // The list has 20 entries while the page panel holds 26 pages. Entry 0 is the heading text,
    // and no entry is current until a row is shown.
    QCOMPARE(g.ComboBox2->count(), 20);
    QCOMPARE(g.ComboBox2->currentIndex(), -1);
    QCOMPARE(g.ComboBox2->itemText(0), QStringLiteral("Prob. Distribution"));
    QCOMPARE(g.ComboBox2->itemText(1), QStringLiteral("Normal"));
    QCOMPARE(g.ComboBox2->itemText(19), QStringLiteral("U-shaped"));
    QCOMPARE(g.AsStringGrid2->Cells(0, 0), QStringLiteral(" Parameter"));
    QCOMPARE(g.AsStringGrid2->Cells(2, 0), QStringLiteral(" Prob. Distribution"));
    QCOMPARE(g.AsPagePanel1->count(), 26);
    QCOMPARE(g.AsPagePanel1->currentIndex(), 0);
    QCOMPARE(g.LabelSinPdf->text(), QStringLiteral("Unassigned probability distribution"));
    QCOMPARE(g.Button1->text(), QStringLiteral("Apply"));
    QCOMPARE(g.AsHyperBtn_U->Caption(), QStringLiteral("Apply"));
    QCOMPARE(g.findChild<QLabel*>("Label66")->text(), QStringLiteral("Shape: Real number > 0"));
    QCOMPARE(g.LabelShowAdv->text(), QStringLiteral("Set advanced PDF properties"));
    QCOMPARE(g.RadioButton3->toolTip(),
             QStringLiteral("Value = ( ( Xa + Xb ) / 2 ) - ( ( Sa + Sb ) / 2 )"));
}

// Applying a page stores the record, draws its samples, names the distribution in the grid and
// moves the selection to the next row.
void InputsPagesTest::applyStoresDrawsAndMovesOn() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a"}, {"b"}}, 1000);
    // Row 3 is quantity b (record 2). It is uninitialised, so page 0 is shown and Label17 names
    // it.
    g.AsStringGrid2->SetRow(3);
    QCOMPARE(g.AsPagePanel1->currentIndex(), 0);
    QCOMPARE(g.Label17->text(), QStringLiteral("b"));

    ChooseKind(g, DistCode::Gamma);
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Gamma);
    // Typed with a decimal comma; the record later holds "1.5", so the apply converts the comma to
    // a point.
    g.Edit1_Gamma->setText("1,5");
    g.Edit2_Gamma->setText("2");
    // Button8 is the apply button clicked for the Gamma page here.
    g.Button8->click();

    QVERIFY(f.prompts->log.isEmpty());
    const TParameter& b = Record(g, 2);
    QVERIFY(b.Inicializado);
    QCOMPARE(b.Distribucion, DistCode::Gamma);
    QCOMPARE(b.Valor, QStringLiteral("1.5"));
    QCOMPARE(b.Par_a, QStringLiteral("2"));
    QVERIFY(b.stddev > 0);
    const TSampleArray& samples = g.project.ParameterSamples[2];
    // Every one of the 1000 samples is positive, which also shows the apply replaced Populate's
    // zeros with drawn values.
    QVERIFY(std::all_of(samples.begin(), samples.end(), [](double x) { return x > 0; }));
    QCOMPARE(g.AsStringGrid2->Cells(2, 3), QStringLiteral("Gamma"));
    // The last row applied: row 1 is selected and its page shown.
    QCOMPARE(g.AsStringGrid2->Row(), 1);
    QCOMPARE(g.Label17->text(), QStringLiteral("y"));
    // After the last row the selection wraps to row 1, the result, and its Resultado page is
    // shown.
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Resultado);

    // Showing b again fills its page from the record.
    g.AsStringGrid2->SetRow(3);
    // Selecting the row again restores page, list entry and entries from the record, in the stored
    // point form.
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Gamma);
    QCOMPARE(g.ComboBox2->currentIndex(), DistCode::Gamma);
    QCOMPARE(g.Edit1_Gamma->text(), QStringLiteral("1.5"));
    QCOMPARE(g.Edit2_Gamma->text(), QStringLiteral("2"));
}

// Each row gives a distribution code, the texts for that page's Edit1_ and Edit2_ boxes, and the
// single message expected.
void InputsPagesTest::rejectedPageStoresNothingAndKeepsItsEntries_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown");
    QTest::newRow("normal mean") << int(DistCode::Normal) << "abc"
                                 << "1"
                                 << "error: abc is not a Real number";
    // A Gamma shape of 0 fails the "> 0" rule.
    QTest::newRow("gamma shape 0") << int(DistCode::Gamma) << "0"
                                   << "2"
                                   << "error: Error of parameters. Shape must be real > 0";
    // A k of 10 is refused with this message.
    QTest::newRow("von Mises k 10") << int(DistCode::VonMises) << "1"
                                    << "10"
                                    << "error: Error of parameters. k must be real and take "
                                       "values between 0 and 10";
}

void InputsPagesTest::rejectedPageStoresNothingAndKeepsItsEntries() {
    QFETCH(int, code);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shown);
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a"}, {"b"}}, 100);
    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, code);
    QWidget* page = g.AsPagePanel1->widget(code);
    // The expression picks the boxes whose object names start with Edit1_ or Edit2_. The size
    // check makes sure the fill loop below reaches both boxes of the page.
    const QList<QLineEdit*> edits =
        page->findChildren<QLineEdit*>(QRegularExpression("^Edit[12]_"));
    QCOMPARE(edits.size(), 2);
    for (QLineEdit* e : edits)
        e->setText(e->objectName().startsWith("Edit1") ? first : second);
    // Calls the apply handler directly, passing Button1 as the sender.
    g.Button4Click(g.Button1);

    // An empty expected text would require no message at all; every current row expects one.
    QCOMPARE(f.prompts->log, shown.isEmpty() ? QStringList() : QStringList{shown});
    // Record 1 is the quantity in row 2: a refusal leaves it unapplied, with code 0 and an empty
    // grid cell.
    QVERIFY(!Record(g, 1).Inicializado);
    QCOMPARE(Record(g, 1).Distribucion, 0);
    QVERIFY(g.AsStringGrid2->Cells(2, 2).isEmpty());
    // The page stays with its quantity and what was typed, to be put right.
    QCOMPARE(g.AsStringGrid2->Row(), 2);
    QCOMPARE(g.Label17->text(), QStringLiteral("a"));
    QCOMPARE(g.AsPagePanel1->currentIndex(), code);
    for (QLineEdit* e : edits)
        QCOMPARE(e->text(), e->objectName().startsWith("Edit1") ? first : second);
}

void InputsPagesTest::runButtonFollowsReadiness() {
    TShellFixture f;
    TGraf& g = f.graf();
    // b is already a constant while a is uninitialised, so CheckReady keeps the run button
    // disabled.
    Populate(g, {{"y", DistCode::Resultado}, {"a"}, {"b", DistCode::Constante, "3"}}, 100);
    g.CheckReady();
    QVERIFY(!g.AsHyperBtn1->Enabled());
    QVERIFY(!g.ReadyToRun);

    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, DistCode::Triangular);
    // With 5 and 2 every sample lies in [3, 7], so the second entry acts as a half-width around
    // the first: 5−2=3 and 5+2=7.
    g.Edit1_Triangular->setText("5");
    g.Edit2_Triangular->setText("2");
    g.Button7->click();
    // Applying the last unapplied input updates ReadyToRun and enables AsHyperBtn1 without a
    // further CheckReady call.
    QVERIFY(g.ReadyToRun);
    QVERIFY(g.AsHyperBtn1->Enabled());
    const TSampleArray& s = g.project.ParameterSamples[1];
    QVERIFY(std::all_of(s.begin(), s.end(), [](double x) { return x >= 3 && x <= 7; }));
}

void InputsPagesTest::rowShowsItsStoredPage() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g,
             {{"y", DistCode::Resultado},
              {"s", DistCode::Student, "10", "5", "2"},
              {"l", DistCode::LogNormal, "1", "0.1", "1"},
              {"c", DistCode::Cauchy, "0", "1"},
              {"e"}},
             10);
    g.AsStringGrid2->SetRow(2);
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Student);
    QCOMPARE(g.Edit1_Student->text(), QStringLiteral("5"));
    QCOMPARE(g.Edit2_student->text(), QStringLiteral("10"));
    QCOMPARE(g.Edit3_student->text(), QStringLiteral("2"));
    g.AsStringGrid2->SetRow(3);
    // The LogNormal record, stored with Par_b "1", shows RadioButton_N checked.
    QVERIFY(g.RadioButton_N->isChecked());
    QCOMPARE(g.Edit2_LogNormal->text(), QStringLiteral("0.1"));
    // Leaving the Student row clears its entries, so a page never keeps another quantity's values.
    QVERIFY(g.Edit1_Student->text().isEmpty());
    g.AsStringGrid2->SetRow(4);
    QCOMPARE(g.Edit1_Cauchy->text(), QStringLiteral("0"));
    // A new input of the same kind shows empty entries.
    g.AsStringGrid2->SetRow(5);
    // An uninitialised row shows page 0 and list entry 0, not the -1 shown before any row.
    QCOMPARE(g.AsPagePanel1->currentIndex(), 0);
    QCOMPARE(g.ComboBox2->currentIndex(), 0);
    ChooseKind(g, DistCode::Cauchy);
    // The Cauchy entries filled for row 4 are empty when the same kind is chosen for row 5.
    QVERIFY(g.Edit1_Cauchy->text().isEmpty());
    QVERIFY(g.Edit2_Cauchy->text().isEmpty());
}

void InputsPagesTest::intermediateRowDisablesTheList() {
    TShellFixture f;
    TGraf& g = f.graf();
    // An intermediate quantity (Intermedio) gets its own page with the list disabled and no entry
    // selected. The next ordinary row re-enables the list at entry 0.
    Populate(g, {{"y", DistCode::Resultado}, {"z", DistCode::Intermedio}, {"a"}}, 10);
    g.AsStringGrid2->SetRow(2);
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Intermedio);
    QCOMPARE(g.ComboBox2->currentIndex(), -1);
    QVERIFY(!g.ComboBox2->isEnabled());
    g.AsStringGrid2->SetRow(3);
    QVERIFY(g.ComboBox2->isEnabled());
    QCOMPARE(g.ComboBox2->currentIndex(), 0);
}

// Without a connected curve a regression choice is refused. The list returns to entry 0, but the
// Normal page chosen before stays with its typed 7.
void InputsPagesTest::regressionRefusedWithoutCurve() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a"}}, 10);
    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, DistCode::Normal);
    g.Edit1_Normal->setText("7");
    ChooseKind(g, DistCode::Regresion);
    QCOMPARE(f.prompts->log, QStringList{"error: There is no connected curve"});
    QCOMPARE(g.ComboBox2->currentIndex(), 0);
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Normal);
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("7"));
}

void InputsPagesTest::leavingThePagesOffersToApply() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a"}, {"b"}}, 10);
    // Focus changes only take effect in a shown, active window, and this test relies on them.
    g.show();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    // Moves the window to the step whose pages are tested, the one pictured as step3 below.
    g.LA_S1Click(g.LA_S3);

    // Cancel: the record stays as it was, and so does the page, with the keyboard on it.
    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, DistCode::Constante);
    g.Edit1_Constante->setFocus();
    g.Edit1_Constante->setText("4");
    // Typing leaves AppliedFlag false, which is what makes focus leaving the page ask a question.
    QVERIFY(!g.AppliedFlag);
    // Answers are queued one per question asked.
    f.prompts->answers = {TAnswer::Cancel};
    // Moving focus from the page to the grid raises the question.
    g.AsStringGrid2->setFocus();
    QCOMPARE(f.prompts->log, QStringList{"ask: Assign selected PDF to parameter?"});
    QVERIFY(!Record(g, 1).Inicializado);
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Constante);
    QCOMPARE(g.Edit1_Constante->text(), QStringLiteral("4"));
    // After Cancel the focus goes back into the page panel.
    QVERIFY(g.AsPagePanel1->isAncestorOf(QApplication::focusWidget()));

    // OK applies the page shown to the quantity still selected.
    f.prompts->log.clear();
    g.Edit1_Constante->setFocus();
    f.prompts->answers = {TAnswer::Yes};
    g.AsStringGrid2->setFocus();
    QCOMPARE(f.prompts->log, QStringList{"ask: Assign selected PDF to parameter?"});
    // The buttons log is not cleared between the two parts, so it holds one entry for each
    // question asked.
    QCOMPARE(f.prompts->buttons, (QStringList{"ok/Discard/cancel", "ok/Discard/cancel"}));
    QCOMPARE(Record(g, 1).Distribucion, DistCode::Constante);
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("4"));
    // Yes applies the page to row 2 and moves the selection on to row 3, as Apply does.
    QCOMPARE(g.AsStringGrid2->Row(), 3);

    // An applied page does not ask again when the focus leaves.
    f.prompts->log.clear();
    ChooseKind(g, DistCode::Constante);
    g.Edit1_Constante->setFocus();
    g.Edit1_Constante->setText("5");
    // Button5 applies the Constante page to row 3 (record 2). The flag this sets means focus
    // leaving the page afterwards asks nothing.
    g.Button5->click();
    g.AsStringGrid2->setFocus();
    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(Record(g, 2).Valor, QStringLiteral("5"));
}

void InputsPagesTest::editedModelAsksToUpdate() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a", DistCode::Constante, "2"}}, 10);
    // The flag alone, with no model text, makes selecting a row ask nothing.
    g.project.ModelEditedFlag = true;
    g.AsStringGrid2->SetRow(2);
    // No model text: nothing is asked and no page shown.
    QVERIFY(f.prompts->log.isEmpty());
    QCOMPARE(g.AsPagePanel1->currentIndex(), 0);

    // A model text not yet updated: the question, and Cancel leaves everything as it was.
    auto* memo = g.findChild<TMemo*>(QStringLiteral("Memo1"));
    // The model box is found by object name, and one with that name is created under the window if
    // none is found.
    if (!memo) {
        memo = new TMemo(&g);
        memo->setObjectName(QStringLiteral("Memo1"));
    }
    memo->setPlainText(QStringLiteral("y=a*2"));
    // Set again after the text change so the model certainly counts as edited.
    g.project.ModelEditedFlag = true;
    // No declines the question, whose buttons here are "ok/cancel".
    f.prompts->answers = {TAnswer::No};
    g.AsStringGrid2->SetRow(2);
    QCOMPARE(f.prompts->log,
             QStringList{"ask: Model has been updated. Want to update parameters?"});
    QCOMPARE(f.prompts->buttons, QStringList{"ok/cancel"});
    QCOMPARE(g.AsPagePanel1->currentIndex(), 0);
    QVERIFY(g.Label17->text().isEmpty());
    // Declining leaves the quantity list with its two records.
    QCOMPARE(g.project.ParameterList.size(), size_t(2));
}

void InputsPagesTest::declinedUpdateKeepsThePageWithItsRow_data() {
    // Whatever buttons the question has: declining is No, or Cancel.
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << static_cast<int>(TAnswer::No);
    QTest::newRow("cancel") << static_cast<int>(TAnswer::Cancel);
}

void InputsPagesTest::declinedUpdateKeepsThePageWithItsRow() {
    QFETCH(int, answer);
    TShellFixture f;
    TGraf& g = f.graf();
    // Row 2 is clicked with the mouse, so its page shows mRc's mean of 100000.
    PopulateMass(g);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.LA_S1Click(g.LA_S3);
    ClickRow(g, 2);
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("100000"));

    // One blank more in the model, then another row is clicked and the update declined.
    g.Memo1->setPlainText(QStringLiteral("dm=mRc*rhoa "));
    QVERIFY(g.project.ModelEditedFlag);
    f.prompts->answers = {static_cast<TAnswer>(answer)};
    ClickRow(g, 3);
    QCOMPARE(f.prompts->log,
             QStringList{"ask: Model has been updated. Want to update parameters?"});
    // Declined: the selection stays on mRc in row 2 and its Normal page stays shown.
    QCOMPARE(g.AsStringGrid2->Row(), 2);
    QCOMPARE(g.Label17->text(), QStringLiteral("mRc"));
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Normal);

    // Apply stores the page into the quantity it shows, and no other.
    f.prompts->answers = {static_cast<TAnswer>(answer)};
    g.Button1->click();
    QCOMPARE(Record(g, 2).Distribucion, DistCode::Rectangular);
    QCOMPARE(Record(g, 2).Valor, QStringLiteral("1.2"));
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("100000"));
    QCOMPARE(g.AsStringGrid2->Row(), 2);
    QCOMPARE(g.AsStringGrid2->Cells(2, 3), QString());
}

void InputsPagesTest::acceptedUpdateShowsTheClickedRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    PopulateMass(g);
    // The trial-count box is set to a value of its own before the update.
    g.SpinEdit1->setValue(100000);
    g.AsStringGrid2->SetRow(2);
    g.Memo1->setPlainText(QStringLiteral("dm=mRc*rhoa "));
    f.prompts->answers = {TAnswer::Yes};
    g.AsStringGrid2->SetRow(3);
    // Accepting runs the update, which clears the flag. The clicked row 3 is then shown with its
    // Rectangular page, and rhoa's values survive the update.
    QVERIFY(!g.project.ModelEditedFlag);
    QCOMPARE(g.AsStringGrid2->Row(), 3);
    QCOMPARE(g.Label17->text(), QStringLiteral("rhoa"));
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Rectangular);
    QCOMPARE(g.Edit1_Rectangular->text(), QStringLiteral("1.2"));

    // An update that fails (the model no longer parses) refreshes nothing: the selection stays.
    g.Memo1->setPlainText(QStringLiteral("dm=mRc*(rhoa"));
    f.prompts->answers = {TAnswer::Yes};
    f.prompts->log.clear();
    g.AsStringGrid2->SetRow(2);
    // At least the question and one further message; their exact wording is left open.
    QVERIFY(f.prompts->log.size() >= 2);
    QCOMPARE(g.AsStringGrid2->Row(), 3);
    QCOMPARE(g.Label17->text(), QStringLiteral("rhoa"));
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Rectangular);
}

void InputsPagesTest::redrawOfAnEditedModelKeepsThePageWithItsRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    PopulateMass(g);
    g.SpinEdit1->setValue(100000);
    g.AsStringGrid2->SetRow(2);
    g.Memo1->setPlainText(QStringLiteral("dm=mRc*rhoa "));
    // A larger M draws every row again; the pass selects each row without showing its page.
    g.SpinEdit1->setValue(200000);
    // Called directly, as if the focus left the box.
    g.SpinEdit1Exit(g.SpinEdit1);
    // rhoa now holds 200000 samples, drawn without any question about the edited model.
    QCOMPARE(g.project.ParameterSamples[2].size(), size_t(200000));
    QVERIFY(f.prompts->log.isEmpty());
    QCOMPARE(g.AsStringGrid2->Row(), 2);
    QCOMPARE(g.Label17->text(), QStringLiteral("mRc"));
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Normal);
}

void InputsPagesTest::hiddenPagesAskNothing() {
    TShellFixture f;
    TGraf& g = f.graf();
    PopulateMass(g);
    g.show();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.LA_S1Click(g.LA_S3);
    g.AsStringGrid2->SetRow(2);
    g.Edit1_Normal->setFocus();
    g.Edit1_Normal->setText("99999");
    QVERIFY(!g.AppliedFlag);
    // Another step hides the pages (as the end of a run does): no question about a page
    // nobody sees, and the record stays.
    g.LA_S1Click(g.LA_S5);
    QCOMPARE(f.prompts->log, QStringList());
    // mRc keeps its stored 100000, not the 99999 typed into the hidden page.
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("100000"));
}

void InputsPagesTest::experimentalReadingsKeepTheirLines() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"r"}}, 1000);
    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, DistCode::Experimental);
    // CRLF lines: the mode name "Directa", then three readings.
    const QString readings = QStringLiteral("Directa\r\n10.1\r\n10.3\r\n10.2");
    g.MemoValues->setPlainText(readings);
    g.RadioButton7->setChecked(true);
    g.Button4->click();
    QVERIFY(f.prompts->log.isEmpty());
    const TParameter& r = Record(g, 1);
    // Lecturas stores the text as given, CRLF included, while the memo shows LF lines when the row
    // is shown again.
    QCOMPARE(r.Lecturas, readings);
    // Readings 10.1, 10.3, 10.2: the mean is 10.2 and three readings give 2 degrees of freedom.
    // Their deviation is sqrt(0.02/2)=0.1, and 0.1/sqrt(3)≈0.0577350269.
    QCOMPARE(r.Valor, QStringLiteral("10.2"));
    QCOMPARE(r.Grados, QStringLiteral("2"));
    QVERIFY(qAbs(r.stddev - 0.0577350269) < 1e-9);
    // Shown again: the memo holds the readings, the Student choice is kept.
    g.AsStringGrid2->SetRow(2);
    QCOMPARE(g.MemoValues->toPlainText(), QStringLiteral("Directa\n10.1\n10.3\n10.2"));
    QVERIFY(g.RadioButton7->isChecked());
    // SpinEdit2 shows 3, matching the three readings.
    QCOMPARE(g.SpinEdit2->value(), 3);
}

void InputsPagesTest::experimentalRefusalsSayWhy_data() {
    QTest::addColumn<int>("mode"); // RadioButton1 .. RadioButton5 as 0 .. 4
    QTest::addColumn<QString>("readings");
    QTest::addColumn<QString>("pooled");
    QTest::addColumn<QString>("shown");
    // Computed, not typed: u·t/1.96 of these readings lies beyond the range of doubles.
    QTest::newRow("uncertainty overflows")
        << 2 << "SXXS\n0\t1e308\t1e308\t0\n0\t0\t0\t0" << QString()
        << "error: The readings of T cannot be used: their value or uncertainty overflows the "
           "range of real numbers.";
    // Readings with the header "SX", evaluated under the Direct mode (RadioButton1), are refused.
    QTest::newRow("readings of another mode")
        << 0 << "SX\n1\t2\n3\t4" << QString()
        << "error: The readings were entered in the mode \"Indirect SX\", but the mode "
           "\"Direct\" is chosen: readings are evaluated only in the mode they were entered in.";
    // A negative pooled deviation with 5 degrees of freedom is refused.
    QTest::newRow("negative pooled deviation") << 0 << "Directa\n10.1\n10.3"
                                               << "-0.2"
                                               << "error: Standard Deviation < 0 !!!";
}

void InputsPagesTest::experimentalRefusalsSayWhy() {
    QFETCH(int, mode);
    QFETCH(QString, readings);
    QFETCH(QString, pooled);
    QFETCH(QString, shown);
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"T"}}, 100);
    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, DistCode::Experimental);
    // Maps the row's mode number onto its radio button.
    QRadioButton* const modes[] = {g.RadioButton1, g.RadioButton2, g.RadioButton3, g.RadioButton4,
                                   g.RadioButton5};
    modes[mode]->setChecked(true);
    g.MemoValues->setPlainText(readings);
    // The pooled deviation is used only in rows that give one.
    if (!pooled.isEmpty()) {
        g.CheckBoxPooled->setChecked(true);
        g.Edit_pooled->setText(pooled);
        g.Edit_df_pooled->setText("5");
    }
    g.Button4->click();
    QCOMPARE(f.prompts->log, QStringList{shown});
    // A refusal stores neither the distribution nor the readings.
    QVERIFY(!Record(g, 1).Inicializado);
    QVERIFY(Record(g, 1).Lecturas.isEmpty());
}

void InputsPagesTest::nameColumnSelectsItsRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a"}, {"b", DistCode::Constante, "3"}}, 10);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.LA_S1Click(g.LA_S3);
    TStringGrid* grid = g.AsStringGrid2;
    // A click on column 0, the name cell of row 3, selects the row too, not only column 1 as
    // ClickRow uses.
    const QRect name = grid->visualRect(grid->model()->index(3, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, name.center());
    QCOMPARE(grid->Row(), 3);
    QCOMPARE(g.Label17->text(), QStringLiteral("b"));
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Constante);
    QCOMPARE(g.Edit1_Constante->text(), QStringLiteral("3"));
    // The heading's cell selects nothing.
    const QRect heading = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, heading.center());
    // The heading click leaves row 3 selected.
    QCOMPARE(grid->Row(), 3);
}

void InputsPagesTest::applyWithoutQuantitySaysWhy() {
    TShellFixture f;
    TGraf& g = f.graf();
    // As "Update parameters" leaves the grid: no quantity selected yet.
    Populate(g, {{"y", DistCode::Resultado}, {"a"}}, 10);
    // Populate leaves no row selected: Row() returns -1.
    QCOMPARE(g.AsStringGrid2->Row(), -1);
    ChooseKind(g, DistCode::Constante);
    g.Edit1_Constante->setText("4");
    g.Button5->click();
    QCOMPARE(f.prompts->log,
             QStringList{"information: No quantity is selected: choose the quantity in the "
                         "table, then its distribution."});
    QVERIFY(!Record(g, 1).Inicializado);
    // The refusal keeps the typed entry for when a row is chosen.
    QCOMPARE(g.Edit1_Constante->text(), QStringLiteral("4"));
}

void InputsPagesTest::emptyEntryKeepsThePageWithItsRow() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a"}, {"b"}}, 10);
    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, DistCode::Normal);
    // Only the deviation is typed and the mean is left empty, so the apply is refused with an
    // information message.
    g.Edit2_Normal->setText("0.1");
    g.Button1->click();
    QCOMPARE(f.prompts->log,
             QStringList{"information: Values have not been entered therefore probability "
                         "distribution will no be assigned"});
    QVERIFY(!Record(g, 1).Inicializado);
    // The page stays with its quantity, to be completed.
    QCOMPARE(g.AsStringGrid2->Row(), 2);
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Normal);
    QCOMPARE(g.Edit2_Normal->text(), QStringLiteral("0.1"));
    g.Edit1_Normal->setText("5");
    g.Button1->click();
    // Once completed, the apply stores 5 and moves the selection on to row 3.
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("5"));
    QCOMPARE(g.AsStringGrid2->Row(), 3);
}

void InputsPagesTest::redrawSkipsUninitialisedRows() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"a"}, {"b", DistCode::Constante, "2"}}, 50);
    // Fills a's array with 9s so any change made by the redraw is visible.
    g.project.ParameterSamples[1].assign(50, 9.0);
    g.AsStringGrid2->SetRow(2);
    ChooseKind(g, DistCode::Normal);
    // The handler called with BotonCargarTodo as sender redraws initialised rows. a's Normal page
    // was chosen but not applied, so its 9s stay, and so do the selection and page.
    g.Button4Click(g.BotonCargarTodo);
    QCOMPARE(g.AsStringGrid2->Row(), 2);
    QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::Normal);
    QCOMPARE(g.project.ParameterSamples[1], TSampleArray(50, 9.0));

    g.AsStringGrid2->SetRow(3);
    g.Button4Click(g.BotonCargarTodo);
    QCOMPARE(g.AsStringGrid2->Row(), 3);
    // The constant 2 is drawn as 50 copies of 2.0, with a deviation of 0.
    QCOMPARE(g.project.ParameterSamples[2], TSampleArray(50, 2.0));
    QCOMPARE(Record(g, 2).stddev, 0.0);
}

void InputsPagesTest::trialCountGrowsAndShrinks() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g,
             {{"y", DistCode::Resultado},
              {"a", DistCode::Rectangular, "0", "1"},
              {"b", DistCode::Normal, "10", "2"}},
             500000);
    g.SpinEdit1->setValue(500000);
    // Draws every input once so that growth can be compared against these samples.
    g.LlenarMuestreoAleatorio(false);
    const TSampleArray first = g.project.ParameterSamples[2];
    const double stddev = Record(g, 2).stddev;

    g.SpinEdit1->setValue(600000);
    g.SpinEdit1Exit(g.SpinEdit1);
    QCOMPARE(g.project.SampledTrials, 600000);
    QVERIFY(g.project.ParameterSamples[0].empty()); // the result is never drawn
    for (int i = 1; i < 3; ++i)
        QCOMPARE(g.project.ParameterSamples[static_cast<size_t>(i)].size(), size_t(600000));
    const TSampleArray& grown = g.project.ParameterSamples[2];
    // The first 100 samples differ, so growing M draws the array again instead of extending it.
    QVERIFY(!std::equal(first.begin(), first.begin() + 100, grown.begin()));
    // Every trial drawn afresh: no zero-filled tail.
    QVERIFY(std::none_of(grown.begin() + 500000, grown.end(), [](double x) { return x == 0; }));
    // b's deviation follows its second text, 2.
    QVERIFY(qAbs(Record(g, 2).stddev - 2.0) < 0.02);
    // ShapeGuardar is hidden after the redraw.
    QVERIFY(g.ShapeGuardar->isHidden());

    const TSampleArray before = g.project.ParameterSamples[1];
    const double kept = Record(g, 1).stddev;
    g.SpinEdit1->setValue(400000);
    g.SpinEdit1Exit(g.SpinEdit1);
    QCOMPARE(g.project.SampledTrials, 400000);
    const TSampleArray& shrunk = g.project.ParameterSamples[1];
    QCOMPARE(shrunk.size(), size_t(400000));
    // Shrinking keeps the first 400000 samples of the 600000 and leaves a's deviation unchanged.
    QVERIFY(std::equal(shrunk.begin(), shrunk.end(), before.begin()));
    QCOMPARE(Record(g, 1).stddev, kept);
    // The deviation taken from the first draw is not checked.
    Q_UNUSED(stddev);

    // Unchanged M: nothing happens.
    g.SpinEdit1Exit(g.SpinEdit1);
    QCOMPARE(g.project.ParameterSamples[1].size(), size_t(400000));

    // A count the machine cannot hold is refused with its message; the box shows the count
    // the arrays keep.
    OverrideAvailableMemory(16u << 20);
    g.SpinEdit1->setValue(2000000);
    g.SpinEdit1Exit(g.SpinEdit1);
    // The override is reset before any check can fail, so later tests see the real memory.
    OverrideAvailableMemory(std::nullopt);
    QVERIFY(f.prompts->log.last().startsWith("error: Not enough memory: the samples of 2 quantities"));
    // After the refusal the box is set back to the 400000 the arrays hold.
    QCOMPARE(g.SpinEdit1->value(), 400000);
    QCOMPARE(g.project.SampledTrials, 400000);
    QVERIFY(std::equal(shrunk.begin(), shrunk.end(), before.begin()));
}

void InputsPagesTest::singleRowRedrawsWithProgressBar() {
    TShellFixture f;
    TGraf& g = f.graf();
    // One constant quantity stored with a decimal comma, which the redraw does not convert, unlike
    // Apply.
    Populate(g, {{"a", DistCode::Constante, "1,5"}}, 20);
    g.LlenarMuestreoAleatorio(true);
    // The stored text does not convert: its message, the input must be applied again.
    QCOMPARE(f.prompts->log, QStringList{"error: '1,5' is not a valid floating point value"});
    QVERIFY(!Record(g, 0).Inicializado);
    QVERIFY(g.ShapeGuardar->isHidden());
    // The selection stays on row 1, the only row.
    QCOMPARE(g.AsStringGrid2->Row(), 1);

    // Applying the only row keeps it selected.
    f.prompts->log.clear();
    ChooseKind(g, DistCode::Constante);
    g.Edit1_Constante->setText("1,5");
    // Applying the same text through the page converts it to "1.5". The only row stays selected
    // since there is no next row, and the run button becomes enabled.
    g.Button5->click();
    QVERIFY(f.prompts->log.isEmpty());
    QCOMPARE(Record(g, 0).Valor, QStringLiteral("1.5"));
    QCOMPARE(g.AsStringGrid2->Row(), 1);
    QVERIFY(g.AsHyperBtn1->Enabled());
}

// With VELMORA_SCREENSHOT_DIR set, a picture of the step with each distribution page.
void InputsPagesTest::everyPagePictured() {
    TShellFixture f;
    TGraf& g = f.graf();
    Populate(g, {{"y", DistCode::Resultado}, {"x1"}, {"x2"}}, 10);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.LA_S1Click(g.LA_S3);
    g.AsStringGrid2->SetRow(2);
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    // Sets every panel index directly, so pages the list cannot choose are pictured too.
    for (int code = 0; code < g.AsPagePanel1->count(); ++code) {
        g.AsPagePanel1->setCurrentIndex(code);
        const QPixmap picture = g.grab();
        QCOMPARE(picture.size(), QSize(1096, 606));
        if (!dir.isEmpty()) {
            // mkpath creates the directory and any missing parents.
            QDir().mkpath(dir);
            QVERIFY(picture.save(QDir(dir).filePath(QStringLiteral("step3_page%1.png").arg(code))));
        }
    }
}

// QTEST_MAIN supplies main and runs each slot. The moc include provides the meta-object code for a
// Q_OBJECT class defined in this .cpp.
QTEST_MAIN(InputsPagesTest)
#include "inputs_pages_test.moc"
