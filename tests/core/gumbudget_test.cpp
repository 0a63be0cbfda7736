/*
 * Tests the GUM budget, which is the first-order uncertainty of a model output. GumInputOf turns
 * each input's distribution parameters into a standard uncertainty, degrees of freedom and a flag
 * saying whether the GUM may be applied. AddCorrelationTerms, CombineBudget and
 * ComputeEffectiveDof then run in that order on a Project's Contributors rows and SimulStats. The
 * inputs come either from a budget built by hand (Budget) or from a model project run through
 * token preparation, sampling, BuildBudget and ComputeSensitivities (RunGum). Coverage index 2
 * gives the 95 % factors, 1.96 for infinite degrees of freedom and 2.7764 for 4.
 */
#include "engine/curvepoint.h"
#include "engine/gumbudget.h"
#include "engine/gumsensitivities.h"
#include "engine/tokens.h"
#include "platform/errors.h"
#include "support/gtest_qt.h"
#include "support/modelproject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds an initialized parameter named x whose value and two distribution parameters are given as
// text, as a user would type them.
TParameter Input(int kind, const char* valor, const char* parA, const char* parB = "") {
    TParameter p;
    p.Nombre = QStringLiteral("x");
    p.Distribucion = kind;
    p.Valor = QString::fromUtf8(valor);
    p.Par_a = QString::fromUtf8(parA);
    p.Par_b = QString::fromUtf8(parB);
    p.Inicializado = true;
    return p;
}

// Each case names a kind and its expected standard uncertainty, degrees of freedom and GUM flag.
// For example, rectangular 3 gives 3/sqrt(3), Poisson 9 gives sqrt(9) = 3, binomial 100, 0.5 gives
// sqrt(100 * 0.25) = 5, and chi-square 8 gives sqrt(2 * 8) = 4.
TEST(GumInputOf, StandardUncertaintyAndDegreesOfFreedomByKind) {
    TParameter normalDf = Input(DistCode::Normal, "10", "0.5");
    normalDf.UseDf = true;
    normalDf.Grados = QStringLiteral("4");
    // With the pooled option, S_pooled is the uncertainty and df_pooled the degrees of freedom, so
    // 0.6 and 12.
    TParameter pooled = Input(DistCode::Normal, "10", "0.5");
    pooled.UsePooled = true;
    pooled.S_pooled = QStringLiteral("0.6");
    pooled.df_pooled = QStringLiteral("12");
    // Grados 8 means nine readings averaged, so the pooled 0.6 is divided by sqrt(9) to give 0.2.
    // The degrees of freedom stay those of the pooled estimate, 12.
    TParameter pooledMean = pooled;
    pooledMean.UseDf = true;
    pooledMean.Grados = QStringLiteral("8"); // nine readings averaged
    TParameter rectDf = Input(DistCode::Rectangular, "0", "3");
    rectDf.UseDf = true;
    rectDf.Grados = QStringLiteral("7");
    // An experimental input takes its uncertainty from the stored stddev, not from Par_a, and its
    // degrees of freedom from Grados.
    TParameter experimental = Input(DistCode::Experimental, "5", "0.2");
    experimental.stddev = 0.25;
    experimental.Grados = QStringLiteral("9");
    // Pooled experimental input: 0.9 / sqrt(8 + 1) = 0.3, and df_pooled 20.7 becomes 20 degrees of
    // freedom.
    TParameter expPooled = experimental;
    expPooled.UsePooled = true;
    expPooled.S_pooled = QStringLiteral("0.9");
    expPooled.Grados = QStringLiteral("8");
    expPooled.df_pooled = QStringLiteral("20.7");
    // A Weibull input takes its uncertainty from the sample stddev, 1.5, not from its two
    // parameters.
    TParameter weibull = Input(DistCode::Weibull, "2", "3");
    weibull.stddev = 1.5;

    const float inf = kInfiniteDof;
    // allow is false for every kind whose uncertainty comes from its own distribution formula or
    // samples: gamma, exponential, beta, Poisson, binomial, negative binomial, Weibull and
    // chi-square.
    const struct {
        const char* name;
        TParameter p;
        double ui;
        float gl;
        bool allow;
    } cases[] = {
        {"normal", Input(DistCode::Normal, "10", "0.5"), 0.5, inf, true},
        {"normal with dof", normalDf, 0.5, 4.0f, true},
        {"normal pooled", pooled, 0.6, 12.0f, true},
        {"normal pooled mean", pooledMean, 0.2, 12.0f, true},
        {"rectangular", Input(DistCode::Rectangular, "0", "3"), std::sqrt(3.0), inf, true},
        {"rectangular with dof", rectDf, std::sqrt(3.0), 7.0f, true},
        {"triangular", Input(DistCode::Triangular, "0", "6"), 6 / std::sqrt(6.0), inf, true},
        {"constant", Input(DistCode::Constante, "5", ""), 0.0, inf, true},
        {"gamma", Input(DistCode::Gamma, "4", "2"), 4.0, inf, false},
        {"exponential", Input(DistCode::Exponencial, "2", ""), 2.0, inf, false},
        {"beta", Input(DistCode::Beta, "2", "2"), std::sqrt(4.0 / (16.0 * 5.0)), inf, false},
        {"student", Input(DistCode::Student, "1", "5", "0.3"), 0.3, 5.0f, true},
        {"poisson", Input(DistCode::Poisson, "9", ""), 3.0, inf, false},
        {"binomial", Input(DistCode::Binomial, "100", "0.5"), 5.0, inf, false},
        {"negative binomial", Input(DistCode::NegBinomial, "10", "0.5"), std::sqrt(20.0), inf,
         false},
        {"weibull from samples", weibull, 1.5, inf, false},
        {"chi-square", Input(DistCode::XiCuadrado, "8", ""), 4.0, inf, false},
        {"experimental", experimental, 0.25, 9.0f, true},
        {"experimental pooled", expPooled, 0.3, 20.0f, true},
        {"u-shaped", Input(DistCode::UShaped, "0", "2"), std::sqrt(2.0), inf, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TGumInput in = GumInputOf(c.p);
        EXPECT_TRUE(in.HasBudget);
        EXPECT_NEAR(in.ui, c.ui, 1e-12);
        EXPECT_EQ(in.gl, c.gl);
        EXPECT_EQ(in.allowGUM, c.allow);
    }
    // These kinds, including the raw codes 20 and 23, give no budget row at all.
    for (int kind : {DistCode::None, 20, 23, DistCode::Intermedio, DistCode::Resultado})
        EXPECT_FALSE(GumInputOf(Input(kind, "1", "1")).HasBudget) << kind;
}

TEST(GumInputOf, TextThatIsNoNumberRaisesTheConversionError) {
    TParameter p = Input(DistCode::Normal, "1", "0.1");
    p.UseDf = true;
    p.Grados = QStringLiteral("four");
    try {
        GumInputOf(p);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("'four' is not a valid floating point value"));
    }
}

// A project whose budget rows already hold their sensitivity terms, as ComputeSensitivities
// leaves them: GUM_ucomb the sum of squares and GUM_gl_ef the Welch-Satterthwaite denominator.
Project Budget(std::initializer_list<std::pair<double, float>> uiciAndDof) {
    // GUM_ucomb starts as the sum of the u_i c_i squares and GUM_gl_ef as the sum of (u_i c_i)^4 /
    // nu_i. Finish turns them into the combined uncertainty and the effective degrees of freedom.
    Project project;
    double sum = 0.0, denominator = 0.0;
    for (const auto& [uici, gl] : uiciAndDof) {
        TContribuyente row;
        row.GUM_uici = uici;
        row.GUM_uici2 = uici * uici;
        row.GUM_gl = gl;
        // A row above the infinity threshold adds nothing to the Welch-Satterthwaite denominator.
        row.GUM_uici4gl = gl > kInfiniteDofThreshold ? 0.0 : row.GUM_uici2 * row.GUM_uici2 / gl;
        sum += row.GUM_uici2;
        denominator += row.GUM_uici4gl;
        project.Contributors.push_back(row);
    }
    project.SimulStats.GUM_ucomb = sum;
    project.SimulStats.GUM_gl_ef = denominator;
    return project;
}

// The order matters: correlation terms are added to the sums before they are combined, and the
// effective degrees of freedom and coverage factor need the combined value.
void Finish(Project& project, int coverageIndex = 2) {
    AddCorrelationTerms(project);
    CombineBudget(project);
    ComputeEffectiveDof(project, coverageIndex);
}

TEST(GumCombination, EffectiveDegreesOfFreedomAndExpandedUncertainty) {
    // 0.1^2 + 0.2^2 = 0.05 and sqrt(0.05) = 0.2236. The shares are 0.01 / 0.05 = 20 % and 80 %,
    // and U = 1.96 * 0.2236 = 0.43827. A zero denominator gives 100000 degrees of freedom.
    Project two = Budget({{0.1, kInfiniteDof}, {0.2, kInfiniteDof}});
    Finish(two);
    EXPECT_NEAR(two.SimulStats.GUM_ucomb, 0.2236068, 1e-7);
    EXPECT_EQ(two.SimulStats.GUM_gl_ef, 100000.0);
    EXPECT_NEAR(two.SimulStats.GUM_k, 1.96, 5e-5);
    EXPECT_NEAR(two.SimulStats.GUM_U, 0.43827, 5e-5);
    EXPECT_NEAR(two.Contributors[0].GUM_percent, 20.0, 1e-4);
    EXPECT_NEAR(two.Contributors[1].GUM_percent, 80.0, 1e-4);

    // A single term keeps its own 4 degrees of freedom, and k is the 95 % Student factor for 4.
    Project alone = Budget({{0.5, 4.0f}});
    Finish(alone);
    EXPECT_NEAR(alone.SimulStats.GUM_gl_ef, 4.0, 1e-9);
    EXPECT_NEAR(alone.SimulStats.GUM_k, 2.7764, 1e-4);

    // u_c^4 / D = 0.4: below one degree of freedom the factor is taken for one.
    Project small = Budget({{1.0, 0.4f}});
    // One term with nu = 0.4 gives u_c^4 / D = 1 / (1 / 0.4) = 0.4. This is taken as 1, where the
    // 95 % factor is 12.706.
    Finish(small);
    EXPECT_EQ(small.SimulStats.GUM_gl_ef, 1.0);
    EXPECT_NEAR(small.SimulStats.GUM_k, 12.706, 1e-3);
}

TEST(GumCombination, NoUncertaintyAtAllGivesZeroWithoutDivision) {
    // A zero combined uncertainty must give zero U and zero shares without dividing by it, and
    // still 100000 degrees of freedom.
    Project constants = Budget({{0.0, kInfiniteDof}, {0.0, kInfiniteDof}});
    constants.SimulStats.GUM_interpol_uici = 0.0;
    Finish(constants);
    EXPECT_EQ(constants.SimulStats.GUM_ucomb, 0.0);
    EXPECT_EQ(constants.SimulStats.GUM_gl_ef, 100000.0);
    EXPECT_EQ(constants.SimulStats.GUM_U, 0.0);
    EXPECT_EQ(constants.SimulStats.GUM_interpol_percent, 0.0);
    for (const auto& row : constants.Contributors)
        EXPECT_EQ(row.GUM_percent, 0.0f);
}

// Two inputs of the committed correlation matrix, in column order.
void Correlate(Project& project, double r) {
    project.CorrelationConnected = true;
    // The two rows are correlated by r through a 2 x 2 matrix whose columns refer by Ref to
    // contributors 0 and 1.
    project.CorrelationMatrix = {{1.0, r}, {r, 1.0}};
    project.CholeskyReferences.resize(2);
    project.CholeskyReferences[0].Ref = 0;
    project.CholeskyReferences[1].Ref = 1;
}

TEST(GumCorrelation, TermsComeFromTheCommittedMatrix) {
    // u_c^2 = 1 + 1 + 2 * 0.5 * 1 * 1 = 3. The correlation term 1 is a third of it, 33.3 %.
    Project project = Budget({{1.0, kInfiniteDof}, {1.0, kInfiniteDof}});
    Correlate(project, 0.5);
    Finish(project);
    EXPECT_NEAR(project.SimulStats.GUM_ucomb * project.SimulStats.GUM_ucomb, 3.0, 1e-12);
    EXPECT_NEAR(project.SimulStats.GUM_correl_contrib, 1.0, 1e-12);
    EXPECT_NEAR(project.SimulStats.GUM_correl_percent, 100.0 / 3.0, 1e-9);

    // Not connected: the matrix is not used, whatever it holds.
    Project off = Budget({{1.0, kInfiniteDof}, {1.0, kInfiniteDof}});
    // Without the connection the sum stays 2, and the percentage left at 7 is neither used nor
    // reset.
    Correlate(off, 0.5);
    off.CorrelationConnected = false;
    off.SimulStats.GUM_correl_percent = 7.0;
    Finish(off);
    EXPECT_NEAR(off.SimulStats.GUM_ucomb, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(off.SimulStats.GUM_correl_percent, 7.0);
}

TEST(GumCorrelation, FullNegativeCorrelationCancelsWithoutRoundOffErrors) {
    // y = a + b with r = -1 and equal terms: u_c = 0 exactly or by round-off, never a root of a
    // negative number; the correlation terms then give nu = 0, counted as one.
    for (const double b : {0.1, 0.3 - 0.2, 0.1 + 2e-17}) {
        // 0.3 - 0.2 and 0.1 + 2e-17 differ from 0.1 only in the last bits, so the r = -1
        // cancellation may leave a tiny residue of either sign.
        Project project = Budget({{0.1, 4.0f}, {b, 4.0f}});
        Correlate(project, -1.0);
        Finish(project);
        EXPECT_NEAR(project.SimulStats.GUM_ucomb, 0.0, 1e-15);
        EXPECT_EQ(project.SimulStats.GUM_gl_ef, 1.0);
        EXPECT_NEAR(project.SimulStats.GUM_U, 0.0, 1e-13);
    }
}

TEST(GumCorrelation, EffectiveDegreesOfFreedomWithCorrelationTerms) {
    // r = 0 reduces to Welch-Satterthwaite over the columns.
    Project zero = Budget({{1.0, 4.0f}, {1.0, 4.0f}});
    // With r = 0 the correlation adds nothing: 2^2 / (1/4 + 1/4) = 8 degrees of freedom.
    Correlate(zero, 0.0);
    Finish(zero);
    EXPECT_NEAR(zero.SimulStats.GUM_gl_ef, 4.0 / (0.25 + 0.25), 1e-9);

    Project half = Budget({{1.0, 10.0f}, {2.0, 20.0f}});
    Correlate(half, 0.5);
    Finish(half);
    const double a = 1, b = 2, ba = 10, bb = 20, r = 0.5;
    // Expected denominator: 1/10 + 16/20 + 0.25 * 1 * 4 * 20.5 / 200 + 2 * 0.5 * 2 * (0.1 + 0.2) =
    // 1.6025. With u_c^2 = 7, nu is 49 / 1.6025, about 30.58.
    const double d = a * a * a * a / ba + b * b * b * b / bb +
                     r * r * a * a * b * b * (2 * ba + 0.5) / (ba * bb) +
                     2 * r * a * b * (a * a / ba + b * b / bb);
    const double uc2 = 1 + 4 + 2 * r * a * b;
    EXPECT_NEAR(half.SimulStats.GUM_gl_ef, uc2 * uc2 / d, 1e-9);
}

// The GUM steps of a run on a project made from a model, without the Monte Carlo part.
void RunGum(Project& project, int coverageIndex = 2, const TCurveData* curve = nullptr) {
    // An ASSERT failing inside this helper returns only from the helper, so the caller's checks
    // then run on an unfinished budget and fail as well.
    ScriptedPrompts prompts;
    TRunSnapshot snapshot = SnapshotOf(project, coverageIndex);
    TRunTokens run;
    ASSERT_TRUE(PrepareTokens(project, snapshot, run, prompts));
    ASSERT_TRUE(FillTokenSamples(project, run, prompts));
    BuildBudget(project);
    ComputeSensitivities(project, run, curve);
    AddCorrelationTerms(project);
    CombineBudget(project);
    ComputeEffectiveDof(project, coverageIndex);
}

constexpr int kFew = 20; // the GUM reads no samples but those of the sample-based kinds

TEST(GumBudget, SumOfNormalAndRectangular) {
    // Contributors[0] is the output row, and the inputs follow from 1. b's rectangular half-width
    // sqrt(3) * 0.2 gives u = 0.2, so this is the hand-built two-term budget again.
    Project project = MakeModelProject("y=a+b",
                                       {{"a", DistCode::Normal, 1.0, 0.1},
                                        {"b", DistCode::Rectangular, 2.0, std::sqrt(3.0) * 0.2}},
                                       kFew);
    RunGum(project);
    const TSimulStatParameters& s = project.SimulStats;
    EXPECT_NEAR(s.GUM_Resultado, 3.0, 1e-15);
    EXPECT_NEAR(s.GUM_ucomb, 0.2236068, 1e-7);
    EXPECT_EQ(s.GUM_gl_ef, 100000.0);
    EXPECT_NEAR(s.GUM_k, 1.96, 5e-5);
    EXPECT_NEAR(s.GUM_U, 0.43827, 5e-5);
    EXPECT_NEAR(project.Contributors[1].GUM_percent, 20.0, 1e-4);
    EXPECT_EQ(project.Contributors[0].GUM_percent, 0.0f); // the output row
    EXPECT_EQ(project.Contributors[2].Nombre, QStringLiteral("b"));
    EXPECT_EQ(project.Contributors[2].Esperanza, 2.0);
}

TEST(GumBudget, SensitivitiesOfAProduct) {
    // For y = a b, c_a is b = 3 and c_b is a = 2. sqrt((3 * 0.1)^2 + (2 * 0.2)^2) = sqrt(0.25) =
    // 0.5.
    Project project = MakeModelProject(
        "y=a*b", {{"a", DistCode::Normal, 2.0, 0.1}, {"b", DistCode::Normal, 3.0, 0.2}}, kFew);
    RunGum(project);
    EXPECT_NEAR(project.Contributors[1].GUM_ci, 3.0, 1e-12);
    EXPECT_NEAR(project.Contributors[2].GUM_ci, 2.0, 1e-12);
    EXPECT_NEAR(project.SimulStats.GUM_ucomb, 0.5, 1e-12);
    EXPECT_NEAR(project.SimulStats.GUM_Resultado, 6.0, 1e-15);
}

TEST(GumBudget, DegreesOfFreedomOfASingleInput) {
    // c = 2 times u = 0.5 gives u_c = 1, and the single input's 4 degrees of freedom carry over.
    Project project = MakeModelProject("y=2*a", {{"a", DistCode::Normal, 1.0, 0.5, "4"}}, kFew);
    RunGum(project);
    EXPECT_NEAR(project.SimulStats.GUM_gl_ef, 4.0, 1e-9);
    EXPECT_NEAR(project.SimulStats.GUM_ucomb, 1.0, 1e-12);
    EXPECT_NEAR(project.SimulStats.GUM_k, 2.7764, 1e-4);
}

TEST(GumBudget, ConstantInputsGiveNoUncertainty) {
    // Constant inputs give no uncertainty, so the result is exact and the degrees of freedom fall
    // back to 100000.
    Project project = MakeModelProject(
        "y=a+b", {{"a", DistCode::Constante, 1.0, 0.0}, {"b", DistCode::Constante, 2.0, 0.0}},
        kFew);
    RunGum(project);
    EXPECT_EQ(project.SimulStats.GUM_ucomb, 0.0);
    EXPECT_EQ(project.SimulStats.GUM_gl_ef, 100000.0);
    EXPECT_EQ(project.SimulStats.GUM_U, 0.0);
    EXPECT_EQ(project.SimulStats.GUM_Resultado, 3.0);
}

TEST(GumBudget, AGuideEndGaugeCalibration) {
    // Calibration of an end gauge against a standard (the GUM's example H.1), in nm and degC.
    Project project = MakeModelProject("l=ls+d-ls*(dalpha*theta+alphas*dtheta)",
                                       {{"ls", DistCode::Normal, 50000623, 25, "18"},
                                        {"d", DistCode::Normal, 215, 9.7, "25.6"},
                                        {"dalpha", DistCode::Rectangular, 0, 1e-6, "50"},
                                        {"theta", DistCode::Normal, -0.1, 0.41},
                                        {"alphas", DistCode::Rectangular, 11.5e-6, 2e-6},
                                        {"dtheta", DistCode::Rectangular, 0, 0.05, "2"}},
                                       kFew);
    // Contributors 1 to 6 follow the input order: ls, d, dalpha, theta, alphas, dtheta.
    RunGum(project, 4); // p = 99 %
    const TSimulStatParameters& s = project.SimulStats;
    EXPECT_NEAR(s.GUM_Resultado, 50000838, 1e-6);
    EXPECT_NEAR(s.GUM_ucomb, 32, 0.5);
    EXPECT_EQ(static_cast<int>(s.GUM_gl_ef), 16);
    EXPECT_NEAR(s.GUM_k, 2.92, 0.005);
    EXPECT_NEAR(s.GUM_U, 93, 0.6);
    // The temperature and expansion coefficient enter only in the second order.
    EXPECT_EQ(project.Contributors[4].GUM_ci, 0.0);
    // At dalpha = 0 and dtheta = 0 the first derivatives with respect to theta and alphas are 0.
    EXPECT_EQ(project.Contributors[5].GUM_ci, 0.0);
    // c for dtheta is -ls * alphas = -50000623 * 11.5e-6 = -575.007.
    EXPECT_NEAR(project.Contributors[6].GUM_ci, -575.007, 1e-3);
}

TEST(GumBudget, ADegreesOfFreedomOfZeroIsAnError) {
    // A typed 0 degrees of freedom must stop the run with a MathError.
    Project project = MakeModelProject("y=a", {{"a", DistCode::Normal, 1.0, 0.5, "0"}}, kFew);
    EXPECT_THROW(RunGum(project), MathError);
}

TEST(GumBudget, FallingCalibrationCurveFromOneFit) {
    // y = reg_x(v) on a falling straight line whose Monte Carlo fits differ trial by trial.
    Project project = MakeModelProject("y=reg_x(v)", {{"v", DistCode::Normal, 4.0, 0.1}}, kFew);
    // Here the curve's fits are given directly, not read from a connected project.
    project.CurveConnected = true;
    std::vector<TRegResultados> fits(kFew + 1);
    for (size_t k = 0; k < fits.size(); ++k) {
        // Fit k has intercept 10 + 0.01k and slope -2 - 0.001k, so the fits differ, but the checks
        // below use fit 0 alone.
        fits[k].Term_0 = 10.0L + 0.01L * k;
        fits[k].Term_1 = -2.0L - 0.001L * k;
    }
    TCurveData curve;
    curve.RegressionTrials = fits;
    curve.CurvePointCount = 10;
    curve.CurveMeanX = 3.0L;
    curve.CurveMeanY = 4.0L;
    curve.CurveSxx = 20.0L;
    curve.CurveResidualSd = 0.05L;
    curve.Replicates = 3;
    // What the evaluation over the trials leaves: the signed mean of the u_s.
    project.SimulStats.GUM_interpolation_model = true;
    // The interpolation uncertainty is set negative, as the trials leave it, so that the run must
    // drop its sign.
    project.SimulStats.GUM_interpol_ui = -0.02;
    RunGum(project, 2, &curve);
    const TSimulStatParameters& s = project.SimulStats;
    // reg_x inverts y = 10 - 2x, so x = (v - 10) / -2 = 3 at v = 4, and c = 1 / -2.
    EXPECT_NEAR(project.Contributors[1].GUM_ci, -0.5, 1e-12); // 1 / B1 of the first fit only
    EXPECT_NEAR(s.GUM_Resultado, (4.0 - 10.0) / -2.0, 1e-12);
    // The sign is dropped: -0.02 becomes 0.02.
    EXPECT_EQ(s.GUM_interpol_ui, 0.02);
    EXPECT_NEAR(s.GUM_interpol_ci, 1.0, 1e-9);
    EXPECT_NEAR(s.GUM_interpol_uici, 0.02, 1e-9);
    // 10 curve points minus 2 fitted terms give 8 degrees of freedom.
    EXPECT_EQ(s.GUM_interpol_gl, 8.0);
    const double uc2 = 0.05 * 0.05 + 0.02 * 0.02;
    EXPECT_NEAR(s.GUM_ucomb, std::sqrt(uc2), 1e-12);
    EXPECT_NEAR(s.GUM_interpol_percent, 0.02 * 0.02 * 100 / uc2, 1e-9);
    // v has infinite degrees of freedom, so only the curve term is in the denominator. u_c^2 =
    // 0.0025 + 0.0004 = 0.0029, and the curve's share is 0.0004 / 0.0029, about 13.8 %.
    EXPECT_NEAR(s.GUM_gl_ef, uc2 * uc2 / (std::pow(0.02, 4) / 8), 1e-6);
}

// Calibration data with uncertainties of their own: the value comes from the fit of the data as
// typed, and the spread of the Monte Carlo fits where the model reads the curve (v = x + 1)
// joins both the curve's uncertainty and the raise its sensitivity coefficient is taken over.
// The square makes that coefficient, 2 F + U, show the raise U.
TEST(GumBudget, SpreadOfTheFitsEntersTheCurveTerm) {
    TRegResultados typed;
    typed.Term_0 = 1;
    typed.Term_1 = 2;
    typed.Ord2Term_0 = 1;
    typed.Ord2Term_1 = 0.5L;
    typed.Ord2Term_2 = 0.2L;
    // The offsets k - 1.5 run -1.5, -0.5, 0.5, 1.5 and sum to 0, so the four fits average to the
    // typed coefficients.
    std::vector<TRegResultados> fits(4, typed);
    for (size_t k = 0; k < fits.size(); ++k) {
        const long double d = k - 1.5L;
        fits[k].Term_0 += 0.02L * d;
        fits[k].Term_1 -= 0.01L * d;
        fits[k].Ord2Term_0 += 0.03L * d;
        fits[k].Ord2Term_1 -= 0.01L * d;
        fits[k].Ord2Term_2 += 0.002L * d;
    }
    // TypedFit is the fit of the data as typed, from which the value is taken. RegressionTrials
    // are the Monte Carlo fits whose spread s2 enters the term.
    const TCurveData curve{.RegressionTrials = fits,
                           .CurvePointCount = 10,
                           .CurveMeanX = 3,
                           .CurveMeanY = 7,
                           .CurveSxx = 20,
                           .CurveSumX2 = 110,
                           .CurveResidualSd = 0.05L,
                           .CurveOrd2ResidualSd = 0.06L,
                           .CurveOrd2Sxx = 20,
                           .CurveOrd2Sxx2 = 100,
                           .CurveOrd2Sx2x2 = 600,
                           .TypedFit = typed};
    // Worked out by hand at v = 4 (40 digits): F the typed curve there, u_s its uncertainty by
    // the prediction formulas, s2 the sample variance of the four fits' values there. Then
    // u_i = sqrt(0.02^2 + s2), U = sign(u_s) sqrt(u_s^2 + s2) and c_i = ((F + U)^2 - F^2) / U.
    // REG_Y:  F = 9,      u_s = 0.05 sqrt(1/10 + 1/20),  s2 = 0.0004 * 5/3
    // REG_X:  F = 1.5,    u_s = 0.05/2 sqrt(1/3 + 1/10 + 9/80),  s2 = 1.0417942823495299e-5
    // ORD2_Y: F = 6.2,    u_s = 0.06 sqrt(1/10 + 1/20),  s2 = 0.022^2 * 5/3
    // ORD2_X: F = 2.8197051490249266 (0.2 F^2 + 0.5 F + 1 = 4), u_s = 0.025564708693582005,
    //         s2 = 1.9714790564951278e-4
    const struct {
        // dof is 8 for the straight line (10 points, 2 terms) and 7 for the second-order curve (3
        // terms).
        const char* model;
        double value, ui, ci, uici, dof;
    } cases[] = {
        {"y=REG_Y(x+1)^2", 9, 0.032659863237109041, 18.032274861218395, 0.5889316308213522, 8},
        {"y=REG_X(x+1)^2", 1.5, 0.020258774464994058, 3.0187500340308179, 0.061156176105623478, 8},
        {"y=ORD2_Y(x+1)^2", 6.2, 0.034737107920301406, 12.436696957185394, 0.43201488437383316, 7},
        {"y=ORD2_X(x+1)^2", 2.8197051490249266, 0.02443660994592975, 5.6685770982898044,
         0.13852080749933824, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // x has mean 3, so the curve is read at x + 1 = 4, the v of the hand-worked numbers.
        Project project = MakeModelProject(c.model, {{"x", DistCode::Normal, 3.0, 0.1}}, kFew);
        project.CurveConnected = true;
        project.SimulStats.GUM_interpolation_model = true;
        project.SimulStats.GUM_interpol_ui = -0.02; // the signed mean of the trials' u_s
        RunGum(project, 2, &curve);
        const TSimulStatParameters& s = project.SimulStats;
        // The model squares the curve's value, so the result is F^2.
        EXPECT_NEAR(s.GUM_Resultado, c.value * c.value, 1e-12);
        EXPECT_NEAR(s.GUM_interpol_ui, c.ui, 1e-15);
        EXPECT_NEAR(s.GUM_interpol_ci, c.ci, 1e-10 * c.ci);
        EXPECT_NEAR(s.GUM_interpol_uici, c.uici, 1e-10 * c.uici);
        // The coefficients and uncertainties are checked to a relative 1e-10 against the
        // hand-worked values, and the degrees of freedom exactly.
        EXPECT_EQ(s.GUM_interpol_gl, c.dof);
    }
}

} // namespace
