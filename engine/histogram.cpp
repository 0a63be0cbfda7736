#include "engine/histogram.h"

#include "platform/errors.h"
#include "platform/numconv.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kTailLimit = 1e100;
constexpr int kElementCount = HistogramClassCount + 2;
} // namespace

int FrequencyElementOf(double v, double a, double b, double w) {
    if (v < a) return 0;
    if (v > b) return kElementCount - 1;
    const double c = std::trunc((v - a) / w);
    return c >= HistogramClassCount ? kElementCount - 1 : static_cast<int>(c) + 1;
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
    if (!(w > 0.0)) throw MathError(kInvalidFloatingPointOperation);

    std::vector<TFrecuency> table(kElementCount);
    table[0] = {1, -kTailLimit, a, 0};
    for (int i = 1; i <= HistogramClassCount; ++i)
        table[i] = {i + 1, a + (i - 1) * w, a + i * w, 0};
    table[kElementCount - 1] = {kElementCount, b, kTailLimit, 0};

    std::vector<int> elementCounts(kElementCount, 0);
    for (double v : values)
        ++elementCounts[FrequencyElementOf(v, a, b, w)];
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
                              (mode > 1000 || std::fabs(mode) < 0.1)
                                  ? FormatFloat(QStringLiteral("0.0000000e-0"), mode)
                                  : FormatFloat(QStringLiteral("######0.####"), mode));
    chart.ClassCounts = std::move(classCounts);
    chart.Series1 = std::move(series1);
    chart.Series2 = std::move(series2);
    chart.BandLow = mean - 1.96 * s;
    chart.BandHigh = mean + 1.96 * s;
    chart.BottomAxisFormat = (halfRange > 1000 || halfRange < 0.0001)
                                 ? QStringLiteral("0.00e-00")
                                 : QStringLiteral("###0.######");
}
