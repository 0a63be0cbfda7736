// The large pictures and the plain pictures of the windows: splash, title
// strip, side menu, command icons, about box, application and print icons.

#include <QLinearGradient>
#include <QRadialGradient>

#include "artkit.h"
#include "catalogue.h"
#include "glyphs.h"

using namespace Art;

namespace {

// Faint graph paper: the technical ground of the large pictures.
void GraphPaper(QPainter& painter, const QRect& area, QColor minor, QColor major, int step) {
    // save and restore keep the antialiasing switch and the pen changes from reaching the caller's
    // later drawing.
    painter.save();
    // Antialiasing is off so each 1-pixel line lands on whole pixels and stays crisp, rather than
    // being blurred over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Every fifth line, counted from the area's left or top edge, is drawn in the major colour.
    // With step 10 from x 0, that is x 0, 50, 100 and so on.
    for (int x = area.left(), i = 0; x <= area.right(); x += step, ++i) {
        painter.setPen(i % 5 == 0 ? major : minor);
        painter.drawLine(x, area.top(), x, area.bottom());
    }
    for (int y = area.top(), i = 0; y <= area.bottom(); y += step, ++i) {
        painter.setPen(i % 5 == 0 ? major : minor);
        painter.drawLine(area.left(), y, area.right(), y);
    }
    painter.restore();
}

QImage Splash() {
    QImage image = Canvas({599, 350}, Surface);
    QPainter painter(&image);
    Antialiased(painter);
    // A 10-pixel grid under the whole splash.
    GraphPaper(painter, image.rect(), QColor(0xE7, 0xEB, 0xF0), QColor(0xDA, 0xE0, 0xE7), 10);
    painter.fillRect(QRect(0, 0, 599, 6), Accent);
    // The bottom band from y 290 to 350 holds the "Starting…" text written below.
    painter.fillRect(QRect(0, 290, 599, 60), Slate);

    // The emblem occupies the right side, clear of the title text that ends at x 340.
    Glyph::Emblem(painter, QRectF(330, 70, 230, 190), QColor(0xBF, 0xE3, 0xDE), AccentDark, 3.0);
    Text(painter, QRectF(40, 92, 300, 60), "Velmora", Font(52, true), Ink,
         Qt::AlignLeft | Qt::AlignVCenter);
    Text(painter, QRectF(42, 152, 300, 24), "Measurement uncertainty", Font(18), InkSoft,
         Qt::AlignLeft | Qt::AlignVCenter);
    Text(painter, QRectF(42, 176, 300, 24), "GUM and Monte Carlo, side by side", Font(15), InkSoft,
         Qt::AlignLeft | Qt::AlignVCenter);
    painter.fillRect(QRect(42, 214, 64, 4), Accent);
    // The version is written over the picture by the splash window, from the build.
    Text(painter, QRectF(40, 290, 400, 60), "Starting\u2026", Font(13), Sky,
         Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

// Drawn without antialiasing: only axis-aligned fills, with a vertical shade, a bottom rule on row
// 27 and an accent mark at the left.
QImage TitleStrip() {
    QImage image = Canvas({797, 28}, Surface);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, 28);
    shade.setColorAt(0, QColor(0xEE, 0xF1, 0xF5));
    shade.setColorAt(1, SurfaceDeep);
    painter.fillRect(image.rect(), shade);
    painter.fillRect(QRect(0, 27, 797, 1), Line);
    painter.fillRect(QRect(0, 6, 3, 16), Accent);
    return image;
}

QImage MenuBackground() {
    QImage image = Canvas({297, 606}, Slate);
    QPainter painter(&image);
    Antialiased(painter);
    // Quiet texture low in the column, under the run button, well away from the items.
    painter.setOpacity(0.5);
    // The grid covers only y 470 to 605 of the 606-pixel column, at half opacity.
    GraphPaper(painter, QRect(0, 470, 297, 136), QColor(0x22, 0x31, 0x42), QColor(0x26, 0x37, 0x4A),
               12);
    painter.setOpacity(1.0);
    // A separator column on the right edge and a rule under row 40.
    painter.fillRect(QRect(296, 0, 1, 606), SlateLine);
    painter.fillRect(QRect(0, 40, 297, 1), SlateLine);
    return image;
}

// One side-menu item; the labels lie over it at left 8 (top row) and right
// edge 255 (bottom row), so the symbol keeps to the top right.
QImage MenuItem(Glyph::TGlyph glyph, const QString& state) {
    // Any state other than "on" and "hover", such as "idle", gets the plain Slate ground.
    const QColor ground = state == "on" ? SlateOn : state == "hover" ? SlateHover : Slate;
    QImage image = Canvas({270, 58}, ground);
    QPainter painter(&image);
    Antialiased(painter);
    painter.fillRect(QRect(0, 57, 270, 1), SlateLine);
    QColor symbol = QColor(0x5C, 0x73, 0x8C);
    if (state == "on") {
        // The selected item gets a 4-pixel accent bar at the left and an AccentDark rule on row
        // 56, just above the separator on row 57.
        painter.fillRect(QRect(0, 0, 4, 57), Accent);
        painter.fillRect(QRect(4, 56, 266, 1), AccentDark);
        symbol = AccentLight;
    } else if (state == "hover") {
        painter.fillRect(QRect(0, 0, 2, 57), AccentDark);
        symbol = Sky;
    }
    // The symbol box spans x 232 to 254, ending just inside the labels' right edge at 255.
    Glyph::Draw(painter, QRectF(232, 8, 22, 22), symbol, 1.8, glyph);
    return image;
}

// A command icon on the dark side menu: light line art on transparency.
QImage CommandIcon(Glyph::TGlyph glyph) {
    QImage image = Canvas({38, 38}, Qt::transparent);
    QPainter painter(&image);
    Antialiased(painter);
    // A 6-pixel margin around a 26-pixel glyph box in the 38-pixel icon.
    Glyph::Draw(painter, QRectF(6, 6, 26, 26), Sky, 1.7, glyph);
    return image;
}

// An icon on a light step: dark line art on transparency.
QImage StepIcon(Glyph::TGlyph glyph, int size) {
    QImage image = Canvas({size, size}, Qt::transparent);
    QPainter painter(&image);
    Antialiased(painter);
    // The margin is an eighth of the side. For size 32 it is 4, which leaves a 24 x 24 box: one
    // pixel per grid unit.
    const qreal margin = size / 8.0;
    Glyph::Draw(painter, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), Ink, 1.8,
                glyph);
    return image;
}

QImage AboutBackground() {
    QImage image = Canvas({713, 350}, Slate);
    QPainter painter(&image);
    Antialiased(painter);
    // The glow is centred near the horizontal middle of the 713-pixel width (356) and fades over a
    // radius of 420.
    QRadialGradient glow(QPointF(356, 120), 420);
    glow.setColorAt(0, QColor(0x26, 0x38, 0x4C));
    glow.setColorAt(1, QColor(0x17, 0x22, 0x2E));
    painter.fillRect(image.rect(), glow);
    painter.setOpacity(0.35);
    // The grid is drawn at 35% opacity over the glow.
    GraphPaper(painter, image.rect(), QColor(0x2A, 0x3B, 0x4F), QColor(0x31, 0x45, 0x5B), 14);
    painter.setOpacity(1.0);
    painter.fillRect(QRect(0, 0, 713, 17), Accent); // hidden above the window's top edge
    painter.fillRect(QRect(0, 17, 713, 3), Accent);
    return image;
}

QImage AboutPicture() {
    QImage image = Canvas({153, 168}, Paper);
    QPainter painter(&image);
    Antialiased(painter);
    GraphPaper(painter, image.rect(), QColor(0xEC, 0xEF, 0xF3), QColor(0xDF, 0xE4, 0xEA), 8);
    Glyph::Emblem(painter, QRectF(14, 22, 125, 96), QColor(0xBF, 0xE3, 0xDE), AccentDark, 2.5);
    // A rule under the emblem, which ends at y 118.
    painter.fillRect(QRect(14, 119, 125, 2), Ink);
    Text(painter, QRectF(0, 128, 153, 22), "Velmora", Font(20, true), Ink);
    Text(painter, QRectF(0, 148, 153, 16), "GUM \u00b7 Monte Carlo", Font(11), InkSoft);
    return image;
}

QImage ApplicationIcon() {
    QImage image = Canvas({256, 256}, Qt::transparent);
    QPainter painter(&image);
    Antialiased(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Slate);
    // The icon is a rounded square from 8 to 248. The corners outside it stay transparent.
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    Glyph::Emblem(painter, QRectF(40, 56, 176, 150), QColor(0x3C, 0x5A, 0x78), AccentLight, 10);
    painter.fillRect(QRectF(40, 208, 176, 6), Sky);
    return image;
}

QImage PrintIcon() {
    QImage image = Canvas({32, 32}, Qt::transparent);
    QPainter painter(&image);
    Antialiased(painter);
    Glyph::Draw(painter, QRectF(2, 2, 28, 28), Ink, 1.6, Glyph::Print);
    return image;
}

} // namespace

// main saves names ending in ".jpg" as JPEG and all others as PNG. The JPEG pictures are all fully
// painted backgrounds, while the transparent ones are PNG.
void AddWindowPictures(TCatalogue& catalogue) {
    catalogue.push_back({"splash.jpg", Splash});
    catalogue.push_back({"title_strip.png", TitleStrip});
    catalogue.push_back({"menu_background.jpg", MenuBackground});

    const std::pair<const char*, Glyph::TGlyph> items[] = {
        {"s1", Glyph::Document}, {"s2", Glyph::Formula}, {"s3", Glyph::Bell},
        {"s4", Glyph::Matrix},   {"s5", Glyph::Bars},    {"tools", Glyph::Regression}};
    // Six items times three states gives 18 pictures, named like "menu_s2_hover.png".
    for (const auto& [item, glyph] : items)
        for (const char* state : {"idle", "hover", "on"})
            catalogue.push_back({QString("menu_%1_%2.png").arg(item, state),
                                 [glyph, state] { return MenuItem(glyph, state); }});

    const std::pair<const char*, Glyph::TGlyph> commands[] = {
        {"save", Glyph::Save},   {"saveas", Glyph::SaveAs},  {"open", Glyph::Open},
        {"print", Glyph::Print}, {"language", Glyph::Globe}, {"info", Glyph::Info}};
    for (const auto& [name, glyph] : commands)
        catalogue.push_back(
            {QString("icon_%1.png").arg(name), [glyph] { return CommandIcon(glyph); }});

    // These reuse the Save and Open glyphs, but draw them dark on 32-pixel icons for a light
    // background.
    const std::pair<const char*, Glyph::TGlyph> curveIcons[] = {{"savereg", Glyph::Save},
                                                                {"loadreg", Glyph::Open},
                                                                {"erasereg", Glyph::Erase},
                                                                {"evalreg", Glyph::Magnifier}};
    for (const auto& [name, glyph] : curveIcons)
        catalogue.push_back(
            {QString("icon_%1.png").arg(name), [glyph] { return StepIcon(glyph, 32); }});

    catalogue.push_back({"about_background.jpg", AboutBackground});
    catalogue.push_back({"about_picture.jpg", AboutPicture});
    catalogue.push_back({"velmora.png", ApplicationIcon});
    catalogue.push_back({"print-icon.png", PrintIcon});
}
