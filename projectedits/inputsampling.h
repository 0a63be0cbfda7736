#pragma once
// The samples of the input quantities: one draw per trial from each record's kind, the
// apply of a page (all or nothing), the redraw of stored records and the adaptation of every
// sample array to a new trial count.

#include "engine/project.h"
#include "projectedits/distributionpages.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

// What the draws read beyond the record. Whether a curve is connected is the project's
// CurveConnected; `curve.connected` is not read by the functions below.
struct TInputContext {
    TCurveStatistics curve;
    bool CheckBoxResiduals = true; // the regression page's "include residuals", at draw time
};

// Fills `samples` (index 0 first) with draws of the record's kind, from its stored texts.
// Throws ConvertError for a text that does not convert and MathError for parameters outside
// the kind's domain or a floating-point fault; `samples` may then hold partial draws. Returns
// false when the kind draws nothing (codes 0, 20 to 25, a regression record of no known
// coefficient).
bool DrawSamples(const TParameter& record, std::span<double> samples, const TInputContext& context);

// The standard deviation a record's samples stand for: 0 for intermediate quantities and the
// result; for the experimental kind the standard uncertainty of the mean from its stored
// fields; otherwise the sample standard deviation (divisor n - 1).
double InputStdDev(const TParameter& record, std::span<const double> samples);

struct TApplyOutcome {
    TPageResult page;       // the page's verdict and every message to show, in order
    bool committed = false; // record, samples and stddev were replaced together
};

// The page path of the Apply button for quantity `index`: the page's entries are checked,
// the samples drawn into a buffer of the input's length, and only then record, samples and
// stddev committed together. A failed check or draw leaves the input exactly as it was (the
// draw's error text is added to the messages). An incomplete page that gave no reason gets
// message slot 18 (no values) as information.
TApplyOutcome ApplyPage(Project& project, int index, int page, TPageEntries& entries,
                        const TInputContext& context);

// The redraw path for quantity `index`: an initialised record is drawn again from its stored
// fields. A regression record without a connected curve, or one that cannot be drawn, becomes
// uninitialised; the error text is returned (empty on success or when nothing was to draw).
QString RedrawInput(Project& project, int index, const TInputContext& context);

struct TRedrawFailure {
    int index = -1;
    QString text;
};

// LlenarMuestreoAleatorio: every quantity redrawn in order. An input that fails is left
// uninitialised and the pass goes on. `progress`, when given, is called before each row
// with the row's index and the number of quantities.
std::vector<TRedrawFailure>
LlenarMuestreoAleatorio(Project& project, const TInputContext& context,
                        const std::function<void(int index, int count)>& progress = {});

// The width of the progress bar (270 pixels in full) before row `index` of the quantities of
// a grid of `rowCount` rows, heading included: 270 at the last one, 0 when the grid has fewer
// than three rows. Worked out for each row, so the bar moves for any number of rows.
int ProgressWidth(int index, int rowCount);

struct TTrialCountChange {
    bool changed = false;           // the arrays were adapted
    bool curveDisconnected = false; // a connected curve was disconnected (M grew)
    QString refusal; // why the arrays could not take the count (nothing changed); else empty
    std::vector<TRedrawFailure> failures;
};

// Leaving the iterations box: every sample array gets length `trials`, keeping its first samples.
// When the count grew, a connected curve is disconnected and every input drawn again. The recorded
// trial count becomes `trials`. A count below 1 changes nothing; so does one the machine's memory
// cannot hold (`refusal` says why).
TTrialCountChange ChangeTrialCount(Project& project, int trials, const TInputContext& context);

// CheckReady: whether every quantity is initialised (an empty list is not ready), and the
// index of the first one that is not (-1 when all are).
bool CheckReady(const Project& project, int* firstUninitialised = nullptr);

// The grid row selected after an apply: the next, or row 1 after the last.
int NextRow(int currentRow, int rowCount);
