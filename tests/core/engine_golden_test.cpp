/*
 * Runs the whole engine on seeded inputs and pins each statistic, result text, chosen histogram
 * class and sample it produces against fixed golden values. TEngineRun holds all state one run
 * needs, and its Go calls the engine steps in a fixed sequence: token preparation, sampling,
 * evaluation of the postfix model, then moments, coverage interval, histogram and statistics. The
 * moments are computed once and handed to both the histogram and the statistics. A second test
 * checks that a sum of two Poisson inputs finishes with an interval on whole numbers.
 */
#include "engine/coverageinterval.h"
#include "engine/evaluate.h"
#include "engine/generators.h"
#include "engine/histogram.h"
#include "engine/outputstatistics.h"
#include "support/enginefixture.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The engine's part of a run, in the run's order.
struct TEngineRun {
    Project project;
    TRunSnapshot snapshot;
    TResultTexts texts;
    TDensityChart chart;
    ScriptedPrompts prompts;
    TRunTokens tokens;

    // A failing ASSERT_TRUE here returns from Go only, so the test body still runs and reports its
    // own failures on an unfinished run.
    void Go() {
        int order = 0;
        ASSERT_TRUE(PrepareTokens(project, snapshot, tokens, prompts));
        ASSERT_TRUE(FillTokenSamples(project, tokens, prompts));
        ASSERT_TRUE(EvaluateModel(project, tokens, nullptr, prompts, {}, order));
        // The moments are read from SimulationResults, so they must follow EvaluateModel; the same
        // moments then feed both the histogram and the statistics.
        const TOutputMoments moments = ComputeOutputMoments(project.SimulationResults);
        ComputeCoverageInterval(project, snapshot, texts);
        BuildHistogram(project, texts, chart, moments);
        ComputeStatistics(project, texts, moments);
    }
};

TEST(EngineGoldenRun, SeededSumPinsEveryField) {
    UseBuiltInMessages();
    TEngineRun r;
    // Every golden double below depends on this seed and on m; changing either changes them all.
    SetRandSeed(20240601);
    const int m = 100000;
    AddNormalInput(r.project, "a", 1.0, 1.0, m);
    AddNormalInput(r.project, "b", 2.0, 0.5, m);
    TParameter y = Quantity("y", DistCode::Resultado, "");
    y.Unidades = "kg";
    r.project.ParameterList.push_back(y);
    // The postfix model is a + 2·b, so the GUM values follow: mean 1 + 2·2 = 5 and variance 1 +
    // 4·0.25 = 2, hence u = √2.
    r.project.PostfixModel = {"a", "2", "b", "*", "+"};
    r.snapshot.M = m;
    r.project.SimulStats.GUM_Resultado = 5.0;
    r.project.SimulStats.GUM_ucomb = std::sqrt(2.0);
    r.Go();

    const TSimulStatParameters& s = r.project.SimulStats;
    // The interval is about 5 ± 1.96·√2, and Incertidumbre is its half-width: (7.76987 − 2.22198)
    // / 2 = 2.77394.
    EXPECT_DOUBLE_EQ(s.Intervalodesde, 2.2219832769672867);
    EXPECT_DOUBLE_EQ(s.Intervalohasta, 7.7698670562058458);
    EXPECT_DOUBLE_EQ(s.Incertidumbre, 2.7739418896192793);
    EXPECT_DOUBLE_EQ(s.Moda, 5.0494315954636919);
    EXPECT_EQ(s.NroIterations, m);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.Mean), 4.9998971348087975);
    EXPECT_DOUBLE_EQ(s.Resultado, 4.9998971348087975);
    EXPECT_DOUBLE_EQ(s.Median, 4.9948345240292786);
    EXPECT_DOUBLE_EQ(s.Variance, 2.0029900345888234);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.Std), 1.4152703044255621);
    EXPECT_DOUBLE_EQ(s.Skew, -0.0044785190502430227);
    EXPECT_DOUBLE_EQ(s.Kurtosis, 2.9915065853328051);
    EXPECT_DOUBLE_EQ(s.MaxValue, 11.60520319303952);
    EXPECT_DOUBLE_EQ(s.MinValue, -1.2296593378758072);
    // Rango is MaxValue − MinValue: 11.60520 + 1.22966 = 12.83486.
    EXPECT_DOUBLE_EQ(s.Rango, 12.834862530915327);
    EXPECT_DOUBLE_EQ(s.JarqueVera, 0.63486093434366631);
    EXPECT_EQ(s.JarqueVeraTxt, "Normality test (Jarque - Bera)  =  6.349e-1   (fit)");
    EXPECT_EQ(s.IntervaloDeConfianza, "Confidence interval (p = 95%): [ 2.22198 , 7.76987 ]");
    // The GUM result 5.0 is printed rather than the mean, next to the half-width 2.774 rounded to
    // 2.8; Label28 wraps the same pair in parentheses.
    EXPECT_EQ(s.GumFormat, "Centered notation: 5.0 ± 2.8  kg");

    // Column 1 of StringGrid2 in row order: trials, mean, variance, deviation, skewness, kurtosis,
    // maximum, minimum, mode, median, range.
    const char* rows[] = {"100000",       "4.9998971", "2.00299",    "1.4152703",
                          "-4.478519e-3", "2.9915066", "11.6052032", "-1.2296593",
                          "5.0494",       "4.9948345", "12.8348625"};
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(r.texts.StringGrid2.Cell(1, row), rows[row]) << row;
    EXPECT_EQ(r.texts.Resultado_res, "4.9998971");
    EXPECT_EQ(r.texts.Label12, s.JarqueVeraTxt);
    EXPECT_EQ(r.texts.Label15, s.IntervaloDeConfianza);
    EXPECT_EQ(r.texts.Label60, s.IntervaloDeConfianza);
    EXPECT_EQ(r.texts.CoverageIntervalLabel, "Confidence interval (p = 95%): [ ");
    EXPECT_EQ(r.texts.Label28, "Centered notation: (5.0 ± 2.8)  kg");
    EXPECT_EQ(r.texts.Label_semiintervalo, "2.774e0");
    EXPECT_EQ(r.texts.ResultUnits, " kg");

    // Element 0 and element 101 are open tails with limits ±1e100. Classes start at mean − 3.5·s
    // with width 0.07·s: 4.99990 − 3.5·1.41527 = 0.04645 and width 0.09907, so element 50 ends at
    // the mean.
    const struct {
        int element, count;
        double low, high;
    } classes[] = {
        {0, 21, -1e100, 0.046451069319330074},
        {1, 5, 0.046451069319330074, 0.14551999062911941},
        {50, 2782, 4.9008282134990084, 4.9998971348087977},
        {100, 5, 9.8542742789884752, 9.9533432002982654},
        {101, 24, 9.9533432002982654, 1e100},
    };
    for (const auto& c : classes) {
        const TFrecuency& f = r.project.FrequencyTable[c.element];
        EXPECT_EQ(f.Frecuency, c.count) << c.element;
        EXPECT_DOUBLE_EQ(f.Lowlimit, c.low) << c.element;
        EXPECT_DOUBLE_EQ(f.HighLimit, c.high) << c.element;
    }
    // The first and last samples pin the sequence in which the random stream was drawn.
    EXPECT_DOUBLE_EQ(r.project.SimulationResults[0], 6.006020003398044);
    EXPECT_DOUBLE_EQ(r.project.SimulationResults[m - 1], 2.9622855525866778);
    EXPECT_DOUBLE_EQ(r.chart.Series1[50].y, 0.28253058204272796);
    // One reference per postfix token; entry 2 is the token "b".
    ASSERT_EQ(r.project.TokenReferences.size(), 5u);
    EXPECT_EQ(r.project.TokenReferences[2].Nombre, "b");
    EXPECT_EQ(r.project.TokenReferences[2].Esperanza, 2.0);
}

// Two Poisson(0.7) inputs sum to a Poisson(1.4) output with variance 1.4, which gives the GUM
// values set below.
TEST(EngineGoldenRun, SumOfPoissonInputsFinishes) {
    UseBuiltInMessages();
    TEngineRun r;
    SetRandSeed(77);
    const int m = 200000;
    for (const char* name : {"p", "q"}) {
        std::vector<double> samples(m);
        RandPoisson(samples, 0.7L);
        AddInput(r.project, name, std::move(samples), DistCode::Poisson, "0.7");
    }
    r.project.PostfixModel = {"p", "q", "+"};
    r.snapshot.M = m;
    r.snapshot.CoverageIndex = 5;
    r.project.SimulStats.GUM_Resultado = 1.4;
    r.project.SimulStats.GUM_ucomb = std::sqrt(1.4);
    r.Go();
    // The outputs are whole numbers: P(0) = e^−1.4 ≈ 0.247 and P(≤1) ≈ 0.592, so the median is 1,
    // and the upper interval end must itself be a whole number.
    EXPECT_EQ(r.project.SimulStats.Intervalodesde, 0);
    EXPECT_EQ(r.project.SimulStats.Median, 1);
    EXPECT_EQ(std::trunc(r.project.SimulStats.Intervalohasta), r.project.SimulStats.Intervalohasta);
    EXPECT_GE(r.project.SimulStats.Intervalohasta, 5);
}

} // namespace
