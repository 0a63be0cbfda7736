#pragma once
// Summary statistics of the Monte Carlo output: minimum, maximum, the moments, the median of
// the first 50001 values, the range and the Jarque-Bera normality indicator.

#include "engine/project.h"
#include "engine/resulttexts.h"

#include <span>

// The population moments of the output by two passes: the mean first, then the centred sums,
// all accumulated in extended precision, so a narrow output far from zero keeps its variance
// and the variance is never negative.
struct TOutputMoments {
    long double Mean = 0.0L;
    long double M2 = 0.0L; // population variance
    long double M3 = 0.0L;
    long double M4 = 0.0L;
    double Min = 0.0;
    double Max = 0.0;
};
TOutputMoments ComputeOutputMoments(std::span<const double> values);

// The JB value at or below which the output passes as normal (chi-square, 2 dof, 95 %).
inline constexpr double JarqueBeraThreshold = 5.9915;
// The median is taken over this many first output values, whatever M is.
inline constexpr int MedianSampleCount = 50001;

// kSlotNormalityTest + " (Jarque - Bera)  =  " + jb + "   (" + "fit" or "doesn't fit" + ")".
QString JarqueBeraText(double jb);

// The element that would stand at index k if values[left..right] were sorted ascending;
// reorders that part of the array. Linear on average and never quadratic, ties included.
double QuickSelect(std::span<double> values, int left, int right, int k);

// Writes the statistics fields of SimulStats, rows 0 to 7, 9 and 10 of StringGrid2,
// Resultado_res and Label12, from project.SimulationResults. M is the run's own trial count,
// the length of SimulationResults.
void ComputeStatistics(Project& project, TResultTexts& texts, const TOutputMoments& moments);
void ComputeStatistics(Project& project, TResultTexts& texts);
