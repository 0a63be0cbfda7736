// The report button of the results step: the page and its chart written once per run to the
// product folder and opened on every press; the page as XHTML and in a real browser; the hint
// line of the report and export buttons.
#include "runfixture.h"

#include "fakeopener.h"

#include "controls/ashyperbtn.h"
#include "controls/transedit.h"
#include "files/reportcounter.h"
#include "mainwindow/shellopen_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/textfile.h"

#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
constexpr int kTrials = 100000; // the least the iterations box takes

// Records what the shell was asked to open.
struct TShellStandIn {
    QList<QUrl> opened;
    TShellStandIn() {
        SetShellOpenHandler([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    ~TShellStandIn() { SetShellOpenHandler({}); }
};

QByteArray Bytes(const QString& path) {
    QByteArray bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

// The named character references of XHTML 1.0 that the page uses; any other one is an error.
class TXhtmlEntities : public QXmlStreamEntityResolver {
public:
    QString resolveUndeclaredEntity(const QString& name) override {
        static const QHash<QString, QString> known = {
            {QStringLiteral("nbsp"), QStringLiteral("\u00A0")},
            {QStringLiteral("infin"), QStringLiteral("\u221E")},
            {QStringLiteral("plusmn"), QStringLiteral("\u00B1")},
            {QStringLiteral("nu"), QStringLiteral("\u03BD")}};
        return known.value(name);
    }
};

// Parses the page as XML; returns the error, or the empty text when it is well-formed. Also
// collects the text of the elements named in `texts`.
QString XmlError(const QByteArray& page, QHash<QString, QStringList>* texts = nullptr) {
    QXmlStreamReader reader(page);
    TXhtmlEntities entities;
    reader.setEntityResolver(&entities);
    QStringList open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) open << reader.name().toString();
        if (reader.isEndElement()) open.removeLast();
        if (texts && (reader.isCharacters() || reader.isEntityReference()) && !open.isEmpty())
            (*texts)[open.last()] << reader.text().toString();
    }
    if (!reader.hasError()) return QString();
    return QStringLiteral("%1 at line %2: %3")
        .arg(reader.errorString())
        .arg(reader.lineNumber())
        .arg(QString::fromUtf8(page.split('\n').value(reader.lineNumber() - 1)));
}

// Where the picture lies in the screenshot, drawn over `background`; (-1, -1) when it is not
// there. Both decoders of the JPEG chart may differ by a few levels.
QPoint FindPicture(const QImage& shot, const QImage& picture, QColor background) {
    QImage over(picture.size(), QImage::Format_RGB32);
    over.fill(background);
    {
        QPainter painter(&over);
        painter.drawImage(0, 0, picture);
    }
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
               std::abs(qBlue(a) - qBlue(b)) <= 12;
    };
    // Positions are tried first at the picture's pixel least like the background.
    QPoint anchor;
    int farthest = -1;
    for (int py = 0; py < over.height(); ++py)
        for (int px = 0; px < over.width(); ++px) {
            const QRgb p = over.pixel(px, py);
            const int d = std::abs(qRed(p) - background.red()) +
                          std::abs(qGreen(p) - background.green()) +
                          std::abs(qBlue(p) - background.blue());
            if (d > farthest) {
                farthest = d;
                anchor = QPoint(px, py);
            }
        }
    const QRgb anchorColour = over.pixel(anchor);
    const auto matchesAt = [&](int x, int y) {
        if (!close(s.pixel(x + anchor.x(), y + anchor.y()), anchorColour)) return false;
        for (int py = 0; py < over.height(); ++py) {
            const auto* row = reinterpret_cast<const QRgb*>(s.constScanLine(y + py)) + x;
            const auto* want = reinterpret_cast<const QRgb*>(over.constScanLine(py));
            for (int px = 0; px < over.width(); ++px)
                if (!close(row[px], want[px])) return false;
        }
        return true;
    };
    for (int y = 0; y + over.height() <= s.height(); ++y)
        for (int x = 0; x + over.width() <= s.width(); ++x)
            if (matchesAt(x, y)) return QPoint(x, y);
    return QPoint(-1, -1);
}

struct TBrowserRun {
    bool started = false;
    QString why; // when not started
    QByteArray out, err;
};

// The distribution's headless browser on `url`, in a profile of its own.
TBrowserRun RunBrowser(const QString& profile, const QStringList& arguments) {
    TBrowserRun run;
    QString program = QStandardPaths::findExecutable(QStringLiteral("chromium-headless-shell"));
    if (program.isEmpty()) {
        run.why = QStringLiteral("chromium-headless-shell is not installed "
                                 "(scripts/install-deps.sh installs it)");
        return run;
    }
    QProcess browser;
    browser.start(program,
                  QStringList{QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                              QStringLiteral("--no-first-run"),
                              QStringLiteral("--allow-file-access-from-files"),
                              QStringLiteral("--user-data-dir=") + profile,
                              QStringLiteral("--enable-logging=stderr"), QStringLiteral("--v=0"),
                              QStringLiteral("--hide-scrollbars"),
                              QStringLiteral("--window-size=1280,2600")} +
                      arguments);
    if (!browser.waitForStarted(20000)) {
        run.why = QStringLiteral("the browser could not start: ") + browser.errorString();
        return run;
    }
    if (!browser.waitForFinished(90000)) {
        browser.kill();
        browser.waitForFinished();
        run.why = QStringLiteral("the browser did not finish within 90 s");
        return run;
    }
    run.out = browser.readAllStandardOutput();
    run.err = browser.readAllStandardError();
    if (browser.exitStatus() != QProcess::NormalExit || browser.exitCode() != 0) {
        run.why =
            QStringLiteral("the browser failed: ") + QString::fromLocal8Bit(run.err.right(600));
        return run;
    }
    run.started = true;
    return run;
}

// The page's console messages (the browser logs them as "CONSOLE" lines, errors and uncaught
// exceptions among them); the page should give none.
QStringList ConsoleMessages(const QByteArray& log) {
    QStringList messages;
    for (const QByteArray& line : log.split('\n'))
        if (line.contains(":CONSOLE")) messages << QString::fromLocal8Bit(line);
    return messages;
}
} // namespace

class ReportPageTest : public QObject {
    Q_OBJECT

private slots:
    void pageWrittenOnceAndOpenedOnEveryPress();
    void noPageBeforeARunOrAfterAFailedOne();
    void removedFolderNamesWhereThePageCouldNotGo();
    void zeroGumUncertaintyBuildsAPage();
    void pageIsXhtmlAndShowsInABrowser();
    void hintLineOfTheReportButton();
    void reportWithoutBrowserNamesItsFile_data();
    void reportWithoutBrowserNamesItsFile();
};

void ReportPageTest::pageWrittenOnceAndOpenedOnEveryPress() {
    TShellFixture f;
    TGraf& g = f.graf();
    TShellStandIn shell;
    LoadTwoInputs(g, kTrials);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());

    const QString folder = f.folder.path() + QStringLiteral("/Velmora/");
    const QString page = folder + QStringLiteral("Report000000.html");
    const QString chart = folder + QStringLiteral("Chart000000.jpg");
    QCOMPARE(g.project.ReportHtmlPath, page);
    QCOMPARE(g.project.ReportChartPath, chart);
    // Nothing is written before the press.
    QVERIFY(!QFile::exists(page));
    QVERIFY(!QFile::exists(chart));

    g.boton_printresult->Click();
    QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    const QByteArray html = Bytes(page);
    QVERIFY(html.startsWith("\xEF\xBB\xBF<!DOCTYPE html"));
    QCOMPARE(html.count("\n"), html.count("\r\n"));
    QVERIFY(html.endsWith("</html>\r\n"));
    QCOMPARE(
        QString::fromUtf8(html.mid(3)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QString(g.project.ReportHtmlText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The chart is a JPEG picture of the chart as shown.
    const QByteArray jpeg = Bytes(chart);
    QVERIFY(jpeg.startsWith("\xFF\xD8\xFF"));
    QCOMPARE(QImage::fromData(jpeg).size(), g.Chart1->size());

    // A second press opens the same page again and writes nothing.
    QVERIFY(WriteFileAtomic(page, "kept"));
    QVERIFY(WriteFileAtomic(chart, "kept"));
    g.boton_printresult->Click();
    QCOMPARE(shell.opened, (QList<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}));
    QCOMPARE(Bytes(page), QByteArray("kept"));
    QCOMPARE(Bytes(chart), QByteArray("kept"));

    // The next run names the next page; a counter reset by hand never reopens an older page.
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(g.project.ReportHtmlPath, folder + QStringLiteral("Report000001.html"));
    QVERIFY(WriteFileAtomic(folder + QStringLiteral("velmora_result_counter.ini"), "abc\r\n"));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(g.project.ReportHtmlPath, folder + QStringLiteral("Report000001.html"));
    g.boton_printresult->Click();
    QCOMPARE(shell.opened.size(), 3);
    QCOMPARE(shell.opened.last(),
             QUrl::fromLocalFile(folder + QStringLiteral("Report000001.html")));
    QVERIFY(Bytes(folder + QStringLiteral("Report000001.html")).size() > 1000);
    QCOMPARE(Bytes(page), QByteArray("kept"));
    QCOMPARE(f.prompts->log, QStringList());
}

void ReportPageTest::reportWithoutBrowserNamesItsFile_data() {
    OpenerEndings();
}

void ReportPageTest::reportWithoutBrowserNamesItsFile() {
    QFETCH(bool, message);
    TShellFixture f;
    TGraf& g = f.graf();
    LoadTwoInputs(g, kTrials);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    const QString page = g.project.ReportHtmlPath;
    QCOMPARE(ClickThroughOpener(&g, [&] { g.boton_printresult->Click(); }), page);
    QVERIFY(QFile::exists(page));
    QCOMPARE(f.prompts->log,
             message ? QStringList{QStringLiteral("information: No program to show the report "
                                                  "page was found. Open this file in a web "
                                                  "browser:\n") +
                                   page}
                     : QStringList());
}

void ReportPageTest::noPageBeforeARunOrAfterAFailedOne() {
    TShellFixture f;
    TGraf& g = f.graf();
    TShellStandIn shell;
    const QString folder = f.folder.path() + QStringLiteral("/Velmora/");
    const QString noPage = QStringLiteral("information: ") + kNoReportPage;

    g.boton_printresult->Click();
    QCOMPARE(f.prompts->log, QStringList{noPage});

    // A good run, then one that fails: the first run's page is not this run's report.
    LoadTwoInputs(g, kTrials);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QVERIFY(!g.project.ReportHtmlPath.isEmpty());
    UseModel(g, MakeModelProject(QStringLiteral("y = ln(x)"),
                                 {{QStringLiteral("x"), DistCode::Normal, 0.0, 1.0, {}}}, kTrials));
    f.prompts->log.clear();
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log,
             QStringList{QStringLiteral("error: Invalid floating point operation")});
    g.boton_printresult->Click();
    QCOMPARE(f.prompts->log.last(), noPage);

    // A run whose report cannot be numbered (the counter file cannot be read): no page either.
    LoadTwoInputs(g, kTrials);
    QVERIFY(QFile::remove(folder + QStringLiteral("velmora_result_counter.ini")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("velmora_result_counter.ini")));
    f.prompts->log.clear();
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log.size(), 1);
    QVERIFY(f.prompts->log[0].startsWith(QStringLiteral("error: Cannot open file")));
    QVERIFY(!g.RichEdit1->toPlainText().isEmpty());
    g.boton_printresult->Click();
    // Not "run the simulation first": the page of this run could not be written, and where.
    QCOMPARE(f.prompts->log.last(),
             QStringLiteral("error: ") +
                 kReportPageNotWritten.arg(folder, f.prompts->log[0].mid(7)));
    QCOMPARE(shell.opened, QList<QUrl>());
    // Results cleared (a new or updated model): no run, the plain answer again.
    g.ClearResults();
    g.boton_printresult->Click();
    QCOMPARE(f.prompts->log.last(), noPage);

    // A page that cannot be written: its message, nothing opened.
    QVERIFY(QDir(folder).rmdir(QStringLiteral("velmora_result_counter.ini")));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    const QString page = g.project.ReportHtmlPath;
    QVERIFY(!page.isEmpty());
    QVERIFY(QDir(folder).mkdir(QFileInfo(g.project.ReportChartPath).fileName()));
    f.prompts->log.clear();
    g.boton_printresult->Click();
    QCOMPARE(f.prompts->log, QStringList{QStringLiteral("error: Cannot create file \"") +
                                         g.project.ReportChartPath + QStringLiteral("\".")});
    QVERIFY(!QFile::exists(page));
    QCOMPARE(shell.opened, QList<QUrl>());
}

void ReportPageTest::removedFolderNamesWhereThePageCouldNotGo() {
    TShellFixture f;
    TGraf& g = f.graf();
    TShellStandIn shell;
    QVERIFY(ShowReadyToRun(g, kTrials));
    // The product folder goes while the program runs.
    const QString folder = f.folder.path() + QStringLiteral("/Velmora/");
    QVERIFY(QDir(folder).removeRecursively());
    QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
    QCOMPARE(g.ActiveStep(), 5);
    QCOMPARE(f.prompts->log.size(), 1);
    QTest::mouseClick(g.boton_printresult, Qt::LeftButton, {}, QPoint(18, 18));
    QCOMPARE(f.prompts->log.size(), 2);
    const QString said = f.prompts->log[1];
    QVERIFY2(said.startsWith(QStringLiteral("error: The report page of this run could not be "
                                            "written in \"") +
                             folder + QStringLiteral("\": ")),
             qPrintable(said));
    QVERIFY2(said.contains(folder + QStringLiteral("velmora_result_counter.ini")),
             qPrintable(said));
    QCOMPARE(shell.opened, QList<QUrl>());
}

void ReportPageTest::zeroGumUncertaintyBuildsAPage() {
    TShellFixture f;
    TGraf& g = f.graf();
    TShellStandIn shell;
    // One standard uncertainty of b is lost in the rounding of 1e20 + b, so GUM finds no
    // sensitivity and no uncertainty; the trials' larger deviations still spread the output.
    UseModel(g, MakeModelProject(QStringLiteral("y = a + b"),
                                 {{QStringLiteral("a"), DistCode::Constante, 1e20, 0.0, {}},
                                  {QStringLiteral("b"), DistCode::Normal, 0.0, 5000.0, {}}},
                                 kTrials));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    QCOMPARE(g.project.SimulStats.GUM_U, 0.0);
    g.boton_printresult->Click();
    QCOMPARE(shell.opened.size(), 1);
    const QByteArray html = Bytes(shell.opened[0].toLocalFile());
    QVERIFY(html.contains("Numerical tolerance of GUM uncertainty"));
    QCOMPARE(XmlError(html), QString());
}

void ReportPageTest::pageIsXhtmlAndShowsInABrowser() {
    TShellFixture f;
    TGraf& g = f.graf();
    TShellStandIn shell;
    // Texts of the project that are markup are shown as typed.
    g.Edit1->setText(QStringLiteral("Mass <calibration> & \"check\""));
    g.TransMemo1->setPlainText(QStringLiteral("Balance A&B, k<2 \"weights\"\n</p>"));
    LoadTwoInputs(g, kTrials);
    g.AsStringGrid2->SetRowCount(4);
    g.AsStringGrid2->SetCells(1, 2, QStringLiteral("m<g>&"));
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
    g.boton_printresult->Click();
    QCOMPARE(shell.opened.size(), 1);
    const QString page = shell.opened[0].toLocalFile();
    const QByteArray html = Bytes(page);

    QHash<QString, QStringList> texts;
    QCOMPARE(XmlError(html, &texts), QString());
    QCOMPARE(texts.value(QStringLiteral("title")).join(QString()),
             QStringLiteral("MASS <CALIBRATION> & \"CHECK\""));
    QVERIFY(texts.value(QStringLiteral("p"))
                .join(QString())
                .contains(QStringLiteral("Balance A&B, k<2 \"weights\"")));
    QVERIFY(texts.value(QStringLiteral("div")).contains(QStringLiteral("m<g>&")));
    QVERIFY(texts.value(QStringLiteral("p")).contains(QStringLiteral("\n Units: m<g>&")));
    // The print icon from the program's folder, the chart beside the page.
    const QRegularExpression icon(QStringLiteral("src=\"(file://[^\"]+/print-icon.png)\""));
    const QRegularExpressionMatch iconSrc = icon.match(QString::fromUtf8(html));
    QVERIFY(iconSrc.hasMatch());
    QVERIFY(QFile::exists(QUrl(iconSrc.captured(1)).toLocalFile()));
    QVERIFY(html.contains("src=\"Chart000000.jpg\""));

    // The browser: no console message, the viewer's date written by the page's script, the print
    // icon and the chart shown.
    QTemporaryDir profile;
    const QString shotPath = profile.path() + QStringLiteral("/page.png");
    const QString url = QUrl::fromLocalFile(page).toString();
    TBrowserRun dom =
        RunBrowser(profile.path() + QStringLiteral("/dom"), {QStringLiteral("--dump-dom"), url});
    if (!dom.started) QSKIP(qPrintable(dom.why));
    QCOMPARE(ConsoleMessages(dom.err), QStringList());
    const QString shownDom = QString::fromUtf8(dom.out);
    QVERIFY(shownDom.contains(
        QStringLiteral("<title>MASS &lt;CALIBRATION&gt; &amp; \"CHECK\"</title>")));
    const QRegularExpression date(
        QStringLiteral("<strong><script[^>]*>.*</script>([^<]+)</strong>"));
    QVERIFY2(date.match(shownDom).hasMatch(), "the page's script wrote no date");

    TBrowserRun shot = RunBrowser(profile.path() + QStringLiteral("/shot"),
                                  {QStringLiteral("--screenshot=") + shotPath, url});
    if (!shot.started) QSKIP(qPrintable(shot.why));
    QCOMPARE(ConsoleMessages(shot.err), QStringList());
    const QImage screenshot(shotPath);
    QVERIFY(!screenshot.isNull());
    const QImage printIcon(QUrl(iconSrc.captured(1)).toLocalFile());
    const QPoint at = FindPicture(screenshot, printIcon, QColor(0xF2, 0xF2, 0xF2));
    QVERIFY2(at.x() >= 0, "the print icon is not shown");
    const QImage chart(QFileInfo(page).dir().filePath(QStringLiteral("Chart000000.jpg")));
    QVERIFY2(FindPicture(screenshot, chart, Qt::white).x() >= 0, "the chart is not shown");
}

void ReportPageTest::hintLineOfTheReportButton() {
    TShellFixture f;
    TGraf& g = f.graf();
    QVERIFY(g.LabelHintGuardar->isHidden());
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10),
                     g.boton_printresult->mapToGlobal(QPointF(10, 10)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(g.boton_printresult, &move);
    QVERIFY(!g.LabelHintGuardar->isHidden());
    QCOMPARE(g.LabelHintGuardar->text(), QStringLiteral("Print GUM uncertainty budget & results"));

    // The export buttons share the handler and are known by name.
    QObject exportButton;
    const struct {
        const char* name;
        const char* hint;
    } cases[] = {{"Boton_csv", "Export simulation output as .csv file"},
                 {"boton_jpg", "Export plot as .jpg image file"},
                 {"boton_xls", "Export frequency histogram (100 intervals) as .xls file"}};
    for (const auto& c : cases) {
        g.LabelHintGuardar->hide();
        exportButton.setObjectName(QLatin1String(c.name));
        g.boton_printresultMouseMove(&exportButton, Qt::NoModifier, 1, 1);
        QVERIFY(!g.LabelHintGuardar->isHidden());
        QCOMPARE(g.LabelHintGuardar->text(), QLatin1String(c.hint));
    }
    // The print button shows the print icon's hint; the copy button, which has none, no line.
    g.LA_S1Click(g.LA_S5);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTest::mouseMove(g.AsHyperBtn42, QPoint(10, 10));
    QVERIFY(!g.LabelHintGuardar->isHidden());
    QCOMPARE(g.LabelHintGuardar->text(), QStringLiteral("Print results..."));
    QTest::mouseMove(g.AsHyperBtn13, QPoint(10, 10));
    QVERIFY(g.LabelHintGuardar->isHidden());
    QTest::mouseMove(g.Boton_csv, QPoint(10, 10));
    QCOMPARE(g.LabelHintGuardar->text(), QLatin1String(cases[0].hint));
    QVERIFY(!g.LabelHintGuardar->isHidden());
}

QTEST_MAIN(ReportPageTest)
#include "report_page_test.moc"
