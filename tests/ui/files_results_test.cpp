// A run's results after the model shown changes (another model opened, a new model, Update
// parameters): the results step is emptied, print, the report page and the exports refuse, and
// the model file on disk stays as it was.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "files/reportcounter.h"
#include "mainwindow/printdialog_ui.h"
#include "mainwindow/shellopen_ui.h"
#include "platform/textfile.h"

#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Whole contents of the file at path, read again at the end to show the model file is unchanged
// byte for byte.
QByteArray Bytes(const QString& path) {
    QByteArray bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

// An initialised input record: code picks the distribution, value goes to Valor and spread to
// Par_a, all given as Latin-1 text.
TParameter Input(const char* name, int code, const char* value, const char* spread) {
    TParameter p;
    p.Nombre = QString::fromLatin1(name);
    p.Distribucion = code;
    p.Valor = QString::fromLatin1(value);
    p.Par_a = QString::fromLatin1(spread);
    p.Inicializado = true;
    return p;
}

// A model file ready to run at the smallest trial count.
TModelFileContent RunnableModel(const QString& title, const QString& model,
                                std::vector<TParameter> inputs) {
    TModelFileContent c;
    c.Titulo = title;
    c.Modelo = {model};
    c.Probabilidad = 2;
    c.Iteraciones = 100000;
    TParameter out;
    // The output is named by the text before the first '=', so "y=a-b" gives an output record
    // named "y".
    out.Nombre = model.section(u'=', 0, 0);
    out.Distribucion = DistCode::Resultado;
    out.Inicializado = true;
    // The output record comes first, and the inputs follow in the order given.
    c.Records = {out};
    for (TParameter& p : inputs)
        c.Records.push_back(std::move(p));
    return c;
}

// Clicks at (10, 10) inside the control, not at its centre.
void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, 10));
}

// Nothing opened, nothing printed: the shell and the print dialog only count.
struct TOutsideStandIns {
    // Every URL the shell was asked to open is recorded here instead of being opened.
    QList<QUrl> opened;
    int printDialogs = 0;
    TOutsideStandIns(const QString& pdf) {
        SetShellOpenHandler([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        // Each print dialog is counted and answered by printing to a PDF at pdf, so whether that
        // file exists shows whether anything was printed.
        SetPrintDialogHandler([this, pdf](QPrinter& printer) {
            ++printDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
    }
    // Both handlers are cleared because the lambdas capture this, which dies with the object.
    ~TOutsideStandIns() {
        SetShellOpenHandler({});
        SetPrintDialogHandler({});
    }
};

} // namespace

class FilesResultsTest : public QObject {
    Q_OBJECT

private slots:
    void resultsLeaveWithTheirModel_data();
    void resultsLeaveWithTheirModel();
};

// One row for each way the shown model changes; the test body runs once per row.
void FilesResultsTest::resultsLeaveWithTheirModel_data() {
    QTest::addColumn<QString>("move");
    QTest::newRow("open another model") << QStringLiteral("open");
    QTest::newRow("new model") << QStringLiteral("new");
    QTest::newRow("update parameters") << QStringLiteral("update");
}

void FilesResultsTest::resultsLeaveWithTheirModel() {
    QFETCH(QString, move);
    TShellFixture f;
    TGraf& g = f.graf();
    ScriptedPrompts& p = *f.prompts;
    QTemporaryDir dir;
    const QString diff = dir.filePath(QStringLiteral("diff.vmd"));
    const QString thermo = dir.filePath(QStringLiteral("thermo.vmd"));
    QVERIFY(SaveModelFile(diff,
                          RunnableModel(QStringLiteral("Difference"), QStringLiteral("y=a-b"),
                                        {Input("a", DistCode::Normal, "10", "0.2"),
                                         Input("b", DistCode::Rectangular, "5", "0.3")}),
                          TInnerTagOrder::SaveAs));
    QVERIFY(SaveModelFile(thermo,
                          RunnableModel(QStringLiteral("Thermometer"), QStringLiteral("T=R*k"),
                                        {Input("R", DistCode::Normal, "100", "0.5"),
                                         Input("k", DistCode::Rectangular, "2", "0.01")}),
                          TInnerTagOrder::SaveAs));
    // Taken right after saving, before the shell opens the file, for the comparison after the
    // refusals.
    const QByteArray diffBytes = Bytes(diff);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // Installed before any click, so no real print dialog or shell call can happen.
    TOutsideStandIns outside(pdf);

    p.fileNames = {diff};
    Click(g.iconopen);
    // After the open and this click, the test requires the file dialog to be the only prompt, the
    // model text in RichEdit1 and 100 points in Series1; the move must empty all of that.
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(p.log, QStringList{QStringLiteral("open: ")});
    QVERIFY(g.RichEdit1->toPlainText().contains(QStringLiteral("y=a-b")));
    QCOMPARE(g.Series1->count(), 100);

    // Cleared so that asked holds only the prompts raised by the move itself.
    p.log.clear();
    if (move == QStringLiteral("open")) {
        p.fileNames = {thermo};
        Click(g.iconopen);
        QCOMPARE(g.ModelText(), QStringLiteral("T=R*k"));
    } else if (move == QStringLiteral("new")) {
        Click(g.AsHyperBtnTrash);
        QCOMPARE(g.ModelText(), QString());
    } else {
        Click(g.Buttonactualiz);
    }
    // Kept for the check that the move never asked to save, since nothing was edited.
    const QStringList asked = p.log;

    // Print, the report page and every export answer "run the simulation first".
    p.log.clear();
    // Seven actions follow: print, the report page, the result print and four exports, hence the
    // seven logged lines checked below.
    Click(g.iconprint);
    g.AsHyperBtn42->Click();
    g.boton_printresult->Click();
    for (TAsHyperBtn* button : {g.Boton_csv, g.boton_xls, g.boton_jpg, g.AsHyperBtn13})
        button->Click();
    QCOMPARE(outside.printDialogs, 0);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(outside.opened, QList<QUrl>());
    QCOMPARE(p.log.size(), 7);
    for (const QString& line : p.log)
        QVERIFY2(line.startsWith(QStringLiteral("information: ")) &&
                     line.endsWith(QStringLiteral("run the simulation first.")),
                 qPrintable(line));
    // The print click is logged first and answers with the no-report-page message.
    QCOMPARE(p.log[0], QStringLiteral("information: ") + kNoReportPage);
    QCOMPARE(Bytes(diff), diffBytes);

    // The results step holds no figures of the former run.
    QCOMPARE(g.RichEdit1->toPlainText(), QString());
    QCOMPARE(g.RichEditGUM->toPlainText(), QString());
    QCOMPARE(g.Series1->count(), 0);
    QCOMPARE(g.Series2->count(), 0);

    // Nothing was changed since the model was opened: nothing was asked.
    QVERIFY2(!asked.join(u'\n').contains(QStringLiteral("ask: ")), qPrintable(asked.join(u'\n')));

    // A run of the model shown hands out its own results again.
    if (move == QStringLiteral("new")) return;
    p.log.clear();
    // The same click as after the open; it must now run without raising any prompt.
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(p.log, QStringList());
    Click(g.iconprint);
    // Exactly one dialog over the whole test, so none of the refused print actions reached it.
    QCOMPARE(outside.printDialogs, 1);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(p.log, QStringList());
}

QTEST_MAIN(FilesResultsTest)
#include "files_results_test.moc"
