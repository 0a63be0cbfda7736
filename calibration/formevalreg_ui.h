#pragma once
// The validity report window of the straight-line calibration model. Its texts are fixed.

#include <QDialog>

class QTextEdit;
class QTimer;

class TFormEvalReg : public QDialog {
    Q_OBJECT

public:
    explicit TFormEvalReg(QWidget* parent = nullptr);

    QTextEdit* RichEditEvalReg = nullptr;
    QTimer* Timerdisplay = nullptr;
};

extern TFormEvalReg* FormEvalReg;
