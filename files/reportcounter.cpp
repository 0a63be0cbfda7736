#include "files/reportcounter.h"

#include "platform/errors.h"
#include "platform/folderlock.h"
#include "platform/textfile.h"

#include <QFile>
#include <limits>

namespace {
constexpr long long kLastCounter = std::numeric_limits<int>::max();

long long NextCounter(const QString& firstLine) {
    if (firstLine.isEmpty() || firstLine.size() > 10) return 0;
    for (QChar c : firstLine)
        if (c < u'0' || c > u'9') return 0;
    const long long v = firstLine.toLongLong();
    if (v >= kLastCounter) return 0;
    return v + 1;
}

TReportNames NamesOf(const QString& folder, long long counter) {
    TReportNames names;
    names.Id = QStringLiteral("%1").arg(counter, 6, 10, QChar(u'0'));
    names.ChartName = QStringLiteral("Chart") + names.Id + QStringLiteral(".jpg");
    names.PagePath = folder + QStringLiteral("Report") + names.Id + QStringLiteral(".html");
    names.ChartPath = folder + names.ChartName;
    return names;
}
} // namespace

bool AdvanceReportCounter(const QString& folder, TReportNames& names, QString& error) {
    const QString path = folder + QStringLiteral("velmora_result_counter.ini");
    // Another copy of the program may advance the counter at the same moment: reading,
    // choosing and writing the number is one step under the folder's lock, so no two runs
    // are given one id (and one page and chart). A folder that cannot be locked fails below
    // as it fails without the lock.
    const TFolderLock lock(folder);
    if (!lock.Locked() && !lock.Unsupported()) {
        error = kReportCounterBusy.arg(path);
        return false;
    }
    long long counter = 0;
    if (QFile::exists(path)) {
        QString text;
        if (!ReadTextFile(path, text)) {
            error = CannotOpenFileText(path);
            return false;
        }
        counter = NextCounter(SplitLines(text).value(0));
    }
    TReportNames next = NamesOf(folder, counter);
    while (QFile::exists(next.PagePath) && counter < kLastCounter)
        next = NamesOf(folder, ++counter);
    if (!WriteTextLines(path, {QString::number(counter)}, false)) {
        error = CannotCreateFileText(path);
        return false;
    }
    names = next;
    return true;
}

bool WriteReportPage(const QString& path, const QString& htmlText, QString& error) {
    if (WriteTextLines(path, SplitLines(htmlText), true)) return true;
    error = CannotCreateFileText(path);
    return false;
}

bool WriteReportFiles(const TReportNames& names, const QString& htmlText,
                      const QByteArray& chartPicture, QString& error) {
    if (!WriteFileAtomic(names.ChartPath, chartPicture)) {
        error = CannotCreateFileText(names.ChartPath);
        return false;
    }
    return WriteReportPage(names.PagePath, htmlText, error);
}
