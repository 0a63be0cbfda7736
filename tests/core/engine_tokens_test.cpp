/*
 * Tests that turn a postfix model into token references and samples. ExpectedValue is checked for
 * each distribution kind. The TokensTest fixture builds three inputs, two of them named "x", plus
 * a correlation grid. PrepareTokens fills project.TokenReferences and run.Program.
 * FillTokenSamples, called after it, fills run.TokenSamples and run.TokenList.
 * GetCholeskyReferenceVector maps the grid headers to inputs. A failed call is expected to report
 * through prompts and leave the project's vectors as they were.
 */
#include "engine/tokens.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "support/enginefixture.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The cases are plain means: Gamma 2 and 3 gives 2 × 3 = 6, Beta 2 and 6 gives 2 / 8 = 0.25, and
// Binomial 100 and 0.5 gives 50. Weibull with first parameter 2 and scale 3 gives 3·Γ(1 + 1/2). A
// LogNormal whose third field is "1" gives exp(0 + 1²/2).
TEST(ExpectedValue, ByDistributionKind) {
    const struct {
        int code;
        const char *valor, *parA, *parB;
        double expected;
    } cases[] = {
        {DistCode::Normal, "2.5", "0.1", "", 2.5},
        {DistCode::Gamma, "2", "3", "", 6},
        {DistCode::Beta, "2", "6", "", 0.25},
        {DistCode::Binomial, "100", "0.5", "", 50},
        {DistCode::NegBinomial, "4", "0.2", "", 1},
        {DistCode::Weibull, "2", "3", "", 3 * std::tgamma(1.5)}, // the mean, not the median
        {DistCode::LogNormal, "5", "1", "0", 5},                 // given by its own mean
        {DistCode::LogNormal, "0", "1", "1", std::exp(0.5)},     // given by its logarithm
        {DistCode::Poisson, "3", "", "", 3},
        {DistCode::Constante, "-7", "", "", -7},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ExpectedValue(Quantity("q", c.code, c.valor, c.parA, c.parB)), c.expected,
                    1e-12)
            << c.code;
    }
    // Text that is not a number fails in conversion, while a zero first Weibull parameter fails in
    // the mathematics.
    EXPECT_THROW(ExpectedValue(Quantity("q", DistCode::Normal, "abc")), ConvertError);
    EXPECT_THROW(ExpectedValue(Quantity("q", DistCode::Weibull, "0", "3")), MathError);
}

class TokensTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        // Index 0 is "x", index 1 is "X2" and index 2 is the second "x"; references below use
        // these indices.
        AddInput(project, "x", {1.25, 2, 3});
        AddInput(project, "X2", {4, 5, 6}, DistCode::Gamma, "2");
        // Gamma with parameters 2 and 3 makes the expected value of X2 equal to 6, which the tests
        // below read back.
        project.ParameterList[1].Par_a = "3";
        AddInput(project, "x", {7, 8, 9}); // a second quantity of the same name
        // M is 3, the number of samples each input holds.
        snapshot.M = 3;
        // The header row starts with an empty cell, so a name's Cholesky row is its column minus
        // one: X2 → 0, x → 1.
        snapshot.CorrelationGrid = {{"", "X2", "x"}};
    }
    Project project;
    TRunSnapshot snapshot;
    ScriptedPrompts prompts;
    TRunTokens run;
};

TEST_F(TokensTest, ReferencesOfNumbersOperatorsFunctionsAndQuantities) {
    // Only token 1 ("x", the first input of that name) and token 5 ("X2") refer to inputs;
    // numbers, operators, functions and pi get -1.
    project.PostfixModel = {"2", "x", "*", "2", "+", "X2", "sin", "-", "pi", "^"};
    ASSERT_TRUE(PrepareTokens(project, snapshot, run, prompts));
    const auto& r = project.TokenReferences;
    ASSERT_EQ(r.size(), 10u);
    const int refs[] = {-1, 0, -1, -1, -1, 1, -1, -1, -1, -1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r[i].Ref, refs[i]) << i;
    EXPECT_EQ(r[1].Nombre, "x");
    EXPECT_EQ(r[1].cholesky_ref, 1);
    EXPECT_EQ(r[5].cholesky_ref, 0);

    // A name outside the correlation grid has no row, whatever the element held before.
    snapshot.CorrelationGrid = {{"", "X2"}};
    ASSERT_TRUE(PrepareTokens(project, snapshot, run, prompts));
    EXPECT_EQ(project.TokenReferences[1].cholesky_ref, -1);
    EXPECT_EQ(r[5].Esperanza, 6.0);
    EXPECT_TRUE(r[0].Nombre.isEmpty());
    EXPECT_EQ(run.Program[2].Kind, TTokenKind::Operator);
    EXPECT_EQ(run.Program[6].Kind, TTokenKind::Function);
    EXPECT_EQ(run.Program[8].Kind, TTokenKind::Pi);
}

// A number token carries its value as a scalar, and an input token points at the project's own
// sample array, so the pointers compare equal.
TEST_F(TokensTest, NumbersAreScalarsAndInputsAreReadInPlace) {
    project.PostfixModel = {"2", "x", "*", "2", "+"};
    ASSERT_TRUE(PrepareTokens(project, snapshot, run, prompts));
    ASSERT_TRUE(FillTokenSamples(project, run, prompts));
    EXPECT_TRUE(run.TokenSamples[0].IsScalar());
    EXPECT_EQ(run.TokenSamples[0].Scalar, 2.0);
    EXPECT_EQ(run.TokenSamples[1].Values, project.ParameterSamples[0].data());
    EXPECT_EQ(run.TokenList, QStringList({"2", "1.25", "*", "2", "+"}));
}

TEST_F(TokensTest, NameWithoutQuantityStopsTheRunAndChangesNothing) {
    // "X" matches neither "x" nor "X2"; the preset references and results serve to detect any
    // change.
    project.PostfixModel = {"x", "X", "+"}; // names are compared case-sensitively
    project.TokenReferences = {TReferencia{}};
    project.SimulationResults = {4, 5};
    EXPECT_FALSE(PrepareTokens(project, snapshot, run, prompts));
    EXPECT_EQ(prompts.log, QStringList({"plain: Incompatible parameter: X"}));
    EXPECT_EQ(project.TokenReferences.size(), 1u);
    EXPECT_EQ(project.SimulationResults.size(), 2u);

    prompts.log.clear();
    // A grid header "y" that names no input makes the Cholesky mapping fail and leaves it empty.
    snapshot.CorrelationGrid = {{"", "x", "y"}};
    EXPECT_FALSE(GetCholeskyReferenceVector(project, CorrelationHeaders(snapshot), prompts));
    EXPECT_EQ(prompts.log, QStringList({"plain: Incompatible parameter: y"}));
    EXPECT_TRUE(project.CholeskyReferences.empty());
}

TEST_F(TokensTest, TooFewSamplesIsIncompleteInitialisation) {
    project.PostfixModel = {"x", "2", "*"};
    // M of 4 asks for more samples than the three each input holds, so preparing succeeds and only
    // filling fails.
    snapshot.M = 4;
    ASSERT_TRUE(PrepareTokens(project, snapshot, run, prompts));
    EXPECT_FALSE(FillTokenSamples(project, run, prompts));
    EXPECT_EQ(prompts.log.value(0), "plain: " + Msg(3));
}

// References follow the grid's column order: X2 (input 1, with its standard deviation 0.5 and mean
// 6) and then x (input 0).
TEST_F(TokensTest, CholeskyReferencesCarryTheStandardDeviation) {
    project.ParameterList[1].stddev = 0.5;
    ASSERT_TRUE(GetCholeskyReferenceVector(project, CorrelationHeaders(snapshot), prompts));
    ASSERT_EQ(project.CholeskyReferences.size(), 2u);
    EXPECT_EQ(project.CholeskyReferences[0].Ref, 1);
    EXPECT_EQ(project.CholeskyReferences[0].desvio, 0.5);
    EXPECT_EQ(project.CholeskyReferences[0].Esperanza, 6.0);
    EXPECT_EQ(project.CholeskyReferences[1].Ref, 0);
}

} // namespace
