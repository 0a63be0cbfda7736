/*
 * Provides the shared font, canvas and painter settings. KeyedPicture paints art on a backdrop,
 * then rebuilds the image pixel by pixel against a second, unantialiased mask of the shape.
 */
#include "artkit.h"

namespace Art {

QFont Font(int pixelSize, bool bold) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage Canvas(QSize size, QColor fill) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void Antialiased(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage KeyedPicture(QSize size, QColor backdrop, const QPainterPath& shape,
                    const std::function<void(QPainter&)>& art) {
    // Painting on the backdrop lets antialiased edges blend into the colour the button stands on.
    QImage picture = Canvas(size, backdrop);
    {
        QPainter painter(&picture);
        Antialiased(painter);
        art(painter);
    }
    // The hard outline: a pixel belongs to the shape when its centre does.
    QImage inside(size, QImage::Format_ARGB32);
    inside.fill(Qt::transparent);
    {
        QPainter painter(&inside);
        // This painter has no pen and no antialiasing, so the mask is hard: each pixel is either
        // covered or left transparent.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPath(shape);
    }
    QImage keyed(size, QImage::Format_RGB32);
    const QRgb key = qRgb(255, 255, 255);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Alpha is forced opaque because the output is RGB32. A pure white pixel inside the
            // shape, such as 0xFFFFFFFF, becomes Paper (FA FB FC), so only outside pixels carry
            // the key.
            QRgb pixel = picture.pixel(x, y) | 0xFF000000u;
            if (qAlpha(inside.pixel(x, y)) == 0)
                pixel = key;
            else if ((pixel & 0xFFFFFFu) == 0xFFFFFFu)
                pixel = Paper.rgb();
            keyed.setPixel(x, y, pixel);
        }
    return keyed;
}

QPainterPath RoundedBox(QRectF box, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

void Text(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
          QColor colour, int flags) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
}

} // namespace Art
