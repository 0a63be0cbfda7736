#include "mainwindow/reportprint_ui.h"

#include "platform/textfile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
// The views size their fonts in screen pixels; the printer's pixels are far smaller, so the
// copy states them in points of a 96 dpi screen, which every device then draws at its own size.
constexpr qreal kScreenDpi = 96.0;

QFont InPoints(QFont font) {
    if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / kScreenDpi);
    return font;
}

void StateFontsInPoints(QTextDocument& document) {
    document.setDefaultFont(InPoints(document.defaultFont()));
    struct TRange {
        int position, length;
        QTextCharFormat format;
    };
    std::vector<TRange> ranges;
    std::vector<std::pair<QTextBlock, QTextCharFormat>> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat blockFormat = block.charFormat();
        blockFormat.setFont(InPoints(blockFormat.font()));
        blocks.emplace_back(block, blockFormat);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            format.setFont(InPoints(format.font()));
            ranges.push_back({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(&document);
    for (const auto& [block, format] : blocks) {
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(format);
    }
    for (const TRange& range : ranges) {
        cursor.setPosition(range.position);
        cursor.setPosition(range.position + range.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(range.format);
    }
}

// The document's span of each page: from the top of the first line the page's rectangle holds
// to the bottom of its last one, in document coordinates. A line belongs to the page its top
// lies on, so a line a page break cuts is printed, and put in the file's text, once.
std::vector<QRectF> PageSpans(const QTextDocument& document, const QSizeF& page) {
    std::vector<QRectF> spans(std::max(document.pageCount(), 1));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QRectF line = lines->lineAt(i).rect().translated(lines->position());
            const auto index = std::clamp<qsizetype>(
                qsizetype(std::floor(line.top() / page.height())), 0, qsizetype(spans.size()) - 1);
            QRectF& span = spans[index];
            const QRectF wide(0, line.top(), page.width(), line.height());
            span = span.isNull() ? wide : span.united(wide);
        }
    }
    return spans;
}

void PrintDocumentPages(QPainter& painter, QPrinter& printer, QTextDocument& document,
                        const TPageRect& rect) {
    const QSizeF page(rect.Width(), rect.Height());
    const std::vector<QRectF> spans = PageSpans(document, page);
    // The layout draws every line that touches its clip, the neighbours on the span's edges too:
    // a clip a hair inside the span leaves them to their own pages.
    constexpr qreal kInside = 0.25;
    for (size_t index = 0; index < spans.size(); ++index) {
        if (index > 0) printer.newPage();
        const QRectF& span = spans[index];
        if (span.isNull()) continue;
        painter.save();
        painter.translate(rect.Left, rect.Top - qreal(index) * page.height());
        painter.setClipRect(span);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = span.adjusted(0, kInside, 0, -kInside);
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

// The chart as a picture of `scale` times its size on screen: laid out in screen pixels as it
// is shown, drawn with `scale` device pixels to each.
QImage ChartPicture(QWidget* chart, qreal scale) {
    if (chart->size().isEmpty()) return QImage();
    QImage picture((QSizeF(chart->size()) * scale).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    chart->render(&picture);
    return picture;
}

// The chart as large as the rectangle allows, keeping its proportions, at its top.
void PrintChartPage(QPainter& painter, const TPageRect& rect, QWidget* chart) {
    constexpr qreal kPictureScale = 4.0; // about 200 pixels per inch across a page
    const QImage picture = ChartPicture(chart, kPictureScale);
    if (picture.isNull()) return;
    const qreal scale =
        std::min(qreal(rect.Width()) / picture.width(), qreal(rect.Height()) / picture.height());
    const QSizeF size = QSizeF(picture.size()) * scale;
    const QRectF target(rect.Left + (rect.Width() - size.width()) / 2, rect.Top, size.width(),
                        size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}
} // namespace

TPrinterMetrics PrinterMetrics(const QPrinter& printer) {
    TPrinterMetrics m;
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    m.DpiX = printer.logicalDpiX();
    m.DpiY = printer.logicalDpiY();
    m.OffsetX = printable.left();
    m.OffsetY = printable.top();
    m.PageWidth = printer.width();
    m.PageHeight = printer.height();
    return m;
}

bool PrintReport(QPrinter& printer, const QTextDocument& document, const TPageRect& rect,
                 QWidget* chart) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return false;
    std::unique_ptr<QTextDocument> copy(document.clone());
    StateFontsInPoints(*copy);
    copy->setDocumentMargin(0);
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setPageSize(QSizeF(rect.Width(), rect.Height()));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    PrintDocumentPages(painter, printer, *copy, rect);
    if (chart) {
        printer.newPage();
        PrintChartPage(painter, rect, chart);
    }
    return painter.end();
}

bool PrintReportToPdf(QPrinter& printer, const QString& path, const QTextDocument& document,
                      const TPageRect& rect, QWidget* chart) {
    // The printer's own PDF engine writes the job, so every choice of the print dialog holds
    // (grey scale among them), but into an anonymous file in memory: nothing reaches the disk
    // until the whole job is made, and then in one atomic write.
    const int memory = memfd_create("velmora-print", MFD_CLOEXEC);
    if (memory < 0) return false;
    const auto closeMemory = qScopeGuard([memory] { ::close(memory); });
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory));
    const bool printed = PrintReport(printer, document, rect, chart);
    printer.setOutputFileName(path);
    if (!printed) return false;
    QFile job;
    if (!job.open(memory, QIODevice::ReadOnly) || !job.seek(0)) return false;
    const QByteArray bytes = job.readAll();
    return !bytes.isEmpty() && job.error() == QFileDevice::NoError && WriteFileAtomic(path, bytes);
}

std::optional<QByteArray> WidgetPictureBytes(QWidget* widget, const QByteArray& format) {
    const QImage picture = widget->grab().toImage();
    if (picture.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    if (!writer.write(picture)) return std::nullopt;
    return bytes;
}
