/*
 * Draws line glyphs on a 24 by 24 grid, plus a histogram emblem, with QPainter. Draw maps the grid
 * onto a target box, sets a round-capped pen and no brush, then calls one glyph function, so every
 * closed shape comes out as an outline. Emblem paints in box coordinates and does not use the
 * grid. Both save and restore the painter, so the caller's state is left as it was.
 */
#include "glyphs.h"

#include <QPainterPath>
#include <cmath>

namespace Glyph {

namespace {

// The normal density of mean 0 and deviation 1 at x.
double Density(double x) {
    // Peaks at x = 0 with 1/sqrt(2π), about 0.399, and falls to about 0.0044 at x = ±3.
    return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI);
}

// A square body with its top right corner cut from (17,4) to (20,7), a shutter rectangle at the
// top and a label rectangle at the bottom.
void Floppy(QPainter& p) {
    QPainterPath body;
    body.moveTo(4, 4);
    body.lineTo(17, 4);
    body.lineTo(20, 7);
    body.lineTo(20, 20);
    body.lineTo(4, 20);
    body.closeSubpath();
    p.drawPath(body);
    p.drawRect(QRectF(8, 4, 7, 5));
    p.drawRect(QRectF(7, 13, 10, 7));
}

} // namespace

void Draw(QPainter& painter, const QRectF& box, QColor colour, qreal width, TGlyph glyph) {
    painter.save();
    painter.translate(box.topLeft());
    // The pen is set after scaling, so its width is in grid units. Width 1.5 in a 48 by 48 box
    // strokes 3 pixels, and a box that is not square stretches strokes too.
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    glyph(painter);
    painter.restore();
}

void Save(QPainter& p) {
    Floppy(p);
}

void SaveAs(QPainter& p) {
    p.save();
    // Translating and then scaling maps a point (x, y) to (0.9x - 2, 0.9y - 1). The floppy's
    // corner (20, 20) lands at (16, 17), so the pencil drawn after restore has the lower right to
    // itself.
    p.translate(-2, -1);
    p.scale(0.9, 0.9);
    Floppy(p);
    p.restore();
    p.drawLine(QPointF(14, 21), QPointF(21, 14));
    p.drawLine(QPointF(14, 21), QPointF(13, 22));
}

void Open(QPainter& p) {
    QPainterPath folder;
    folder.moveTo(3, 19);
    folder.lineTo(3, 6);
    folder.lineTo(9, 6);
    folder.lineTo(11, 8);
    folder.lineTo(19, 8);
    folder.lineTo(19, 11);
    p.drawPath(folder);
    // The back of the folder is an open path, and the front is a closed slanted panel drawn over
    // it.
    QPainterPath front;
    front.moveTo(3, 19);
    front.lineTo(7, 11);
    front.lineTo(22, 11);
    front.lineTo(18, 19);
    front.closeSubpath();
    p.drawPath(front);
}

void Print(QPainter& p) {
    p.drawRect(QRectF(7, 3, 10, 6));
    p.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
    p.drawRect(QRectF(7, 14, 10, 7));
    p.drawLine(QPointF(9, 17), QPointF(15, 17));
}

void Globe(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.drawEllipse(QPointF(12, 12), 4, 9);
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
    p.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
    p.drawLine(QPointF(5, 16.5), QPointF(19, 16.5));
}

void Info(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.drawLine(QPointF(12, 11), QPointF(12, 17));
    // With the round-capped pen, a single point shows as a dot as wide as the pen.
    p.drawPoint(QPointF(12, 7.5));
}

void Help(QPainter& p) {
    QPainterPath hook;
    hook.moveTo(8.5, 8.5);
    hook.cubicTo(8.5, 4.5, 15.5, 4.5, 15.5, 8.5);
    hook.cubicTo(15.5, 11.5, 12, 11.5, 12, 14.5);
    p.drawPath(hook);
    p.drawPoint(QPointF(12, 18.5));
}

void Minimise(QPainter& p) {
    p.drawLine(QPointF(7, 16), QPointF(17, 16));
}

void Close(QPainter& p) {
    p.drawLine(QPointF(7.5, 7.5), QPointF(16.5, 16.5));
    p.drawLine(QPointF(16.5, 7.5), QPointF(7.5, 16.5));
}

void ChevronUp(QPainter& p) {
    p.drawPolyline(QPolygonF({QPointF(6, 15), QPointF(12, 9), QPointF(18, 15)}));
}

void ChevronDown(QPainter& p) {
    p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(12, 15), QPointF(18, 9)}));
}

void Calculator(QPainter& p) {
    p.drawRoundedRect(QRectF(5, 3, 14, 18), 2, 2);
    p.drawRect(QRectF(8, 6, 8, 4));
    // Six key dots in two rows: x at 8.5, 12 and 15.5, and y at 14 and 17.5.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawPoint(QPointF(8.5 + 3.5 * col, 14 + 3.5 * row));
}

void Trash(QPainter& p) {
    p.drawLine(QPointF(4, 7), QPointF(20, 7));
    p.drawPolyline(QPolygonF({QPointF(9, 7), QPointF(9, 4), QPointF(15, 4), QPointF(15, 7)}));
    QPainterPath bin;
    bin.moveTo(6, 7);
    bin.lineTo(7, 21);
    bin.lineTo(17, 21);
    bin.lineTo(18, 7);
    p.drawPath(bin);
    p.drawLine(QPointF(10, 11), QPointF(10, 17));
    p.drawLine(QPointF(14, 11), QPointF(14, 17));
}

void Sheet(QPainter& p) {
    QPainterPath page;
    page.moveTo(5, 3);
    page.lineTo(15, 3);
    page.lineTo(19, 7);
    page.lineTo(19, 21);
    page.lineTo(5, 21);
    page.closeSubpath();
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(15, 7), QPointF(19, 7)}));
    for (double y : {11.0, 14.0, 17.0})
        p.drawLine(QPointF(8, y), QPointF(16, y));
}

void Table(QPainter& p) {
    p.drawRect(QRectF(3, 5, 18, 14));
    p.drawLine(QPointF(3, 9.5), QPointF(21, 9.5));
    p.drawLine(QPointF(3, 14.25), QPointF(21, 14.25));
    p.drawLine(QPointF(9, 5), QPointF(9, 19));
    p.drawLine(QPointF(15, 5), QPointF(15, 19));
}

void Picture(QPainter& p) {
    p.drawRect(QRectF(3, 5, 18, 14));
    p.drawPolyline(QPolygonF(
        {QPointF(3, 17), QPointF(9, 11), QPointF(13, 15), QPointF(16, 12), QPointF(21, 17)}));
    p.drawEllipse(QPointF(16, 8.5), 1.5, 1.5);
}

void Clipboard(QPainter& p) {
    p.drawRoundedRect(QRectF(5, 5, 14, 17), 1.5, 1.5);
    p.drawRoundedRect(QRectF(9, 3, 6, 4), 1, 1);
    for (double y : {12.0, 15.0, 18.0})
        p.drawLine(QPointF(8, y), QPointF(16, y));
}

void Erase(QPainter& p) {
    Sheet(p);
    p.drawLine(QPointF(2, 22), QPointF(22, 2));
}

void Magnifier(QPainter& p) {
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(9, 10), QPointF(11, 11), QPointF(13, 8)}));
}

void Document(QPainter& p) {
    p.drawRoundedRect(QRectF(5, 3, 14, 18), 1.5, 1.5);
    // The last line ends at 13 instead of 16, so it reads as a shorter final line of text.
    for (double y : {8.0, 12.0, 16.0})
        p.drawLine(QPointF(8, y), QPointF(y == 16.0 ? 13 : 16, y));
}

void Formula(QPainter& p) {
    QPainterPath f;
    f.moveTo(11, 5);
    f.cubicTo(8, 4, 8, 7, 7.5, 10);
    f.lineTo(6, 19);
    f.cubicTo(5.5, 21, 4, 21, 3, 20);
    p.drawPath(f);
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
    p.drawLine(QPointF(13, 11), QPointF(20, 19));
    p.drawLine(QPointF(20, 11), QPointF(13, 19));
}

void Bell(QPainter& p) {
    QPainterPath curve;
    // Thirty-seven samples run from x = -3 to 3 in steps of 1/6. Each x maps to 3 + (x + 3)·3,
    // spanning 3 to 21, and the height is 36 times the density. The top sits near y = 20 - 14.4 =
    // 5.6 and the ends near 19.8.
    for (int i = 0; i <= 36; ++i) {
        const double x = -3.0 + i / 6.0;
        const QPointF point(3 + (x + 3.0) * 3.0, 20 - Density(x) * 36.0);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.drawPath(curve);
    p.drawLine(QPointF(2, 20.5), QPointF(22, 20.5));
}

void Matrix(QPainter& p) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(4 + col * 6, 4 + row * 6, 4, 4));
}

void Bars(QPainter& p) {
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
    const double heights[] = {5, 11, 15, 8};
    // Bars start 4.25 apart at x = 4.5, 8.75, 13 and 17.25, each 2.5 wide, and rise from y = 20,
    // one unit above the axis.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(4.5 + i * 4.25, 20 - heights[i], 2.5, heights[i]));
}

void Regression(QPainter& p) {
    p.drawPolyline(QPolygonF({QPointF(3, 3), QPointF(3, 21), QPointF(21, 21)}));
    p.drawLine(QPointF(5, 18), QPointF(20, 5));
    const QPointF points[] = {{7, 14}, {10, 15}, {13, 10}, {16, 10}, {18, 6}};
    for (const QPointF& point : points)
        p.drawEllipse(point, 0.8, 0.8);
}

void Emblem(QPainter& painter, const QRectF& box, QColor bars, QColor curve, qreal curveWidth) {
    const int count = 15;
    const double span = 3.2;
    const double peak = Density(0.0);
    const double barWidth = box.width() / count;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // A sampled histogram: the density at the bar's centre, a little
        // uneven as a simulation's would be.
        const double x = -span + (i + 0.5) * (2 * span / count);
        // The wobble stays within 0.94 to 1.06, so the tallest bar reaches at most 0.92 × 1.06 ≈
        // 0.975 of the box height and stays inside the box.
        const double wobble = 1.0 + 0.06 * std::sin(i * 2.7);
        const double height = box.height() * 0.92 * Density(x) / peak * wobble;
        painter.setBrush(bars);
        painter.drawRect(QRectF(box.left() + i * barWidth + barWidth * 0.08, box.bottom() - height,
                                barWidth * 0.84, height));
    }
    QPainterPath path;
    // The curve uses 121 points with the same 0.92 scaling but no wobble, so bars end a little
    // above or below it.
    for (int i = 0; i <= 120; ++i) {
        const double x = -span + i * (2 * span / 120);
        const QPointF point(box.left() + (x + span) / (2 * span) * box.width(),
                            box.bottom() - box.height() * 0.92 * Density(x) / peak);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(QPen(curve, curveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

} // namespace Glyph
