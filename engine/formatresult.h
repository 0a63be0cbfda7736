#pragma once
// The shared numeric routines of the result texts: a value with its uncertainty rounded at the
// uncertainty's second significant digit, the Student-t coverage factor, and the numerical
// tolerance of a GUM uncertainty.

#include <QString>

// Mode "complete": x, " ± " and u; mode "GUMresult": x alone; any other mode: the empty
// text. u keeps two significant digits (scientific form when its decimal exponent lies outside
// -3..2) and x is written to the same last decimal place, in scientific form with u unless it
// is more than six decades larger. Both are rounded once, ties to even, in extended precision.
// A value or uncertainty that is not finite raises MathError "Invalid argument".
QString FormatResult(const QString& mode, double x, double u);

// x in `pattern`, with more decimals (fixed form) or mantissa digits (scientific form) where the
// pattern's last digit is coarser than the digit of u's second significant figure, so the text
// resolves u; at most 17 significant digits. u = 0 or not finite leaves the pattern as it is.
QString FormatResolved(const QString& pattern, long double x, double u);

// The two-tailed Student-t coverage factor t(1 - alpha/2; n) with n = trunc(nu), held to
// single precision: alpha = 0.05 and nu = 100000 give 1.96. nu below 1, or alpha outside
// (0, 1), raises MathError; a factor beyond single precision raises "Floating point overflow".
// Leaves the floating-point flags as it found them.
float StudentCoverageFactor(float nu, float alpha);

// 0.5 * 10^floor(log10 u - 1), the power of ten in single precision (double when single cannot
// hold it); 0 for u = 0. A negative or non-finite u raises MathError "Invalid floating point
// operation", as the logarithm of it would.
double NumericalTolerance(double u);
