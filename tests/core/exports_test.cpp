// The exports of a run: the CSV of the output values, the histogram text, the clipboard text,
// and the file frame (dialog, default extension, overwrite question, atomic write).

#include "engine/simulationrun.h"
#include "files/exports.h"
#include "files/reportcounter.h"
#include "files/reportprint.h"
#include "platform/numconv.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The split on CR LF leaves an empty last element when the text ends with CR LF, and that element
// is dropped. Empty bytes give an empty list.
QStringList LinesOf(const QByteArray& bytes) {
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.isEmpty() || lines.back().isEmpty()) << "every line ends with CR LF";
    lines.removeLast();
    return lines;
}

// The fixed seed makes every call return the same values. The first three are replaced by a short
// decimal, a tiny negative value and a large exponent, but only when there are at least three
// values.
std::vector<double> Values(int n) {
    SetRandSeed(17);
    std::vector<double> values(n);
    for (double& v : values)
        v = RandGDouble(20.0, 1e-3); // the digits of real outputs: 17 of them
    if (n < 3) return values;
    values[0] = 0.1;
    values[1] = -1.5e-300;
    values[2] = 6.02214076e23;
    return values;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Exports, CsvHoldsEveryValueExactly) {
    // Each line holds at most 100 values. So 1000 values make 10 lines, 1050 make 11 lines with 50
    // in the last, 99 make 1 line and 0 make none.
    for (const int n : {1000, 1050, 99, 0}) {
        const std::vector<double> values = Values(n);
        const QStringList lines = LinesOf(CsvExportBytes(values));
        EXPECT_EQ(lines.size(), (n + 99) / 100) << n;
        std::vector<double> back;
        for (const QString& line : lines) {
            // Every field, the last one included, is followed by a comma, so one comma is chopped
            // before splitting.
            ASSERT_TRUE(line.endsWith(u',')) << n;
            const QStringList fields = line.chopped(1).split(u',');
            EXPECT_LE(fields.size(), 100);
            for (const QString& field : fields)
                back.push_back(StrToFloat(field));
        }
        // Reading the text back must give every double exactly, so no digit may be lost in
        // writing.
        EXPECT_EQ(back, values) << n;
        if (n >= 100) {
            EXPECT_EQ(lines[0].count(u','), 100);
        }
        if (n == 1050) {
            EXPECT_EQ(lines[10].count(u','), 50);
        }
    }
    // An exponent is written with a capital E and no leading zeros, as in 1E-5.
    EXPECT_EQ(CsvExportBytes(std::vector<double>{0.1, 2.5, 1e-5}), "0.1,2.5,1E-5,\r\n");
}

TEST(Exports, HistogramLines) {
    // Class range [1, 2) in 100 classes of 0.01; counts q for class q, 7 under, 9 over.
    std::vector<TFrecuency> table(102);
    for (int q = 0; q < 102; ++q) {
        table[q].Index = q;
        table[q].Lowlimit = 1.0 + (q - 1) * 0.01;
        table[q].HighLimit = 1.0 + q * 0.01;
        table[q].Frecuency = q;
    }
    table[0].Frecuency = 7;
    table[101].Frecuency = 9;
    const QStringList lines = LinesOf(HistogramExportBytes(table));
    // That makes 108 lines: three heading lines, 100 classes, then a blank, "Tails", two tail
    // lines and a final blank.
    ASSERT_EQ(lines.size(), 108);
    EXPECT_EQ(lines[0], "frequency histogram");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Index\tLow limit\tHigh limit\tFrecuency");
    EXPECT_EQ(lines[3], "1\t1\t1.01\t1");
    // The low limit of class 100 is 1 + 99·0.01 in floating point, so it is compared through
    // FloatToStr rather than as the text 1.99.
    EXPECT_EQ(lines[102], "100\t" + FloatToStr(table[100].Lowlimit) + "\t2\t100");
    for (int q = 1; q <= 100; ++q) {
        const QStringList f = lines[q + 2].split(u'\t');
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(f[0].toInt(), q);
        // Widths are checked within 1e-12 because the limits are sums in floating point.
        EXPECT_NEAR(StrToFloat(f[2]) - StrToFloat(f[1]), 0.01, 1e-12) << q;
    }
    EXPECT_EQ(lines[103], "");
    EXPECT_EQ(lines[104], "Tails");
    // The lower tail takes class 1's low limit, and the upper tail takes class 100's high limit,
    // 2.
    EXPECT_EQ(lines[105], "\tLower than\t1\t7");
    EXPECT_EQ(lines[106], "\t2\tand higher\t9");
    EXPECT_EQ(lines[107], "");
}

TEST(Exports, ClipboardTextLineByLine) {
    TTrashPanel panel;
    for (int row = 0; row < StatRow::Count; ++row) {
        // The trailing space in each name stays in the output, so the tab follows it directly.
        panel.StringGrid2.SetCell(0, row, QStringLiteral("name%1 ").arg(row));
        panel.StringGrid2.SetCell(1, row, QString::number(row * 1.5));
    }
    panel.Label12 = "Normality";
    panel.Label56 = "Result =";
    panel.Resultado_res = "15.0001";
    panel.Label60 = "Confidence interval";
    panel.Label28 = "Centered notation";
    panel.Label57 = "Contributions";
    panel.StringGrid1.Resize(3, 2);
    panel.StringGrid1.SetCell(0, 0, "a");
    // Column 2 ("bars") is left out of the expected text; only the first two columns of each
    // contribution row appear.
    panel.StringGrid1.SetCell(1, 0, "40 %");
    panel.StringGrid1.SetCell(2, 0, "bars");
    panel.StringGrid1.SetCell(0, 1, "b");
    panel.StringGrid1.SetCell(1, 1, "60 %");
    QStringList expected;
    for (int row = 0; row < StatRow::Count; ++row)
        expected << QStringLiteral("name%1 \t%2").arg(row).arg(QString::number(row * 1.5));
    // The result line joins Label56 and Resultado_res with a single space, and lines holding a
    // single space separate the sections.
    expected << " "
             << "Normality"
             << "Result = 15.0001"
             << "Confidence interval"
             << " "
             << "Centered notation"
             << " "
             << "Contributions"
             << "a\t40 %"
             << "b\t60 %";
    EXPECT_EQ(LinesOf(ClipboardExportText(panel).toUtf8()), expected);
}

TEST(Exports, FileNamesAndImageFormats) {
    const struct {
        TExportKind kind;
        const char* chosen;
        const char* path;
        const char* format;
    } cases[] = {
        {TExportKind::Csv, "/t/out", "/t/out.csv", ""},
        {TExportKind::Csv, "/t/out.txt", "/t/out.txt", ""},
        {TExportKind::Histogram, "/t/h", "/t/h.xls", ""},
        {TExportKind::Histogram, "/t/h.xls", "/t/h.xls", ""},
        {TExportKind::ChartImage, "/t/c", "/t/c.jpg", "JPG"},
        {TExportKind::ChartImage, "/t/c.JPEG", "/t/c.JPEG", "JPG"},
        {TExportKind::ChartImage, "/t/c.png", "/t/c.png", "PNG"},
        {TExportKind::ChartImage, "/t/c.bmp", "/t/c.bmp", "BMP"},
        {TExportKind::ChartImage, "/t/c.gif", "/t/c.gif.jpg", "JPG"},
    };
    for (const auto& c : cases) {
        const QString path = WithExportExtension(c.kind, QLatin1String(c.chosen));
        EXPECT_EQ(path, QLatin1String(c.path)) << c.chosen;
        if (c.kind == TExportKind::ChartImage) {
            EXPECT_EQ(ChartImageFormatOf(path), QByteArray(c.format)) << c.chosen;
        }
    }
    EXPECT_EQ(ExportDialogOf(TExportKind::Csv).filter, "Comma delimited text file (*.csv)");
    EXPECT_EQ(ExportDialogOf(TExportKind::Histogram).filter, "XLS file (*.xls)");
    EXPECT_EQ(ExportDialogOf(TExportKind::ChartImage).filter, "Graphic file (*.jpg)");
    // A name completed by the default extension is one the dialog's own filter lists, also on
    // a file system that tells case apart.
    for (const TExportKind kind :
         {TExportKind::Csv, TExportKind::Histogram, TExportKind::ChartImage}) {
        const TExportDialog dialog = ExportDialogOf(kind);
        EXPECT_TRUE(dialog.filter.contains("(*." + dialog.defaultExtension + ")"))
            << dialog.filter.toStdString();
    }
}

TEST(Exports, FileFrameAsksWritesAtomicallyAndKeepsOldFilesOnCancel) {
    UseBuiltInMessages();
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    // Builds a producer that returns the given bytes for any path.
    const auto bytes = [](const QByteArray& b) {
        return [b](const QString&) { return std::optional<QByteArray>(b); };
    };

    // Cancel in the dialog: nothing asked, nothing written.
    EXPECT_TRUE(ExportToFile(TExportKind::Csv, prompts, bytes("x")).isEmpty());
    EXPECT_EQ(prompts.filters, QStringList{"Comma delimited text file (*.csv)"});

    // A new name gets the default extension and is written without a question.
    const QString path = dir.filePath("hist.xls");
    prompts.fileNames = {dir.filePath("hist")};
    EXPECT_EQ(ExportToFile(TExportKind::Histogram, prompts, bytes("old")), path);
    EXPECT_EQ(Bytes(path), "old");

    // Over an existing file: Cancel leaves its bytes, Yes replaces them.
    prompts.log.clear();
    prompts.fileNames = {path};
    prompts.answers = {TAnswer::Cancel};
    EXPECT_TRUE(ExportToFile(TExportKind::Histogram, prompts, bytes("new")).isEmpty());
    // The second log entry is the overwrite question, asked with ok/cancel buttons; Cancel returns
    // an empty path and the file keeps "old".
    EXPECT_EQ(prompts.log.value(1), "ask: The file " + path +
                                        " already exists. Do you want to overwrite with updated "
                                        "model?");
    EXPECT_EQ(prompts.buttons, QStringList{"ok/cancel"});
    EXPECT_EQ(Bytes(path), "old");
    prompts.fileNames = {path};
    prompts.answers = {TAnswer::Yes};
    EXPECT_EQ(ExportToFile(TExportKind::Histogram, prompts, bytes("new")), path);
    EXPECT_EQ(Bytes(path), "new");

    // Bytes that cannot be made, or a folder that does not exist: the file error, the old
    // file whole.
    prompts.log.clear();
    prompts.fileNames = {path};
    prompts.answers = {TAnswer::Yes};
    // A producer that returns no bytes makes the export fail with the file error, and the existing
    // file keeps "new".
    EXPECT_TRUE(ExportToFile(TExportKind::Histogram, prompts, [](const QString&) {
                    return std::optional<QByteArray>();
                }).isEmpty());
    EXPECT_EQ(prompts.log.last(), "error: Cannot create file \"" + path + "\".");
    EXPECT_EQ(Bytes(path), "new");
    // A folder that does not exist gives the same error.
    prompts.fileNames = {dir.filePath("none/values.csv")};
    EXPECT_TRUE(ExportToFile(TExportKind::Csv, prompts, bytes("1,")).isEmpty());
    EXPECT_EQ(prompts.log.last(),
              "error: Cannot create file \"" + dir.filePath("none/values.csv") + "\".");
}

TEST(Exports, OnlyAfterACompletedRun) {
    Project project;
    ScriptedPrompts prompts;
    const TExportKind kinds[] = {TExportKind::Csv, TExportKind::Histogram, TExportKind::ChartImage,
                                 TExportKind::Clipboard};
    // With nothing run, every kind is refused with one information message each, four in all.
    for (const TExportKind kind : kinds)
        EXPECT_FALSE(ExportsAvailable(project, kind, prompts));
    EXPECT_EQ(prompts.log.size(), 4);
    EXPECT_TRUE(prompts.log[0].startsWith("information: "));

    // Exports need the results flag, the values and the frequency table.
    project.ResultsAvailableFlag = true;
    project.SimulationResults.assign(100, 1.0);
    project.FrequencyTable.resize(102);
    prompts.log.clear();
    for (const TExportKind kind : kinds)
        EXPECT_TRUE(ExportsAvailable(project, kind, prompts));
    // While a run is going, nothing of it is exported.
    project.SimulationRunning = true;
    for (const TExportKind kind : kinds)
        EXPECT_FALSE(ExportsAvailable(project, kind, prompts));
    // A run that ended before its histogram: values and figures only.
    project.SimulationRunning = false;
    // Without a frequency table the CSV of values is still offered, but the histogram and the
    // chart image are not.
    project.FrequencyTable.clear();
    EXPECT_TRUE(ExportsAvailable(project, TExportKind::Csv, prompts));
    EXPECT_FALSE(ExportsAvailable(project, TExportKind::Histogram, prompts));
    EXPECT_FALSE(ExportsAvailable(project, TExportKind::ChartImage, prompts));
}

TEST(Exports, NothingOfARunWhoseModelIsGone) {
    Project project;
    ScriptedPrompts prompts;
    project.ResultsAvailableFlag = true;
    project.SimulationResults.assign(100, 1.0);
    project.FrequencyTable.resize(102);
    project.ReportHtmlText = "<html/>";
    project.ReportHtmlPath = "Report000001.html";
    project.ReportChartPath = "Chart000001.jpg";
    EXPECT_TRUE(PrintAvailable(project, prompts));

    // Discarding clears the report paths and releases the results' storage (capacity 0), after
    // which neither exports nor printing are offered.
    DiscardResults(project);
    EXPECT_TRUE(project.ReportHtmlPath.isEmpty());
    EXPECT_TRUE(project.ReportChartPath.isEmpty());
    EXPECT_TRUE(project.SimulationResults.empty());
    EXPECT_EQ(project.SimulationResults.capacity(), 0u);
    for (const TExportKind kind : {TExportKind::Csv, TExportKind::Histogram,
                                   TExportKind::ChartImage, TExportKind::Clipboard})
        EXPECT_FALSE(ExportsAvailable(project, kind, prompts));
    EXPECT_FALSE(PrintAvailable(project, prompts));
    EXPECT_EQ(prompts.log.last(), "information: " + kNoReportPage);
}
