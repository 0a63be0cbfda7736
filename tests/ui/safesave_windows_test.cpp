// Every window command that writes a file, with the disk filling up part-way through the
// write: the command shows an error, the old file stays byte for byte, nothing is left beside
// it; with room again the same command writes the file whole.
#include "runfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "mainwindow/printdialog_ui.h"
#include "mainwindow/shellopen_ui.h"
#include "platform/textfile.h"
#include "texts/defaultlanguage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStandardPaths>
#include <QtTest>
#include <functional>

namespace {
constexpr int kTrials = 100000;
// What the full disk takes of a new file: less than any of them is long.
constexpr qint64 kAcceptedBytes = 16;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList Errors(const QStringList& log) {
    QStringList errors;
    for (const QString& line : log)
        if (line.startsWith(QStringLiteral("error: "))) errors.append(line);
    return errors;
}

struct TWindowSave {
    const char* name;
    std::function<QString(TGraf&)> file;
    std::function<void(TGraf&, ScriptedPrompts&)> act;
    bool replaces = true; // false: the command writes only a file that is not there yet
    // Files the command writes whole before it comes to this one.
    std::function<QStringList(TGraf&)> writtenBefore = [](TGraf&) { return QStringList(); };
};
} // namespace

class SafeSaveWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void everyCommandReportsAFailedWriteAndKeepsTheOldFile();
};

void SafeSaveWindowsTest::everyCommandReportsAFailedWriteAndKeepsTheOldFile() {
    TShellFixture f;
    TGraf& g = f.graf();
    QTemporaryDir dir;
    SetShellOpenHandler([](const QUrl&) { return true; });
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    SetPrintDialogHandler([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    g.Memo1->setPlainText(QStringLiteral("y = a + b"));
    g.ButtonactualizClick(g.Buttonactualiz); // the model shown is the one in force
    LoadTwoInputs(g, kTrials);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    const auto exportTo = [&dir](const char* name, TAsHyperBtn* TGraf::*button) {
        return TWindowSave{name, [&dir, name](TGraf&) { return dir.filePath(QLatin1String(name)); },
                           [&dir, name, button](TGraf& g, ScriptedPrompts& prompts) {
                               prompts.fileNames = {dir.filePath(QLatin1String(name))};
                               prompts.answers = {TAnswer::Yes}; // overwrite
                               (g.*button)->Click();
                           }};
    };
    const QString model = dir.filePath(QStringLiteral("gauge.vmd"));

    const TWindowSave saves[] = {
        {"model, save", [&](TGraf&) { return model; },
         [&](TGraf& g, ScriptedPrompts&) {
             g.project.ModelFileName = model;
             g.Guardarmodelo1Click(g.iconsave);
         }},
        {"model, save as", [&](TGraf&) { return model; },
         [&](TGraf& g, ScriptedPrompts& prompts) {
             prompts.fileNames = {model};
             prompts.answers = {TAnswer::Yes};
             g.Guardar1Click(g.iconsaveas);
         }},
        {"curve file", [&](TGraf&) { return dir.filePath(QStringLiteral("points.vcv")); },
         [&](TGraf& g, ScriptedPrompts& prompts) {
             prompts.fileNames = {dir.filePath(QStringLiteral("points.vcv"))};
             prompts.answers = {TAnswer::Yes};
             g.IconSaveRegClick(g.IconSaveReg);
         }},
        exportTo("values.csv", &TGraf::Boton_csv),
        exportTo("histogram.xls", &TGraf::boton_xls),
        exportTo("chart.jpg", &TGraf::boton_jpg),
        exportTo("chart.png", &TGraf::boton_jpg),
        {"report chart", [](TGraf& g) { return g.project.ReportChartPath; },
         [](TGraf& g, ScriptedPrompts&) { g.boton_printresult->Click(); }},
        {"report page",
         [](TGraf& g) {
             g.AsHyperBtn1Click(g.AsHyperBtn1); // a run names a page not written yet
             return g.project.ReportHtmlPath;
         },
         [](TGraf& g, ScriptedPrompts&) { g.boton_printresult->Click(); }, false,
         [](TGraf& g) { return QStringList{QFileInfo(g.project.ReportChartPath).fileName()}; }},
        {"printed to a PDF file", [&](TGraf&) { return pdf; },
         [](TGraf& g, ScriptedPrompts&) { g.AsHyperBtn42->Click(); }},
        {"help page",
         [](TGraf&) {
             return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                 .filePath(QStringLiteral("velmora-help.html"));
         },
         [](TGraf& g, ScriptedPrompts&) { g.AsHyperBtnHelp->Click(); }},
        {"installed language", [](TGraf&) { return DefaultLanguagePath(); },
         [](TGraf& g, ScriptedPrompts&) { g.BtnLng_UseClick(g.BtnLng_Ale); }},
        // Last: once saved, the new model empties the project.
        {"model, saved before a new model", [&](TGraf&) { return model; },
         [&](TGraf& g, ScriptedPrompts& prompts) {
             g.project.ModelFileName = model;
             g.Edit1->setText(g.Edit1->text() + u'*'); // changed since saved: asked first
             prompts.answers = {TAnswer::Yes};         // save first
             g.AsHyperBtnTrashClick(g.AsHyperBtnTrash);
             // A model that could not be saved is not thrown away.
             QCOMPARE(g.ModelText().isEmpty(), Errors(prompts.log).isEmpty());
             if (g.ModelText().isEmpty()) g.Memo1->setPlainText(QStringLiteral("y = a + b"));
         }},
    };
    for (const TWindowSave& save : saves) {
        const QString path = save.file(g);
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY2(QDir().mkpath(folder), save.name);
        const QByteArray old = save.replaces ? QByteArray("old file of ") + save.name : "";
        if (save.replaces) QVERIFY(WriteFileAtomic(path, old));
        QStringList entries = Entries(folder) + save.writtenBefore(g);
        entries.sort();
        entries.removeDuplicates();
        f.prompts->log.clear();
        {
            const TWriteFaultForTesting fault(kAcceptedBytes, QFileInfo(path).fileName());
            save.act(g, *f.prompts);
        }
        QVERIFY2(Errors(f.prompts->log).size() == 1,
                 qPrintable(save.name + f.prompts->log.join(u'|')));
        QVERIFY2(Bytes(path) == old && QFileInfo::exists(path) == save.replaces, save.name);
        QVERIFY2(Entries(folder) == entries, qPrintable(Entries(folder).join(u' ')));

        // With room on the disk the same command writes it.
        f.prompts->log.clear();
        save.act(g, *f.prompts);
        QVERIFY2(Errors(f.prompts->log).isEmpty(), qPrintable(f.prompts->log.join(u'|')));
        QVERIFY2(Bytes(path).size() > kAcceptedBytes && Bytes(path) != old, save.name);
    }
    SetPrintDialogHandler({});
    SetShellOpenHandler({});
}

QTEST_MAIN(SafeSaveWindowsTest)
#include "safesave_windows_test.moc"
