/*
 * A dialog that shows the linear model validity report in a read-only, unwrapped monospace editor.
 * SetSource gives it the calibration grid and the prompts used for errors. Each new showing clears
 * the text and starts a single-shot timer. When the timer fires, the report is computed and its
 * lines are appended one by one through chained single-shot timers. A showing counter captured by
 * each queued timer makes timers from an earlier showing do nothing once the window is shown
 * again.
 */
#include "mainwindow/formevalreg_ui.h"

#include "calibration/validityreport.h"
#include "platform/errors.h"
#include "platform/prompts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>

// Points to the last dialog constructed, set in the constructor.
TFormEvalReg* FormEvalReg = nullptr;

TFormEvalReg::TFormEvalReg(QWidget* parent) : QDialog(parent) {
    FormEvalReg = this;
    setObjectName(QStringLiteral("FormEvalReg"));
    setWindowTitle(QStringLiteral("Evaluation of linear model validity"));
    resize(703, 389);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RichEditEvalReg = new QTextEdit(this);
    RichEditEvalReg->setObjectName(QStringLiteral("RichEditEvalReg"));
    RichEditEvalReg->setGeometry(0, 0, 703, 389);
    RichEditEvalReg->setReadOnly(true);
    RichEditEvalReg->setLineWrapMode(QTextEdit::NoWrap);
    RichEditEvalReg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditEvalReg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(13);
    RichEditEvalReg->setFont(courier);
    Timerdisplay = new QTimer(this);
    Timerdisplay->setObjectName(QStringLiteral("Timerdisplay"));
    Timerdisplay->setInterval(1000);
    Timerdisplay->setSingleShot(true);
    connect(Timerdisplay, &QTimer::timeout, this, [this] { TimerdisplayTimer(Timerdisplay); });
}

// Until this is called, the report timer returns without doing anything.
void TFormEvalReg::SetSource(std::function<TCalibrationGrid()> grid, Prompts* prompts) {
    grid_ = std::move(grid);
    prompts_ = prompts;
}

// The timer interval, the delay before the first line and the delay between lines, all in
// milliseconds.
void TFormEvalReg::SetDelays(int timerMs, int startMs, int lineMs) {
    Timerdisplay->setInterval(timerMs);
    startMs_ = startMs;
    lineMs_ = lineMs;
}

void TFormEvalReg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A restore of a minimised window is no new showing.
    if (!event->spontaneous()) FormShow(this);
}

void TFormEvalReg::FormShow(QObject*) {
    // Incrementing the counter makes every line timer still queued from an earlier showing a
    // no-op.
    ++showing_;
    pending_.clear();
    next_ = 0;
    RichEditEvalReg->clear();
    Timerdisplay->start();
}

void TFormEvalReg::TimerdisplayTimer(QObject*) {
    Timerdisplay->stop();
    if (!grid_) return;
    QStringList lines;
    try {
        // On a VelmoraError the message is shown if prompts were given, and the window stays
        // empty.
        lines = EvalRegReport(ReadEvalRegInput(grid_()), &Values);
    } catch (const VelmoraError& error) {
        if (prompts_) prompts_->ShowMessage(TMessageKind::Error, error.Text());
        return;
    }
    RichEditEvalReg->clear();
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    RichEditEvalReg->setCurrentCharFormat(plain);
    pending_ = lines;
    next_ = 0;
    // Captured so that this timer is ignored if the window is shown again before it fires.
    const int showing = showing_;
    QTimer::singleShot(startMs_, this, [this, showing] {
        if (showing == showing_) WriteNextLine();
    });
}

// One line at a time, each after the line delay, so the report builds up on the screen while
// the window stays responsive.
void TFormEvalReg::WriteNextLine() {
    if (next_ >= pending_.size()) return;
    RichEditEvalReg->append(pending_[next_++]);
    // No timer is queued after the last line.
    if (next_ >= pending_.size()) return;
    const int showing = showing_;
    QTimer::singleShot(lineMs_, this, [this, showing] {
        if (showing == showing_) WriteNextLine();
    });
}
