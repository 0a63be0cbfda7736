#pragma once
// The program's pictures, embedded as resources. A picture that is missing still gives an image
// of the asked size (a flat tile), so a window never loses its geometry over it.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// ":/pictures/<name>.png" or ".jpg"; a flat tile of `size` in `fill` when neither exists.
QImage PictureImage(const QString& name, QSize size, QColor fill = QColor(0xD8, 0xE4, 0xF0));
QPixmap Picture(const QString& name, QSize size, QColor fill = QColor(0xD8, 0xE4, 0xF0));
