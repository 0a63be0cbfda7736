#pragma once
// The Monte Carlo contribution of each quantity: the model evaluated over the first samples of
// that quantity while every other quantity stays at its expected value.

#include "engine/evaluate.h"
#include "engine/project.h"
#include "engine/resulttexts.h"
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

// Whether a row has a line in the report's contribution chart: a name and more than 0.01 %.
bool ShowsContribution(const TContribuyente& row);
// A row's figures as that chart shows them: its share and its uncertainty in the output's
// unit, "20.0% | 1.0E-01 mm".
QString ContributionFigures(const TContribuyente& row, const QString& unit);
// Column 1 of the contribution table (row i for Contributors[i]) := the figures of each row the
// chart shows, empty for the others; the unit is that of Contributors[0], as in the chart.
void FillContributionTable(const Project& project, TTextGrid& table);
