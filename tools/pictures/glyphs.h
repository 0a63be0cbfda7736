#pragma once
// Line-art symbols, each drawn in a 24 x 24 grid scaled into the given box.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace Glyph {

using TGlyph = void (*)(QPainter& painter);

// Sets up the 24 x 24 grid in `box` with a round pen of `width` grid units
// and draws `glyph` in `colour`.
void Draw(QPainter& painter, const QRectF& box, QColor colour, qreal width, TGlyph glyph);

void Save(QPainter& p);
void SaveAs(QPainter& p);
void Open(QPainter& p);
void Print(QPainter& p);
void Globe(QPainter& p);
void Info(QPainter& p);
void Help(QPainter& p);
void Minimise(QPainter& p);
void Close(QPainter& p);
void ChevronUp(QPainter& p);
void ChevronDown(QPainter& p);
void Calculator(QPainter& p);
void Trash(QPainter& p);
void Sheet(QPainter& p);
void Table(QPainter& p);
void Picture(QPainter& p);
void Clipboard(QPainter& p);
void Erase(QPainter& p);
void Magnifier(QPainter& p);
void Document(QPainter& p);
void Formula(QPainter& p);
void Bell(QPainter& p);
void Matrix(QPainter& p);
void Bars(QPainter& p);
void Regression(QPainter& p);

// The program's emblem: histogram bars with a density curve over them.
void Emblem(QPainter& painter, const QRectF& box, QColor bars, QColor curve, qreal curveWidth);

} // namespace Glyph
