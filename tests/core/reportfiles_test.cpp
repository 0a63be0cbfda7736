// The report page's files (counter, names, page text) and the printed page's rectangle.
#include "files/reportcounter.h"
#include "files/reportprint.h"
#include "platform/textfile.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each instance owns a new temporary folder that is removed with it. The members are initialised
// in declaration order, so `dir` must stay above `folder` and `counter`, which are built from its
// path. `folder` ends in a slash because the counter functions append file names straight onto it.
struct CounterFolder {
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    QString counter = folder + "velmora_result_counter.ini";

    // A failed advance is recorded as a non-fatal failure that shows the error text, and the names
    // are still returned so the caller's checks run.
    TReportNames Advance() {
        TReportNames names;
        QString error;
        EXPECT_TRUE(AdvanceReportCounter(folder, names, error)) << error.toStdString();
        return names;
    }
    // Returns the raw bytes, so the checks see the number's exact digits and its CR LF ending.
    QByteArray CounterBytes() const {
        QByteArray bytes;
        ReadFileBytes(counter, bytes);
        return bytes;
    }
};

// Each case writes `content` as the counter file and expects the id to be the first line's integer
// plus one, padded to at least six digits. Text that is not a plain non-negative integer, or whose
// successor would pass the int range, starts again at 0. For example, "41" gives 42 and "000042".
// "999999" gives "1000000", which shows the padding is a minimum width and never cuts digits.
// "2147483646" gives 2147483647, but "2147483647" restarts at "000000".
TEST(ReportCounter, FirstLineGivesTheNextId) {
    const struct {
        const char* content; // nullptr: no counter file
        const char* id;
    } cases[] = {{nullptr, "000000"},
                 {"41", "000042"},
                 {"41\r\nx\r\n", "000042"},
                 {"abc\r\n", "000000"},
                 {"2.5\r\n", "000000"},
                 {" 7 \r\n", "000000"},
                 {"", "000000"},
                 {"-3\r\n", "000000"},
                 {"1e3\r\n", "000000"},
                 {"999999\r\n", "1000000"},
                 {"2147483646", "2147483647"},
                 {"2147483647\r\n", "000000"},
                 {"99999999999\r\n", "000000"}};
    for (const auto& c : cases) {
        CounterFolder f;
        if (c.content) {
            ASSERT_TRUE(WriteFileAtomic(f.counter, c.content));
        }
        const TReportNames names = f.Advance();
        EXPECT_EQ(names.Id, c.id) << (c.content ? c.content : "(missing)");
        EXPECT_EQ(names.PagePath, f.folder + "Report" + c.id + ".html");
        EXPECT_EQ(names.ChartPath, f.folder + "Chart" + c.id + ".jpg");
        EXPECT_EQ(names.ChartName, QString("Chart") + c.id + ".jpg");
        // The file holds the number given, in the system code page, with CR LF.
        EXPECT_EQ(f.CounterBytes(), QByteArray::number(QByteArray(c.id).toLongLong()) + "\r\n");
    }
}

// The first two calls run with no counter file yet, so they give 0 and then 1, which shows the
// file written by one call feeds the next.
TEST(ReportCounter, AdvancesOncePerRunAndNeverNamesAnExistingPage) {
    CounterFolder f;
    EXPECT_EQ(f.Advance().Id, "000000");
    EXPECT_EQ(f.Advance().Id, "000001");
    // Pages 000000 to 000002 exist; a counter reset by hand starts again at 0 and skips them.
    for (const char* id : {"000000", "000001", "000002"})
        ASSERT_TRUE(WriteFileAtomic(f.folder + "Report" + id + ".html", "page"));
    ASSERT_TRUE(WriteFileAtomic(f.counter, "junk\r\n"));
    // The junk line restarts the count at 0. Ids 0 to 2 already have pages, so the first free id
    // is 3, and the counter records 3 itself rather than 4.
    EXPECT_EQ(f.Advance().Id, "000003");
    EXPECT_EQ(f.CounterBytes(), "3\r\n");
    // A chart alone does not hold its id.
    ASSERT_TRUE(WriteFileAtomic(f.folder + "Chart000004.jpg", "jpg"));
    EXPECT_EQ(f.Advance().Id, "000004");
}

TEST(ReportCounter, UnwritableFolderKeepsTheNames) {
    CounterFolder f;
    TReportNames names = f.Advance();
    const TReportNames kept = names;
    QString error;
    // The "missing/" subfolder was never created, so the counter file cannot be written there. The
    // names from the earlier call must come back untouched.
    EXPECT_FALSE(AdvanceReportCounter(f.folder + "missing/", names, error));
    EXPECT_EQ(names.Id, kept.Id);
    EXPECT_EQ(error, "Cannot create file \"" + f.folder + "missing/velmora_result_counter.ini\".");
}

TEST(ReportPage, WrittenInUtf8WithByteOrderMarkAndCrLf) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Report000000.html";
    QString error;
    // The input mixes LF, CR LF and a lone CR. Every one of them must come out as CR LF, after the
    // UTF-8 byte order mark, with the ∞ sign encoded as UTF-8.
    ASSERT_TRUE(WriteReportPage(path, QString::fromUtf8("<p>a ∞</p>\n<p>b</p>\r\nc\rd\n"), error));
    QByteArray bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF") +
                         QString::fromUtf8("<p>a ∞</p>\r\n<p>b</p>\r\nc\r\nd\r\n").toUtf8());

    // A path inside a folder that does not exist fails, and the message quotes that path.
    EXPECT_FALSE(WriteReportPage(dir.path() + "/none/Report.html", "x", error));
    EXPECT_EQ(error, "Cannot create file \"" + dir.path() + "/none/Report.html\".");
}

// Two copies of the program, each writing a run's report after every one of 100 runs into one
// product folder: every report keeps a page of its own, and beside it a chart of its own.
TEST(ReportPage, TwoProcessesNeverShareAPageOrAChart) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    constexpr int kRuns = 100;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // Each child takes the branch where fork returned 0. The parent only records the pid and
        // forks the second writer.
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            int failures = 0;
            for (int run = 0; run < kRuns; ++run) {
                // The mark is different for each writer and run. It becomes the page's first line
                // and the chart's whole content, and the page's second line is the chart's name,
                // so the parent can pair every page with its chart.
                const QByteArray mark = QByteArray("writer ") + QByteArray::number(w) + " run " +
                                        QByteArray::number(run);
                TReportNames names;
                QString error;
                if (!AdvanceReportCounter(folder, names, error) ||
                    !WriteReportFiles(names, QString::fromLatin1(mark) + "\n" + names.ChartName,
                                      mark, error))
                    ++failures;
            }
            // `_exit` ends the child without running the test framework's or the program's exit
            // handlers. The exit code tells the parent whether any run failed.
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const QStringList pages = QDir(folder).entryList({"Report*.html"}, QDir::Files);
    // If two runs had taken the same id, one page or chart would overwrite the other and these
    // counts would fall below 200.
    EXPECT_EQ(pages.size(), 2 * kRuns);
    EXPECT_EQ(QDir(folder).entryList({"Chart*.jpg"}, QDir::Files).size(), 2 * kRuns);
    QSet<QString> marks;
    for (const QString& page : pages) {
        QString text;
        ASSERT_TRUE(ReadTextFile(folder + page, text));
        const QStringList lines = SplitLines(text);
        // A page must hold exactly its own two lines, its mark and its chart's name.
        ASSERT_EQ(lines.size(), 2) << page.toStdString();
        QByteArray chart;
        ASSERT_TRUE(ReadFileBytes(folder + lines[1], chart));
        // The chart named on the page must hold that page's mark, so each page and its chart come
        // from the same run.
        EXPECT_EQ(QString::fromLatin1(chart), lines[0]) << page.toStdString();
        marks.insert(lines[0]);
    }
    // 200 distinct marks show that every run's page survived.
    EXPECT_EQ(marks.size(), 2 * kRuns);
}

TEST(ReportPrint, PageRectangleFromPrinterMetrics) {
    const struct {
        TPrinterMetrics printer;
        long double left, right, top, bottom;
        TPageRect rect;
    } cases[] = {
        {{600, 600, 25, 25, 4800, 6600}, 1, 1, 2, 1, {575, 1175, 4175, 5975}},
        {{300, 600, 0, 10, 2400, 6000}, 1, 1, 2, 1, {300, 1190, 2100, 5390}},
        // 0.5 inch at 301 dpi is 150.5 pixels: ties to even.
        {{301, 301, 0, 0, 3000, 3000}, 0.5L, 1.5L, 0.5L, 1.5L, {150, 150, 2548, 2548}},
        // Margins that leave no room, or make no sense: the whole page.
        {{600, 600, 25, 25, 1000, 6600}, 1, 1, 2, 1, {0, 0, 1000, 6600}},
        {{600, 600, 0, 0, 4800, 6600}, 1, 1, 6, 5, {0, 0, 4800, 6600}},
        {{600, 600, 0, 0, 4800, 6600},
         std::numeric_limits<long double>::quiet_NaN(),
         1,
         1,
         1,
         {0, 0, 4800, 6600}},
        {{600, 600, 0, 0, 4800, 6600}, 1e30L, 1, 1, 1, {0, 0, 4800, 6600}},
        {{0, 0, 0, 0, 0, 0}, 1, 1, 2, 1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The margins are passed as left, right, top, bottom. In the first case 1 × 600 − 25 gives
        // 575 and 2 × 600 − 25 gives 1175, while 4800 − 600 − 25 gives 4175 and 6600 − 600 − 25
        // gives 5975. In the third case 3000 − 451.5 gives 2548.5, which also ties to the even
        // 2548. When the margins need more room than the page has (1,200 of 1,000, or 6,600 of
        // 6,600), or are NaN or huge, the whole page is used.
        const TPageRect r = RichEditPageRect(c.printer, c.left, c.right, c.top, c.bottom);
        EXPECT_EQ(r, c.rect) << r.Left << " " << r.Top << " " << r.Right << " " << r.Bottom;
    }
}

TEST(ReportPrint, DocumentTitle) {
    // The name is followed by a space and fixed text, so an empty name leaves a leading space.
    EXPECT_EQ(ReportDocumentTitle(""), " Velmora Simulation report");
    EXPECT_EQ(ReportDocumentTitle("Gauge block"), "Gauge block Velmora Simulation report");
}

} // namespace
