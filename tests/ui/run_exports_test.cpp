// The export buttons of the results step: refused before a run, then each of the four after a
// run (the files read back, the image's format by its suffix, the clipboard's text), their
// hints and the overwrite question.
#include "runfixture.h"

#include "controls/ashyperbtn.h"
#include "files/exports.h"
#include "platform/numconv.h"
#include "platform/textfile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Click(TAsHyperBtn* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(18, 18));
}

} // namespace

class RunExportsTest : public QObject {
    Q_OBJECT

private slots:
    void exportsAfterARun();
};

void RunExportsTest::exportsAfterARun() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTemporaryDir dir;
    const TAsHyperBtn* names[] = {g.Boton_csv, g.boton_xls, g.boton_jpg, g.AsHyperBtn13};
    QCOMPARE(names[0]->objectName(), QStringLiteral("Boton_csv"));
    QCOMPARE(names[3]->parentWidget(), g.Panel_step5);
    // One row with the report and print buttons, none over another, all inside the step.
    const QWidget* row[] = {g.Boton_csv,    g.boton_xls,         g.boton_jpg,
                            g.AsHyperBtn13, g.boton_printresult, g.AsHyperBtn42};
    for (size_t i = 0; i < std::size(row); ++i) {
        QVERIFY(g.Panel_step5->rect().contains(row[i]->geometry()));
        for (size_t j = i + 1; j < std::size(row); ++j)
            QVERIFY(!row[i]->geometry().intersects(row[j]->geometry()));
    }

    // Before any run every export answers with a message and asks for no file.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (TAsHyperBtn* button : {g.Boton_csv, g.boton_xls, g.boton_jpg, g.AsHyperBtn13})
        button->OnClick(button);
    QCOMPARE(f.prompts->log.size(), 4);
    for (const QString& line : f.prompts->log)
        QVERIFY2(line.startsWith(QStringLiteral("information: ")), qPrintable(line));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    constexpr int kTrials = 100000;
    LoadTwoInputs(g, kTrials);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    f.prompts->log.clear();
    QCOMPARE(g.ActiveStep(), 5);
    QVERIFY(g.project.ResultsAvailableFlag);

    // The hint line names the button under the mouse.
    const struct {
        TAsHyperBtn* button;
        int slot;
    } hints[] = {{g.Boton_csv, 68}, {g.boton_jpg, 69}, {g.boton_xls, 70}};
    for (const auto& h : hints) {
        g.LabelHintGuardar->hide();
        QTest::mouseMove(h.button, QPoint(10, 10));
        QTRY_VERIFY(g.LabelHintGuardar->isVisible());
        QCOMPARE(g.LabelHintGuardar->text(), Msg(h.slot));
    }

    // The values: 1000 lines of 100, each reading back equal.
    const QString csv = dir.filePath(QStringLiteral("values.csv"));
    f.prompts->fileNames = {dir.filePath(QStringLiteral("values"))};
    Click(g.Boton_csv);
    QString text;
    QVERIFY(ReadTextFile(csv, text));
    const QStringList lines = SplitLines(text);
    QCOMPARE(lines.size(), kTrials / 100);
    std::vector<double> back;
    for (const QString& line : lines)
        for (const QString& field : line.chopped(1).split(u','))
            back.push_back(StrToFloat(field));
    QVERIFY(back == g.project.SimulationResults);

    // Cancel over the existing file leaves its bytes.
    const QByteArray csvBytes = Bytes(csv);
    f.prompts->fileNames = {csv};
    f.prompts->answers = {TAnswer::Cancel};
    g.project.SimulationResults[0] += 1.0;
    Click(g.Boton_csv);
    QCOMPARE(Bytes(csv), csvBytes);

    // The histogram: 108 lines over the run's classes.
    const QString xls = dir.filePath(QStringLiteral("histogram.xls"));
    f.prompts->fileNames = {xls};
    Click(g.boton_xls);
    QVERIFY(ReadTextFile(xls, text));
    const QStringList histogram = SplitLines(text);
    QCOMPARE(histogram.size(), 108);
    QCOMPARE(histogram[2], QStringLiteral("Index\tLow limit\tHigh limit\tFrecuency"));
    QCOMPARE(histogram[3].section(u'\t', 1, 1), FloatToStr(g.project.FrequencyTable[1].Lowlimit));

    // The chart in the format its suffix names.
    const struct {
        const char* name;
        QByteArray magic;
    } images[] = {{"chart", "\xFF\xD8\xFF"}, {"chart.png", "\x89PNG\r\n"}, {"chart.bmp", "BM"}};
    for (const auto& image : images) {
        f.prompts->fileNames = {dir.filePath(QLatin1String(image.name))};
        Click(g.boton_jpg);
        const QString written =
            WithExportExtension(TExportKind::ChartImage, dir.filePath(QLatin1String(image.name)));
        QVERIFY2(Bytes(written).startsWith(image.magic), image.name);
    }

    // The figures on the clipboard.
    Click(g.AsHyperBtn13);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, ClipboardExportText(g.Panel_with_trash));
    QVERIFY(copied.startsWith(g.Panel_with_trash.StringGrid2.Cell(0, 0) + u'\t' +
                              QString::number(kTrials) + QStringLiteral("\r\n")));
    // Six file dialogs and the one overwrite question; no message.
    QCOMPARE(f.prompts->log.filter(QStringLiteral("save: ")).size(), 6);
    QCOMPARE(f.prompts->log.filter(QStringLiteral("ask: ")).size(), 1);
    QCOMPARE(f.prompts->log.size(), 7);
}

QTEST_MAIN(RunExportsTest)
#include "run_exports_test.moc"
