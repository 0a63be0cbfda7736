#include "files/reportcounter.h"

#include "platform/textfile.h"

#include <QFile>
#include <limits>

namespace {
long long NextCounter(const QString& firstLine) {
    if (firstLine.isEmpty() || firstLine.size() > 10) return 0;
    for (QChar c : firstLine)
        if (c < u'0' || c > u'9') return 0;
    const long long v = firstLine.toLongLong();
    if (v >= std::numeric_limits<int>::max()) return 0;
    return v + 1;
}
} // namespace

bool AdvanceReportCounter(const QString& folder, TReportNames& names, QString& error) {
    const QString path = folder + QStringLiteral("velmora_result_counter.ini");
    long long counter = 0;
    if (QFile::exists(path)) {
        QString text;
        if (!ReadTextFile(path, text)) {
            error = QStringLiteral("Cannot open file \"%1\".").arg(path);
            return false;
        }
        counter = NextCounter(SplitLines(text).value(0));
    }
    if (!WriteTextLines(path, {QString::number(counter)}, false)) {
        error = QStringLiteral("Cannot create file \"%1\".").arg(path);
        return false;
    }
    names.Id = QStringLiteral("%1").arg(counter, 6, 10, QChar(u'0'));
    names.ChartName = QStringLiteral("Chart") + names.Id + QStringLiteral(".jpg");
    names.PagePath = folder + QStringLiteral("Report") + names.Id + QStringLiteral(".html");
    names.ChartPath = folder + names.ChartName;
    return true;
}
