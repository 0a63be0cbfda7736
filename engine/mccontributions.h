#pragma once
// The Monte Carlo contribution of each quantity: the model evaluated over the first samples of
// that quantity while every other quantity stays at its expected value.

#include "engine/evaluate.h"
#include "engine/project.h"
#include "engine/tokens.h"

#include <functional>

// Trials per quantity.
inline constexpr int ContributionTrials = 1000;

// Uncert of every row of Contributors := the sample standard deviation of the model over the
// first ContributionTrials samples of the row's quantity (Esperanza of the budget rows for the
// others; the calibration functions with their Student-t deviates and the fit of each point);
// 0 for a constant, an intermediate quantity, the output and an input whose samples there are
// all equal. Uncertpercent := Uncert^2 as a share of the sum over all rows, written only when
// that sum is positive. `onQuantity` is called once per quantity, before its evaluation.
// A numerical failure raises MathError.
void ComputeMonteCarloBudget(Project& project, const TRunTokens& run, const TCurveData* curve,
                             const std::function<void()>& onQuantity);
