#pragma once
// The calibration data of the REGRESSION DATA step as plain data, and the Monte Carlo curve
// fit: every trial draws each X and Y again from its uncertainty and fits a straight line
// (first pass) or a second-order curve (second pass) by the chosen method.

#include "engine/types.h"

#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

// Item index of the uncertainty-kind lists of X and of Y.
namespace UncertaintyKind {
constexpr int None = 0, Normal = 1, Rectangular = 2, Triangular = 3, Constant = 4;
}

// What the step's controls hold: the data grid's cells as typed and the fit settings.
struct TCalibrationGrid {
    static constexpr int kMinObservations = 4, kMaxObservations = 100;
    static constexpr int kMinReplicates = 1, kMaxReplicates = 100;
    // Columns 1 to 4 of the grid: X, u(X), Y, u(Y).
    using TRow = std::array<QString, 4>;

    int Observations = 5; // the observations box: n, the data rows 1..n
    // Data rows 1..RowCount-1 of the data grid (element 0 is grid row 1); the grid has n of them.
    std::vector<TRow> Rows = std::vector<TRow>(5);
    int KindX = UncertaintyKind::Constant; // the X list's item index
    int KindY = UncertaintyKind::Constant; // the Y list's item index
    TFitMethod Method = TFitMethod::OLS;   // the one of OLS, ILS, TLS that is on
    bool OriginForced = false;             // the "through the origin" tick
    int Replicates = 3;                    // the replicates box: r, the replicates behind each Y

    // Both kinds constant: every trial fits the same points.
    bool ExactData() const {
        return KindX == UncertaintyKind::Constant && KindY == UncertaintyKind::Constant;
    }
    // A change of the observations box after the check: n rows, the rows beyond n dropped
    // (emptied), new rows empty.
    void SetObservations(int n);
};

// The checked numbers of the n observations, ready to fit.
struct TCalibrationData {
    std::vector<double> x, ux, y, uy; // n each; u of a constant kind is 0
    int KindX = UncertaintyKind::Constant, KindY = UncertaintyKind::Constant;
    TFitMethod Method = TFitMethod::OLS;
    bool OriginForced = false;
    bool ExactData() const {
        return KindX == UncertaintyKind::Constant && KindY == UncertaintyKind::Constant;
    }
};

// A number too close to 0 for a double to hold it with all its digits (subnormal): the fits
// cannot compute with it. The refusal quotes the cell's text.
bool TooCloseToZero(double value);
QString TooCloseToZeroText(const QString& cell);

// Trials of one block of draws: the draw buffers hold at most this many per row.
inline constexpr int kFitBlockTrials = 100000;

// Progress of the connection in percent (0 to about 50 in the first pass, 50 to about 100 in the
// second), called only when it changes.
using TFitProgress = std::function<void(int percent)>;

// TGraf.calculate_fit: trials 0..iterations-1 of `trials` (resized to `iterations`, new
// elements 0, the fields of the other order kept) are fitted with nTerms 2 (straight line) or 3
// (second-order curve). Draws come from the process-wide generator in the system's order, a
// block of kFitBlockTrials at a time. Raises MathError when a fit fails (a trial's points that
// leave it undetermined: an UndeterminedFitError with UndeterminedFitText; TLS points without
// covariance, an ILS slope of 0, a floating-point fault); `trials` then holds the trials fitted
// so far.
void calculate_fit(const TCalibrationData& data, int nTerms, int iterations,
                   std::vector<TRegResultados>& trials, const TFitProgress& progress = {});

// The fit of the data as typed, no draw, at both orders (the second order of the inverse and
// total methods 0, as in the trials). Raises MathError as a trial's fit does; a straight line
// the data leave undetermined as an UndeterminedFitError with UndeterminedFitText. A
// second-order curve they leave undetermined is not fitted: its coefficients stay 0 and
// `ord2Undetermined` receives UndeterminedFitText (else it is emptied).
TRegResultados FitAsTyped(const TCalibrationData& data, QString& ord2Undetermined);

// The refusal of a fit of nTerms terms (2 or 3) that the data leave undetermined, naming it.
QString UndeterminedFitText(const TCalibrationData& data, int nTerms);
// The column of the grid (0 X, 2 Y) whose values the fit is of: Y for the inverse method.
int IndependentColumn(const TCalibrationData& data);

// The summary of a fit over the trials and the typed points: coefficients (mean and sample
// standard deviation over the trials, or trial 1's for exact data), R^2 of the reported
// curves on the typed points, the sums, the residual deviations and the standard errors.
// `ord2Undetermined` (FitAsTyped's) says the second order was not fitted: its figures are 0.
TCalibrationCurve SummariseFit(const TCalibrationData& data, std::span<const TRegResultados> trials,
                               int replicates, const QString& ord2Undetermined = QString());
