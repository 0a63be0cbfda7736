/*
 * Loads named pictures from the embedded resources, trying ".png" and then ".jpg", and falls back
 * to a flat tile of the asked size so callers keep their layout. The button factory feeds three
 * such images (idle, over, down) into a bitmap-style button with fixed bounds. The colour-bar
 * factory paints a frame through its palette's Window colour.
 */
#include "mainwindow/pictures_ui.h"

#include "controls/ashyperbtn.h"

#include <QFrame>
#include <QPalette>

#include <QFile>

QImage PictureImage(const QString& name, QSize size, QColor fill) {
    for (const char* ext : {".png", ".jpg"}) {
        const QString path = QStringLiteral(":/pictures/") + name + QLatin1String(ext);
        if (!QFile::exists(path)) continue;
        QImage image(path);
        // A file that exists but does not decode falls through to the next extension, and then to
        // the tile.
        if (!image.isNull()) return image;
    }
    // An invalid size, such as a default QSize, gives a 1x1 tile, so the result is never a null
    // image.
    QImage tile(size.isValid() ? size : QSize(1, 1), QImage::Format_RGB32);
    tile.fill(fill);
    return tile;
}

QPixmap Picture(const QString& name, QSize size, QColor fill) {
    return QPixmap::fromImage(PictureImage(name, size, fill));
}

TAsHyperBtn* MakeBitmapButton(QWidget* parent, const char* name, const QString& pictures,
                              QRect bounds) {
    auto* button = new TAsHyperBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetBtnStyle(TBtnStyle::bsBitmap);
    button->SetAutochange(false);
    // Each state image is asked for at the button's own size, so a missing picture still yields a
    // tile that fills the bounds.
    button->SetBitmapIdleOff(PictureImage(pictures + QStringLiteral("idle"), bounds.size()));
    button->SetBitmapOverOff(PictureImage(pictures + QStringLiteral("over"), bounds.size()));
    button->SetBitmapDown(PictureImage(pictures + QStringLiteral("down"), bounds.size()));
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QFrame* MakeColourBar(QWidget* parent, const char* name, QRect at, QColor colour) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(at);
    // Without auto-fill the frame would not paint its palette's Window colour, and the bar would
    // show nothing.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colour);
    bar->setPalette(palette);
    // The bar starts hidden; the caller shows it when needed.
    bar->hide();
    return bar;
}
