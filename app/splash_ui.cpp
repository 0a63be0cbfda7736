/*
 * Builds the splash window as a fixed 599 x 350 frameless widget. One label fills it with a scaled
 * picture, and a second, transparent label holds the version text over the picture. The
 * constructor ends by centring the window on the primary screen's free area.
 */
#include "app/splash_ui.h"

#include "mainwindow/pictures_ui.h"
#include "platform/version.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(599, 350);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 599, 350);
    Image1->setScaledContents(true);
    Image1->setPixmap(Picture(QStringLiteral("splash"), QSize(599, 350), QColor(0x1E, 0x3A, 0x5A)));
    // The version comes from the build, so the picture leaves its place empty.
    LabelVersion = new QLabel(QStringLiteral("Version ") + ProgramVersion(), this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setGeometry(42, 226, 200, 20);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    LabelVersion->setFont(font);
    LabelVersion->setStyleSheet(QStringLiteral("color: #1F2A36; background: transparent;"));
    // Skipped when there is no primary screen. The shift puts the widget's centre on the area's
    // centre: for a 1920 x 1080 area at the origin, (959, 539) - (299, 174) moves the window to
    // (660, 365).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
