#include "files/reportcounter.h"

#include "platform/errors.h"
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
