#pragma once
// The splash window shown while the windows are created: borderless, 599 x 350, one picture
// with the program's version written over it.

#include <QWidget>

class QLabel;

class TSplashScreen : public QWidget {
    Q_OBJECT

public:
    explicit TSplashScreen(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* LabelVersion = nullptr;
};
