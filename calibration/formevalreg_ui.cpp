/*
 * Builds the model-validity report dialog in code: a scrolling text box filling the fixed window,
 * and a one-second timer.
 */
#include "calibration/formevalreg_ui.h"

#include <QTextEdit>
#include <QTimer>

TFormEvalReg* FormEvalReg = nullptr;

TFormEvalReg::TFormEvalReg(QWidget* parent) : QDialog(parent) {
    // Each construction overwrites the global pointer with the newest dialog.
    FormEvalReg = this;
    setObjectName(QStringLiteral("FormEvalReg"));
    setWindowTitle(QStringLiteral("Evaluation of linear model validity"));
    resize(703, 389);
    RichEditEvalReg = new QTextEdit(this);
    RichEditEvalReg->setObjectName(QStringLiteral("RichEditEvalReg"));
    RichEditEvalReg->setGeometry(0, 0, 703, 389);
    RichEditEvalReg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditEvalReg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Courier New gives every character the same width.
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(13);
    RichEditEvalReg->setFont(courier);
    Timerdisplay = new QTimer(this);
    Timerdisplay->setObjectName(QStringLiteral("Timerdisplay"));
    // Only the interval is set; nothing here starts the timer.
    Timerdisplay->setInterval(1000);
}
