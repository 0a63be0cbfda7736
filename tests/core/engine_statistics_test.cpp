/*
 * Tests the output statistics: QuickSelect for medians, the Jarque–Bera verdict text, moments of a
 * narrow output far from zero, and ComputeStatistics' fields together with their StringGrid2
 * texts. The fixture loads the built-in messages before each test, so the expected texts are in
 * English. Several tests rerun ComputeStatistics on the same project and texts, checking that a
 * second run overwrites the first.
 */
#include "engine/outputstatistics.h"
#include "platform/random.h"
#include "support/gtest_qt.h"
#include "support/resolution.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// QuickSelect returns the k-th smallest value between two inclusive indices. In steps, 50001
// values cycle 0, 1, 2, so zeros fill sorted positions 0 to 16666 and ones fill 16667 to 33333,
// which puts position 25000 on a 1.
TEST(QuickSelect, SmallCasesTiesAndPlateaus) {
    std::vector<double> two{5, 3};
    EXPECT_EQ(QuickSelect(two, 0, 1, 0), 3);
    std::vector<double> equal(50001, 7.0);
    EXPECT_EQ(QuickSelect(equal, 0, 50000, 25000), 7.0);
    std::vector<double> steps(50001);
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = static_cast<double>(i % 3); // 16667 zeros, then ones
    EXPECT_EQ(QuickSelect(steps, 0, 50000, 25000), 1.0);
}

// 5.9915 itself still fits; any larger value does not.
TEST(JarqueBeraText, ThresholdBelongsToFit) {
    UseBuiltInMessages();
    EXPECT_EQ(JarqueBeraText(5.9915), "Normality test (Jarque - Bera)  =  5.992e0   (fit)");
    EXPECT_EQ(JarqueBeraText(5.99150001),
              "Normality test (Jarque - Bera)  =  5.992e0   (doesn't fit)");
    EXPECT_EQ(JarqueBeraText(0.0123), "Normality test (Jarque - Bera)  =  1.230e-2   (fit)");
}

// Outputs alternate 1e7 ± 1e-3, so M2 = 1e-6 and M4/M2² = 1. Squares near 1e14 summed in double
// would cancel that variance.
TEST(OutputMoments, NarrowOutputFarFromZeroKeepsItsVariance) {
    std::vector<double> v(1000000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 1e7 + ((i & 1) ? 1e-3 : -1e-3);
    const TOutputMoments m = ComputeOutputMoments(v);
    EXPECT_NEAR(static_cast<double>(m.M2), 1e-6, 1e-12);
    EXPECT_GT(m.M2, 0);
    EXPECT_NEAR(static_cast<double>(m.M4 / (m.M2 * m.M2)), 1.0, 1e-6);
    EXPECT_EQ(m.Min, 1e7 - 1e-3);
    EXPECT_EQ(m.Max, 1e7 + 1e-3);
}

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltInMessages(); }
    Project project;
    TResultTexts texts;
};

// Two points give population variance ((1)² + (1)²)/2 = 1 and kurtosis 1.
TEST_F(StatisticsTest, RowTextsByRuleAAndB) {
    project.SimulationResults = {-5000.0, -4998.0};
    ComputeStatistics(project, texts);
    const TTextGrid& g = texts.StringGrid2;
    EXPECT_EQ(g.Cell(1, StatRow::Trials), "2");
    EXPECT_EQ(g.Cell(1, StatRow::Mean), "-4999");          // rule A tests x > 1000, not |x|
    EXPECT_EQ(g.Cell(1, StatRow::Minimum), "-5.000000e3"); // rule B tests |x|
    EXPECT_EQ(g.Cell(1, StatRow::Maximum), "-4998");
    EXPECT_EQ(g.Cell(1, StatRow::Variance), "1");
    EXPECT_EQ(g.Cell(1, StatRow::Range), "2");
    EXPECT_EQ(g.Cell(1, StatRow::Kurtosis), "1");
    EXPECT_EQ(texts.Resultado_res, "-4999");

    project.SimulationResults = {0.04, 0.06};
    ComputeStatistics(project, texts);
    EXPECT_EQ(g.Cell(1, StatRow::Mean), "5.0000000e-2");
    EXPECT_EQ(g.Cell(1, StatRow::StdDev), "1.000000e-2");
    EXPECT_EQ(g.Cell(1, StatRow::Skewness), "0.000000e0");
}

// Values evenly spaced over x ± u√3 form a uniform spread with deviation u; each printed value
// must resolve u.
TEST_F(StatisticsTest, ValuesResolveTheOutputsDeviation) {
    // The gauge block: l = 50 000 838 nm, u = 31 nm; then the whole table of values.
    std::vector<TValueWithUncertainty> cases{{50000838, 31}};
    for (const TValueWithUncertainty& c : ResolutionCases())
        cases.push_back(c);
    for (const auto& [x, u] : cases) {
        std::vector<double>& v = project.SimulationResults;
        v.resize(1001);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = x + u * std::sqrt(3.0) * (2.0 * i / 1000 - 1);
        ComputeStatistics(project, texts);
        const TSimulStatParameters& s = project.SimulStats;
        const TTextGrid& g = texts.StringGrid2;
        EXPECT_TRUE(Resolves(g.Cell(1, StatRow::Mean), s.Resultado, u));
        EXPECT_TRUE(Resolves(g.Cell(1, StatRow::Median), s.Median, u));
        EXPECT_TRUE(Resolves(g.Cell(1, StatRow::Maximum), s.MaxValue, u));
        EXPECT_TRUE(Resolves(g.Cell(1, StatRow::Minimum), s.MinValue, u));
    }
}

// Only the first 50001 outputs, 50000 down to 0, enter the median, giving 25000, although half of
// all outputs are 1e6.
TEST_F(StatisticsTest, MedianOfTheFirst50001Outputs) {
    std::vector<double>& v = project.SimulationResults;
    v.resize(100000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = i <= 50000 ? static_cast<double>(50000 - i) : 1e6; // first part: 50000..0
    ComputeStatistics(project, texts);
    EXPECT_EQ(project.SimulStats.Median, 25000.0);
    EXPECT_EQ(texts.StringGrid2.Cell(1, StatRow::Median), "2.500000e4");
    EXPECT_EQ(project.SimulStats.NroIterations, 100000);
    EXPECT_EQ(project.SimulStats.MaxValue, 1e6);
    EXPECT_EQ(project.SimulStats.MinValue, 0.0);
    EXPECT_EQ(project.SimulStats.Rango, 1e6);
}

// Normal outputs give kurtosis near 3 and a small Jarque–Bera value; uniform ones give kurtosis
// 1.8, variance 1/12 and a value far above the threshold.
TEST_F(StatisticsTest, NormalAndUniformOutputs) {
    SetRandSeed(99);
    std::vector<double>& v = project.SimulationResults;
    v.resize(200000);
    for (double& x : v)
        x = static_cast<double>(RandGExtended(0.0L, 1.0L));
    ComputeStatistics(project, texts);
    EXPECT_NEAR(project.SimulStats.Kurtosis, 3.0, 0.05);
    EXPECT_LT(project.SimulStats.JarqueVera, 20);
    EXPECT_NEAR(static_cast<double>(project.SimulStats.Std), 1.0, 0.01);
    EXPECT_EQ(project.SimulStats.Resultado, static_cast<double>(project.SimulStats.Mean));

    for (double& x : v)
        x = Random();
    ComputeStatistics(project, texts);
    EXPECT_NEAR(project.SimulStats.Kurtosis, 1.8, 0.01);
    EXPECT_GT(project.SimulStats.JarqueVera, 1000);
    EXPECT_TRUE(project.SimulStats.JarqueVeraTxt.endsWith("(doesn't fit)"));
    EXPECT_EQ(texts.Label12, project.SimulStats.JarqueVeraTxt);
    EXPECT_NEAR(project.SimulStats.Variance, 1.0 / 12, 1e-3);
}

} // namespace
