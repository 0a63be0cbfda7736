/*
 * Tests how outputs are binned and drawn. FrequencyElementOf maps one value to one of 102
 * elements: element 0 for values below the first limit, elements 1 to 100 for the classes, and
 * element 101 from the upper limit on. CountFrequencies must agree with it value by value, even
 * one ulp from a limit. BuildHistogram fills the project's FrequencyTable, the chart series and
 * the mode. Each fixture test gets a fresh project, texts and chart, but AxisAndModeFormats reuses
 * them across its cases.
 */
#include "engine/histogram.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "support/gtest_qt.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>

namespace {

// With limits 0 and 100 and width 1: −0.5 falls below, 0.0 opens element 1, 3.0 lands in
// floor(3/1) + 1 = 4, and exactly 100.0 already goes to the upper tail 101.
TEST(FrequencyElementOf, ClassesAndTails) {
    const struct {
        double v;
        int element;
    } cases[] = {
        {-0.5, 0}, {0.0, 1}, {0.99, 1}, {3.0, 4}, {99.99, 100}, {100.0, 101}, {100.5, 101},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrequencyElementOf(c.v, 0.0, 100.0, 1.0), c.element) << c.v;
}

// Each limit and its neighbours one ulp either side are tried, plus 10000 random values; the bulk
// count must match the per-value division exactly.
TEST(CountFrequencies, SameClassesAsOneDivisionPerValueAtEveryLimit) {
    const double a = 0.1, w = 0.0137, b = a + 100 * w;
    std::vector<double> values;
    // k from −1 to 101 reaches one limit past each end of the classes.
    for (int k = -1; k <= 101; ++k) {
        const double limit = a + k * w;
        values.insert(values.end(),
                      {limit, std::nextafter(limit, -1e9), std::nextafter(limit, 1e9)});
    }
    values.insert(values.end(), {a, b, std::nextafter(b, 0.0), std::nextafter(b, 9.0)});
    SetRandSeed(4);
    for (int i = 0; i < 10000; ++i)
        values.push_back(a - 0.1 + 1.6 * Random());
    std::vector<int> expected(102, 0);
    for (double v : values)
        ++expected[FrequencyElementOf(v, a, b, w)];
    EXPECT_EQ(CountFrequencies(values, a, b, w), expected);
}

class HistogramTest : public ::testing::Test {
protected:
    Project project;
    TResultTexts texts;
    TDensityChart chart;
};

// For N(10, 2) the tails lie beyond 10 ± 3.5·2, about 2·0.000233 ≈ 0.047 % of outputs. The GUM
// curve must use GUM_ucomb, so its peak is 1/(2√(2π)) regardless of GUM_U.
TEST_F(HistogramTest, NormalOutputTailsClassesAndGumDensity) {
    SetRandSeed(12345);
    std::vector<double>& v = project.SimulationResults;
    v.resize(200000);
    for (double& x : v)
        x = static_cast<double>(RandGExtended(10.0L, 2.0L));
    project.SimulStats.GUM_Resultado = 10.0;
    project.SimulStats.GUM_ucomb = 2.0;
    project.SimulStats.GUM_U = 8.0; // a k of 4 must not widen the GUM curve
    BuildHistogram(project, texts, chart);

    const auto& t = project.FrequencyTable;
    ASSERT_EQ(t.size(), 102u);
    EXPECT_EQ(t[0].Index, 1);
    EXPECT_EQ(t[0].Lowlimit, -1e100);
    EXPECT_EQ(t[101].Index, 102);
    EXPECT_EQ(t[101].HighLimit, 1e100);
    EXPECT_EQ(t[1].Lowlimit, t[0].HighLimit);
    // The upper tail's lower limit may differ from the last class's upper limit by rounding, hence
    // only near equality.
    EXPECT_NEAR(t[101].Lowlimit, t[100].HighLimit, 1e-12);
    int total = 0;
    for (const auto& e : t)
        total += e.Frecuency;
    EXPECT_EQ(total, 200000);
    const double tails = (t[0].Frecuency + t[101].Frecuency) / 200000.0;
    EXPECT_GT(tails, 0.0002);
    EXPECT_LT(tails, 0.0008); // about 0.047 %
    // ClassCounts keeps the 100 inner classes only, so its sum leaves out both tails.
    ASSERT_EQ(chart.ClassCounts.size(), 100u);
    EXPECT_EQ(std::accumulate(chart.ClassCounts.begin(), chart.ClassCounts.end(), 0),
              200000 - t[0].Frecuency - t[101].Frecuency);

    // Densities times class width add up to the share of outputs inside the classes, 1 − tails.
    const double w = t[1].HighLimit - t[1].Lowlimit;
    double area = 0;
    for (int i = 0; i < 100; ++i) {
        const TChartPoint& p = chart.Series2[i];
        EXPECT_DOUBLE_EQ(p.x, chart.Series1[i].x);
        const double z = (p.x - 10.0) / 2.0;
        EXPECT_NEAR(p.y, std::exp(-z * z / 2) / (2.0 * std::sqrt(2 * std::numbers::pi)), 1e-12);
        area += chart.Series1[i].y * w;
    }
    EXPECT_NEAR(area, 1.0 - tails, 1e-9);
    EXPECT_NEAR(project.SimulStats.Moda, 10.0, 0.3);
    // BandLow lies near 10 − 1.96·2 = 6.08.
    EXPECT_NEAR(chart.BandLow, 10.0 - 1.96 * 2.0, 0.05);
    EXPECT_EQ(chart.BottomAxisFormat, "###0.######");
}

TEST_F(HistogramTest, TiedClassesGiveTheLowerModeAndItsText) {
    // mean 0, s 1: a = -3.5, w = 0.07; -1 falls in class 35, +1 in class 64, as often.
    project.SimulationResults = {-1.0, 1.0, -1.0, 1.0};
    project.SimulStats.GUM_ucomb = 1.0;
    BuildHistogram(project, texts, chart);
    // The tie between elements 36 and 65 goes to the lower one, whose midpoint is a + 35.5·w =
    // −1.015.
    EXPECT_NEAR(project.SimulStats.Moda, -3.5 + 71 * 0.07 / 2, 1e-12);
    EXPECT_EQ(texts.StringGrid2.Cell(1, StatRow::Mode), "-1.015");
    EXPECT_EQ(project.FrequencyTable[36].Frecuency, 2);
    EXPECT_EQ(project.FrequencyTable[65].Frecuency, 2);
}

TEST_F(HistogramTest, AxisAndModeFormats) {
    const struct {
        double s;
        const char* axis;
    } cases[] = {{200, "###0.######"}, {300, "0.00e-00"}, {1e-5, "0.00e-00"}};
    // Texts and chart carry over between cases, so the mode text checked after the loop is the one
    // from the last case.
    for (const auto& c : cases) {
        project.SimulationResults = {5000 - c.s, 5000 + c.s};
        project.SimulStats.GUM_ucomb = c.s;
        BuildHistogram(project, texts, chart);
        EXPECT_EQ(chart.BottomAxisFormat, c.axis) << c.s;
    }
    // The mode of the last case lies near 5000 (> 1000): exponent form, with the digits that
    // resolve the outputs' deviation of 1e-5 (its class lies 1e-5 below 5000).
    EXPECT_EQ(texts.StringGrid2.Cell(1, StatRow::Mode), "4.9999999899e3");
}

// Identical outputs have no spread, so the class width is zero: BuildHistogram throws a MathError
// and leaves the table empty. A zero GUM_ucomb instead still builds all 102 elements and draws a
// flat zero GUM curve.
TEST_F(HistogramTest, NoSpreadIsAFloatingPointErrorNoGumUncertaintyNoCurve) {
    project.SimulationResults.assign(10, 2.0);
    project.SimulStats.GUM_ucomb = 1.0;
    try {
        BuildHistogram(project, texts, chart);
        FAIL();
    } catch (const MathError& e) {
        EXPECT_EQ(e.Text(), kInvalidFloatingPointOperation);
    }
    EXPECT_TRUE(project.FrequencyTable.empty());

    project.SimulationResults = {1.0, 2.0};
    project.SimulStats.GUM_ucomb = 0.0;
    project.SimulStats.GUM_Resultado = 1.5;
    BuildHistogram(project, texts, chart);
    ASSERT_EQ(chart.Series2.size(), 100u);
    for (const TChartPoint& p : chart.Series2)
        EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(project.FrequencyTable.size(), 102u);
}

} // namespace
