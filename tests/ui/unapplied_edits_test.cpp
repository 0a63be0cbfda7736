// What the window shows is what a run, a save and a close use: entries typed on a distribution
// page and not applied, or a model text not updated, are asked about first and never silently
// left out. Each case opens a model file, as a user starts, and checks the file on disk after.
#include "shellfixture.h"
#include "support/enginefixture.h"

#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/memo.h"
#include "files/modelcommands.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/random.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kTrials = 100000;
const QString kAssign = QStringLiteral("ask: Assign selected PDF to parameter?");
const QString kUpdate = QStringLiteral("ask: Model has been updated. Want to update parameters?");

// y = a + b: a normal 10 ± 0.2, b rectangular 5 ± 0.3.
TModelFileContent SumModel() {
    TModelFileContent c;
    c.Titulo = "Sum";
    c.Modelo = {"y=a+b"};
    c.Probabilidad = 3;
    c.Iteraciones = kTrials;
    c.Records = {Quantity("y", DistCode::Resultado), Quantity("a", DistCode::Normal, "10", "0.2"),
                 Quantity("b", DistCode::Rectangular, "5", "0.3")};
    return c;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A click on a row of the quantity grid, as the user makes it.
void ClickRow(TGraf& g, int row) {
    TStringGrid* grid = g.AsStringGrid2;
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Replaces an entry's text by keys typed into it.
void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void ClickRun(TGraf& g) {
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
}

void ClickSave(TGraf& g) {
    QTest::mouseClick(g.iconsave, Qt::LeftButton);
}

// The commands that leave the page or the model, as the user gives them. New is on the model
// step, the others where the page is.
void Command(TGraf& g, const QString& command) {
    if (command == "apply") {
        QTest::mouseClick(g.Button1, Qt::LeftButton);
    } else if (command == "run") {
        ClickRun(g);
    } else if (command == "save") {
        ClickSave(g);
    } else if (command == "save as") {
        QTest::mouseClick(g.iconsaveas, Qt::LeftButton);
    } else if (command == "close") {
        g.close();
    } else if (command == "open") {
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
    } else if (command == "new") {
        g.LA_S1Click(g.LA_S2);
        QTest::mouseClick(g.AsHyperBtnTrash, Qt::LeftButton, {}, QPoint(12, 12));
    } else if (command == "another quantity") {
        ClickRow(g, 3);
    }
}

const TParameter& Record(const TGraf& g, int index) {
    return g.project.ParameterList[static_cast<size_t>(index)];
}

} // namespace

class UnappliedEditsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture.emplace();
        SetRandSeed(11);
        QVERIFY(dir.isValid());
        file = dir.filePath("sum.vmd");
        QVERIFY(SaveModelFile(file, SumModel(), TInnerTagOrder::SaveAs));
        saved = Bytes(file);
    }
    void cleanup() { fixture.reset(); }

    void runAsksForEntriesNotApplied();
    void saveAsksForEntriesNotApplied();
    void closeAsksForEntriesNotApplied();
    void newAndOpenAskForEntriesNotApplied_data();
    void newAndOpenAskForEntriesNotApplied();
    void refusedApplyKeepsThePageAndAsksAgain_data();
    void refusedApplyKeepsThePageAndAsksAgain();
    void discardThrowsTheTypingAwayAndGoesOn_data();
    void discardThrowsTheTypingAwayAndGoesOn();
    void refusedPageIsAskedAboutByTheGridAndTheList();
    void clickOnAnotherQuantityShowsThatQuantitysPage();
    void refusedReadingsStayWithTheirEmptyRowNamed();
    void pagesShownFromTheirRecordsAskNothing();
    void runAsksForAModelNotUpdated();
    void updatedModelRunsWithTheInputsItNames();

private:
    // The model file opened whole, the window on screen at a's page.
    void OpenAtFirstInput() {
        TGraf& g = fixture->graf();
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        fixture->prompts->fileNames = {file};
        g.Abrir1Click(g.iconopen);
        QCOMPARE(fixture->prompts->log, QStringList{"open: "});
        fixture->prompts->log.clear();
        g.LA_S1Click(g.LA_S3);
        ClickRow(g, 2);
    }

    // 20 typed as a's mean, the page left for the model step, and `command` given: Cancel at the
    // question keeps the model, the page in view with what was typed, and the file as they were.
    void TypeThenCancel(const QString& command) {
        OpenAtFirstInput();
        TGraf& g = fixture->graf();
        ScriptedPrompts& p = *fixture->prompts;
        TypeInto(g.Edit1_Normal, "20");
        g.LA_S1Click(g.LA_S2);
        p.answers = {TAnswer::Cancel};
        Command(g, command);
        QCOMPARE(p.log, QStringList{kAssign});
        QCOMPARE(g.ActiveStep(), 3);
        QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("20"));
        QCOMPARE(Record(g, 1).Valor, QStringLiteral("10"));
        QCOMPARE(g.ModelText(), QStringLiteral("y=a+b"));
        QCOMPARE(Bytes(file), saved);
    }

    std::optional<TShellFixture> fixture;
    QTemporaryDir dir;
    QString file;
    QByteArray saved;
};

void UnappliedEditsTest::runAsksForEntriesNotApplied() {
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("10"));
    TypeInto(g.Edit1_Normal, "20");

    // Cancel: no run, the page stays with what was typed.
    p.answers = {TAnswer::Cancel};
    ClickRun(g);
    QCOMPARE(p.log, QStringList{kAssign});
    QCOMPARE(p.buttons, QStringList{"ok/Discard/cancel"});
    QVERIFY(!g.project.ResultsAvailableFlag);
    QCOMPARE(g.ActiveStep(), 3);
    QCOMPARE(g.Label17->text(), QStringLiteral("a"));
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("20"));
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("10"));

    // OK applies the page, and the run uses it.
    p.answers = {TAnswer::Yes};
    ClickRun(g);
    QCOMPARE(p.log, (QStringList{kAssign, kAssign}));
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("20"));
    QVERIFY(g.project.ResultsAvailableFlag);
    QCOMPARE(g.ActiveStep(), 5);
    QVERIFY(std::fabs(g.project.SimulStats.Resultado - 25.0) < 0.01);
    // The results text, the report page and the figures copied all give that run's mean.
    const QString mean = g.Panel_with_trash.Resultado_res;
    QVERIFY2(std::fabs(mean.toDouble() - 25.0) < 0.01, qPrintable(mean));
    QVERIFY(g.RichEdit1->toPlainText().contains(mean));
    QVERIFY(g.project.ReportHtmlText.contains(mean));
    QTest::mouseClick(g.AsHyperBtn13, Qt::LeftButton, {}, QPoint(18, 18));
    QVERIFY(QGuiApplication::clipboard()->text().contains(mean));
    QCOMPARE(Bytes(file), saved); // nothing was saved

    // The applied 20 is a change of the model: closing now asks to save it.
    p.log.clear();
    p.answers = {TAnswer::No};
    QVERIFY(g.close());
    QCOMPARE(p.log, QStringList{"ask: Save model?"});
    QCOMPARE(Bytes(file), saved);
}

void UnappliedEditsTest::saveAsksForEntriesNotApplied() {
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    TypeInto(g.Edit1_Normal, "20");

    // Cancel, to save and to save as: no file dialog, nothing written.
    p.answers = {TAnswer::Cancel, TAnswer::Cancel};
    ClickSave(g);
    QTest::mouseClick(g.iconsaveas, Qt::LeftButton);
    QCOMPARE(p.log, (QStringList{kAssign, kAssign}));
    QCOMPARE(Bytes(file), saved);
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("20"));
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("10"));

    p.log.clear();
    p.answers = {TAnswer::Yes};
    ClickSave(g);
    QCOMPARE(p.log, QStringList{kAssign});
    const TModelFileContent written = ReadModelFile(file, TModelFileReader::Full);
    QCOMPARE(written.Records.size(), size_t(3));
    QCOMPARE(written.Records[1].Nombre, QStringLiteral("a"));
    QCOMPARE(written.Records[1].Valor, QStringLiteral("20"));
    QCOMPARE(written.Records[2].Valor, QStringLiteral("5"));

    // Saved and applied: nothing more to ask.
    p.log.clear();
    ClickSave(g);
    QVERIFY(p.log.isEmpty());
}

void UnappliedEditsTest::closeAsksForEntriesNotApplied() {
    TypeThenCancel("close");
    if (QTest::currentTestFailed()) return;
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    QVERIFY(g.isVisible());

    // OK applies; the changed model then asks to be saved, and No leaves the file whole.
    p.log.clear();
    p.answers = {TAnswer::Yes, TAnswer::No};
    QVERIFY(g.close());
    QCOMPARE(p.log, (QStringList{kAssign, "ask: Save model?"}));
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("20"));
    QCOMPARE(Bytes(file), saved);

    // Shown again and closed: the applied value is saved on Yes.
    p.log.clear();
    p.answers = {TAnswer::Yes};
    g.show();
    QVERIFY(g.close());
    QCOMPARE(p.log, QStringList{"ask: Save model?"});
    QCOMPARE(ReadModelFile(file, TModelFileReader::Full).Records[1].Valor, QStringLiteral("20"));
}

void UnappliedEditsTest::newAndOpenAskForEntriesNotApplied_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("new") << "new";
    QTest::newRow("open") << "open";
}

void UnappliedEditsTest::newAndOpenAskForEntriesNotApplied() {
    QFETCH(QString, command);
    TypeThenCancel(command);
    if (QTest::currentTestFailed()) return;
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;

    // OK applies it; the changed model is then offered for saving, and the file holds it.
    p.log.clear();
    p.answers = {TAnswer::Yes, TAnswer::Yes};
    p.fileNames = {file};
    Command(g, command);
    const QStringList asked{kAssign, "ask: Save model?"};
    QCOMPARE(p.log, command == "open" ? asked + QStringList{"open: "} : asked);
    QCOMPARE(ReadModelFile(file, TModelFileReader::Full).Records[1].Valor, QStringLiteral("20"));
    if (command == "open") {
        QCOMPARE(Record(g, 1).Valor, QStringLiteral("20"));
    } else {
        QVERIFY(g.ModelText().isEmpty());
        QCOMPARE(g.AsStringGrid2->RowCount(), 2);
        QVERIFY(g.AsStringGrid2->Cells(0, 1).isEmpty());
    }
}

void UnappliedEditsTest::refusedApplyKeepsThePageAndAsksAgain_data() {
    QTest::addColumn<QString>("command");
    for (const char* command :
         {"apply", "run", "save", "save as", "close", "open", "new", "another quantity"})
        QTest::newRow(command) << command;
}

// "abc" as a's mean: the message, and the page stays with its quantity and the typed text; the
// command is not carried out, and the next one asks again.
void UnappliedEditsTest::refusedApplyKeepsThePageAndAsksAgain() {
    QFETCH(QString, command);
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    TypeInto(g.Edit1_Normal, "abc");
    const QString refusal = QStringLiteral("error: abc is not a Real number");
    const QStringList asked = command == "apply" ? QStringList() : QStringList{kAssign};

    for (int attempt = 0; attempt < 2; ++attempt) {
        p.log.clear();
        p.answers = {TAnswer::Yes};
        Command(g, command);
        QCOMPARE(p.log, asked + QStringList{refusal});
        QVERIFY(g.isVisible());
        QCOMPARE(g.ActiveStep(), 3);
        QCOMPARE(g.AsStringGrid2->Row(), 2);
        QCOMPARE(g.Label17->text(), QStringLiteral("a"));
        QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::Normal));
        QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("abc"));
        QCOMPARE(g.Edit2_Normal->text(), QStringLiteral("0.2"));
        QCOMPARE(Record(g, 1).Valor, QStringLiteral("10"));
        QCOMPARE(g.ModelText(), QStringLiteral("y=a+b"));
        QVERIFY(!g.project.ResultsAvailableFlag);
        QCOMPARE(Bytes(file), saved);
    }

    // Put right, the page is taken and the command goes on.
    TypeInto(g.Edit1_Normal, "20");
    QTest::mouseClick(g.Button1, Qt::LeftButton);
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("20"));
    QCOMPARE(g.Label17->text(), QStringLiteral("b"));
}

// A click on another quantity while a page is not applied: the question's box takes the click's
// release, and the page shown after it, and applied, is the clicked quantity's, not the one after
// the quantity applied.
void UnappliedEditsTest::clickOnAnotherQuantityShowsThatQuantitysPage() {
    TModelFileContent model = SumModel();
    model.Modelo = {"y=a+b+c"};
    model.Records.push_back(Quantity("c", DistCode::Normal, "7", "0.4"));
    file = dir.filePath("three.vmd");
    QVERIFY(SaveModelFile(file, model, TInnerTagOrder::SaveAs));
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    TypeInto(g.Edit1_Normal, "20");
    p.answers = {TAnswer::Yes};
    TStringGrid* grid = g.AsStringGrid2;
    const QPoint at = grid->visualRect(grid->model()->index(4, 1)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(p.log, QStringList{kAssign});
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("20"));
    QCOMPARE(grid->Row(), 4);
    QCOMPARE(g.Label17->text(), QStringLiteral("c"));
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("7"));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    TypeInto(g.Edit1_Normal, "8");
    QTest::mouseClick(g.Button1, Qt::LeftButton);
    QCOMPARE(Record(g, 3).Valor, QStringLiteral("8"));
    QCOMPARE(Record(g, 2).Valor, QStringLiteral("5"));
    QCOMPARE(Record(g, 2).Distribucion, int(DistCode::Rectangular));
}

void UnappliedEditsTest::discardThrowsTheTypingAwayAndGoesOn_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"run", "save", "close", "open", "new", "another quantity"})
        QTest::newRow(command) << command;
}

// After a refusal the question's third answer throws away what was typed on the page and the
// command is carried out, on the model as it was.
void UnappliedEditsTest::discardThrowsTheTypingAwayAndGoesOn() {
    QFETCH(QString, command);
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    TypeInto(g.Edit1_Normal, "abc");
    p.answers = {TAnswer::Yes};
    Command(g, command);
    QCOMPARE(p.log, (QStringList{kAssign, "error: abc is not a Real number"}));
    QTest::qWait(20); // the user's next command comes after the events of this one

    p.log.clear();
    p.buttons.clear();
    p.answers = {TAnswer::No};
    p.fileNames = {file};
    Command(g, command);
    QCOMPARE(p.log.value(0), kAssign);
    QCOMPARE(p.buttons.value(0), QStringLiteral("ok/Discard/cancel"));
    QVERIFY2(!p.log.join('|').contains("error"), qPrintable(p.log.join('|')));
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("10"));
    if (command == "run") {
        QVERIFY(g.project.ResultsAvailableFlag);
        QVERIFY(std::fabs(g.project.SimulStats.Resultado - 15.0) < 0.01);
    } else if (command == "save") {
        QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("10"));
        QCOMPARE(ReadModelFile(file, TModelFileReader::Full).Records[1].Valor,
                 QStringLiteral("10"));
    } else if (command == "close") {
        QVERIFY(!g.isVisible());
    } else if (command == "open") {
        QCOMPARE(p.log, (QStringList{kAssign, "open: "}));
    } else if (command == "new") {
        QVERIFY(g.ModelText().isEmpty());
    } else {
        QCOMPARE(g.Label17->text(), QStringLiteral("b"));
        QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::Rectangular));
    }
}

// A page that Apply refused: a click on another quantity asks about it as every command does,
// and Cancel on the question the distribution list raised closes the list again.
void UnappliedEditsTest::refusedPageIsAskedAboutByTheGridAndTheList() {
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    TypeInto(g.Edit1_Normal, "abc");
    QTest::mouseClick(g.Button1, Qt::LeftButton);
    QCOMPARE(p.log, QStringList{"error: abc is not a Real number"});
    // The keyboard is in the entry the message names.
    QCOMPARE(QApplication::focusWidget(), g.Edit1_Normal);

    auto stillOnThePage = [&] {
        QCOMPARE(g.AsStringGrid2->Row(), 2);
        QCOMPARE(g.Label17->text(), QStringLiteral("a"));
        QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::Normal));
        QCOMPARE(g.ComboBox2->currentIndex(), int(DistCode::Normal));
        QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("abc"));
    };
    p.log.clear();
    p.answers = {TAnswer::Cancel};
    ClickRow(g, 3);
    QTest::qWait(20);
    QCOMPARE(p.log, QStringList{kAssign});
    stillOnThePage();

    p.log.clear();
    p.answers = {TAnswer::Cancel};
    QTest::mouseClick(g.ComboBox2, Qt::LeftButton);
    QCOMPARE(p.log, QStringList{kAssign});
    QVERIFY(!g.ComboBox2->view()->isVisible());
    QTest::qWait(20);
    stillOnThePage();

    // The third answer: the page shows the record again and the list drops.
    p.log.clear();
    p.answers = {TAnswer::No};
    QTest::mouseClick(g.ComboBox2, Qt::LeftButton);
    QCOMPARE(p.log, QStringList{kAssign});
    QVERIFY(g.ComboBox2->view()->isVisible());
    QCOMPARE(g.Edit1_Normal->text(), QStringLiteral("10"));
    g.ComboBox2->hidePopup();
    QCOMPARE(Record(g, 1).Valor, QStringLiteral("10"));
}

// Ten readings, one of them deleted: Apply names the empty row, and every reading stays, on the
// page and in the readings window, to be completed.
void UnappliedEditsTest::refusedReadingsStayWithTheirEmptyRowNamed() {
    TModelFileContent c = SumModel();
    QStringList lines{"Directa"};
    for (int r = 1; r <= 10; ++r)
        lines << QStringLiteral("10.%1").arg(r);
    TParameter& b = c.Records[2];
    b = Quantity("b", DistCode::Experimental, "10.55", "0.1");
    b.Lecturas = lines.join("\r\n");
    b.Grados = "9";
    b.Par_b = "Student t";
    QVERIFY(SaveModelFile(file, c, TInnerTagOrder::SaveAs));
    saved = Bytes(file);
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    ClickRow(g, 3);
    QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::Experimental));
    const TParameter before = Record(g, 2);

    // In the readings window: the fourth reading deleted, then Ok.
    auto edit = [&](const std::function<void(TStringGrid*)>& typing) {
        QTimer::singleShot(0, [&] {
            TStringGrid* grid = FormValores->StringGrid1;
            const QRect cell = grid->visualRect(grid->model()->index(4, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            typing(grid);
            QTest::mouseClick(FormValores->Button2, Qt::LeftButton);
        });
        QTest::mouseClick(g.Button20, Qt::LeftButton);
    };
    edit([](TStringGrid* grid) { QTest::keyClick(grid, Qt::Key_Delete); });
    QTest::mouseClick(g.Button4, Qt::LeftButton);
    QCOMPARE(p.log, QStringList{"information: Values have not been entered therefore probability "
                                "distribution will no be assigned (#4)"});
    QCOMPARE(g.Label17->text(), QStringLiteral("b"));
    QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::Experimental));
    QCOMPARE(Record(g, 2).Lecturas, before.Lecturas);
    QCOMPARE(Record(g, 2).Valor, before.Valor);

    // Reopened: the nine readings are there and the fourth is typed in.
    QStringList shown;
    edit([&](TStringGrid* grid) {
        for (int r = 1; r <= 10; ++r)
            shown << grid->Cells(1, r);
        QTest::keyClick(grid, Qt::Key_1);
        QTest::keyClicks(QApplication::focusWidget(), "0.4");
    });
    QCOMPARE(shown, (QStringList{"10.1", "10.2", "10.3", "", "10.5", "10.6", "10.7", "10.8", "10.9",
                                 "10.10"}));
    p.log.clear();
    QTest::mouseClick(g.Button4, Qt::LeftButton);
    QCOMPARE(p.log, QStringList());
    lines[4] = "10.4";
    QCOMPARE(Record(g, 2).Lecturas, lines.join("\r\n"));
}

// A page filled from its record, through the widgets and back, holds nothing to apply: every
// kind whose page has options of its own, and readings.
void UnappliedEditsTest::pagesShownFromTheirRecordsAskNothing() {
    TModelFileContent c;
    c.Modelo = {"y=n1+n2+r+s+lg+rd+k"};
    c.Iteraciones = kTrials;
    TParameter withDf = Quantity("n1", DistCode::Normal, "10", "0.2");
    withDf.UseDf = true;
    withDf.Grados = "7";
    withDf.Reliability = "73";
    TParameter pooled = Quantity("n2", DistCode::Normal, "3", "");
    pooled.UsePooled = true;
    pooled.S_pooled = "0.4";
    pooled.df_pooled = "12";
    TParameter rectangular = Quantity("r", DistCode::Rectangular, "1", "0.5");
    rectangular.UseDf = true;
    rectangular.Grados = "9";
    rectangular.Reliability = "76";
    TParameter student = Quantity("s", DistCode::Student, "0", "5");
    student.Par_b = "2";
    TParameter logNormal = Quantity("lg", DistCode::LogNormal, "1", "0.1");
    logNormal.Par_b = "1";
    TParameter readings = Quantity("rd", DistCode::Experimental, "10.2", "0.0577350269189626");
    readings.Lecturas = "Directa\r\n10.1\r\n10.3\r\n10.2";
    readings.Grados = "2";
    readings.Par_b = "Student t";
    c.Records = {Quantity("y", DistCode::Resultado),
                 withDf,
                 pooled,
                 rectangular,
                 student,
                 logNormal,
                 readings,
                 Quantity("k", DistCode::Constante, "4")};
    QVERIFY(SaveModelFile(file, c, TInnerTagOrder::SaveAs));
    saved = Bytes(file);

    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    QVERIFY2(p.log.isEmpty(), qPrintable(p.log.join('|')));
    for (int row = 1; row < g.AsStringGrid2->RowCount(); ++row) {
        ClickRow(g, row);
        QCOMPARE(g.Label17->text(), g.AsStringGrid2->Cells(0, row));
        QVERIFY2(Record(g, row - 1).Inicializado, qPrintable(g.Label17->text()));
        QCOMPARE(g.AsPagePanel1->currentIndex(), Record(g, row - 1).Distribucion);
        QVERIFY2(g.close(), qPrintable(g.Label17->text()));
        QVERIFY2(p.log.isEmpty(), qPrintable(g.Label17->text() + ": " + p.log.join('|')));
        g.show();
        g.LA_S1Click(g.LA_S3);
    }
    QCOMPARE(Bytes(file), saved);
}

void UnappliedEditsTest::runAsksForAModelNotUpdated() {
    TModelFileContent c = SumModel();
    c.Modelo = {"y=a+dth"};
    c.Records[2].Nombre = "dth";
    QVERIFY(SaveModelFile(file, c, TInnerTagOrder::SaveAs));
    saved = Bytes(file);
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;

    // dth renamed in the model box, without "Update parameters".
    g.LA_S1Click(g.LA_S2);
    g.Memo1->SetCursorPosition(g.Memo1->TextLength());
    QTest::keyClicks(g.Memo1, "eta");
    QCOMPARE(g.ModelText(), QStringLiteral("y=a+dtheta"));
    const QStringList postfix = g.project.PostfixModel;

    // Cancel: no run, the model in force stays.
    p.answers = {TAnswer::Cancel};
    ClickRun(g);
    QCOMPARE(p.log, QStringList{kUpdate});
    QCOMPARE(p.buttons, QStringList{"ok/cancel"});
    QVERIFY(!g.project.ResultsAvailableFlag);
    QCOMPARE(g.project.PostfixModel, postfix);
    QCOMPARE(g.ActiveStep(), 2);

    // OK updates: dtheta is a new input, so the run stops at its row instead of running y=a+dth.
    p.log.clear();
    p.answers = {TAnswer::Yes};
    ClickRun(g);
    QCOMPARE(
        p.log,
        (QStringList{kUpdate,
                     "plain: Cannot run the simulation. Incomplete initialization of parameters"}));
    QVERIFY(!g.project.ResultsAvailableFlag);
    QCOMPARE(g.AsStringGrid2->Cells(0, g.AsStringGrid2->Row()), QStringLiteral("dtheta"));
    QVERIFY(!Record(g, 2).Inicializado);
    QVERIFY(!g.AsHyperBtn1->Enabled());
    QCOMPARE(Bytes(file), saved);
}

void UnappliedEditsTest::updatedModelRunsWithTheInputsItNames() {
    OpenAtFirstInput();
    TGraf& g = fixture->graf();
    ScriptedPrompts& p = *fixture->prompts;
    g.LA_S1Click(g.LA_S2);
    g.Memo1->SetCursorPosition(g.Memo1->TextLength());
    QTest::keyClicks(g.Memo1, "+1");

    p.answers = {TAnswer::Yes};
    ClickRun(g);
    QCOMPARE(p.log, QStringList{kUpdate});
    QVERIFY(g.project.ResultsAvailableFlag);
    QCOMPARE(g.ActiveStep(), 5);
    // The figures are those of the model the results print.
    QVERIFY(std::fabs(g.project.SimulStats.Resultado - 16.0) < 0.01);
    QVERIFY(g.RichEdit1->toPlainText().contains(QStringLiteral("y=a+b+1")));
    QVERIFY(g.project.ReportHtmlText.contains(QStringLiteral("y=a+b+1")));

    // In force now: the next run asks nothing.
    p.log.clear();
    ClickRun(g);
    QVERIFY(p.log.isEmpty());
    QCOMPARE(Bytes(file), saved);
}

QTEST_MAIN(UnappliedEditsTest)
#include "unapplied_edits_test.moc"
