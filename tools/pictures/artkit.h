#pragma once
// The common look of the program's pictures: one palette, one type face, and
// the way a bitmap button's picture is cut out of pure white.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>

namespace Art {

// Ink and surfaces of the light working area.
inline const QColor Ink{0x1F, 0x2A, 0x36};
inline const QColor InkSoft{0x4A, 0x58, 0x67};
inline const QColor Surface{0xF3, 0xF5, 0xF8};
inline const QColor SurfaceDeep{0xE3, 0xE8, 0xEE};
inline const QColor Line{0xB9, 0xC4, 0xCF};
inline const QColor Paper{0xFA, 0xFB, 0xFC}; // the lightest tone: never the white key
// The side menu and the about box are dark so their light labels read well.
inline const QColor Slate{0x1E, 0x2B, 0x3A};
inline const QColor SlateHover{0x27, 0x39, 0x4D};
inline const QColor SlateOn{0x2D, 0x43, 0x5B};
inline const QColor SlateLine{0x33, 0x47, 0x5D};
inline const QColor Sky{0xA6, 0xCA, 0xF0};
// The one accent colour.
inline const QColor Accent{0x2A, 0x9D, 0x8F};
inline const QColor AccentDark{0x1E, 0x7A, 0x6F};
inline const QColor AccentLight{0x5F, 0xC2, 0xB5};
inline const QColor AccentTint{0xD5, 0xEE, 0xEA};
inline const QColor Grey{0x8A, 0x96, 0xA3};

// Liberation Sans (Arial's metrics) at a pixel size.
QFont Font(int pixelSize, bool bold = false);

// A picture of the given size filled with one colour, ready to paint on.
QImage Canvas(QSize size, QColor fill);
void Antialiased(QPainter& painter);

// Paints `art` on `backdrop` (the colour the button will stand on, so soft
// edges blend into it), then sets every pixel outside `shape` to the pure
// white key and nudges pure white inside it to Paper, so a bitmap button cut
// by the white key takes exactly this shape.
QImage KeyedPicture(QSize size, QColor backdrop, const QPainterPath& shape,
                    const std::function<void(QPainter&)>& art);

QPainterPath RoundedBox(QRectF box, qreal radius);

// Centred text in a box.
void Text(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
          QColor colour, int flags = Qt::AlignCenter);

} // namespace Art
