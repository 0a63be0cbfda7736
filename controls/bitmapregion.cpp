#include "controls/bitmapregion.h"

#include <QList>
#include <QRect>

namespace {

// The kept runs of one row, as [begin, end) pairs.
QList<QPair<int, int>> KeptRuns(const QImage& rgb, int y, QRgb key) {
    QList<QPair<int, int>> runs;
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    const int width = rgb.width();
    int x = 0;
    while (x < width) {
        while (x < width && (line[x] & 0xFFFFFFu) == key)
            ++x;
        const int begin = x;
        while (x < width && (line[x] & 0xFFFFFFu) != key)
            ++x;
        if (x > begin) runs.append({begin, x});
    }
    return runs;
}

} // namespace

QRegion RegionOfBitmap(const QImage& bitmap, QColor key) {
    if (bitmap.isNull()) return {};
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRgb keyRgb = key.rgb() & 0xFFFFFFu;

    // Rows with the same runs are merged into one band: a picture of a few
    // hundred rows then needs only as many rectangles as its outline changes.
    QList<QRect> rects;
    QList<QPair<int, int>> bandRuns;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const auto& [begin, end] : bandRuns)
            rects.append(QRect(begin, bandTop, end - begin, bottom - bandTop));
    };
    for (int y = 0; y < rgb.height(); ++y) {
        QList<QPair<int, int>> runs = KeptRuns(rgb, y, keyRgb);
        if (y == 0 || runs != bandRuns) {
            closeBand(y);
            bandRuns = std::move(runs);
            bandTop = y;
        }
    }
    closeBand(rgb.height());

    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

QImage KeyedToAlpha(const QImage& bitmap, QColor key) {
    if (bitmap.isNull()) return {};
    QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = key.rgb() & 0xFFFFFFu;
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == keyRgb) line[x] = 0;
    }
    return argb;
}
