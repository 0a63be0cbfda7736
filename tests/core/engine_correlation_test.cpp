/*
 * Tests the correlation step of a run. CholeskyOfCovariance turns a correlation matrix and
 * per-input standard deviations into a lower-triangular factor, and throws MathError when the
 * matrix is singular, not positive definite or of the wrong size. FillCorrelatedTokenSamples runs
 * after PrepareTokens and gives each token correlated samples built from a factor it makes anew.
 * The fixture seeds the generator, adds two normal inputs and prepares the tokens for (a + b) * a,
 * so each test can change the matrix, grid or inputs before filling. SampleCorrelation measures
 * the result.
 */
#include "engine/correlation.h"
#include "platform/errors.h"
#include "support/enginefixture.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Pearson correlation: the centred cross sum over the root of the product of the centred square
// sums; n must be above zero, and a constant series makes the denominator zero.
double SampleCorrelation(const double* a, const double* b, size_t n) {
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

TEST(CholeskyOfCovariance, FactorsAndFailures) {
    // Covariance entries are r * sd_i * sd_j, so L00 = 2, L10 = 0.5 * 2 * 3 / 2 = 1.5 and L11 =
    // sqrt(9 - 1.5^2) = 3 sqrt(0.75).
    const D2Array l = CholeskyOfCovariance({{1, 0.5}, {0.5, 1}}, std::vector<double>{2, 3});
    EXPECT_DOUBLE_EQ(l[0][0], 2);
    EXPECT_EQ(l[0][1], 0);
    EXPECT_DOUBLE_EQ(l[1][0], 1.5);
    EXPECT_DOUBLE_EQ(l[1][1], 3 * std::sqrt(0.75));

    // With no correlation the factor is just the standard deviations on the diagonal.
    const D2Array d = CholeskyOfCovariance({{1, 0}, {0, 1}}, std::vector<double>{2, 3});
    EXPECT_EQ(d, (D2Array{{2, 0}, {0, 3}}));

    // r = 1 between the first two: the third row divides by the zero pivot.
    EXPECT_THROW(CholeskyOfCovariance({{1, 1, 0.2}, {1, 1, 0.3}, {0.2, 0.3, 1}},
                                      std::vector<double>{1, 1, 1}),
                 MathError);
    // The second pivot would be -1 - 0.81, below zero, so no real factor exists.
    EXPECT_THROW(CholeskyOfCovariance({{1, 0.9}, {0.9, -1}}, std::vector<double>{1, 1}), MathError);
    // A 1 x 1 matrix with two deviations is a size mismatch.
    EXPECT_THROW(CholeskyOfCovariance({{1}}, std::vector<double>{1, 1}), MathError);
}

class CorrelatedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        SetRandSeed(2024);
        AddNormalInput(project, "a", 10, 2, kM);
        AddNormalInput(project, "b", -5, 3, kM);
        // Postfix a b + a *: token 0 and token 3 both name a, and token 1 is b.
        project.PostfixModel = {"a", "b", "+", "a", "*"};
        snapshot.M = kM;
        // The first row and column hold the input names; only the upper triangle is filled in.
        snapshot.CorrelationGrid = {{"", "a", "b"}, {"a", "1", "0.5"}, {"b", "", "1"}};
        project.CorrelationMatrix = {{1, 0.5}, {0.5, 1}};
        ASSERT_TRUE(PrepareTokens(project, snapshot, run, prompts));
    }
    // With 100000 trials the sample correlation falls well inside 0.01 of its target.
    static constexpr int kM = 100000;
    Project project;
    TRunSnapshot snapshot;
    ScriptedPrompts prompts;
    TRunTokens run;
};

TEST_F(CorrelatedRunTest, SamplesTakeTheCorrelationAndKeepTheirSpread) {
    ASSERT_TRUE(FillCorrelatedTokenSamples(project, snapshot, run, prompts));
    const double* a = run.TokenSamples[0].Values;
    const double* b = run.TokenSamples[1].Values;
    EXPECT_NEAR(SampleCorrelation(a, b, kM), 0.5, 0.01);
    EXPECT_EQ(run.TokenSamples[3].Values, a); // the same quantity, the same values
    // The correlated values live in their own buffer, not in the stored samples.
    EXPECT_NE(a, project.ParameterSamples[0].data());
    double mb = 0;
    for (int s = 0; s < kM; ++s)
        mb += b[s];
    // The standard error of the mean is 3 / sqrt(100000), about 0.0095, so 0.05 checks that the
    // mean is kept.
    EXPECT_NEAR(mb / kM, -5, 0.05);
    EXPECT_EQ(project.ParameterSamples[0].size(), size_t(kM)); // stored samples untouched
}

TEST_F(CorrelatedRunTest, IdentityGivesTheUncorrelatedSamples) {
    // The identity gives a diagonal factor, so each trial reproduces the stored sample to
    // rounding.
    project.CorrelationMatrix = {{1, 0}, {0, 1}};
    ASSERT_TRUE(FillCorrelatedTokenSamples(project, snapshot, run, prompts));
    for (int s = 0; s < kM; s += 997) {
        EXPECT_NEAR(run.TokenSamples[0].Values[s], project.ParameterSamples[0][s], 1e-12);
        EXPECT_NEAR(run.TokenSamples[1].Values[s], project.ParameterSamples[1][s], 1e-12);
    }
}

TEST_F(CorrelatedRunTest, FactorIsMadeFromTheInputsAsTheyAreNow) {
    // The stale factor must be replaced; the new one uses b's deviation of 6: L10 = 0.5 * 2 * 6 /
    // 2 = 3 and L11 = sqrt(36 - 9).
    project.CholeskyFactor = {{100, 0}, {0, 100}}; // stale
    project.ParameterList[1].stddev = 6;
    ASSERT_TRUE(FillCorrelatedTokenSamples(project, snapshot, run, prompts));
    EXPECT_DOUBLE_EQ(project.CholeskyFactor[1][0], 3);
    EXPECT_DOUBLE_EQ(project.CholeskyFactor[1][1], 6 * std::sqrt(0.75));
}

TEST_F(CorrelatedRunTest, ConstantInputLastInTheGridGivesNoNaN) {
    // A constant input added after a and b; in the model a c + it becomes token 1.
    AddInput(project, "c", std::vector<double>(kM, 4.0), DistCode::Constante, "4");
    project.PostfixModel = {"a", "c", "+"};
    snapshot.CorrelationGrid = {{"", "a", "b", "c"}};
    project.CorrelationMatrix = {{1, 0.5, 0}, {0.5, 1, 0}, {0, 0, 1}};
    ASSERT_TRUE(PrepareTokens(project, snapshot, run, prompts));
    ASSERT_TRUE(FillCorrelatedTokenSamples(project, snapshot, run, prompts));
    for (int s = 0; s < kM; s += 1013) {
        // The constant keeps its exact value in every sampled trial, and a stays finite.
        EXPECT_EQ(run.TokenSamples[1].Values[s], 4.0);
        EXPECT_TRUE(std::isfinite(run.TokenSamples[0].Values[s]));
    }
}

TEST_F(CorrelatedRunTest, UnknownHeaderStopsWithItsMessageAndChangesNothing) {
    // z names no input, so the fill stops before touching the stored factor.
    snapshot.CorrelationGrid = {{"", "a", "z"}};
    project.CholeskyFactor = {{1}};
    EXPECT_FALSE(FillCorrelatedTokenSamples(project, snapshot, run, prompts));
    EXPECT_EQ(prompts.log, QStringList({"plain: Incompatible parameter: z"}));
    EXPECT_EQ(project.CholeskyFactor, (D2Array{{1}}));
    // CovarianceCholesky refuses the same headers on its own.
    EXPECT_FALSE(CovarianceCholesky(project, CorrelationHeaders(snapshot), prompts));
}

} // namespace
