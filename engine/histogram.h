#pragma once
// The histogram of the Monte Carlo output (100 classes over the mean +- 3.5 standard
// deviations, with an underflow and an overflow class), its mode, and the two line series of the
// density chart: the Monte Carlo estimate and the normal density of the GUM result.

#include "engine/outputstatistics.h"
#include "engine/project.h"
#include "engine/resulttexts.h"

#include <QString>
#include <span>
#include <vector>

inline constexpr int HistogramClassCount = 100;

struct TChartPoint {
    double x = 0.0;
    double y = 0.0;
};

// What the chart and the histogram image are drawn from.
struct TDensityChart {
    std::vector<int> ClassCounts;     // HistogramClassCount counts, class i - 1 = element i
    std::vector<TChartPoint> Series1; // "MCM output"
    std::vector<TChartPoint> Series2; // "GUM output"
    QString BottomAxisFormat;         // value format of the bottom axis
    double BandLow = 0.0;             // mean - 1.96 s
    double BandHigh = 0.0;            // mean + 1.96 s
};

// Writes FrequencyTable, SimulStats.Moda and row 8 of StringGrid2, and fills `chart`.
// The GUM curve is the normal density with mean GUM_Resultado and standard deviation GUM_ucomb.
// A GUM_ucomb of 0 gives a GUM curve of zeros. An output without spread raises the platform's
// floating-point error.
void BuildHistogram(Project& project, TResultTexts& texts, TDensityChart& chart,
                    const TOutputMoments& moments);
void BuildHistogram(Project& project, TResultTexts& texts, TDensityChart& chart);

// The element of FrequencyTable (0 underflow, 1..100 the classes, 101 overflow) that counts v
// for the class range [a, b] of width w per class: trunc((v - a) / w) + 1 inside the range, so
// a value equal to b lands in the overflow element.
int FrequencyElementOf(double v, double a, double b, double w);

// The count of every element of FrequencyTable over all values: FrequencyElementOf for each,
// in one pass.
std::vector<int> CountFrequencies(std::span<const double> values, double a, double b, double w);
