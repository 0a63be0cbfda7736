#pragma once
// The program's pictures, embedded as resources. A picture that is missing still gives an image
// of the asked size (a flat tile), so a window never loses its geometry over it.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QFrame;
class QWidget;
class TAsHyperBtn;

// ":/pictures/<name>.png" or ".jpg"; a flat tile of `size` in `fill` when neither exists.
QImage PictureImage(const QString& name, QSize size, QColor fill = QColor(0xD8, 0xE4, 0xF0));
QPixmap Picture(const QString& name, QSize size, QColor fill = QColor(0xD8, 0xE4, 0xF0));

// A flat hidden bar of one colour at `at` (progress tracks and save marks).
QFrame* MakeColourBar(QWidget* parent, const char* name, QRect at, QColor colour);

// A bitmap button drawn from `pictures` + "idle", "over" and "down", at `bounds`. Like every
// bitmap button it takes no focus.
TAsHyperBtn* MakeBitmapButton(QWidget* parent, const char* name, const QString& pictures,
                              QRect bounds);
