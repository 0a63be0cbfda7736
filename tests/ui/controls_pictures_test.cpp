/*
 * Checks the pictures stored in the Qt resource tree under ":/pictures/". WindowPictures builds
 * the expected list of names and sizes: a few fixed entries, plus families expanded from lists of
 * names and states through a name pattern. One test decodes each picture with QImageReader and
 * checks that it reads, has its listed size, and that .jpg files are JPEG. The other cuts the
 * shaped button pictures out of white with RegionOfBitmap, then checks the area and centre of the
 * shape that is left.
 */
#include <QImage>
#include <QImageReader>
#include <QTest>

#include "controls/bitmapregion.h"

namespace {

// A name under the pictures prefix, paired with the pixel size the picture must have.
struct TExpected {
    QString name;
    QSize size;
};

// Every picture the windows load, with the size its place in the window needs.
QList<TExpected> WindowPictures() {
    QList<TExpected> pictures = {
        {"splash.jpg", {599, 350}},          {"title_strip.png", {797, 28}},
        {"menu_background.jpg", {297, 606}}, {"about_background.jpg", {713, 350}},
        {"about_picture.jpg", {153, 168}},   {"print-icon.png", {32, 32}},
        {"velmora.png", {256, 256}},         {"slider_background.png", {160, 34}},
        {"slider_thumb.png", {18, 18}},
    };
    // Appends one entry for every name and state pair, names in the outer loop, filling %1 with
    // the name and %2 with the state. A state list holding only an empty string gives one plain
    // name per entry, such as "icon_save.png".
    auto add = [&](const QStringList& names, const QStringList& states, QSize size,
                   const QString& pattern) {
        for (const QString& name : names)
            for (const QString& state : states)
                pictures.append({pattern.arg(name, state), size});
    };
    // Six menu items in three states each give 18 pictures.
    add({"s1", "s2", "s3", "s4", "s5", "tools"}, {"idle", "hover", "on"}, {270, 58},
        "menu_%1_%2.png");
    add({"save", "saveas", "open", "print", "language", "info"}, {""}, {38, 38}, "icon_%1%2.png");
    add({"savereg", "loadreg", "erasereg", "evalreg"}, {""}, {32, 32}, "icon_%1%2.png");
    add({"help", "minimize", "close"}, {"idle", "over", "down"}, {22, 22}, "btn_%1_%2.png");
    add({"run"}, {"idle", "over", "down", "disabled"}, {240, 40}, "btn_%1_%2.png");
    add({"fn"}, {"idle", "over", "down"}, {45, 22}, "btn_%1_%2.png");
    add({"fncurve"}, {"idle", "over", "down"}, {91, 22}, "btn_%1_%2.png");
    add({"greek"}, {"idle", "over", "down"}, {28, 27}, "btn_%1_%2.png");
    // Thirteen languages in two states each give 26 pictures.
    add({"chi", "eng", "fra", "ale", "ind", "ita", "jap", "por", "rus", "esp", "swe", "use", "dow"},
        {"idle", "over"}, {221, 32}, "lang_%1_%2.png");
    add({"connect"}, {"off", "overoff", "on", "overon", "down"}, {180, 34}, "btn_%1_%2.png");
    add({"method"}, {"off", "overoff", "on", "overon"}, {22, 22}, "btn_%1_%2.png");
    add({"scrollup", "scrolldown"}, {"idle", "over", "down"}, {30, 16}, "btn_%1_%2.png");
    add({"csv", "xls", "jpg", "clipboard", "printsmall", "report"}, {"idle", "over", "down"},
        {36, 36}, "btn_%1_%2.png");
    add({"calc"}, {"idle", "over", "down"}, {32, 32}, "btn_%1_%2.png");
    add({"trash"}, {"idle", "over", "down"}, {24, 24}, "btn_%1_%2.png");
    return pictures;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void EveryPictureIsThereWithItsSize() {
        const QList<TExpected> pictures = WindowPictures();
        // The count guards the list itself: 9 fixed entries plus 115 expanded ones make 124, so a
        // family dropped or doubled fails here.
        QCOMPARE(pictures.size(), 124);
        for (const TExpected& expected : pictures) {
            const QString path = ":/pictures/" + expected.name;
            QImageReader reader(path);
            // The format is taken before decoding, so the .jpg check below compares the format the
            // reader used.
            const QByteArray format = reader.format();
            const QImage image = reader.read();
            // The reader's error text is put in the failure message, so a decode failure says why
            // it failed.
            QVERIFY2(!image.isNull(), qPrintable(path + ": " + reader.errorString()));
            QVERIFY2(image.size() == expected.size, qPrintable(path));
            if (expected.name.endsWith(".jpg")) QCOMPARE(format, QByteArray("jpeg"));
        }
    }

    // A bitmap button's picture keeps pure white for what is cut away: the
    // shape left is most of the picture and holds its centre.
    void ButtonPicturesAreCutOutOfWhite() {
        // Only button, language and slider-thumb pictures have cut-out shapes; every other picture
        // is skipped.
        for (const TExpected& expected : WindowPictures()) {
            if (!expected.name.startsWith("btn_") && !expected.name.startsWith("lang_") &&
                expected.name != "slider_thumb.png")
                continue;
            const QImage image(":/pictures/" + expected.name);
            const QRegion shape = RegionOfBitmap(image, Qt::white);
            qint64 area = 0;
            // The rectangles of a QRegion do not overlap, so their summed areas give the shape's
            // area; the sum is held in 64 bits.
            for (const QRect& r : shape)
                area += qint64(r.width()) * r.height();
            const qint64 whole = qint64(image.width()) * image.height();
            QVERIFY2(area < whole, qPrintable(expected.name)); // corners are cut
            // The shape must cover more than 70 percent of the picture. For example, a 22 by 22
            // button has 484 pixels, so its shape needs at least 339.
            QVERIFY2(area * 10 > whole * 7, qPrintable(expected.name));
            QVERIFY2(shape.contains(image.rect().center()), qPrintable(expected.name));
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "controls_pictures_test.moc"
