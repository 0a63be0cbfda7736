// Printing from the print icon and the results step's print button: the print dialog (a stand-in
// that sets the printer to a PDF file), the Monte Carlo text laid out on the page rectangle of
// the printer, then the chart on a page of its own in the same job. The PDF is read back with
// poppler's tools.
#include "runfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/transedit.h"
#include "files/reportprint.h"
#include "mainwindow/printdialog_ui.h"

#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextEdit>
#include <QtTest>

namespace {
constexpr int kTrials = 100000;

// The print dialog as the user answers it: confirmed with "Print to file", or cancelled.
struct TPrintDialogStandIn {
    int shown = 0;
    TPrintDialogStandIn(const QString& pdf, bool confirm) {
        SetPrintDialogHandler([this, pdf, confirm](QPrinter& printer) {
            ++shown;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return confirm;
        });
    }
    ~TPrintDialogStandIn() { SetPrintDialogHandler({}); }
};

// Runs one of poppler's tools; fails the test when it is missing.
QString Poppler(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        qWarning("%s not found: scripts/install-deps.sh installs poppler-utils", qPrintable(tool));
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfField(const QString& pdf, const QString& field) {
    // pdfinfo writes the field's name padded to 16 characters and a blank; the value keeps its
    // own blanks.
    for (const QString& line : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(field + u':')) return line.mid(17);
    return QStringLiteral("(no %1)").arg(field);
}

QString PageText(const QString& pdf, int page) {
    return Poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                    QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

struct TWordBox {
    QString word;
    double xMin, yMin, xMax, yMax; // points from the paper's top left corner
};

// The words of a page with their boxes.
QList<TWordBox> PageWords(const QString& pdf, int page) {
    const QString html =
        Poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                 QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<TWordBox> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The text's lines without blanks, the empty ones dropped.
QStringList Unspaced(const QString& text) {
    QStringList lines;
    for (QString line : text.split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
        line.removeIf([](QChar c) { return c.isSpace(); });
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

// The page of each picture in the PDF.
QList<int> PicturePages(const QString& pdf) {
    QList<int> pages;
    const QStringList lines =
        Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString& line : lines.mid(2))
        if (!line.trimmed().isEmpty()) pages << line.simplified().section(u' ', 0, 0).toInt();
    return pages;
}

QImage PageImage(const QString& pdf, int page, const QString& folder) {
    const QString prefix = folder + QStringLiteral("/page");
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

int PixelsNear(const QImage& image, QColor colour, int tolerance) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += std::abs(qRed(row[x]) - colour.red()) <= tolerance &&
                     std::abs(qGreen(row[x]) - colour.green()) <= tolerance &&
                     std::abs(qBlue(row[x]) - colour.blue()) <= tolerance;
    }
    return count;
}

// A run of "y = a + b" whose description is `lines` lines long.
void RunWithDescription(TShellFixture& f, int lines) {
    TGraf& g = f.graf();
    QStringList description;
    for (int i = 1; i <= lines; ++i)
        description << QStringLiteral("Note %1 on the balance").arg(i, 3, 10, QChar(u'0'));
    g.TransMemo1->setPlainText(description.join(u'\n'));
    LoadTwoInputs(g, kTrials);
    g.AsHyperBtn1Click(g.AsHyperBtn1);
    QCOMPARE(f.prompts->log, QStringList());
}
} // namespace

class ReportPrintTest : public QObject {
    Q_OBJECT

private slots:
    void cancelPrintsNothing();
    void longReportOnSeveralPagesThenTheChart();
    void emptyTitleNamesTheDocument();
    void unwritableFileIsReported();
    void greyScaleHoldsInAPdfFile();
};

void ReportPrintTest::cancelPrintsNothing() {
    TShellFixture f;
    TGraf& g = f.graf();
    RunWithDescription(f, 3);
    const QString pdf = f.folder.path() + QStringLiteral("/report.pdf");
    TPrintDialogStandIn dialog(pdf, false);
    // The print icon of the top bar and the results step's print button both ask.
    QTest::mouseClick(g.iconprint, Qt::LeftButton);
    g.AsHyperBtn42->Click();
    QCOMPARE(dialog.shown, 2);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(f.prompts->log, QStringList());
}

void ReportPrintTest::longReportOnSeveralPagesThenTheChart() {
    TShellFixture f;
    TGraf& g = f.graf();
    g.Edit1->setText(QStringLiteral("Gauge <block>"));
    RunWithDescription(f, 150);
    const QString pdf = f.folder.path() + QStringLiteral("/report.pdf");
    TPrintDialogStandIn dialog(pdf, true);
    g.AsHyperBtn42->Click();
    QCOMPARE(dialog.shown, 1);
    QCOMPARE(f.prompts->log, QStringList());
    QVERIFY(QFile::exists(pdf));

    QCOMPARE(PdfField(pdf, QStringLiteral("Title")),
             QStringLiteral("Gauge <block> Velmora Simulation report"));
    const int pages = PdfField(pdf, QStringLiteral("Pages")).trimmed().toInt();
    // 150 description lines and the report's own lines at 9 points on A4 within margins of
    // 2 inches above and 1 below: four pages of text, then the chart.
    QVERIFY2(pages >= 4 && pages <= 6, qPrintable(QString::number(pages)));

    // Every line of the text once, in order, on the text pages (a line a page break cuts is
    // in one page's text only); none on the chart's page. pdftotext may space words
    // differently, so lines are compared without their blanks.
    QStringList printed;
    for (int page = 1; page < pages; ++page)
        printed += Unspaced(PageText(pdf, page));
    QVERIFY(PageText(pdf, 1).contains(QStringLiteral("GAUGE <BLOCK>")));
    const QStringList shown = Unspaced(g.RichEdit1->toPlainText());
    for (qsizetype i = 0; i < std::max(shown.size(), printed.size()); ++i)
        QVERIFY2(printed.value(i) == shown.value(i),
                 qPrintable(QStringLiteral("line %1: printed '%2', shown '%3'")
                                .arg(i + 1)
                                .arg(printed.value(i), shown.value(i))));
    // The chart alone on the last page: the job's one picture, with both series in it.
    QCOMPARE(PageText(pdf, pages).trimmed(), QString());
    QCOMPARE(PicturePages(pdf), QList<int>{pages});
    const QImage chartPage = PageImage(pdf, pages, f.folder.path());
    QVERIFY(PixelsNear(chartPage, g.Series1->color(), 50) > 30);
    QVERIFY(PixelsNear(chartPage, g.Series2->color(), 50) > 30);

    // The text starts at the page rectangle's corner, 1 inch from the paper's left edge and 2
    // from its top, at the view's size in points (12 pixels: 9 points), not in printer pixels.
    const QList<TWordBox> words = PageWords(pdf, 1);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.first().word, QStringLiteral("GAUGE"));
    QVERIFY2(std::fabs(words.first().xMin - 72.0) < 1.5,
             qPrintable(QString::number(words.first().xMin)));
    QVERIFY2(words.first().yMin > 144.0 && words.first().yMin < 150.0,
             qPrintable(QString::number(words.first().yMin)));
    for (const TWordBox& w : words)
        if (w.word == QStringLiteral("Note")) {
            const double height = w.yMax - w.yMin;
            QVERIFY2(height > 8.0 && height < 12.0, qPrintable(QString::number(height)));
            QVERIFY(w.xMin > 70.0);
            QVERIFY(w.yMax < 842 - 72 + 1); // above the bottom margin of A4
            break;
        }
}

void ReportPrintTest::emptyTitleNamesTheDocument() {
    TShellFixture f;
    TGraf& g = f.graf();
    RunWithDescription(f, 1);
    g.Edit1->setText(QString());
    const QString pdf = f.folder.path() + QStringLiteral("/report.pdf");
    TPrintDialogStandIn dialog(pdf, true);
    QTest::mouseClick(g.iconprint, Qt::LeftButton);
    QCOMPARE(PdfField(pdf, QStringLiteral("Title")), QStringLiteral(" Velmora Simulation report"));
}

void ReportPrintTest::unwritableFileIsReported() {
    TShellFixture f;
    TGraf& g = f.graf();
    RunWithDescription(f, 1);
    const QString pdf = f.folder.path() + QStringLiteral("/none/report.pdf");
    TPrintDialogStandIn dialog(pdf, true);
    g.AsHyperBtn42->Click();
    QCOMPARE(f.prompts->log, QStringList{QStringLiteral("error: Cannot create file \"") + pdf +
                                         QStringLiteral("\".")});
    QVERIFY(!QFile::exists(pdf));
}

void ReportPrintTest::greyScaleHoldsInAPdfFile() {
    TShellFixture f;
    TGraf& g = f.graf();
    RunWithDescription(f, 1);
    const QString pdf = f.folder.path() + QStringLiteral("/grey.pdf");
    SetPrintDialogHandler([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setColorMode(QPrinter::GrayScale);
        return true;
    });
    g.AsHyperBtn42->Click();
    SetPrintDialogHandler({});
    QCOMPARE(f.prompts->log, QStringList());
    const int pages = PdfField(pdf, QStringLiteral("Pages")).trimmed().toInt();
    const QImage chartPage = PageImage(pdf, pages, f.folder.path());
    QVERIFY(PixelsNear(chartPage, Qt::white, 10) < chartPage.width() * chartPage.height() * 0.99);
    QCOMPARE(PixelsNear(chartPage, g.Series1->color(), 50), 0);
    QCOMPARE(PixelsNear(chartPage, g.Series2->color(), 50), 0);
}

QTEST_MAIN(ReportPrintTest)
#include "report_print_test.moc"
