#pragma once
// The four exports of a run's output: the simulated values as comma-separated text, the
// histogram as tab-separated text under an ".xls" name, the density chart as an image file and
// the result figures as text for the clipboard. The texts are built here; the window only
// draws the chart image and fills the clipboard.

#include "engine/project.h"
#include "platform/prompts.h"
#include "projectedits/trashpanel.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

enum class TExportKind { Csv, Histogram, ChartImage, Clipboard };

// Lines of 100 values, each value followed by ","; the values past the last full hundred form
// a final shorter line. Values read back equal. CR LF line ends.
QByteArray CsvExportBytes(std::span<const double> values);

// Heading, the 100 classes (index, low limit, high limit, count), the two tails; TAB-separated,
// CR LF line ends, 108 lines. `table` holds the underflow class, 100 classes and the overflow
// class.
QByteArray HistogramExportBytes(const std::vector<TFrecuency>& table);

// The statistics rows, the result lines and the contribution rows, each line ended by CR LF.
QString ClipboardExportText(const TTrashPanel& panel);

// Whether the last run completed, so its output can be exported; otherwise an information
// message is shown.
bool ExportsAvailable(const Project& project, TExportKind kind, Prompts& prompts);

// The save dialog's filter and the extension given to a name typed without one.
struct TExportDialog {
    QString filter;
    QString defaultExtension;
};
TExportDialog ExportDialogOf(TExportKind kind);

// The chosen name completed with the export's default extension. A chart image's format
// follows the suffix, so a suffix that names no image format the chart is written in gets the
// default extension too.
QString WithExportExtension(TExportKind kind, const QString& path);

// The image format of a chart file by its suffix: "JPG", "PNG" or "BMP".
QByteArray ChartImageFormatOf(const QString& path);

// The common frame of the file exports: the dialog, the default extension, the overwrite
// question, then the bytes for the chosen path written atomically (an existing file stays
// whole when the write fails or is cancelled). `bytes` returns nothing when it cannot make
// them. Returns the written path; empty when nothing was written.
QString ExportToFile(TExportKind kind, Prompts& prompts,
                     const std::function<std::optional<QByteArray>(const QString& path)>& bytes);
