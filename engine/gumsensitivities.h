#pragma once
// The sensitivity coefficients of the GUM budget, by forward finite differences of the postfix
// model: the model at the expected values of all quantities, and again with one quantity raised
// by its standard uncertainty.

#include "engine/evaluate.h"
#include "engine/project.h"
#include "engine/tokens.h"

// For every row of Contributors (after BuildBudget): with y_0 the model at the expected values
// and y_1 the model with the row's quantity raised by GUM_ui > 0, GUM_ci := (y_1 - y_0) / GUM_ui,
// GUM_uici := y_1 - y_0, GUM_uici2 := its square and GUM_uici4gl := GUM_uici2^2 / GUM_gl (0 for
// infinite degrees of freedom); a row without uncertainty gets 0. GUM_Resultado := y_0.
// The calibration functions take the curve value of one and the same fit at every point (the
// fit of the data as typed; the first fit when the curve has none), without a deviate, so a
// coefficient holds no random part. With a connected curve in the model the curve's own line
// is added: its standard uncertainty GUM_interpol_ui is the residual term combined in
// quadrature with the variance of the curve's value at the estimate over the Monte Carlo fits;
// GUM_interpol_ci from the model with the curve values raised by that uncertainty,
// GUM_interpol_uici, GUM_interpol_gl = n - 2 for a straight line, n - 3 for a second-order curve.
// Leaves GUM_ucomb = the sum of squares and GUM_gl_ef = the Welch-Satterthwaite denominator.
// A numerical failure raises MathError.
void ComputeSensitivities(Project& project, const TRunTokens& run, const TCurveData* curve);
