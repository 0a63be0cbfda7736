#include "app/splash_ui.h"

#include "mainwindow/pictures_ui.h"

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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
