#pragma once
// The Monte Carlo coverage interval: the probabilistically symmetric interval of the output for
// the chosen coverage probability, from two order statistics of the output values.

#include "engine/outputstatistics.h"
#include "engine/project.h"
#include "engine/resulttexts.h"
#include "engine/runsnapshot.h"

#include <cstdint>
#include <span>

// The ranks (1-based) of the two limits among m values for the coverage-probability index
// 0..5, in integer arithmetic: m * P / 100 exactly, truncated, kept within 1..m.
struct TCoverageRanks {
    int64_t Low = 1;
    int64_t High = 1;
};
TCoverageRanks CoverageRanks(int64_t m, int coverageIndex);

// The fixed text that follows the caption in the interval line, such as " (p = 95%): [ ".
QString CoverageIntervalText(int coverageIndex);

// The k-th smallest (k = 1 the minimum, k = hi + 1 the maximum) of values[0..hi]; the array is
// not changed. Ends for every input, ties and infinities included; k is kept within 1..hi+1.
double PercentileBySplit(std::span<const double> values, int64_t hi, int64_t k);

// The order statistics of the given 1-based ranks (each within 1..n) in one selection over a
// single copy: out[i] := the ranks[i]-th smallest value.
void SelectOrderStatistics(std::span<const double> values, std::span<const int64_t> ranks,
                           std::span<double> out);
// The same with the minimum and maximum of the values given.
void SelectOrderStatistics(std::span<const double> values, std::span<const int64_t> ranks,
                           std::span<double> out, double minimum, double maximum);

// Writes Intervalodesde, Intervalohasta, Incertidumbre, IntervaloDeConfianza and GumFormat of
// SimulStats, and Label15, Label60, Label28, Label_semiintervalo, CoverageIntervalLabel and
// ResultUnits of the result texts, from project.SimulationResults. The limits keep the digits
// that resolve the output's standard deviation.
void ComputeCoverageInterval(Project& project, const TRunSnapshot& snapshot, TResultTexts& texts);
// The same with the output's moments already known (they save a pass).
void ComputeCoverageInterval(Project& project, const TRunSnapshot& snapshot, TResultTexts& texts,
                             const TOutputMoments& moments);
