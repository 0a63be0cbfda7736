#pragma once
// The run-time library's rounding, power and array statistics, as the system relies on them.

#include <QString>
#include <span>

// To the nearest integer, ties to even. Out of range or not finite: MathError.
long long Round(long double value);
// Towards zero, range-checked like Round.
long long Trunc(long double value);
// value rounded (ties to even) at the digit 10^digit; digit outside -20..20: "Invalid argument".
long double RoundTo(long double value, int digit);
// 1 for exponent 0; 0 for base 0 and positive exponent; integral exponents by repeated
// squaring (negative base allowed); otherwise exp(exponent * ln(base)).
long double Power(long double base, long double exponent);
// Inline: the run raises every trial to the same integral exponent through it.
inline long double IntPower(long double base, long long exponent) {
    unsigned long long n = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent)
                                        : static_cast<unsigned long long>(exponent);
    long double result = 1.0L, b = base;
    while (n != 0) {
        if (n & 1ULL) result *= b;
        n >>= 1;
        if (n != 0) b *= b;
    }
    return exponent < 0 ? 1.0L / result : result;
}

double Mean(std::span<const double> data);
// Sample standard deviation (divisor n - 1); 0 for fewer than two values.
double StdDev(std::span<const double> data);
// Population standard deviation (divisor n).
double PopnStdDev(std::span<const double> data);
void MeanAndStdDev(std::span<const double> data, double& mean, double& stdDev);
// Population moments: m1 = mean, m2 = sum(x^2)/n - m1^2, m3, m4 central; skew = m3/m2^1.5,
// kurtosis = m4/m2^2 (not reduced by 3).
void MomentSkewKurtosis(std::span<const double> data, double& m1, double& m2, double& m3,
                        double& m4, double& skew, double& kurtosis);
double MinValue(std::span<const double> data);
double MaxValue(std::span<const double> data);
// Raises MathError "Integer overflow" when the sum leaves the integer range.
int SumInt(std::span<const int> data);
