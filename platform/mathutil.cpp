/*
 * Rounds to integers with range checks, raises to powers in long double, and computes statistics
 * over arrays of doubles. Mean, MeanAndStdDev and PopnStdDev take their sums from BlockSum, which
 * splits long arrays with ForEachBlock. PowerToDouble picks a form once with PowerFormOf and
 * evaluates it with PowerInForm. HalfIntegralPower tries an extended-precision product of a square
 * root and uses Power's value when that product cannot decide the rounding. Errors are raised as
 * MathError.
 */
#include "platform/mathutil.h"

#include "platform/errors.h"
#include "platform/parallel.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Values per block of the sums over an array: the blocks' sums are added in block order, so a
// sum is the same on any number of threads, and an array of one block is summed in one pass.
constexpr size_t kSumBlock = size_t{1} << 16;

// The sum of term(x) over the data in extended precision.
template <class Term> long double BlockSum(std::span<const double> data, Term term) {
    // Four partial sums: the extended additions of one chain wait on each other.
    auto sumOf = [&](size_t begin, size_t end) {
        long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        size_t i = begin;
        for (; i + 4 <= end; i += 4) {
            s0 += term(data[i]);
            s1 += term(data[i + 1]);
            s2 += term(data[i + 2]);
            s3 += term(data[i + 3]);
        }
        // The remaining zero to three values go into s0.
        for (; i < end; ++i)
            s0 += term(data[i]);
        return (s0 + s1) + (s2 + s3);
    };
    const size_t blocks = BlockCount(data.size(), kSumBlock);
    // A single block is summed directly, with no vector of block sums.
    if (blocks <= 1) return sumOf(0, data.size());
    // Each block writes only its own slot, so the blocks share no accumulator.
    std::vector<long double> sums(blocks);
    ForEachBlock(blocks, [&](size_t b) {
        const TBlockRange range = BlockRange(b, data.size(), kSumBlock);
        sums[b] = sumOf(range.begin, range.end);
    });
    long double s = 0;
    for (const long double blockSum : sums)
        s += blockSum;
    return s;
}

long long CheckedInteger(long double r) {
    constexpr long double lim = 9223372036854775807.0L;
    // NaN and infinities are refused. The limit is 2^63 - 1, so 2^63 throws while -2^63 still
    // converts.
    if (!std::isfinite(r) || r > lim || r < -lim - 1)
        throw MathError(TMathErrorKind::InvalidOperation);
    return static_cast<long long>(r);
}
} // namespace

long long Round(long double value) {
    // nearbyintl follows the current rounding mode (ties to even by default), so 2.5 gives 2 and
    // 3.5 gives 4.
    return CheckedInteger(std::nearbyintl(value));
}

long long Trunc(long double value) {
    return CheckedInteger(std::truncl(value));
}

long double RoundTo(long double value, int digit) {
    if (digit < -20 || digit > 20) throw MathError(TMathErrorKind::InvalidArgument);
    if (digit == 0) return std::nearbyintl(value);
    // A negative digit rounds after the point: RoundTo(1.2345, -2) scales by 100, rounds 123.45 to
    // 123 and gives 1.23. RoundTo(12345, 2) gives 12300.
    if (digit < 0) {
        const long double f = IntPower(10.0L, -digit);
        return std::nearbyintl(value * f) / f;
    }
    const long double f = IntPower(10.0L, digit);
    return std::nearbyintl(value / f) * f;
}

long double Power(long double base, long double exponent) {
    // Answers 1 before the base is looked at, so 0^0 is 1.
    if (exponent == 0) return 1.0L;
    if (base == 0 && exponent > 0) return 0.0L;
    // Whole exponents go to IntPower, which accepts a negative base: (-2)^3 = -8. The logarithm
    // below would give NaN for it.
    if (std::truncl(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L)
        return IntPower(base, static_cast<long long>(exponent));
    return std::exp(exponent * std::log(base));
}

TPowerForm PowerFormOf(double exponent) {
    if (exponent == 0) return TPowerForm::One;
    if (exponent == 1) return TPowerForm::Identity;
    if (exponent == 2) return TPowerForm::Square;
    if (exponent == -1) return TPowerForm::Reciprocal;
    if (exponent == 0.5) return TPowerForm::SquareRoot;
    // Doubled only when small: twice a huge exponent would overflow, an error of its own.
    if (std::fabs(exponent) <= 8.5) {
        // For 2.5, twice is 5: whole while 2.5 is not, so the form is HalfIntegral. For 3 the test
        // fails and the Integral test below applies.
        const double twice = 2 * exponent;
        if (std::trunc(twice) == twice && std::trunc(exponent) != exponent)
            return TPowerForm::HalfIntegral;
    }
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0)
        return TPowerForm::Integral;
    return TPowerForm::General;
}

double HalfIntegralPower(double base, double exponent) {
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision");
    // Gives +0, as Power does. For a -0 base the product below could be -0: with exponent 2.5 it
    // is (+0) * sqrt(-0) = -0.
    if (exponent > 0 && base == 0) return 0.0;
    // twice is odd, so (|twice| - 1) / 2 is the whole part of |exponent|. For 2.5: twice 5 gives
    // base^2 * sqrt(base). For -2.5 the same q is inverted.
    const long long twice = static_cast<long long>(2 * exponent);
    long double q = IntPower(static_cast<long double>(base), (std::llabs(twice) - 1) / 2) *
                    std::sqrt(static_cast<long double>(base));
    if (twice < 0) q = 1.0L / q;
    // At most seven roundings in extended precision lie between q and the true power, so the
    // two differ by less than 16 units of q's last place. Unless the true power may then lie
    // across the halfway point between two doubles, q rounds to the correctly rounded double.
    const long double size = std::fabs(q);
    // The test of the dropped bits assumes a normal double with 53 significant bits. Subnormal or
    // overflowing results take Power's value.
    if (size >= std::numeric_limits<double>::min() && size <= std::numeric_limits<double>::max()) {
        std::uint64_t significand;
        // Reads the low 64 bits of the extended value, which hold its whole explicit significand.
        std::memcpy(&significand, &q, sizeof significand);
        const unsigned below = significand & 0x7FF; // the bits a double drops
        constexpr unsigned halfway = 0x400, margin = 16;
        // Safe when the 11 dropped bits are far from half of 0x800. For example, below = 0x100
        // rounds the same way however the error falls, while 0x3F8 lies within 16 of 0x400 and
        // falls back.
        if (below + margin < halfway || below > halfway + margin) return static_cast<double>(q);
    }
    return static_cast<double>(Power(base, exponent));
}

double PowerToDouble(double base, double exponent) {
    return PowerInForm(PowerFormOf(exponent), base, exponent);
}

double Mean(std::span<const double> data) {
    // An empty array has mean 0 rather than 0/0.
    if (data.empty()) return 0.0;
    const long double s = BlockSum(data, [](double x) { return static_cast<long double>(x); });
    return static_cast<double>(s / data.size());
}

void MeanAndStdDev(std::span<const double> data, double& mean, double& stdDev) {
    mean = Mean(data);
    stdDev = 0.0;
    // With one value the mean is still set and stdDev stays 0.
    if (data.size() < 2) return;
    const long double m = mean;
    // Two passes: the squared deviations are taken from the mean already computed, not from raw
    // sums of squares.
    const long double s = BlockSum(data, [m](double x) {
        const long double d = x - m;
        return d * d;
    });
    stdDev = static_cast<double>(std::sqrt(s / (data.size() - 1)));
}

double StdDev(std::span<const double> data) {
    double m, sd;
    MeanAndStdDev(data, m, sd);
    return sd;
}

double PopnStdDev(std::span<const double> data) {
    if (data.empty()) return 0.0;
    const long double m = Mean(data);
    const long double s = BlockSum(data, [m](double x) { return (x - m) * (x - m); });
    return static_cast<double>(std::sqrt(s / data.size()));
}

void MomentSkewKurtosis(std::span<const double> data, double& m1, double& m2, double& m3,
                        double& m4, double& skew, double& kurtosis) {
    // A single pass over raw power sums, not split into blocks. An empty array gives n = 0, so
    // every output is a division by zero.
    const long double n = data.size();
    long double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (double x : data) {
        const long double x2 = static_cast<long double>(x) * x;
        s1 += x;
        s2 += x2;
        s3 += x2 * x;
        s4 += x2 * x2;
    }
    const long double m = s1 / n;
    const long double mm = m * m;
    const long double M2 = s2 / n - mm;
    // Central moments expanded from raw sums using s1/n = m. For {1, 2, 3}: m = 2, M2 = 14/3 - 4 =
    // 2/3, M3 = 12 - 28 + 16 = 0.
    const long double M3 = s3 / n - 3 * m * s2 / n + 2 * mm * m;
    const long double M4 = s4 / n - 4 * m * s3 / n + 6 * mm * s2 / n - 3 * mm * mm;
    m1 = static_cast<double>(m);
    m2 = static_cast<double>(M2);
    m3 = static_cast<double>(M3);
    m4 = static_cast<double>(M4);
    skew = static_cast<double>(M3 / std::pow(M2, 1.5L));
    kurtosis = static_cast<double>(M4 / (M2 * M2));
}

double MinValue(std::span<const double> data) {
    // An empty array gives 0.
    double r = data.empty() ? 0.0 : data[0];
    for (double x : data)
        if (x < r) r = x;
    return r;
}

double MaxValue(std::span<const double> data) {
    double r = data.empty() ? 0.0 : data[0];
    for (double x : data)
        if (x > r) r = x;
    return r;
}

int SumInt(std::span<const int> data) {
    long long s = 0;
    for (int x : data) {
        // The running sum is checked after each term, so {INT_MAX, 1, -1} throws even though its
        // total fits.
        s += x;
        if (s > std::numeric_limits<int>::max() || s < std::numeric_limits<int>::min())
            throw MathError(QStringLiteral("Integer overflow"));
    }
    return static_cast<int>(s);
}
