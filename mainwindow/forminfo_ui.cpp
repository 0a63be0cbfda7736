/*
 * Builds the fixed-size, modal about box from bold, coloured labels laid over a scaled background
 * picture, plus a second picture on the right. The underlined "website" label works as a link. The
 * dialog filters that label's mouse events, and a completed left click opens ProductPage through
 * ShellOpen. The same ProductPage text is also shown as plain grey text in Label2. Constructing
 * the dialog stores it in the global FormInfo.
 */
#include "mainwindow/forminfo_ui.h"

#include "mainwindow/pictures_ui.h"
#include "mainwindow/shellopen_ui.h"
#include "platform/version.h"

#include <QLabel>
#include <QMouseEvent>

TFormInfo* FormInfo = nullptr;

namespace {
// How the label is sized depends on the geometry. A positive width and height fix the box. A width
// alone fixes the width, and adjustSize picks the height for the wrapped text, as LabelMess does
// with 467 and 0. Neither gives the natural size at the top-left point. An empty family keeps the
// parent's font family, and every label is bold.
QLabel* MakeText(QWidget* parent, const char* name, const QString& text, QRect geometry,
                 const QString& family, int pixelSize, const QColor& colour, bool centred,
                 bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(family.isEmpty() ? parent->font().family() : family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setWordWrap(wrap);
    if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (geometry.width() > 0 && geometry.height() > 0) {
        label->setGeometry(geometry);
    } else if (geometry.width() > 0) {
        label->move(geometry.topLeft());
        label->setFixedWidth(geometry.width());
        label->adjustSize();
    } else {
        label->move(geometry.topLeft());
        label->adjustSize();
    }
    return label;
}

const QColor kCream(0xFF, 0xFB, 0xF0);
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kGrey(0x80, 0x80, 0x80);
} // namespace

QString TFormInfo::ProductPage() {
    return QStringLiteral("https://velmora.example.org/");
}

TFormInfo::TFormInfo(QWidget* parent) : QDialog(parent) {
    // Each new instance replaces the global pointer. Nothing here clears it again.
    FormInfo = this;
    setObjectName(QStringLiteral("FormInfo"));
    setWindowTitle(QStringLiteral("Info"));
    // A single fixed border: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(705, 256);
    setModal(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is larger than the 705 by 256 dialog and starts above and left of it, so its
    // edges are clipped off.
    Image1->setGeometry(-4, -17, 713, 350);
    Image1->setPixmap(
        Picture(QStringLiteral("about_background"), QSize(713, 350), QColor(0x1E, 0x3A, 0x5A)));
    Image1->setScaledContents(true);

    LabelTitle =
        MakeText(this, "LabelTitle", QStringLiteral("Welcome to Velmora ") + ProgramVersion(),
                 QRect(199, 11, 0, 0), QString(), 16, kCream, false, false);
    Label5 = MakeText(this, "Label5",
                      QStringLiteral("Velmora is not a validated software for uncertainty "
                                     "estimation. "),
                      QRect(40, 43, 633, 52), QString(), 16, kMoneyGreen, true, true);
    Label1 = MakeText(this, "Label1", QStringLiteral("Use at your own risk"),
                      QRect(269, 65, 181, 35), QString(), 16, kMoneyGreen, true, false);
    LabelMess = MakeText(
        this, "LabelMess",
        QStringLiteral("Velmora is under continuous research and improvement. Visit its web "
                       "page for information, support and error reports, and to join the "
                       "user community forum."),
        QRect(40, 107, 467, 0), QString(), 13, kMoneyGreen, true, true);
    Label3 = MakeText(this, "Label3", QStringLiteral("Velmora website"), QRect(195, 160, 0, 0),
                      QStringLiteral("Verdana"), 13, kAqua, false, false);
    // The underline is added after MakeText has already sized the label, so the size is adjusted
    // again below.
    QFont linkFont = Label3->font();
    linkFont.setUnderline(true);
    Label3->setFont(linkFont);
    Label3->adjustSize();
    Label3->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the dialog watches this label's events itself.
    Label3->installEventFilter(this);
    Label2 = MakeText(this, "Label2", ProductPage(), QRect(344, 230, 0, 0),
                      QStringLiteral("Verdana"), 11, kGrey, false, false);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(541, 76, 153, 168);
    Image2->setPixmap(
        Picture(QStringLiteral("about_picture"), QSize(153, 168), QColor(0x2C, 0x55, 0x80)));
    Image2->setScaledContents(true);
}

void TFormInfo::Label3Click(QObject*) {
    ShellOpen(QUrl(ProductPage()));
}

bool TFormInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the label counts. Pressing and then dragging off the
        // label before releasing opens nothing.
        if (e->button() == Qt::LeftButton && Label3->rect().contains(e->position().toPoint()))
            Label3Click(Label3);
    }
    // The base class result is returned, so the label still gets every event it would have had.
    return QDialog::eventFilter(watched, event);
}
