// The pictures of the bitmap buttons: every one is cut out of pure white, so
// the button takes the shape drawn here. Soft edges blend into the colour the
// button stands on in the window.

#include "artkit.h"
#include "catalogue.h"
#include "glyphs.h"

using namespace Art;

namespace {

// The three colours of a button face: BoxButton draws the rim with border and fills it with fill,
// and each face callback draws its symbol or text in ink.
struct TLook {
    QColor fill;
    QColor border;
    QColor ink; // symbol or text drawn on the face
};

// The common states of a light button.
TLook LightLook(const QString& state) {
    // "overoff" shares the hover look. Any state not named here, such as "idle", "off" or "on",
    // falls through to the plain paper look at the end.
    if (state == "over" || state == "overoff") return {AccentTint, Accent, AccentDark};
    if (state == "down") return {Accent, AccentDark, Paper};
    if (state == "disabled") return {SurfaceDeep, Line, Grey};
    return {Paper, Line, InkSoft};
}

// Cuts a rounded box of the full size out of backdrop through KeyedPicture, then draws the rim
// and, if one is given, the face. The face defaults to an empty function, which the palette
// buttons rely on to get a plain face.
QImage BoxButton(QSize size, QColor backdrop, qreal radius, const TLook& look,
                 const std::function<void(QPainter&)>& face = {}) {
    const QRectF box(0, 0, size.width(), size.height());
    const QPainterPath shape = RoundedBox(box, radius);
    return KeyedPicture(size, backdrop, shape, [&](QPainter& painter) {
        painter.setPen(QPen(look.border, 1));
        painter.setBrush(look.fill);
        // The rim path is inset by half a pixel because a 1-unit pen is centred on its path. For a
        // 22 x 22 button the path runs from 0.5 to 21.5, so the stroke covers exactly the
        // outermost pixel row and stays inside the cut-out shape. The radius shrinks by the same
        // 0.5 so the rim stays concentric with the shape.
        painter.drawPath(RoundedBox(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
        if (face) face(painter);
    });
}

// Title buttons use their own looks rather than LightLook, and any state other than "over" and
// "down", "idle" included, gets the paper look.
QImage TitleButton(Glyph::TGlyph glyph, const QString& state) {
    const TLook look = state == "over"   ? TLook{Accent, AccentDark, Paper}
                       : state == "down" ? TLook{AccentDark, AccentDark, Paper}
                                         : TLook{Paper, Line, InkSoft};
    return BoxButton({22, 22}, SurfaceDeep, 5, look, [&](QPainter& painter) {
        // The glyph box leaves a 1-pixel margin on each side of the 22-pixel button.
        Glyph::Draw(painter, QRectF(1, 1, 20, 20), look.ink, 2.2, glyph);
    });
}

// The run button stands on the dark side menu; its caption is the button's own.
QImage RunButton(const QString& state) {
    // Unlike the light buttons, the idle run button is dark and filled: "idle" takes the last
    // branch. "down" darkens the fill further.
    const TLook look = state == "over"       ? TLook{Accent, AccentDark, Paper}
                       : state == "down"     ? TLook{QColor(0x17, 0x5F, 0x56), AccentDark, Paper}
                       : state == "disabled" ? TLook{QColor(0xC5, 0xCD, 0xD6), Line, Grey}
                                             : TLook{AccentDark, QColor(0x17, 0x5F, 0x56), Paper};
    return BoxButton({240, 40}, Slate, 6, look, [&](QPainter& painter) {
        // A play mark at the left; the caption is centred by the button.
        QPainterPath mark;
        // A triangle spanning y 13 to 27 with its tip at y 20, which is the vertical centre of the
        // 40-pixel-high button.
        mark.moveTo(16, 13);
        mark.lineTo(27, 20);
        mark.lineTo(16, 27);
        mark.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.ink);
        painter.drawPath(mark);
    });
}

QImage LanguageButton(const QString& code, const QString& name, Glyph::TGlyph glyph, bool over) {
    const TLook look = over ? TLook{AccentTint, Accent, Ink} : TLook{Paper, Line, Ink};
    return BoxButton({221, 32}, Grey, 4, look, [&](QPainter& painter) {
        const QRectF badge(7, 6, 30, 20);
        painter.setPen(Qt::NoPen);
        // The badge darkens on hover, so it still stands apart from the tinted face.
        painter.setBrush(over ? AccentDark : Accent);
        painter.drawRoundedRect(badge, 3, 3);
        // Entries without a glyph show their code on the badge. The last two language entries have
        // an empty code and a glyph instead.
        if (glyph)
            Glyph::Draw(painter, QRectF(13, 7, 18, 18), Paper, 2.2, glyph);
        else
            Text(painter, badge, code, Font(11, true), Paper);
        // The name column starts at x 46, right of the badge, and ends at 216, inside the
        // 221-pixel width.
        Text(painter, QRectF(46, 0, 170, 32), name, Font(14), look.ink,
             Qt::AlignLeft | Qt::AlignVCenter);
    });
}

// Connect buttons: a status light at the left, the caption is the button's.
QImage ConnectButton(const QString& state) {
    // Only "on" and "overon" light the lamp. "down" shows an unlit lamp.
    const bool on = state == "on" || state == "overon";
    // The LightLook result stands only for "off" and "overoff". The next three lines replace it
    // for "on", "overon" and "down".
    TLook look = LightLook(state == "overon" ? "over" : state);
    if (state == "on") look = {AccentTint, Accent, Ink};
    if (state == "overon") look = {QColor(0xBF, 0xE4, 0xDE), AccentDark, Ink};
    if (state == "down") look = {AccentLight, AccentDark, Ink};
    return BoxButton({180, 34}, Surface, 5, look, [&](QPainter& painter) {
        painter.setPen(QPen(on ? AccentDark : Grey, 1));
        painter.setBrush(on ? Accent : SurfaceDeep);
        // The lamp sits at (17, 17), which is vertically centred on the 34-pixel height.
        painter.drawEllipse(QPointF(17, 17), 5, 5);
    });
}

// The fit-method switches: round, filled when on.
QImage MethodButton(const QString& state) {
    // The switch is a circle, so it builds its own round shape and does not use the rounded box of
    // BoxButton.
    const bool on = state == "on" || state == "overon";
    const bool over = state == "overoff" || state == "overon";
    QPainterPath shape;
    shape.addEllipse(QRectF(0, 0, 22, 22));
    return KeyedPicture({22, 22}, Surface, shape, [&](QPainter& painter) {
        // Hover takes precedence over on for the ring colour: an "overon" switch gets an
        // AccentDark ring, not an Accent one.
        painter.setPen(QPen(over ? AccentDark : on ? Accent : Grey, 2));
        painter.setBrush(over ? AccentTint : Paper);
        // The ring path runs from 1.5 to 20.5. With a 2-unit pen its stroke reaches 0.5 to 21.5,
        // inside the 22-pixel circle.
        painter.drawEllipse(QRectF(1.5, 1.5, 19, 19));
        if (on) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(over ? AccentDark : Accent);
            painter.drawEllipse(QPointF(11, 11), 5, 5);
        }
    });
}

// The idle icon button inks in Ink rather than the softer ink LightLook gives. All other states
// keep the look's ink.
QImage IconButton(QSize size, Glyph::TGlyph glyph, const QString& label, const QString& state) {
    const TLook look = LightLook(state);
    const QColor ink = state == "idle" ? Ink : look.ink;
    return BoxButton(size, Surface, 6, look, [&](QPainter& painter) {
        // Without a label, the glyph fills the button less a 4-pixel margin. For example, calc at
        // 32 gets a 24 x 24 box (one pixel per grid unit), and trash at 24 gets 16 x 16.
        if (label.isEmpty()) {
            Glyph::Draw(painter, QRectF(4, 4, size.width() - 8, size.height() - 8), ink, 1.8,
                        glyph);
            return;
        }
        // With a label, an 18-pixel glyph sits centred at the top: (36 - 18) / 2 = 9 for the
        // 36-pixel buttons. The caption fills the band from y 21 to 33 below it.
        Glyph::Draw(painter, QRectF(9, 3, 18, 18), ink, 1.8, glyph);
        Text(painter, QRectF(0, 21, size.width(), 12), label, Font(9, true), ink);
    });
}

// The slider ground is not cut out. It fills the whole 160 x 34 image over Surface, with the two
// method names at its ends and the track between x 44 and 116.
QImage SliderBackground() {
    QImage image = Canvas({160, 34}, Surface);
    QPainter painter(&image);
    Antialiased(painter);
    painter.setPen(QPen(Line, 1));
    painter.setBrush(Paper);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 159, 33), 6, 6);
    Text(painter, QRectF(4, 0, 38, 34), "MCM", Font(12, true), Ink);
    Text(painter, QRectF(118, 0, 38, 34), "GUM", Font(12, true), Ink);
    painter.setBrush(SurfaceDeep);
    // The track keeps the Line pen set above, so it has a rim as well.
    painter.drawRoundedRect(QRectF(44, 14, 72, 6), 3, 3);
    return image;
}

QImage SliderThumb() {
    QPainterPath shape;
    shape.addEllipse(QRectF(0, 0, 18, 18));
    return KeyedPicture({18, 18}, Surface, shape, [](QPainter& painter) {
        painter.setPen(QPen(AccentDark, 1.5));
        painter.setBrush(Accent);
        painter.drawEllipse(QRectF(1, 1, 16, 16));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Paper);
        // A paper dot of radius 3 at the thumb's centre (9, 9).
        painter.drawEllipse(QPointF(9, 9), 3, 3);
    });
}

} // namespace

// Each entry pairs a file name with a drawing function. main calls these functions only after this
// function has returned, so every lambda captures its glyph, state or size by value.
void AddButtonPictures(TCatalogue& catalogue) {
    const QStringList threeStates = {"idle", "over", "down"};

    // This gives nine pictures, named like "btn_close_over.png".
    const std::pair<const char*, Glyph::TGlyph> titleButtons[] = {
        {"help", Glyph::Help}, {"minimize", Glyph::Minimise}, {"close", Glyph::Close}};
    for (const auto& [name, glyph] : titleButtons)
        for (const QString& state : threeStates)
            catalogue.push_back({QString("btn_%1_%2.png").arg(name, state),
                                 [glyph, state] { return TitleButton(glyph, state); }});

    // The run button also has a "disabled" picture, four in all.
    for (const QString& state : QStringList{"idle", "over", "down", "disabled"})
        catalogue.push_back(
            {QString("btn_run_%1.png").arg(state), [state] { return RunButton(state); }});

    // The palette buttons are plain faces with no symbol, in three sizes.
    const std::pair<const char*, QSize> paletteButtons[] = {
        {"fn", {45, 22}}, {"fncurve", {91, 22}}, {"greek", {28, 27}}};
    for (const auto& [name, size] : paletteButtons)
        for (const QString& state : threeStates)
            catalogue.push_back({QString("btn_%1_%2.png").arg(name, state), [size, state] {
                                     return BoxButton(size, Surface, 4, LightLook(state));
                                 }});

    struct TLanguage {
        const char* button;
        const char* code;
        const char* name;
        Glyph::TGlyph glyph;
    };
    // button names the file ("lang_eng_idle.png"), and code is the text on the badge.
    const TLanguage languages[] = {
        {"chi", "ZH", "Chinese", nullptr},  {"eng", "EN", "English", nullptr},
        {"fra", "FR", "French", nullptr},   {"ale", "DE", "German", nullptr},
        {"ind", "HI", "Hindi", nullptr},    {"ita", "IT", "Italian", nullptr},
        {"jap", "JA", "Japanese", nullptr}, {"por", "PT", "Portuguese", nullptr},
        {"rus", "RU", "Russian", nullptr},  {"esp", "ES", "Spanish", nullptr},
        {"swe", "SV", "Swedish", nullptr},  {"use", "", "Open a language file\u2026", Glyph::Open},
        {"dow", "", "Close", Glyph::Close}};
    for (const TLanguage& language : languages)
        for (bool over : {false, true})
            catalogue.push_back(
                {QString("lang_%1_%2.png").arg(language.button, over ? "over" : "idle"),
                 [language, over] {
                     return LanguageButton(language.code, language.name, language.glyph, over);
                 }});

    // Connect buttons have a pressed picture. The method switches, added next, have no "down"
    // state.
    for (const QString& state : QStringList{"off", "overoff", "on", "overon", "down"})
        catalogue.push_back(
            {QString("btn_connect_%1.png").arg(state), [state] { return ConnectButton(state); }});
    for (const QString& state : QStringList{"off", "overoff", "on", "overon"})
        catalogue.push_back(
            {QString("btn_method_%1.png").arg(state), [state] { return MethodButton(state); }});

    const std::pair<const char*, Glyph::TGlyph> scrolls[] = {{"scrollup", Glyph::ChevronUp},
                                                             {"scrolldown", Glyph::ChevronDown}};
    for (const auto& [name, glyph] : scrolls)
        for (const QString& state : threeStates)
            catalogue.push_back(
                {QString("btn_%1_%2.png").arg(name, state), [glyph, state] {
                     const TLook look = LightLook(state);
                     // The 16 x 24 glyph box runs from y -4 to 20 and x 7 to 23, so its centre
                     // (15, 8) matches the centre of the 30 x 16 face.
                     return BoxButton({30, 16}, Surface, 4, look, [&](QPainter& painter) {
                         Glyph::Draw(painter, QRectF(7, -4, 16, 24), look.ink, 2.4, glyph);
                     });
                 }});

    struct TIconButton {
        const char* name;
        Glyph::TGlyph glyph;
        const char* label;
        int size;
    };
    const TIconButton icons[] = {{"csv", Glyph::Sheet, "CSV", 36},
                                 {"xls", Glyph::Table, "XLS", 36},
                                 {"jpg", Glyph::Picture, "JPG", 36},
                                 {"clipboard", Glyph::Clipboard, "COPY", 36},
                                 {"printsmall", Glyph::Print, "PRINT", 36},
                                 {"report", Glyph::Document, "HTML", 36},
                                 {"calc", Glyph::Calculator, "", 32},
                                 {"trash", Glyph::Trash, "", 24}};
    // Eight icons in three states each. The size field gives a square button side.
    for (const TIconButton& icon : icons)
        for (const QString& state : threeStates)
            catalogue.push_back(
                {QString("btn_%1_%2.png").arg(icon.name, state), [icon, state] {
                     return IconButton({icon.size, icon.size}, icon.glyph, icon.label, state);
                 }});

    // These take plain functions, since they need nothing captured.
    catalogue.push_back({"slider_background.png", SliderBackground});
    catalogue.push_back({"slider_thumb.png", SliderThumb});
}
