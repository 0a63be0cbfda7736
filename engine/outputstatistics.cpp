/*
 * Summarises the output's Monte Carlo results. ComputeOutputMoments makes two parallel passes over
 * fixed-size blocks: the first gathers sum, minimum and maximum, the second the centred second,
 * third and fourth power sums around the resulting mean. It combines the blocks in order in
 * extended precision. ComputeStatistics derives standard deviation, skewness, kurtosis, a median
 * over a leading subset and the Jarque-Bera statistic, stores them in SimulStats and writes their
 * formatted texts into the result grid. FpGuard checks follow each group of arithmetic, so a
 * numerical failure becomes an error rather than a printed figure.
 */
#include "engine/outputstatistics.h"

#include "engine/formatresult.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/parallel.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Values per block of the moment sums: the blocks' sums are added in block order, so the
// moments do not depend on the number of threads.
constexpr size_t kMomentBlock = size_t{1} << 16;

// Partial results of one block, each block in its own slot so the threads never write to shared
// data. s1 comes from the first pass, s2 to s4 from the second.
struct TBlockSums {
    long double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    double lo = 0, hi = 0;
};

// The sum, minimum and maximum of a block; two partial sums break the dependency chain of
// the extended additions.
void FirstPass(std::span<const double> values, TBlockSums& r) {
    // values[0] is read unguarded, so a block must hold at least one value; ComputeOutputMoments
    // returns early for empty input.
    long double sum0 = 0, sum1 = 0;
    double lo = values[0], hi = values[0];
    const size_t n = values.size();
    size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const double x0 = values[i], x1 = values[i + 1];
        sum0 += x0;
        sum1 += x1;
        lo = std::min(lo, std::min(x0, x1));
        hi = std::max(hi, std::max(x0, x1));
    }
    // The last value of a block of odd length, which the paired loop leaves over.
    if (i < n) {
        sum0 += values[i];
        lo = std::min(lo, values[i]);
        hi = std::max(hi, values[i]);
    }
    r.s1 = sum0 + sum1;
    r.lo = lo;
    r.hi = hi;
}

// Centred on the global mean rather than the block's, so the blocks' sums add directly. For 1, 2,
// 3 around a mean of 2 this gives s2 2, s3 0 and s4 2.
void SecondPass(std::span<const double> values, long double mean, TBlockSums& r) {
    long double s2 = 0, s3 = 0, s4 = 0;
    for (double x : values) {
        const long double d = x - mean;
        const long double d2 = d * d;
        s2 += d2;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    r.s2 = s2;
    r.s3 = s3;
    r.s4 = s4;
}

} // namespace

TOutputMoments ComputeOutputMoments(std::span<const double> values) {
    TOutputMoments r;
    if (values.empty()) return r;
    FpGuard guard;
    const size_t n = values.size();
    const size_t blocks = BlockCount(n, kMomentBlock);
    std::vector<TBlockSums> sums(blocks);
    auto blockOf = [&](size_t b) {
        const TBlockRange range = BlockRange(b, n, kMomentBlock);
        return values.subspan(range.begin, range.end - range.begin);
    };
    ForEachBlock(blocks, [&](size_t b) { FirstPass(blockOf(b), sums[b]); });
    long double sum = 0;
    // Seeded from block 0, so the fold over the blocks needs no sentinel values.
    double lo = sums[0].lo, hi = sums[0].hi;
    for (const TBlockSums& b : sums) {
        sum += b.s1;
        lo = std::min(lo, b.lo);
        hi = std::max(hi, b.hi);
    }
    const long double mean = sum / n;

    // Must follow the first pass, because every block needs the mean of all values.
    ForEachBlock(blocks, [&](size_t b) { SecondPass(blockOf(b), mean, sums[b]); });
    long double s2 = 0, s3 = 0, s4 = 0;
    for (const TBlockSums& b : sums) {
        s2 += b.s2;
        s3 += b.s3;
        s4 += b.s4;
    }
    // One check after both passes: an overflow or invalid operation in either raises here, before
    // any moment is returned.
    guard.Check();
    r.Mean = mean;
    // Population moments divided by n, not n − 1; for 1, 2, 3 M2 is 2/3.
    r.M2 = s2 / n;
    r.M3 = s3 / n;
    r.M4 = s4 / n;
    r.Min = lo;
    r.Max = hi;
    return r;
}

// The indices are clamped into the span, so an out-of-range k selects at the nearest end. The span
// is partly reordered in place.
double QuickSelect(std::span<double> values, int left, int right, int k) {
    if (values.empty()) return 0.0;
    const int last = static_cast<int>(values.size()) - 1;
    left = std::clamp(left, 0, last);
    right = std::clamp(right, left, last);
    k = std::clamp(k, left, right);
    std::nth_element(values.begin() + left, values.begin() + k, values.begin() + right + 1);
    return values[k];
}

// The verdict is "fits" when jb is at or below JarqueBeraThreshold.
QString JarqueBeraText(double jb) {
    return Msg(kSlotNormalityTest) + QStringLiteral(" (Jarque - Bera)  =  ") +
           FormatFloat(QStringLiteral("0.000e-0"), jb) + QStringLiteral("   (") +
           (jb <= JarqueBeraThreshold ? Msg(kSlotFits) : Msg(kSlotDoesNotFit)) +
           QStringLiteral(")");
}

namespace {

// Rule A: the exponent form when x > 1000 or |x| < 0.1. A value of the output's location keeps
// the digits that resolve the output's standard deviation u (0: none asked).
QString RuleA(double x, const QString& exponentFormat, double u = 0) {
    // Only x above 1000 takes the exponent form at the top, so −5000 keeps the fixed format,
    // whereas RuleB tests |x|.
    return FormatResolved((x > 1000 || std::fabs(x) < 0.1) ? exponentFormat
                                                           : QStringLiteral("######0.#######"),
                          x, u);
}
// Rule B: the exponent form when |x| > 1000 or |x| < 0.1.
QString RuleB(double x, const QString& exponentFormat, double u) {
    return FormatResolved((std::fabs(x) > 1000 || std::fabs(x) < 0.1)
                              ? exponentFormat
                              : QStringLiteral("######0.#######"),
                          x, u);
}

} // namespace

void ComputeStatistics(Project& project, TResultTexts& texts) {
    ComputeStatistics(project, texts, ComputeOutputMoments(project.SimulationResults));
}

void ComputeStatistics(Project& project, TResultTexts& texts, const TOutputMoments& moments) {
    const std::vector<double>& values = project.SimulationResults;
    if (values.empty()) return;
    // m counts all results; it scales the Jarque-Bera statistic, while the median uses at most
    // count of them.
    const int m = static_cast<int>(values.size());

    FpGuard guard;
    const double minimum = moments.Min;
    const double maximum = moments.Max;
    const long double m2 = moments.M2;
    const long double sd = std::sqrt(m2);
    // Skewness is M3/M2^1.5 and kurtosis M4/M2², not excess kurtosis. A constant output gives M2 =
    // 0 and a 0/0 here, which the Check below reports.
    const double skew = static_cast<double>(moments.M3 / (m2 * sd));
    const double kurtosis = static_cast<double>(moments.M4 / (m2 * m2));
    guard.Check();

    // The median comes from at most MedianSampleCount leading results, copied so the selection
    // leaves SimulationResults in order. For an even count it is the lower middle value: 4 values
    // give index 1.
    const int count = std::min(m, MedianSampleCount);
    std::vector<double> scratch(values.begin(), values.begin() + count);
    const double median = QuickSelect(scratch, 0, count - 1, (count - 1) / 2);

    // JB = m(S²/6 + (K−3)²/24); for example m = 1000, S = 0.1 and K = 3.3 give about 5.42.
    const double jb = m * (skew * skew / 6 + (kurtosis - 3) * (kurtosis - 3) / 24);
    guard.Check();
    TSimulStatParameters& stats = project.SimulStats;
    stats.JarqueVera = jb;
    stats.JarqueVeraTxt = JarqueBeraText(jb);

    // A failure while the results are written propagates: the run ends with its message.
    const QString meanFormat = QStringLiteral("0.0000000e-0");
    const QString otherFormat = QStringLiteral("0.000000e-0");
    stats.NroIterations = m;
    stats.Mean = moments.Mean;
    // Mean keeps the extended value, and Resultado is its rounding to double, which the texts
    // format.
    stats.Resultado = static_cast<double>(moments.Mean);
    stats.Median = median;
    stats.Variance = static_cast<double>(m2);
    stats.Std = sd;
    stats.MaxValue = maximum;
    stats.MinValue = minimum;
    stats.Rango = maximum - minimum;
    stats.Skew = skew;
    stats.Kurtosis = kurtosis;

    TTextGrid& grid = texts.StringGrid2;
    grid.SetCell(1, StatRow::Trials, QString::number(m));
    // Figures in the output's unit pass Std so that their digits resolve it; variance, range,
    // skewness and kurtosis are formatted without it.
    grid.SetCell(1, StatRow::Mean, RuleA(stats.Resultado, meanFormat, stats.Std));
    // Copied from the grid's mean cell, so both texts always agree.
    texts.Resultado_res = grid.Cell(1, StatRow::Mean);
    grid.SetCell(1, StatRow::Variance, RuleA(stats.Variance, otherFormat));
    grid.SetCell(1, StatRow::StdDev, RuleA(static_cast<double>(sd), otherFormat));
    grid.SetCell(1, StatRow::Maximum, RuleA(maximum, otherFormat, stats.Std));
    // Minimum alone uses RuleB, so a negative minimum of large magnitude takes the exponent form.
    grid.SetCell(1, StatRow::Minimum, RuleB(minimum, otherFormat, stats.Std));
    grid.SetCell(1, StatRow::Range, RuleA(stats.Rango, otherFormat));
    grid.SetCell(1, StatRow::Skewness, RuleA(skew, otherFormat));
    grid.SetCell(1, StatRow::Median, RuleA(median, otherFormat, stats.Std));
    grid.SetCell(1, StatRow::Kurtosis, RuleA(kurtosis, otherFormat));
    texts.Label12 = stats.JarqueVeraTxt;
    // A last check catches flags raised while the results were formatted.
    guard.Check();
}
