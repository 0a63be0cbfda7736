// Draws every picture of the program into <resources>/pictures/ and lists
// them in <resources>/pictures.qrc, which the build embeds.
//
//   QT_QPA_PLATFORM=offscreen drawpictures <resources folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QSet>
#include <cstdio>

#include "catalogue.h"

namespace {

bool WriteQrc(const QString& path, const TCatalogue& catalogue) {
    QByteArray text = "<!DOCTYPE RCC>\n<!-- Written by tools/make-pictures.sh; do not edit. -->\n"
                      "<RCC version=\"1.0\">\n  <qresource prefix=\"/pictures\">\n";
    for (const TPicture& picture : catalogue)
        text += QString("    <file alias=\"%1\">pictures/%1</file>\n").arg(picture.name).toUtf8();
    text += "  </qresource>\n</RCC>\n";
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// Atomic, as every file the program writes: an interrupted run keeps the committed pictures.
bool WritePicture(const QString& path, const QImage& image, bool jpeg) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           image.save(&file, jpeg ? "JPEG" : "PNG", jpeg ? 92 : -1) && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    if (!resources.mkpath("pictures")) {
        std::fprintf(stderr, "cannot create %s/pictures\n", argv[1]);
        return 1;
    }

    TCatalogue catalogue;
    AddWindowPictures(catalogue);
    AddButtonPictures(catalogue);

    QSet<QString> names;
    for (const TPicture& picture : catalogue) {
        if (names.contains(picture.name)) {
            std::fprintf(stderr, "picture named twice: %s\n", qPrintable(picture.name));
            return 1;
        }
        names.insert(picture.name);
        const QImage image = picture.draw();
        const bool jpeg = picture.name.endsWith(".jpg");
        const QString path = resources.filePath("pictures/" + picture.name);
        if (!WritePicture(path, image, jpeg)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!WriteQrc(resources.filePath("pictures.qrc"), catalogue)) {
        std::fprintf(stderr, "cannot write pictures.qrc\n");
        return 1;
    }
    std::printf("%d pictures\n", int(catalogue.size()));
    return 0;
}
