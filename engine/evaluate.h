#pragma once
// Evaluation of the postfix model over all trials: one pass over the tokens, each token applied
// to a block of trials before the next token is looked at, on flat arrays. The calibration
// functions read a fitted calibration curve and add the curve's own uncertainty trial by trial.

#include "engine/project.h"
#include "engine/tokens.h"
#include "platform/prompts.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>

inline const QString kPostfixModelError = QStringLiteral("Postfix model error");
inline const QString kCalibrationCurveMissing = QStringLiteral(
    "The model uses a calibration curve that is not connected for this number of trials");
inline const QString kSecondOrderNeedsOls = QStringLiteral(
    "ORD2_Y and ORD2_X need a curve fitted by ordinary least squares (OLS): connect the curve "
    "again with OLS");

// What the calibration functions read of the connected curve (the summary of the curve fit).
struct TCurveData {
    std::span<const TRegResultados> RegressionTrials; // the fit of trial s is element s
    int CurvePointCount = 0;                          // n
    long double CurveMeanX = 0, CurveMeanY = 0, CurveSxx = 0, CurveSumX2 = 0;
    long double CurveResidualSd = 0, CurveOrd2ResidualSd = 0;
    long double CurveOrd2Sxx = 0, CurveOrd2Sxx2 = 0, CurveOrd2Sx2x2 = 0;
    int Replicates = 3; // r, the replicate box SpinEdit_gl_y
    // The inverse and total methods fit no second-order curve: ORD2_Y and ORD2_X are refused.
    bool SecondOrderFitted = true;
    // The fit of the data as typed, which serves the points of the GUM budget; without it they
    // take the first fit.
    std::optional<TRegResultados> TypedFit;
};

// The view of the project's connected curve that the run reads (the fits and the summary);
// nothing when no curve is connected. The view points into the project: rebuild it after a
// connection.
std::optional<TCurveData> CurveDataOf(const Project& project);

// What a calibration function adds to the curve value of a trial.
enum class TCalibrationNoise {
    StudentT,        // a Student-t deviate (the curve's residual dof) scaled by the trial's u_s
    None,            // nothing: the curve value itself
    PlusUncertainty, // u_s itself
};

// One operand token's values: Values[s] for trial s, or Scalar for every trial.
struct TOperandView {
    const double* Values = nullptr;
    double Scalar = 0.0;
};

struct TEvaluation {
    std::span<const TCompiledToken> Program;
    std::span<const TOperandView> Operands; // one per token, read for operand tokens
    size_t Trials = 0;
    const TCurveData* Curve = nullptr;
    size_t FirstFit = 0; // trial s uses the fit FirstFit + s
    TCalibrationNoise Noise = TCalibrationNoise::StudentT;
    // u_s of the last calibration function, one per trial; may be empty.
    std::span<double> CalibrationUncertainties;
    // For the points of the GUM budget: fits over which the curve value at the trial's input
    // varies (empty: none). Its variance is added to u_s^2 (u_s keeps its sign), and that of
    // the last calibration function goes to FitVariance when given.
    std::span<const TRegResultados> SpreadFits;
    long double* FitVariance = nullptr;
    // Called once per token's share of the work, so the progress moves per token.
    std::function<void()> OnToken;
};

// True when every operator finds two values and every function one, and one value is left.
bool PostfixIsWellFormed(std::span<const TCompiledToken> program);

// The curve order of a calibration function (1 or 2), 0 for any other token.
int CurveOrder(const TCompiledToken& token);

// The degrees of freedom of a curve's residuals: the points less the coefficients fitted.
inline int CurveResidualDof(int pointCount, int order) {
    return pointCount - (order + 1);
}

// Evaluates a well-formed program into out (Trials values). Raises MathError for an invalid
// operation, a division by zero or an overflow in any trial; when several tokens fail, the
// error of the earliest token is raised. Returns the curve order of the last calibration
// function of the program, 0 when there is none. Throws MathError "Invalid argument" when a
// calibration function has no fit for a trial.
int EvaluatePostfix(const TEvaluation& evaluation, std::span<double> out);

// The run's evaluation: project.SimulationResults := the model over the run's M trials.
// A malformed postfix shows "Postfix model error", a calibration function without a fit for
// every trial shows kCalibrationCurveMissing; both return false and leave the results as they
// were, as does a MathError of any trial. With a calibration function, GUM_interpol_ui := the mean
// of the trials' u_s, GUM_interpolation_model := true and calibrationModelOrder := its curve order.
bool EvaluateModel(Project& project, const TRunTokens& run, const TCurveData* curve,
                   Prompts& prompts, const std::function<void()>& onToken,
                   int& calibrationModelOrder);
