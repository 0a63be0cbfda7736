#pragma once
// Printing the report and saving its chart picture: the window side of the core's page
// rectangle (files/reportprint.h).

#include "files/reportprint.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QPrinter;
class QTextDocument;
class QWidget;

// The metrics of a configured printer: its resolution, the printable area's offsets and size.
TPrinterMetrics PrinterMetrics(const QPrinter& printer);

// One job: `document` laid out on `rect` of the printer's pages (a copy of it, laid out for the
// printer), page after page, then `chart` alone on a further page. Returns false when the
// printer cannot start the job.
bool PrintReport(QPrinter& printer, const QTextDocument& document, const TPageRect& rect,
                 QWidget* chart);
// The same job for a printer set to print to the PDF file `path`: made in memory and written
// atomically, so a failed or interrupted print leaves an old file of that name whole. False
// when the PDF cannot be made or written.
bool PrintReportToPdf(QPrinter& printer, const QString& path, const QTextDocument& document,
                      const TPageRect& rect, QWidget* chart);

// What `widget` shows, encoded in an image format ("JPG", "PNG", "BMP", ...); nothing when it
// cannot be encoded.
std::optional<QByteArray> WidgetPictureBytes(QWidget* widget, const QByteArray& format);
