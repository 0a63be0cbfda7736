#include "engine/histogram.h"

#include "engine/formatresult.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/parallel.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
constexpr double kTailLimit = 1e100;
constexpr int kElementCount = HistogramClassCount + 2;
} // namespace

int FrequencyElementOf(double v, double a, double b, double w) {
    if (v < a) return 0;
    if (v > b) return kElementCount - 1;
    const double q = (v - a) / w; // >= 0 here; truncation by conversion
    return q < HistogramClassCount ? static_cast<int>(q) + 1 : kElementCount - 1;
}

namespace {

// FrequencyElementOf with a multiplication in place of the division: the product differs from
// the quotient by a few units in the last place, so it decides the class unless it lies
// within a hair of a class limit, where the division decides as before.
struct TClassifier {
    double a, b, w, inverse;
    int operator()(double v) const {
        if (v < a) return 0;
        if (v > b) return kElementCount - 1;
        const double q = (v - a) * inverse;
        if (!(q < HistogramClassCount - 1)) return FrequencyElementOf(v, a, b, w);
        const int c = static_cast<int>(q);
        const double fraction = q - c;
        if (fraction < 1e-9 || fraction > 1 - 1e-9) return FrequencyElementOf(v, a, b, w);
        return c + 1;
    }
};

} // namespace

namespace {

// Values per block of the counts; the blocks' counts are added afterwards.
constexpr size_t kCountBlock = size_t{1} << 16;

void CountBlock(std::span<const double> values, const TClassifier& classOf, int* counts) {
    // Four tables of counts, so that neighbouring values of one class do not wait on each
    // other's increment.
    std::array<int, 4 * kElementCount> counts4{};
    const size_t n = values.size();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++counts4[classOf(values[i])];
        ++counts4[kElementCount + classOf(values[i + 1])];
        ++counts4[2 * kElementCount + classOf(values[i + 2])];
        ++counts4[3 * kElementCount + classOf(values[i + 3])];
    }
    for (; i < n; ++i)
        ++counts4[classOf(values[i])];
    for (int e = 0; e < kElementCount; ++e)
        counts[e] = counts4[e] + counts4[kElementCount + e] + counts4[2 * kElementCount + e] +
                    counts4[3 * kElementCount + e];
}

} // namespace

std::vector<int> CountFrequencies(std::span<const double> values, double a, double b, double w) {
    const TClassifier classOf{a, b, w, 1.0 / w};
    const size_t n = values.size();
    const size_t blocks = BlockCount(n, kCountBlock);
    std::vector<int> blockCounts(blocks * kElementCount, 0);
    ForEachBlock(blocks, [&](size_t k) {
        const TBlockRange range = BlockRange(k, n, kCountBlock);
        CountBlock(values.subspan(range.begin, range.end - range.begin), classOf,
                   blockCounts.data() + k * kElementCount);
    });
    std::vector<int> counts(kElementCount, 0);
    for (size_t k = 0; k < blocks; ++k)
        for (int e = 0; e < kElementCount; ++e)
            counts[e] += blockCounts[k * kElementCount + e];
    return counts;
}

void BuildHistogram(Project& project, TResultTexts& texts, TDensityChart& chart) {
    BuildHistogram(project, texts, chart, ComputeOutputMoments(project.SimulationResults));
}

void BuildHistogram(Project& project, TResultTexts& texts, TDensityChart& chart,
                    const TOutputMoments& moments) {
    const std::vector<double>& values = project.SimulationResults;
    const double m = static_cast<double>(values.size());

    FpGuard guard;
    const double mean = static_cast<double>(moments.Mean);
    const double s = static_cast<double>(std::sqrt(moments.M2));
    const double a = mean - 3.5 * s;
    const double b = mean + 3.5 * s;
    const double w = (b - a) / HistogramClassCount;
    guard.Check();
    // No spread: every value would need 0 / 0 for its class.
    if (!(w > 0.0)) throw MathError(TMathErrorKind::InvalidOperation);

    std::vector<TFrecuency> table(kElementCount);
    table[0] = {1, -kTailLimit, a, 0};
    for (int i = 1; i <= HistogramClassCount; ++i)
        table[i] = {i + 1, a + (i - 1) * w, a + i * w, 0};
    table[kElementCount - 1] = {kElementCount, b, kTailLimit, 0};

    const std::vector<int> elementCounts = CountFrequencies(values, a, b, w);
    std::vector<int> classCounts(HistogramClassCount);
    for (int i = 0; i < kElementCount; ++i)
        table[i].Frecuency = elementCounts[i];
    for (int i = 0; i < HistogramClassCount; ++i)
        classCounts[i] = elementCounts[i + 1];

    // The GUM result as a normal density at the class centres.
    const long double mu = project.SimulStats.GUM_Resultado;
    const long double sigma = project.SimulStats.GUM_ucomb;
    std::vector<double> density(HistogramClassCount);
    // A GUM result without uncertainty (a model linear to first order in nothing, such as a
    // product of inputs with zero means) has no density to draw beside a spread output.
    for (int i = 0; sigma > 0 && i < HistogramClassCount; ++i) {
        const long double x = a + (i + 0.5L) * w;
        const long double sigma2 = sigma * sigma;
        density[i] = static_cast<double>(std::exp(-((x - mu) * (x - mu) / 2) / sigma2) /
                                         std::sqrt(sigma2 * 2 * std::numbers::pi_v<long double>));
    }

    int modeClass = 0;
    for (int i = 1; i < HistogramClassCount; ++i)
        if (classCounts[i] > classCounts[modeClass]) modeClass = i;
    const double mode = a + (2 * modeClass + 1) * w / 2;

    std::vector<TChartPoint> series1(HistogramClassCount), series2(HistogramClassCount);
    for (int i = 0; i < HistogramClassCount; ++i) {
        const double x = a + i * w + w / 2;
        series1[i] = {x, classCounts[i] * 100.0 / (m * (b - a))};
        series2[i] = {x, density[i]};
    }
    const double halfRange = (b - a) / 2;
    guard.Check();

    project.FrequencyTable = std::move(table);
    project.SimulStats.Moda = mode;
    texts.StringGrid2.SetCell(1, StatRow::Mode,
                              FormatResolved((mode > 1000 || std::fabs(mode) < 0.1)
                                                 ? QStringLiteral("0.0000000e-0")
                                                 : QStringLiteral("######0.####"),
                                             mode, s));
    chart.ClassCounts = std::move(classCounts);
    chart.Series1 = std::move(series1);
    chart.Series2 = std::move(series2);
    chart.BandLow = mean - 1.96 * s;
    chart.BandHigh = mean + 1.96 * s;
    chart.BottomAxisFormat = (halfRange > 1000 || halfRange < 0.0001)
                                 ? QStringLiteral("0.00e-00")
                                 : QStringLiteral("###0.######");
}
