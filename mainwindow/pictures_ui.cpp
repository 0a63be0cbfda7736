#include "mainwindow/pictures_ui.h"

#include <QFile>

QImage PictureImage(const QString& name, QSize size, QColor fill) {
    for (const char* ext : {".png", ".jpg"}) {
        const QString path = QStringLiteral(":/pictures/") + name + QLatin1String(ext);
        if (!QFile::exists(path)) continue;
        QImage image(path);
        if (!image.isNull()) return image;
    }
    QImage tile(size.isValid() ? size : QSize(1, 1), QImage::Format_RGB32);
    tile.fill(fill);
    return tile;
}

QPixmap Picture(const QString& name, QSize size, QColor fill) {
    return QPixmap::fromImage(PictureImage(name, size, fill));
}
