/*
 * Builds the texts of the exports and the frame that writes them to files. CsvExportBytes and
 * HistogramExportBytes produce UTF-8 lines ending in CR LF; ClipboardExportText joins panel cells
 * and labels. ExportToFile opens the save dialog with WithExportExtension completing the chosen
 * name, asks its callback for that path's bytes and writes them atomically. Both
 * WithExportExtension and ChartImageFormatOf read the suffix through ImageFormatOfSuffix, so a
 * completed chart name yields the format its suffix names.
 */
#include "files/exports.h"

#include "engine/histogram.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "texts/savechoice.h"

#include <QFileInfo>

namespace {

constexpr int kValuesPerLine = 100;

const QString kNoResults =
    QStringLiteral("There are no results to export yet: run the simulation first.");

void AddLine(QByteArray& out, const QString& line) {
    out += line.toUtf8();
    out += "\r\n";
}

// The image formats the chart is written in, by suffix.
QByteArray ImageFormatOfSuffix(const QString& suffix) {
    // Case-insensitive, so "JPEG" and "jpg" both give JPG; any other suffix gives an empty array.
    const QString s = suffix.toLower();
    if (s == QStringLiteral("jpg") || s == QStringLiteral("jpeg")) return "JPG";
    if (s == QStringLiteral("png")) return "PNG";
    if (s == QStringLiteral("bmp")) return "BMP";
    return QByteArray();
}

} // namespace

// For 250 values: two lines of 100 and one of 50, each value followed by a comma; no values give
// no bytes.
QByteArray CsvExportBytes(std::span<const double> values) {
    QByteArray out;
    QString line;
    for (size_t i = 0; i < values.size(); ++i) {
        line += FloatToStrExact(values[i]);
        line += u',';
        if ((i + 1) % kValuesPerLine == 0 || i + 1 == values.size()) {
            AddLine(out, line);
            line.clear();
        }
    }
    return out;
}

QByteArray HistogramExportBytes(const std::vector<TFrecuency>& table) {
    QByteArray out;
    // Without both tail entries there is nothing to write, so the output is empty.
    if (table.size() < 2) return out;
    const QChar tab = u'\t';
    AddLine(out, QStringLiteral("frequency histogram"));
    AddLine(out, QString());
    AddLine(out, QStringLiteral("Index\tLow limit\tHigh limit\tFrecuency"));
    // Entries 1 to size-2 are the classes, numbered by their table position; with 102 entries that
    // is 100 rows.
    for (size_t q = 1; q + 1 < table.size(); ++q)
        AddLine(out, QString::number(q) + tab + FloatToStr(table[q].Lowlimit) + tab +
                         FloatToStr(table[q].HighLimit) + tab +
                         QString::number(table[q].Frecuency));
    AddLine(out, QString());
    AddLine(out, QStringLiteral("Tails"));
    const TFrecuency& under = table.front();
    const TFrecuency& over = table.back();
    // The last class's high limit is where the upper tail starts.
    const TFrecuency& last = table[table.size() - 2];
    AddLine(out, QStringLiteral("\tLower than\t") + FloatToStr(under.HighLimit) + tab +
                     QString::number(under.Frecuency));
    AddLine(out, tab + FloatToStr(last.HighLimit) + tab + QStringLiteral("and higher") + tab +
                     QString::number(over.Frecuency));
    AddLine(out, QString());
    return out;
}

QString ClipboardExportText(const TTrashPanel& panel) {
    QStringList lines;
    // Only cells 0 and 1 of each row are written, tab-separated.
    const auto gridRows = [&lines](const TTextGrid& grid) {
        for (int row = 0; row < grid.RowCount(); ++row)
            lines.append(grid.Cell(0, row) + u'\t' + grid.Cell(1, row));
    };
    const QString blank = QStringLiteral(" ");
    gridRows(panel.StringGrid2);
    lines << blank << panel.Label12 << panel.Label56 + u' ' + panel.Resultado_res << panel.Label60
          << blank << panel.Label28 << blank << panel.Label57;
    gridRows(panel.StringGrid1);
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool ExportsAvailable(const Project& project, TExportKind kind, Prompts& prompts) {
    // The clipboard needs only this: a completed run and none in progress.
    bool available = project.ResultsAvailableFlag && !project.SimulationRunning;
    // The histogram counts only at its full size, the classes plus the two tails.
    const bool histogram = project.FrequencyTable.size() == HistogramClassCount + 2;
    switch (kind) {
    case TExportKind::Csv:
        available = available && !project.SimulationResults.empty();
        break;
    case TExportKind::Histogram:
    case TExportKind::ChartImage:
        available = available && histogram;
        break;
    case TExportKind::Clipboard:
        break;
    }
    if (!available) prompts.ShowMessage(TMessageKind::Information, kNoResults);
    return available;
}

// The clipboard writes no file, so it has an empty filter and extension.
TExportDialog ExportDialogOf(TExportKind kind) {
    switch (kind) {
    case TExportKind::Csv:
        return {QStringLiteral("Comma delimited text file (*.csv)"), QStringLiteral("csv")};
    case TExportKind::Histogram:
        return {QStringLiteral("XLS file (*.xls)"), QStringLiteral("xls")};
    case TExportKind::ChartImage:
        return {QStringLiteral("Graphic file (*.jpg)"), QStringLiteral("jpg")};
    case TExportKind::Clipboard:
        break;
    }
    return {};
}

QString WithExportExtension(TExportKind kind, const QString& path) {
    // QFileInfo takes the suffix after the last dot: for Csv, "out" becomes "out.csv" and
    // "out.txt" stays; for a chart, "out.gif" becomes "out.gif.jpg".
    const QString suffix = QFileInfo(path).suffix();
    const bool complete = kind == TExportKind::ChartImage ? !ImageFormatOfSuffix(suffix).isEmpty()
                                                          : !suffix.isEmpty();
    return complete ? path : path + u'.' + ExportDialogOf(kind).defaultExtension;
}

QByteArray ChartImageFormatOf(const QString& path) {
    const QByteArray format = ImageFormatOfSuffix(QFileInfo(path).suffix());
    // An unknown suffix falls back to JPG, the extension such names are given.
    return format.isEmpty() ? QByteArray("JPG") : format;
}

QString ExportToFile(TExportKind kind, Prompts& prompts,
                     const std::function<std::optional<QByteArray>(const QString& path)>& bytes) {
    const QString path =
        ChooseSavePath(prompts, ExportDialogOf(kind).filter, QString(),
                       [kind](const QString& chosen) { return WithExportExtension(kind, chosen); });
    if (path.isEmpty()) return QString();
    const std::optional<QByteArray> data = bytes(path);
    // A callback that makes no bytes and a failed write show the same error and return empty.
    if (!data || !WriteFileAtomic(path, *data)) {
        prompts.ShowMessage(TMessageKind::Error, CannotCreateFileText(path));
        return QString();
    }
    return path;
}
