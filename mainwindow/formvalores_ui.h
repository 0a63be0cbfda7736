#pragma once
// The readings window of an experimental-kind input. Created once at start-up, second after
// the main window: its creation applies the installed default language to both windows.

#include <QDialog>

class QPushButton;
class QWidget;
class TStringGrid;

class TFormValores : public QDialog {
    Q_OBJECT

public:
    explicit TFormValores(QWidget* parent = nullptr);

    void FormCreate();

    TStringGrid* StringGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button1 = nullptr; // Cancel
    QPushButton* Button2 = nullptr; // Ok
};

extern TFormValores* FormValores;
