#pragma once
// The validity report window of the straight-line calibration model. Its texts are fixed.
// Shown anew, it empties the report and writes it again from the grid's current data after
// the timer's delay, line by line.

#include "calibration/curvefit.h"
#include "calibration/validityreport.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QTextEdit;
class QTimer;
class Prompts;

class TFormEvalReg : public QDialog {
    Q_OBJECT

public:
    explicit TFormEvalReg(QWidget* parent = nullptr);

    // Where the report reads the grid at report time, and where a conversion error is told.
    void SetSource(std::function<TCalibrationGrid()> grid, Prompts* prompts);
    // The delays of the display: before the report (the timer), before its first line, and
    // after each line. Tests set them to 0.
    void SetDelays(int timerMs, int startMs, int lineMs);

    void FormShow(QObject* sender);
    void TimerdisplayTimer(QObject* sender);
    // True while lines of a report are still to be written.
    bool Writing() const { return next_ < pending_.size(); }

    // The figures of the last report written.
    TEvalRegValues Values;

    QTextEdit* RichEditEvalReg = nullptr;
    QTimer* Timerdisplay = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void WriteNextLine();

    std::function<TCalibrationGrid()> grid_;
    Prompts* prompts_ = nullptr;
    int startMs_ = 500, lineMs_ = 50;
    QStringList pending_;
    qsizetype next_ = 0;
    int showing_ = 0; // which showing the pending lines belong to
};

extern TFormEvalReg* FormEvalReg;
