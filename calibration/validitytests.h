#pragma once
// Tests of the assumptions behind the straight-line calibration model, each at the 5 % level:
// normality of the residuals (Ryan-Joiner), linearity (RESET F test of the polynomial fits of
// order 2 to 4), homoscedasticity of the Y uncertainties (Bartlett) and independence of the
// residuals (Durbin-Watson). Critical values come from the tables below and, for the counts the
// tables do not reach (the grid allows up to 100 points), from the continuations named at each
// lookup; no lookup reads past a table.
//
// A statistic that cannot be formed for the data (all residuals equal, a zero uncertainty, a
// single replicate, an exact fit of higher order) raises MathError.

#include "calibration/leastsquares.h"

#include <array>
#include <vector>

namespace VelmoraStats {

// Ryan-Joiner critical r at 5 % by the number of residuals; entries 0 to 4 are not tabulated.
extern const std::array<float, 66> RyanJoinerCriticalValues;
// Upper 5 % points of F(q, d), q = 1, 2, 3, by the denominator degrees of freedom d = 1..35;
// entry 36 is the value used for every d above 35.
extern const std::array<float, 37> FCritical1, FCritical2, FCritical3;
// 0.95 quantiles of chi-square by its degrees of freedom 1..30.
extern const std::array<float, 31> ChiSquareCritical95;
// 5 % bounds of the Durbin-Watson statistic for one regressor by the number of residuals 4..30.
extern const std::array<float, 31> DurbinWatsonLower, DurbinWatsonUpper;

// The critical r for n residuals: the table from 5 to 65, otherwise the published
// approximation 1.0063 - 0.1288/sqrt(n) - 0.6118/n + 1.3505/n^2 (n >= 3).
float RyanJoinerCritical(int n);
// F(q, d) at 5 %: the table for d <= 35, its last entry above.
float FCritical(int q, int d);
// Chi-square 0.95 quantile for d >= 1 degrees of freedom: the table to 30, exact above.
float ChiSquareCritical(int d);
// Durbin-Watson 5 % bounds for n residuals and one regressor: the table to 30, then the
// published bounds for 31..40 and every fifth n to 100, interpolated linearly between them.
// Below 4 residuals both are 0; above 100 the bounds of 100.
void DurbinWatsonBounds(int n, float& dL, float& dU);

// r and its critical value; true when normality is accepted (r >= critical).
bool RyanJoinerTest(const TArray_de_Reales& e, float& r, float& critical);

// One F of the RESET test: the fit of order q + 1 (correlation Rq, unsquared) against the
// straight line (R1). True when F does not exceed Fcrit.
bool RamseyResetStep(int n, int q, double R1, double Rq, double& F, double& Fcrit);
// R: R1..R4 of the fits of order 1..4. F and Fcrit for q = 1, 2, 3. True when no F exceeds
// its critical value.
bool RamseyResetTest(int n, const std::array<double, 4>& R, std::array<double, 3>& F,
                     std::array<double, 3>& Fcrit);

// u: the standard uncertainty of each Y; v: its degrees of freedom. True when B <= critical.
bool BartlettTest(const TArray_de_Reales& u, const std::vector<int>& v, double& critical,
                  double& B);

// True when dU < DW < 4 - dU.
bool DurbinWatsonTest(const TArray_de_Reales& e, double& DW, double& dL, double& dU,
                      double& fourMinusDL, double& fourMinusDU);

} // namespace VelmoraStats
