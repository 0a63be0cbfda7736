#pragma once
// The run-time library's rounding, power and array statistics, as the system relies on them.

#include <QString>
#include <cmath>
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

// Power with the result kept as a double, as the model's "^" computes it. The common exponents
// take exact forms instead of the logarithm: 0.5 the square root; 1, 2 and -1 one correctly
// rounded operation; other halves up to 17/2 an integral power of the square root in extended
// precision. Each result equals Power's rounded to double or is closer to the true value, and
// raises the same floating-point errors (a negative base under a root is an invalid operation,
// a zero base under a negative exponent a division by zero).
enum class TPowerForm : unsigned char {
    One,          // exponent 0
    Identity,     // 1
    Square,       // 2
    Reciprocal,   // -1
    SquareRoot,   // 0.5
    HalfIntegral, // h / 2 for odd h, |h| <= 17
    Integral,     // any other whole exponent Power takes by repeated squaring
    General,      // Power's exp(exponent * ln(base))
};
TPowerForm PowerFormOf(double exponent);
// base ^ exponent for a half-integral exponent: the correctly rounded double where an extended
// product of the square root decides it, else Power's own value.
double HalfIntegralPower(double base, double exponent);

// base ^ exponent in the form PowerFormOf(exponent) gives: chosen once, a loop over many bases
// keeps one branch-free expression the compiler can vectorise.
inline double PowerInForm(TPowerForm form, double base, double exponent) {
    switch (form) {
    case TPowerForm::One:
        return 1.0;
    case TPowerForm::Identity:
        return base + 0.0; // Power gives +0 for a zero base
    case TPowerForm::Square:
        return base * base;
    case TPowerForm::Reciprocal:
        return 1.0 / base;
    case TPowerForm::SquareRoot:
        return std::sqrt(base) + 0.0;
    case TPowerForm::HalfIntegral:
        return HalfIntegralPower(base, exponent);
    case TPowerForm::Integral:
        return exponent > 0 && base == 0
                   ? 0.0
                   : static_cast<double>(IntPower(base, static_cast<long long>(exponent)));
    case TPowerForm::General:
        break;
    }
    return static_cast<double>(Power(base, exponent));
}

double PowerToDouble(double base, double exponent);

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
