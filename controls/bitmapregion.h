#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>

// The region of a picture without its pixels of the key colour: a bitmap
// button takes this shape, so clicks on cut-out pixels reach what lies below.
// Alpha is ignored; a null picture gives an empty region.
QRegion RegionOfBitmap(const QImage& bitmap, QColor key);

// A copy of the picture whose pixels of the key colour are fully transparent.
QImage KeyedToAlpha(const QImage& bitmap, QColor key);
