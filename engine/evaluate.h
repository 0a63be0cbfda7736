#pragma once
// Evaluation of the postfix model over all trials: one pass over the tokens, each token applied
// to a block of trials before the next token is looked at, on flat arrays. The calibration
// functions read a fitted calibration curve and add the curve's own uncertainty trial by trial.

#include "engine/curvepoint.h"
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

// The view of the project's connected curve that the run reads (the fits and the summary);
// nothing when no curve is connected. The view points into the project: rebuild it after a
// connection.
std::optional<TCurveData> CurveDataOf(const Project& project);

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
    // u_s of the last calibration function, one per trial; may be empty.
    std::span<double> CalibrationUncertainties;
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

// What a calibration function takes at a single point: its value for argument v, given by the
// caller's own curve.
using TPointCalibration = std::function<double(TModelFunction f, double v)>;

// The model at one point, each operand at its Scalar (or Values[0]), each calibration function
// valued by `calibrate`, with the values and errors EvaluatePostfix gives for one trial: a
// MathError of the earliest failing token, "Invalid argument" for a malformed program.
double EvaluateAtPoint(std::span<const TCompiledToken> program,
                       std::span<const TOperandView> operands, const TPointCalibration& calibrate);

// The run's evaluation: project.SimulationResults := the model over the run's M trials.
// A malformed postfix shows "Postfix model error", a calibration function without a fit for
// every trial shows kCalibrationCurveMissing; both return false and leave the results as they
// were, as does a MathError of any trial. With a calibration function, GUM_interpol_ui := the mean
// of the trials' u_s, GUM_interpolation_model := true and calibrationModelOrder := its curve order.
bool EvaluateModel(Project& project, const TRunTokens& run, const TCurveData* curve,
                   Prompts& prompts, const std::function<void()>& onToken,
                   int& calibrationModelOrder);
