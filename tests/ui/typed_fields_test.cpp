// What a user types, pastes or picks in the window's fields stays as typed, with real keys and
// clicks: the unit editor, the title and description with their placeholders, the boxes of whole
// numbers, pasted line ends, Tab through a page and a long title; the saved file holds the same.
#include "shellfixture.h"

#include "controls/aspagepanel.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "files/modelfile.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textfile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void ShowActive(TGraf& g) {
    g.show();
    QApplication::setActiveWindow(&g);
    QVERIFY(QTest::qWaitForWindowActive(&g));
}

void Update(TGraf& g, const QString& model) {
    g.SpinEdit1->setValue(100000);
    g.Memo1->setPlainText(model);
    g.ButtonactualizClick(g.Buttonactualiz);
}

// Where a key goes: the dropped list when one is open, else the focused control.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// Letters beyond ASCII (Ω, °) come as a key with their text, as a keyboard layout gives them.
void Type(const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(KeyTarget(), QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, KeyTarget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
    }
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyTarget(), key, modifiers);
}

void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
}

// A click on a cell of the symbol table where a user clicks: on the cell's editor when one is
// open over it. The unit editor's list drops once the button is up.
void ClickCell(TStringGrid* grid, int col, int row) {
    QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QWidget* target = grid->viewport();
    if (QWidget* over = target->childAt(at)) {
        at = over->mapFrom(target, at);
        target = over;
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(20);
}

// The windows started in a folder whose "units.ini" holds `names` (none: no such file).
struct TUnitListShell {
    QTemporaryDir here;
    std::optional<TShellFixture> f;
    explicit TUnitListShell(const QStringList& names) {
        if (!names.isEmpty()) WriteTextLines(here.filePath("units.ini"), names, false);
        const QString before = QDir::currentPath();
        QDir::setCurrent(here.path());
        f.emplace();
        QDir::setCurrent(before);
    }
};

// Save As through the save icon, then the file read back.
TModelFileContent SaveAndRead(TShellFixture& f, const QString& path) {
    f.prompts->fileNames << path;
    QTest::mouseClick(f.graf().iconsaveas, Qt::LeftButton);
    QString text;
    if (!ReadTextFile(path, text)) return {};
    return ParseModelFile(text, TModelFileReader::Full);
}

// The error messages shown that quote `typed`.
int RefusalsNaming(const ScriptedPrompts& prompts, const QString& typed) {
    int n = 0;
    for (const QString& line : prompts.log)
        if (line.startsWith(QStringLiteral("error: ")) &&
            line.contains(QLatin1Char('\'') + typed + QLatin1Char('\'')))
            ++n;
    return n;
}

// What a modal message box does to the keyboard: its own window takes it while it is up, and
// the window it belongs to gets it back when it closes.
void LikeAModalBox(QWidget* owner) {
    QWidget box;
    QPushButton ok(QStringLiteral("OK"), &box);
    box.show();
    QApplication::setActiveWindow(&box);
    ok.setFocus();
    (void)QTest::qWaitForWindowActive(&box);
    box.hide();
    QApplication::setActiveWindow(owner);
    (void)QTest::qWaitForWindowActive(owner);
}

// The quantity list of y=a+b with the page of `code` shown for a.
void ShowPageOfA(TGraf& g, int code) {
    Update(g, "y=a+b");
    g.LA_S1Click(g.LA_S3);
    g.AsStringGrid2->SetRow(2);
    g.ComboBox2->setCurrentIndex(code);
    emit g.ComboBox2->activated(code);
    QCOMPARE(g.AsPagePanel1->currentIndex(), code);
}

} // namespace

class TypedFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void unitsTypedStayAsTyped();
    void unitListOffersOnlyTheFilesNames();
    void unitColumnTakesKeysAsTheDescriptionsDo_data();
    void unitColumnTakesKeysAsTheDescriptionsDo();
    void placeholdersAreShownNeverHeld();
    void numberBoxesTakeOrRefuseWhatIsTyped_data();
    void numberBoxesTakeOrRefuseWhatIsTyped();
    void degreesOfFreedomStayAsTyped();
    void refusedOptionEntryMovesNothingElse_data();
    void refusedOptionEntryMovesNothingElse();
    void pastedLineEndsAreDropped();
    void tabRunsThroughEntriesAndOptionsBeforeApply();
    void longTitleIsSavedWhole();
};

void TypedFieldsTest::unitsTypedStayAsTyped() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    Update(g, "y=a*b*c");
    g.LA_S1Click(g.LA_S2);
    const QString units[] = {"nm", "1/K", "K"};
    for (int row = 2; row <= 4; ++row) {
        ClickCell(g.StringGrid3, 1, row);
        QVERIFY(g.UnitEditor() && g.UnitEditor()->hasFocus());
        Type(units[row - 2]);
        Key(Qt::Key_Return);
    }
    ClickCell(g.StringGrid3, 2, 2);
    for (int row = 2; row <= 4; ++row) {
        QCOMPARE(g.StringGrid3->Cells(1, row), units[row - 2]);
        QCOMPARE(g.project.ParameterList[static_cast<size_t>(row - 1)].Unidades, units[row - 2]);
    }
    // Without a unit list file the editor is a plain text box: nothing was added to a list.
    ClickCell(g.StringGrid3, 1, 2);
    QCOMPARE(g.UnitEditor()->count(), 0);

    QTemporaryDir dir;
    const TModelFileContent saved = SaveAndRead(f, dir.filePath("units.vmd"));
    QCOMPARE(saved.Records.size(), size_t(4));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(saved.Records[static_cast<size_t>(i)].Unidades, units[i - 1]);
}

void TypedFieldsTest::unitListOffersOnlyTheFilesNames() {
    TUnitListShell shell({"kg", "K", "nm"});
    TGraf& g = shell.f->graf();
    QCOMPARE(g.UnitNames, QStringList({"kg", "K", "nm"}));
    ShowActive(g);
    Update(g, "y=a*b*c");
    g.LA_S1Click(g.LA_S2);

    // Keys typed after the click go into the text, not into a search of the list.
    ClickCell(g.StringGrid3, 1, 2);
    QVERIFY(g.UnitEditor()->view()->isVisible());
    Type("k");
    QVERIFY(!g.UnitEditor()->view()->isVisible());
    Type("m/h");
    Key(Qt::Key_Return);
    QCOMPARE(g.StringGrid3->Cells(1, 2), QStringLiteral("km/h"));
    // Return right after the click keeps the cell's own text, and moves on.
    ClickCell(g.StringGrid3, 1, 3);
    QVERIFY(g.UnitEditor()->view()->isVisible());
    Key(Qt::Key_Return);
    QCOMPARE(g.StringGrid3->Row(), 4);
    // An item reached with the arrows is picked by Return.
    ClickCell(g.StringGrid3, 1, 4);
    Key(Qt::Key_Down);
    const QString reached = g.UnitEditor()->view()->currentIndex().data().toString();
    QVERIFY(QStringList({"kg", "K", "nm"}).contains(reached));
    Key(Qt::Key_Return);
    ClickCell(g.StringGrid3, 2, 2);

    QCOMPARE(g.StringGrid3->Cells(1, 2), QStringLiteral("km/h"));
    QCOMPARE(g.StringGrid3->Cells(1, 3), QString());
    QCOMPARE(g.StringGrid3->Cells(1, 4), reached);
    // The list still holds the file's names only.
    ClickCell(g.StringGrid3, 1, 3);
    QStringList items;
    for (int i = 0; i < g.UnitEditor()->count(); ++i)
        items << g.UnitEditor()->itemText(i);
    QCOMPARE(items, QStringList({"kg", "K", "nm"}));
}

void TypedFieldsTest::unitColumnTakesKeysAsTheDescriptionsDo_data() {
    QTest::addColumn<bool>("unitList");
    QTest::newRow("plain text box") << false;
    QTest::newRow("units.ini list") << true;
}

// Units typed with Return down the column, one typed over and taken back with Escape, left with
// Shift+Tab and Tab, and typed over after a Tab or a click: each in its own cell, as typed.
void TypedFieldsTest::unitColumnTakesKeysAsTheDescriptionsDo() {
    QFETCH(bool, unitList);
    TUnitListShell shell(unitList ? QStringList{"g", "kg", "V"} : QStringList());
    TShellFixture& f = *shell.f;
    TGraf& g = f.graf();
    ShowActive(g);
    Update(g, "y=a*b*c*d*e*f*g*h");
    g.LA_S1Click(g.LA_S2);
    TStringGrid* table = g.StringGrid3;

    ClickCell(table, 1, 1);
    for (const QString& unit : QStringList{QStringLiteral("Ω"), QStringLiteral("kΩ"), "V", "mV",
                                           "1/K", QStringLiteral("°C"), "g"}) {
        Type(unit);
        Key(Qt::Key_Return);
    }
    QCOMPARE(table->Col(), 1);
    QCOMPARE(table->Row(), 8);
    // Escape gives the unit back.
    ClickCell(table, 1, 3);
    Type("kg");
    Key(Qt::Key_Escape);
    QCOMPARE(table->Cells(1, 3), QStringLiteral("V"));
    // Shift+Tab keeps the unit and moves to the previous row's description, which takes keys.
    ClickCell(table, 1, 5);
    Type("mK");
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(table->Cells(1, 5), QStringLiteral("mK"));
    QCOMPARE(table->Col(), 2);
    QCOMPARE(table->Row(), 4);
    Type("fourth");
    // Tab from a description into a unit: typing replaces the unit there.
    Key(Qt::Key_Tab);
    QCOMPARE(table->Col(), 1);
    QCOMPARE(table->Row(), 5);
    Type("s2");
    Key(Qt::Key_Return);
    QCOMPARE(table->Row(), 6);
    // A click, then typing, replaces the unit clicked.
    ClickCell(table, 1, 7);
    Type("mm2");
    Key(Qt::Key_Tab);
    QCOMPARE(table->Cells(1, 7), QStringLiteral("mm²"));
    QCOMPARE(table->Col(), 2);
    QCOMPARE(table->Row(), 7);
    Type("seventh");
    Key(Qt::Key_Tab);
    Type("N");
    Key(Qt::Key_Tab);
    Type("eighth");
    // Up and Down move between rows as from a description, keeping the unit typed.
    ClickCell(table, 1, 9);
    Type("Hz");
    Key(Qt::Key_Up);
    QCOMPARE(table->Row(), 8);
    // Delete empties the unit clicked, and a line pasted at a unit fills the unit, in its own
    // spelling, and the description beside it.
    ClickCell(table, 1, 4);
    Key(Qt::Key_Delete);
    QCOMPARE(table->Cells(1, 4), QString());
    ClickCell(table, 1, 3);
    Paste("m2\tthird\r\n");
    QCOMPARE(table->Cells(1, 3), QStringLiteral("m²"));

    const QStringList units = {
        QStringLiteral("Ω"),  QStringLiteral("kΩ"),  QStringLiteral("m²"), "", QStringLiteral("s²"),
        QStringLiteral("°C"), QStringLiteral("mm²"), "N", "Hz"};
    QStringList descriptions(9);
    descriptions[2] = "third";
    descriptions[3] = "fourth";
    descriptions[6] = "seventh";
    descriptions[7] = "eighth";
    QTemporaryDir dir;
    const TModelFileContent saved = SaveAndRead(f, dir.filePath("units.vmd"));
    QCOMPARE(saved.Records.size(), size_t(9));
    QStringList savedUnits, savedDescriptions, shown;
    for (int r = 1; r <= 9; ++r) {
        savedUnits << saved.Records[static_cast<size_t>(r - 1)].Unidades;
        savedDescriptions << saved.Records[static_cast<size_t>(r - 1)].Descripcion;
        shown << table->Cells(1, r);
    }
    QCOMPARE(shown, units);
    QCOMPARE(savedUnits, units);
    QCOMPARE(savedDescriptions, descriptions);
}

void TypedFieldsTest::placeholdersAreShownNeverHeld() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    // At start the title has the focus; typing replaces the placeholder it shows.
    QCOMPARE(QApplication::focusWidget(), g.Edit1);
    QCOMPARE(g.Edit1->placeholderText(), QStringLiteral("Type the title of simulation project"));
    Type("ABC");
    QCOMPARE(g.Edit1->text(), QStringLiteral("ABC"));
    // A description emptied by the user shows its placeholder again, and holds nothing.
    QTest::mouseClick(g.TransMemo1->viewport(), Qt::LeftButton);
    Type("x");
    Key(Qt::Key_Backspace);
    QCOMPARE(g.TransMemo1->toPlainText(), QString());
    QCOMPARE(g.TransMemo1->placeholderText(),
             QStringLiteral("Enter project description and notes here"));
    QTest::mouseClick(g.Edit1, Qt::LeftButton);
    QCOMPARE(g.TransMemo1->toPlainText(), QString());

    Update(g, "y=a+b");
    QTemporaryDir dir;
    const QString path = dir.filePath("titled.vmd");
    TModelFileContent saved = SaveAndRead(f, path);
    QCOMPARE(saved.Titulo, QStringLiteral("ABC"));
    QVERIFY(saved.Desc.join(QString()).isEmpty());

    // An empty title saves empty; a file that holds the placeholder as its title (as older
    // saves did) shows the placeholder, not text to type after.
    g.Edit1->clear();
    saved = SaveAndRead(f, dir.filePath("untitled.vmd"));
    QCOMPARE(saved.Titulo, QString());
    // A title typed equal to the placeholder is the user's own: the model changed, and it saves.
    QVERIFY(!g.document.Changed());
    QTest::mouseClick(g.Edit1, Qt::LeftButton);
    Type("Type the title of simulation project");
    QVERIFY(g.document.Changed());
    saved = SaveAndRead(f, dir.filePath("typed.vmd"));
    QCOMPARE(saved.Titulo, QStringLiteral("Type the title of simulation project"));
    QString text;
    QVERIFY(ReadTextFile(path, text));
    text.replace(QStringLiteral("ABC"), QStringLiteral("Type the title of simulation project"));
    const QString old = dir.filePath("old.vmd");
    QVERIFY(WriteTextLines(old, SplitLines(text), true));
    g.Edit1->setText("X");
    g.AbrirdeParametro(old);
    QCOMPARE(g.Edit1->text(), QString());
    QCOMPARE(g.Memo1->toPlainText(), QStringLiteral("y=a+b"));
}

void TypedFieldsTest::numberBoxesTakeOrRefuseWhatIsTyped_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    // The number of trials: no digit dropped, none added, none silently replaced.
    QTest::newRow("trials with a fraction") << "SpinEdit1"
                                            << "150000.5" << false;
    QTest::newRow("trials above the range") << "SpinEdit1"
                                            << "3000000" << false;
    QTest::newRow("trials below the range") << "SpinEdit1"
                                            << "50000" << false;
    QTest::newRow("trials off the step") << "SpinEdit1"
                                         << "250000" << true;
    // The number of readings.
    QTest::newRow("readings with a comma") << "SpinEdit2"
                                           << "5,5" << false;
    QTest::newRow("readings above the range") << "SpinEdit2"
                                              << "1000" << false;
    QTest::newRow("readings") << "SpinEdit2"
                              << "25" << true;
    // The calibration data's observations and replicates.
    QTest::newRow("observations with a fraction") << "SpinEdit3"
                                                  << "7.5" << false;
    QTest::newRow("observations") << "SpinEdit3"
                                  << "7" << true;
    QTest::newRow("replicates in words") << "SpinEdit_gl_y"
                                         << "four" << false;
}

void TypedFieldsTest::numberBoxesTakeOrRefuseWhatIsTyped() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    Update(g, "y=a+b");
    QSpinBox* spin = g.findChild<QSpinBox*>(box);
    QVERIFY(spin);
    if (box == "SpinEdit1") g.LA_S1Click(g.LA_S3);
    if (box == "SpinEdit2") {
        g.LA_S1Click(g.LA_S3);
        g.AsPagePanel1->setCurrentIndex(DistCode::Experimental);
    }
    if (box.startsWith("SpinEdit3") || box == "SpinEdit_gl_y") g.LA_S1Click(g.LB_tools);
    const int before = spin->value();
    f.prompts->whileShown = [&g] { LikeAModalBox(&g); };
    spin->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(typed);
    QCOMPARE(spin->text(), typed); // every key went in
    Key(Qt::Key_Tab);
    QTest::qWait(20);
    if (taken) {
        QCOMPARE(spin->value(), typed.toInt());
        QCOMPARE(RefusalsNaming(*f.prompts, typed), 0);
    } else {
        QCOMPARE(spin->value(), before);
        QCOMPARE(spin->text(), QString::number(before));
        QCOMPARE(RefusalsNaming(*f.prompts, typed), 1);
        // The keyboard is back in the box, and the next key lands in it whole.
        QVERIFY(spin->hasFocus());
        Type("8");
        QCOMPARE(spin->text(), QStringLiteral("8"));
        QCOMPARE(spin->value(), before);
        Key(Qt::Key_Backspace); // nothing left to take when the window goes
        return;
    }
    if (box != "SpinEdit1") return;
    // The file holds the number the box shows.
    QTemporaryDir dir;
    const TModelFileContent saved = SaveAndRead(f, dir.filePath("trials.vmd"));
    QCOMPARE(saved.Iteraciones.value_or(-1), spin->value());
}

void TypedFieldsTest::degreesOfFreedomStayAsTyped() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    ShowPageOfA(g, DistCode::Rectangular);
    QTest::mouseClick(g.LabelRShowAdv, Qt::LeftButton);
    QTest::mouseClick(g.CheckBoxRdf, Qt::LeftButton);
    QVERIFY(g.CheckBoxRdf->isChecked());
    QTest::mouseClick(g.Edit1_Rectangular, Qt::LeftButton);
    Type("10");
    QTest::mouseClick(g.Edit2_Rectangular, Qt::LeftButton);
    Type("0.5");
    QTest::mouseClick(g.EditRDf, Qt::LeftButton);
    Type("18.5");
    QCOMPARE(g.EditRDf->text(), QStringLiteral("18.5"));
    QTest::mouseClick(g.Button6, Qt::LeftButton);
    QTest::qWait(20);
    // Refused, naming it; nothing stored.
    QVERIFY(RefusalsNaming(*f.prompts, "18.5") >= 1);
    QVERIFY(!g.project.ParameterList[1].Inicializado);
}

void TypedFieldsTest::refusedOptionEntryMovesNothingElse_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("degrees");
    QTest::newRow("normal, a fraction") << int(DistCode::Normal) << "12.5";
    QTest::newRow("normal, a word") << int(DistCode::Normal) << "abc";
    QTest::newRow("rectangular, a fraction") << int(DistCode::Rectangular) << "12.5";
}

// A reliability or degrees of freedom that is no whole number: the message naming the option, the
// entry back to what it held, its partner unmoved, nothing applied, and the keyboard back in the
// entry, as after a modal message box.
void TypedFieldsTest::refusedOptionEntryMovesNothingElse() {
    QFETCH(int, code);
    QFETCH(QString, degrees);
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    ShowPageOfA(g, code);
    const bool normal = code == DistCode::Normal;
    QLineEdit* df = normal ? g.EditNdf : g.EditRDf;
    QLineEdit* reliability = normal ? g.EditNReliability : g.EditRReliability;
    QPushButton* apply = normal ? g.Button1 : g.Button6;
    QTest::mouseClick(normal ? g.Edit1_Normal : g.Edit1_Rectangular, Qt::LeftButton);
    Type("10");
    QTest::mouseClick(normal ? g.Edit2_Normal : g.Edit2_Rectangular, Qt::LeftButton);
    Type("0.5");
    QTest::mouseClick(normal ? g.LabelShowAdv : g.LabelRShowAdv, Qt::LeftButton);
    QTest::mouseClick(normal ? g.CheckBoxNdf : g.CheckBoxRdf, Qt::LeftButton);
    QTest::mouseClick(df, Qt::LeftButton);
    Type("18");
    Key(Qt::Key_Tab);
    QCOMPARE(reliability->text(), QStringLiteral("83"));
    QCOMPARE(df->text(), QStringLiteral("18"));
    f.prompts->whileShown = [&g] { LikeAModalBox(&g); };

    // 83.5 typed on, and 83.5 typed over: each time both entries hold what they held.
    for (bool over : {false, true}) {
        f.prompts->log.clear();
        QTest::mouseClick(reliability, Qt::LeftButton);
        if (over)
            Key(Qt::Key_A, Qt::ControlModifier);
        else
            Key(Qt::Key_End);
        Type(over ? "83.5" : ".5");
        Key(Qt::Key_Tab);
        QTest::qWait(20);
        QCOMPARE(f.prompts->log, QStringList{"error: Use reliability: '83.5' is not an Integer"});
        QCOMPARE(reliability->text(), QStringLiteral("83"));
        QCOMPARE(df->text(), QStringLiteral("18"));
        QCOMPARE(QApplication::focusWidget(), reliability);
    }
    Type("90");
    QCOMPARE(reliability->text(), QStringLiteral("90"));
    QCOMPARE(df->text(), QStringLiteral("50"));

    // The degrees of freedom refused by the click on Apply: one message, nothing applied.
    f.prompts->log.clear();
    QTest::mouseClick(df, Qt::LeftButton);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(degrees);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(f.prompts->log,
             QStringList{"error: Use degrees of freedom: '" + degrees + "' is not an Integer"});
    QCOMPARE(df->text(), QStringLiteral("50"));
    QCOMPARE(reliability->text(), QStringLiteral("90"));
    QVERIFY(!g.project.ParameterList[1].Inicializado);
    QCOMPARE(QApplication::focusWidget(), df);
    Type("12");
    QCOMPARE(df->text(), QStringLiteral("12"));

    // Asked by a command, the page applied from its question: the same refusal, the same way
    // back, and the command not carried out.
    f.prompts->log.clear();
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(degrees);
    f.prompts->answers = {TAnswer::Yes};
    QTest::mouseClick(g.iconsaveas, Qt::LeftButton);
    QCOMPARE(f.prompts->log,
             (QStringList{"ask: Assign selected PDF to parameter?",
                          "error: Use degrees of freedom: '" + degrees + "' is not an Integer"}));
    QCOMPARE(df->text(), QStringLiteral("50"));
    QCOMPARE(reliability->text(), QStringLiteral("90"));
    QCOMPARE(QApplication::focusWidget(), df);
    Type("12");

    // Put right, one click applies it.
    f.prompts->log.clear();
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(f.prompts->log, QStringList());
    const TParameter& a = g.project.ParameterList[1];
    QVERIFY(a.Inicializado);
    QVERIFY(a.UseDf);
    QCOMPARE(a.Grados, QStringLiteral("12"));
}

void TypedFieldsTest::pastedLineEndsAreDropped() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    // A spreadsheet cell with its line end, into the title and a page entry.
    g.Edit1->setFocus();
    Paste(QStringLiteral("Line one\r\nLine two\r\n"));
    QCOMPARE(g.Edit1->text(), QStringLiteral("Line one Line two"));
    ShowPageOfA(g, DistCode::Normal);
    QTest::mouseClick(g.Edit1_Normal, Qt::LeftButton);
    Paste(QStringLiteral("10.5\r\n"));
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("10.5"));
    QTest::mouseClick(g.Edit2_Normal, Qt::LeftButton);
    Paste(QStringLiteral("0.2\n"));
    QTest::mouseClick(g.Button1, Qt::LeftButton);
    QCOMPARE(g.project.ParameterList[1].Valor, QStringLiteral("10.5"));
    // A number box takes a pasted count without its line end.
    g.LA_S1Click(g.LA_S3);
    g.SpinEdit1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_A, Qt::ControlModifier);
    Paste(QStringLiteral("200000\r\n"));
    QCOMPARE(g.SpinEdit1->text(), QStringLiteral("200000"));

    QTemporaryDir dir;
    const TModelFileContent saved = SaveAndRead(f, dir.filePath("pasted.vmd"));
    QVERIFY(f.prompts->log.filter("reserves").isEmpty());
    QCOMPARE(saved.Titulo, QStringLiteral("Line one Line two"));
    QCOMPARE(saved.Records[1].Valor, QStringLiteral("10.5"));
    QCOMPARE(saved.Records[1].Par_a, QStringLiteral("0.2"));
    QCOMPARE(saved.Iteraciones.value_or(-1), 200000);
}

void TypedFieldsTest::tabRunsThroughEntriesAndOptionsBeforeApply() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    const auto tabs = [](QWidget* from, int count) {
        from->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached;
        for (int i = 0; i < count; ++i) {
            Key(Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        return reached;
    };
    ShowPageOfA(g, DistCode::Normal);
    // Closed options take no Tab stop.
    QCOMPARE(tabs(g.Edit1_Normal, 3),
             (QList<QWidget*>{g.Edit2_Normal, g.CheckBoxUseReport, g.Button1}));
    QTest::mouseClick(g.LabelShowAdv, Qt::LeftButton);
    QCOMPARE(tabs(g.CheckBoxUseReport, 4), (QList<QWidget*>{g.CheckBoxNReliability, g.CheckBoxNdf,
                                                            g.CheckBoxNPooled, g.Button1}));

    g.ComboBox2->setCurrentIndex(DistCode::Rectangular);
    emit g.ComboBox2->activated(DistCode::Rectangular);
    QCOMPARE(tabs(g.Edit1_Rectangular, 2), (QList<QWidget*>{g.Edit2_Rectangular, g.Button6}));
    QTest::mouseClick(g.LabelRShowAdv, Qt::LeftButton);
    QTest::mouseClick(g.CheckBoxRdf, Qt::LeftButton);
    QCOMPARE(tabs(g.Edit2_Rectangular, 5), (QList<QWidget*>{g.CheckBoxRReliability, g.EditRReliability,
                                                             g.CheckBoxRdf, g.EditRDf, g.Button6}));
    // Tab within the page asked nothing.
    QVERIFY(f.prompts->log.isEmpty());
}

void TypedFieldsTest::longTitleIsSavedWhole() {
    TShellFixture f;
    TGraf& g = f.graf();
    ShowActive(g);
    QString title;
    for (int i = 0; title.size() < 40000; ++i)
        title += QStringLiteral("Title %1 ").arg(i);
    Update(g, "y=a+b");
    g.Edit1->setFocus();
    Paste(title);
    QCOMPARE(g.Edit1->text().size(), title.size());
    QTemporaryDir dir;
    const QString path = dir.filePath("long.vmd");
    QCOMPARE(SaveAndRead(f, path).Titulo, title);
    // And it opens whole.
    g.Edit1->clear();
    g.AbrirdeParametro(path);
    QCOMPARE(g.Edit1->text(), title);
}

QTEST_MAIN(TypedFieldsTest)
#include "typed_fields_test.moc"
