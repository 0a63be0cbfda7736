/*
 * Tests the coverage-interval step. CoverageRanks gives the 1-based ranks of the lower and upper
 * limits for a trial count and one of six probabilities. PercentileBySplit selects the k-th
 * smallest value of a prefix of the outputs. ComputeCoverageInterval combines the two to fill the
 * limits, the half-width and the result texts in the project statistics and TResultTexts. The
 * selection is checked against a full sort and against SplitReference over the generated sets of
 * SelectionCases, and the interval fixture builds outputs with known limits so the formatted lines
 * can be compared exactly.
 */
#include "engine/coverageinterval.h"
#include "engine/formatresult.h"
#include "support/gtest_qt.h"
#include "support/resolution.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(CoverageRanks, ExactForEveryTrialCountAndProbability) {
    // P_low and P_high in thousandths of a percent, by list index.
    const int64_t low[] = {15865, 5000, 2500, 2275, 500, 135};
    // Each high entry is 100000 minus the low entry at the same index, so the ranks are symmetric.
    // Index 0 is 68.27% and index 5 is 99.73%.
    const int64_t high[] = {84135, 95000, 97500, 97725, 99500, 99865};
    const struct {
        int64_t m;
        int64_t low[6], high[6];
    } cases[] = {
        {100000, {15865, 5000, 2500, 2275, 500, 135}, {84135, 95000, 97500, 97725, 99500, 99865}},
        {500000,
         {79325, 25000, 12500, 11375, 2500, 675},
         {420675, 475000, 487500, 488625, 497500, 499325}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 6; ++i) {
            // For example, M = 500000 at index 0 gives a low rank of 500000 * 15865 / 100000 =
            // 79325.
            EXPECT_EQ(CoverageRanks(c.m, i).Low, c.low[i]) << c.m << " " << i;
            EXPECT_EQ(CoverageRanks(c.m, i).High, c.high[i]) << c.m << " " << i;
        }
    // Every M the iterations box allows gives whole products: k * 100000 = M * P exactly.
    for (int64_t m = 100000; m <= 2000000; m += 100000)
        for (int i = 0; i < 6; ++i) {
            // For M a multiple of 100000, M times each entry divides by 100000 with no remainder.
            EXPECT_EQ(CoverageRanks(m, i).Low * 100000, m * low[i]);
            EXPECT_EQ(CoverageRanks(m, i).High * 100000, m * high[i]);
        }
    // A tiny M never asks for rank 0.
    EXPECT_EQ(CoverageRanks(10, 5).Low, 1);
    EXPECT_EQ(CoverageRanks(10, 5).High, 9);
}

// The selection by splitting the value range, with the midpoint kept in extended precision so
// that it always ends: the reference the fast selection must agree with.
double SplitReference(std::vector<double> s, int64_t r) {
    for (;;) {
        const auto [mn, mx] = std::minmax_element(s.begin(), s.end());
        // All values are equal, so any of them is the answer for every rank.
        if (*mn == *mx) return *mn;
        const long double mid = (static_cast<long double>(*mx) + *mn) / 2;
        std::vector<double> lo, hi;
        for (double v : s)
            (v < mid ? lo : hi).push_back(v);
        const int64_t nl = lo.size(), nh = hi.size();
        // Shortcuts for ranks at the edges of the two parts: the top of lo, the bottom of hi, the
        // top of hi, or the bottom of lo.
        if (nl == r) return *std::max_element(lo.begin(), lo.end());
        if (nl + 1 == r) return *std::min_element(hi.begin(), hi.end());
        if (nl + nh == r) return *std::max_element(hi.begin(), hi.end());
        if (r == 1) return *std::min_element(lo.begin(), lo.end());
        if (r < nl) {
            s = std::move(lo);
        } else {
            s = std::move(hi);
            // Ranks inside hi count from its own start once the nl values of lo are dropped.
            r -= nl;
        }
        if (s.size() == 1) return s[0];
    }
}

// With the fixed seed 7, each of the three sizes gets seven kinds of values, giving 21 sets that
// are the same on every run.
std::vector<std::vector<double>> SelectionCases() {
    std::mt19937_64 g(7);
    std::vector<std::vector<double>> cases;
    auto make = [&](size_t n, auto draw) {
        std::vector<double> v(n);
        for (double& x : v)
            x = draw();
        cases.push_back(std::move(v));
    };
    std::normal_distribution<double> normal(1e5, 1e-3);
    std::poisson_distribution<int> poisson(3);
    std::cauchy_distribution<double> cauchy(0, 1);
    const double big = std::numeric_limits<double>::max();
    for (size_t n : {size_t(7), size_t(3000), size_t(60000)}) {
        make(n, [&] { return normal(g); });                                    // narrow, far from 0
        make(n, [&] { return double(poisson(g) + poisson(g) + poisson(g)); }); // sum of Poisson
        make(n, [&] { return cauchy(g); });                                    // heavy tails
        make(n, [&] { return (g() & 1) ? big : -big; });                       // ends of the range
        make(n, [&] { return 42.0; });                                         // no spread
        // Two neighbouring doubles, whose midpoint no double can hold.
        make(n, [&] { return (g() & 1) ? 1.0 : std::nextafter(1.0, 2.0); });   // adjacent doubles
        make(n, [&] {
            // Powers of two with exponents from -1000 to 999, spread over most of the double
            // range.
            return std::ldexp(1.0, static_cast<int>(g() % 2000) - 1000);
        }); // spread exponents
    }
    return cases;
}

TEST(PercentileBySplit, AgreesWithSortAndTheSplitSelectionOnEveryKindOfOutput) {
    for (const auto& values : SelectionCases()) {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const int64_t n = values.size();
        // The first, near-2.5%, median, near-97.5% and last ranks. For n = 3000 these are 1, 76,
        // 1501, 2925 and 3000.
        for (int64_t k : {int64_t(1), n / 40 + 1, n / 2 + 1, n - n / 40, n}) {
            // The second argument is the last index used, here the whole vector.
            const double got = PercentileBySplit(values, n - 1, k);
            EXPECT_EQ(got, sorted[k - 1]) << "n=" << n << " k=" << k;
            // The reference copies the values at each step, so it runs only on the two smaller
            // sizes.
            if (n <= 3000) {
                EXPECT_EQ(got, SplitReference(values, k)) << "n=" << n << " k=" << k;
            }
        }
    }
}

TEST(PercentileBySplit, InfinitiesAndTheUsedPartOnly) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> v(40000, 1.0);
    v[5] = inf;
    v[6] = -inf;
    // 39998 ones plus one infinity of each sign: rank 1 is -inf, the last rank is +inf and rank 2
    // is 1.
    EXPECT_EQ(PercentileBySplit(v, 39999, 1), -inf);
    EXPECT_EQ(PercentileBySplit(v, 39999, 40000), inf);
    EXPECT_EQ(PercentileBySplit(v, 39999, 2), 1.0);
    const std::vector<double> w{5, 3, 9, 1};
    // With last index 1 only {5, 3} is read, whose second smallest is 5. The whole vector, sorted
    // 1 3 5 9, gives 9 at rank 4.
    EXPECT_EQ(PercentileBySplit(w, 1, 2), 5); // only values[0..1]
    EXPECT_EQ(PercentileBySplit(w, 3, 4), 9);
}

class CoverageIntervalTest : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltInMessages(); }

    // M = 100000 outputs whose 2500th smallest is lo and whose 97500th is hi.
    void Outputs(double lo, double hi) {
        // Half lo and half hi: rank 2500 falls in the first half and rank 97500 in the second, the
        // 95% ranks used by default.
        project.SimulationResults.assign(100000, hi);
        std::fill(project.SimulationResults.begin(), project.SimulationResults.begin() + 50000, lo);
    }
    Project project;
    TRunSnapshot snapshot;
    TResultTexts texts;
};

TEST_F(CoverageIntervalTest, LimitTexts) {
    const struct {
        double lo, hi;
        const char* line;
    } cases[] = {
        {0.005, 12.5, "Confidence interval (p = 95%): [ 5.00000e-3 , 12.5 ]"},
        {-2e8, 2.5e8, "Confidence interval (p = 95%): [ -200000000 , 2.50000e8 ]"},
        // The digits that resolve the outputs' deviation of 0.25, whichever form.
        {1e7, 10000000.5, "Confidence interval (p = 95%): [ 10000000 , 1.000000050e7 ]"},
    };
    for (const auto& c : cases) {
        Outputs(c.lo, c.hi);
        ComputeCoverageInterval(project, snapshot, texts);
        // The same interval line lands in both labels and in the stored statistics.
        EXPECT_EQ(texts.Label15, c.line);
        EXPECT_EQ(texts.Label60, c.line);
        EXPECT_EQ(project.SimulStats.IntervaloDeConfianza, c.line);
        EXPECT_EQ(texts.CoverageIntervalLabel, "Confidence interval (p = 95%): [ ");
        EXPECT_EQ(project.SimulStats.Intervalodesde, c.lo);
        EXPECT_EQ(project.SimulStats.Intervalohasta, c.hi);
        // The uncertainty is half the interval width.
        EXPECT_EQ(project.SimulStats.Incertidumbre, (c.hi - c.lo) / 2);
    }
}

TEST_F(CoverageIntervalTest, LimitsResolveTheOutputsDeviation) {
    // 1000 outputs spread evenly with the standard deviation u around the value.
    for (const auto& [x, u] : ResolutionCases()) {
        std::vector<double>& v = project.SimulationResults;
        v.resize(1000);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = x + u * std::sqrt(3.0) * ((2.0 * i + 1) / 1000 - 1);
        ComputeCoverageInterval(project, snapshot, texts);
        EXPECT_TRUE(LimitsResolve(texts.Label60, project.SimulStats.Intervalodesde,
                                  project.SimulStats.Intervalohasta, u));
    }
}

TEST_F(CoverageIntervalTest, RanksOfTheLimitsForEachProbability) {
    // Output k (1-based rank) is k itself, shuffled.
    std::vector<double>& v = project.SimulationResults;
    v.resize(500000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<double>(i + 1);
    // Shuffled so the selection cannot rely on input order.
    std::shuffle(v.begin(), v.end(), std::mt19937(3));
    // Index 0 on 500000 outputs gives ranks 79325 and 420675, and since each value equals its rank
    // these are also the limits.
    snapshot.CoverageIndex = 0;
    ComputeCoverageInterval(project, snapshot, texts);
    EXPECT_EQ(project.SimulStats.Intervalodesde, 79325);
    EXPECT_EQ(project.SimulStats.Intervalohasta, 420675);
    EXPECT_EQ(texts.Label15, "Confidence interval (p = 68,27%): [ 79325 , 420675 ]");
    snapshot.CoverageIndex = 5;
    ComputeCoverageInterval(project, snapshot, texts);
    EXPECT_EQ(texts.Label15, "Confidence interval (p = 99,73%): [ 675 , 499325 ]");
    // With the extremes already known, as the run passes them on.
    ComputeCoverageInterval(project, snapshot, texts, ComputeOutputMoments(v));
    EXPECT_EQ(texts.Label15, "Confidence interval (p = 99,73%): [ 675 , 499325 ]");
}

TEST_F(CoverageIntervalTest, ResultLineWithAndWithoutUnits) {
    // Centre 10 and half-width 0.5, which the half-width label shows as 5.000e-1.
    Outputs(9.5, 10.5); // centre 10, half-width 0.5
    const QString f = FormatResult("complete", 10.0, 0.5);
    ComputeCoverageInterval(project, snapshot, texts);
    EXPECT_EQ(texts.Label28, "Centered notation: " + f);
    EXPECT_EQ(texts.Label_semiintervalo, "5.000e-1");

    TParameter y;
    y.Nombre = "y";
    y.Distribucion = DistCode::Resultado;
    y.Unidades = "mm";
    // A Resultado parameter at index 1 provides the units. They follow the parenthesised value in
    // Label28, while GumFormat keeps the value without parentheses.
    project.ParameterList = {TParameter{}, y};
    ComputeCoverageInterval(project, snapshot, texts);
    EXPECT_EQ(texts.ResultUnits, " mm");
    EXPECT_EQ(texts.Label28, "Centered notation: (" + f + ")  mm");
    EXPECT_EQ(project.SimulStats.GumFormat, "Centered notation: " + f + "  mm");
}

TEST_F(CoverageIntervalTest, AllOutputsEqual) {
    // Equal outputs give equal limits and zero uncertainty, formatted as 0.000e0.
    project.SimulationResults.assign(100000, 3.25);
    ComputeCoverageInterval(project, snapshot, texts);
    EXPECT_EQ(project.SimulStats.Intervalodesde, 3.25);
    EXPECT_EQ(project.SimulStats.Intervalohasta, 3.25);
    EXPECT_EQ(project.SimulStats.Incertidumbre, 0.0);
    EXPECT_EQ(texts.Label_semiintervalo, "0.000e0");
}

} // namespace
