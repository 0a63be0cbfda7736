// Connecting a calibration curve: the checks before anything changes, the commit of a
// successful connection, the refresh of the regression-kind inputs, and a model that reads the
// curve through the run and the report.

#include "engine/simulationrun.h"
#include "files/reportcurve.h"
#include "files/reporttext.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "projectedits/curveconnection.h"
#include "support/gtest_qt.h"
#include "support/modelproject.h"
#include "texts/messagetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>

namespace {

// Trial count for the model runs below, whose means are checked to 0.002 and whose standard
// deviations are checked to a few per cent.
constexpr int kM = 100000;

// Five points x = 1..5 with u(X) 0.01, y = 3.1, 4.9, 7.2, 8.8, 11.0 and u(Y) 0.1. The third y is
// typed with a decimal comma, so a connection can be seen to rewrite it. Their least-squares line
// has mean x 3, mean y 7, Sxx 10 and Sxy 19.7, so B1 = 19.7 / 10 = 1.97 and B0 = 7 - 1.97 * 3 =
// 1.09; these are the figures checked throughout.
TCalibrationGrid PartGrid(int kindX = 4, int kindY = 4) {
    TCalibrationGrid g;
    g.KindX = kindX;
    g.KindY = kindY;
    const char* y[] = {"3.1", "4.9", "7,2", "8.8", "11.0"};
    for (int i = 0; i < 5; ++i)
        g.Rows[i] = {QString::number(i + 1), QStringLiteral("0.01"), QString::fromLatin1(y[i]),
                     QStringLiteral("0.1")};
    return g;
}

class Connection : public ::testing::Test {
protected:
    // Each case starts from the built-in message texts, in which the expected messages are
    // written, and from seed 99, so the drawn trials repeat from run to run.
    void SetUp() override {
        UseBuiltInMessages();
        SetRandSeed(99);
    }
    // The grid is passed by reference because a successful connection rewrites its cells, as the
    // comma case below shows.
    TConnectOutcome Connect(TCalibrationGrid& grid, int trials = 1000) {
        return ConnectCurve(project, grid, trials, context);
    }
    Project project;
    TInputContext context;
};

TEST_F(Connection, ExactDataConnectsAndConvertsCommas) {
    TCalibrationGrid grid = PartGrid();
    std::vector<int> progress;
    // Asking for 1000 trials leaves 1001 regression trials, and the progress callback's last
    // report is 100. With kind 4 on both axes the curve is marked ExactData and B1 is the typed
    // fit's 1.97 to within 1e-14.
    const TConnectOutcome out =
        ConnectCurve(project, grid, 1000, context, [&](int p) { progress.push_back(p); });
    ASSERT_TRUE(out.connected) << out.message.toStdString();
    EXPECT_EQ(grid.Rows[2][2], QStringLiteral("7.2"));
    EXPECT_TRUE(project.CurveConnected);
    EXPECT_EQ(project.RegressionTrials.size(), 1001u);
    EXPECT_NEAR(project.Curve.CurveB1, 1.97, 1e-14);
    EXPECT_TRUE(project.Curve.ExactData);
    EXPECT_EQ(progress.back(), 100);
}

// A connection past the machine's memory says so itself and keeps the curve connected before.
TEST_F(Connection, OutOfMemoryKeepsThePreviousCurve) {
    TCalibrationGrid grid = PartGrid();
    // A first connection at 1000 trials sets the curve and the trial count that the failed
    // connection must leave in place.
    ASSERT_TRUE(Connect(grid).connected);
    const TCalibrationCurve before = project.Curve;
    const size_t fits = project.RegressionTrials.size();
    // The progress callback throws std::bad_alloc during the 2000-trial connection. The outcome
    // still comes back, refused with "Out of memory", so the exception does not leave
    // ConnectCurve.
    const TConnectOutcome out =
        ConnectCurve(project, grid, 2000, context, [](int) { throw std::bad_alloc(); });
    EXPECT_FALSE(out.connected);
    EXPECT_EQ(out.message, QStringLiteral("Out of memory"));
    EXPECT_TRUE(project.CurveConnected);
    EXPECT_EQ(project.RegressionTrials.size(), fits);
    EXPECT_EQ(project.Curve.CurveB1, before.CurveB1);
}

// x = 20000 + k/16 and y = 3 - x plus a pattern orthogonal to 1, x and x^2: both orders give
// the line's own coefficients, exactly as the data allow.
TEST_F(Connection, DataFarFromZeroGiveTheirExactCoefficients) {
    // The pattern sums to 0 and also to 0 against k (-1 - 2 + 3 - 4 + 5 + 6 - 7). Each residual is
    // plus or minus 0.5, so the residual sum of squares is 8 * 0.25 = 2. Spread over 6 degrees of
    // freedom for the line and 5 for the second order, this gives the two residual standard
    // deviations checked below.
    const double pattern[] = {1, -1, -1, 1, -1, 1, 1, -1};
    TCalibrationGrid grid;
    grid.SetObservations(8);
    for (int k = 0; k < 8; ++k) {
        // x steps by 1/16, a power of two, so each x is an exact double even at 20000.
        const double x = 20000 + k / 16.0;
        grid.Rows[k] = {FloatToStr(x), QString(), FloatToStr(3 - x + 0.5 * pattern[k]), QString()};
    }
    ASSERT_TRUE(Connect(grid).connected);
    const TCalibrationCurve& c = project.Curve;
    EXPECT_NEAR(c.CurveB0, 3, 1e-6);
    EXPECT_NEAR(c.CurveB1, -1, 1e-6);
    EXPECT_NEAR(c.CurveOrd2B0, 3, 1e-6);
    EXPECT_NEAR(c.CurveOrd2B1, -1, 1e-6);
    EXPECT_NEAR(c.CurveOrd2B2, 0, 1e-6);
    EXPECT_NEAR(c.CurveResidualSd, std::sqrt(2.0 / 6), 1e-9);
    EXPECT_NEAR(c.CurveOrd2ResidualSd, std::sqrt(2.0 / 5), 1e-9);
    // Sums about the mean: Sxx of k/16 is 42/256; Sxx2 and Sx2x2 follow from x^2 - mean(x^2).
    EXPECT_NEAR(c.CurveSxx, 42.0 / 256, 1e-12);
    // x is symmetric about its mean 20000 + 3.5/16 = 20000.21875, so the cubic sum about the mean
    // vanishes. That leaves Sxx2, the sum of (x - mean) x^2, exactly equal to 2 * 20000.21875 *
    // Sxx.
    EXPECT_NEAR(c.CurveOrd2Sxx2, 2 * 20000.21875 * 42.0 / 256, 1e-6);
    // u(B1) = s / sqrt(Sxx), with s = sqrt(2/6) from the residuals above.
    EXPECT_NEAR(c.CurveB1StdError, std::sqrt(2.0 / 6) / std::sqrt(42.0 / 256), 1e-9);
}

TEST_F(Connection, RefusalsChangeNothing) {
    // The reference connection uses kind 1 for Y. Each refusal below must leave its connection
    // state, its B1 and its regression trials exactly as they are.
    TCalibrationGrid first = PartGrid(4, 1);
    ASSERT_TRUE(Connect(first).connected);
    const std::vector<TRegResultados> trials = project.RegressionTrials;
    const long double b1 = project.Curve.CurveB1;

    // Each case spoils one thing in a fresh grid and gives the exact message the connection must
    // return.
    struct TCase {
        const char* name;
        std::function<void(TCalibrationGrid&)> spoil;
        QString message;
    } cases[] = {
        {"kind of X not chosen", [](TCalibrationGrid& g) { g.KindX = 0; },
         "Choose the probability distribution of the uncertainty of X before connecting the curve"},
        {"kind of Y not chosen", [](TCalibrationGrid& g) { g.KindY = 0; },
         "Choose the probability distribution of the uncertainty of Y before connecting the curve"},
        {"kind out of range", [](TCalibrationGrid& g) { g.KindY = 7; },
         "Choose the probability distribution of the uncertainty of Y before connecting the curve"},
        {"three observations", [](TCalibrationGrid& g) { g.SetObservations(3); },
         "Cannot connect a curve with less than 4 pairs of data"},
        {"count beyond the rows", [](TCalibrationGrid& g) { g.Observations = 6; },
         "The grid holds 5 rows of data, not 6 observations"},
        {"text in a cell", [](TCalibrationGrid& g) { g.Rows[3][2] = QStringLiteral("8.8'x"); },
         "'8.8''x' is not a Real number"},
        {"empty cell", [](TCalibrationGrid& g) { g.Rows[4][0].clear(); },
         "'' is not a Real number"},
        {"negative uncertainty", [](TCalibrationGrid& g) { g.Rows[1][3] = QStringLiteral("-0.1"); },
         "'-0.1' is a negative uncertainty; an uncertainty is 0 or more"},
        {"every x 0: undetermined",
         [](TCalibrationGrid& g) {
             // Setting every x to 0 leaves no two distinct X values.
             for (auto& r : g.Rows)
                 r[0] = "0";
         },
         "The data leave the straight line undetermined: it needs 2 X values that differ in their "
         "first 12 digits"},
        {"x equal to 12 digits",
         [](TCalibrationGrid& g) {
             // The five x values run from 12345.6789012000 to 12345.6789012004. They differ only
             // past their twelfth significant digit, so the line counts them as one value.
             for (int i = 0; i < 5; ++i)
                 g.Rows[i][0] = QStringLiteral("12345.678901200%1").arg(i);
         },
         "The data leave the straight line undetermined: it needs 2 X values that differ in their "
         "first 12 digits"},
        {"two distinct x: no second order",
         [](TCalibrationGrid& g) {
             // Rows 1 and 2 hold x = 1 and rows 3 to 5 hold x = 2. Two distinct values are enough
             // to fix the line but not the second-order curve, which needs three.
             for (int i = 0; i < 5; ++i)
                 g.Rows[i][0] = i < 2 ? "1" : "2";
         },
         "The data leave the second-order curve undetermined: it needs 3 X values that differ in "
         "their first 12 digits"},
        {"through the origin on x = 0",
         [](TCalibrationGrid& g) {
             // With the intercept forced to 0, a line needs only one nonzero X. Setting all x to 0
             // supplies none, which gives the third form of the message.
             g.OriginForced = true;
             for (auto& r : g.Rows)
                 r[0] = "0";
         },
         "The data leave the straight line undetermined: it needs an X value other than 0"},
        {"a subnormal number", [](TCalibrationGrid& g) { g.Rows[2][2] = QStringLiteral("4e-320"); },
         "'4e-320' is too close to 0 to compute with: a value other than 0 needs a magnitude of "
         "at least 2.2250738585072014e-308"},
    };
    // SCOPED_TRACE labels each failure with its case name. Every case spoils its own fresh
    // PartGrid(4, 1), so the spoils never build on one another.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TCalibrationGrid grid = PartGrid(4, 1);
        c.spoil(grid);
        const TConnectOutcome out = Connect(grid);
        EXPECT_FALSE(out.connected);
        EXPECT_EQ(out.message, c.message);
        // After every refusal the project still holds the first connection: still connected, the
        // same B1, the same trial count and the same slope in trial 7.
        EXPECT_TRUE(project.CurveConnected);
        EXPECT_EQ(project.Curve.CurveB1, b1);
        ASSERT_EQ(project.RegressionTrials.size(), trials.size());
        EXPECT_EQ(project.RegressionTrials[7].Term_1, trials[7].Term_1);
    }
    // A refusal names the cells it is about.
    TCalibrationGrid equalY = PartGrid(4, 1);
    // The inverse method on five equal y values leaves the fit undetermined in Y. The refusal
    // points at column 2 (Y) with row -1, meaning the whole column rather than a single cell.
    equalY.Method = TFitMethod::ILS;
    for (auto& r : equalY.Rows)
        r[2] = "5";
    const TConnectOutcome flat = Connect(equalY);
    EXPECT_EQ(flat.place.column, 2);
    EXPECT_EQ(flat.place.row, -1);
    TCalibrationGrid text = PartGrid(4, 1);
    // A letter in the u(X) cell of row index 3 is read only because KindX is now 1 instead of the
    // constant kind 4. The refusal names column 1, row 3, and each Connect call is refused afresh.
    text.Rows[3][1] = QStringLiteral("x");
    text.KindX = 1;
    EXPECT_EQ(Connect(text).place.column, 1);
    EXPECT_EQ(Connect(text).place.row, 3);

    // The u of a constant kind is not read.
    TCalibrationGrid constantX = PartGrid(4, 1);
    // With KindX 4 the u(X) column is skipped, so even text that is not a number there still
    // connects.
    constantX.Rows[0][1] = QStringLiteral("anything");
    EXPECT_TRUE(Connect(constantX).connected);
}

TEST_F(Connection, FailedConnectionKeepsADisconnectedCurveDisconnected) {
    // After DisconnectCurve, a connection that fails inside the fit must not reconnect the old
    // curve or change the trial count. Total least squares on equal y values raises a division by
    // zero.
    TCalibrationGrid grid = PartGrid(4, 1);
    ASSERT_TRUE(Connect(grid).connected);
    DisconnectCurve(project);
    const size_t count = project.RegressionTrials.size();
    grid.Method = TFitMethod::TLS;
    for (auto& r : grid.Rows) r[2] = QStringLiteral("5"); // no covariance
    grid.KindY = 4;
    EXPECT_EQ(Connect(grid).message, kFloatingPointDivisionByZero);
    EXPECT_FALSE(project.CurveConnected);
    EXPECT_EQ(project.RegressionTrials.size(), count);
}

// An undetermined fit points at the values it is of; any other failed fit points nowhere.
TEST_F(Connection, OnlyAnUndeterminedFitPointsAtItsValues) {
    // Each case makes one column constant under one method. `place` is the column the refusal
    // names, or -1 for the total-least-squares case, whose failure is a division by zero rather
    // than an undetermined fit.
    const struct {
        const char* name;
        TFitMethod method;
        int spoiledColumn;
        int place;
    } cases[] = {
        {"every x alike", TFitMethod::OLS, 0, 0},
        {"every y alike, inverse", TFitMethod::ILS, 2, 2},
        {"every y alike, no covariance for the axis", TFitMethod::TLS, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCalibrationGrid grid = PartGrid();
        grid.Method = c.method;
        for (auto& r : grid.Rows)
            r[c.spoiledColumn] = QStringLiteral("5");
        const TConnectOutcome out = Connect(grid);
        EXPECT_FALSE(out.connected);
        EXPECT_FALSE(out.message.isEmpty());
        EXPECT_EQ(out.place.column, c.place);
    }
}

TEST_F(Connection, RegressionInputsAreRefreshedAsTheirPageWould) {
    // Three regression-kind inputs are set up, named for B0, B1 and Ureg. Each holds 500 zero
    // samples and is left uninitialised. Connecting at 500 trials must initialise them, fill their
    // Valor and Par_a from the curve, and replace their samples.
    const int m = 500;
    for (const char* coefficient : {"B0", "B1", "Ureg"}) {
        TParameter p;
        p.Nombre = QString::fromLatin1(coefficient);
        p.Distribucion = DistCode::Regresion;
        p.Par_b = QString::fromLatin1(coefficient);
        project.ParameterList.push_back(p); // not initialised: no curve when it was opened
        project.ParameterSamples.emplace_back(m, 0.0);
    }
    project.SampledTrials = m;
    // With residuals off, the B0 and B1 samples must be the regression trials' own intercepts and
    // slopes, matched trial for trial.
    context.CheckBoxResiduals = false;
    TCalibrationGrid grid = PartGrid(4, 1);
    ASSERT_TRUE(Connect(grid, m).connected);
    const TCalibrationCurve& c = project.Curve;
    const TParameter& b0 = project.ParameterList[0];
    const TParameter& b1 = project.ParameterList[1];
    const TParameter& ureg = project.ParameterList[2];
    EXPECT_TRUE(b0.Inicializado && b1.Inicializado && ureg.Inicializado);
    EXPECT_EQ(b1.Valor, FloatToStr(static_cast<double>(c.CurveB1)));
    EXPECT_EQ(b1.Par_a, FloatToStr(static_cast<double>(c.CurveB1StdDev)));
    EXPECT_EQ(ureg.Par_a, FloatToStr(static_cast<double>(c.CurveResidualSd)));
    for (int j = 0; j < m; ++j) {
        EXPECT_EQ(project.ParameterSamples[0][j], project.RegressionTrials[j].Term_0);
        EXPECT_EQ(project.ParameterSamples[1][j], project.RegressionTrials[j].Term_1);
    }
    // The spread of each input's samples is compared with the curve's figures: B1 within 10 % of
    // CurveB1StdDev, Ureg within 15 % of the residual standard deviation.
    EXPECT_NEAR(b1.stddev, c.CurveB1StdDev, 0.1 * c.CurveB1StdDev);
    EXPECT_NEAR(ureg.stddev, c.CurveResidualSd, 0.15 * c.CurveResidualSd);

    // With residuals the intercept's draws carry the standard error on top.
    context.CheckBoxResiduals = true;
    ASSERT_TRUE(Connect(grid, m).connected);
    // Trial 3 is enough to show the intercept's draw moving away from that trial's Term_0 once
    // residuals are on.
    EXPECT_NE(project.ParameterSamples[0][3], project.RegressionTrials[3].Term_0);
}

// A model reading the curve: y = REG_Y(x) with x constant 3 on the exactly known points.
class CurveModel : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltInMessages(); }
    // Builds the curve data from the project, passing a null pointer when CurveDataOf gives none.
    // It fixes the run seed at 5 and runs the model on a snapshot of the project.
    TRunResult Run(Project& project) {
        curve = CurveDataOf(project);
        TRunEnvironment environment;
        environment.Seed = 5u;
        environment.Curve = curve ? &*curve : nullptr;
        return RunSimulation(project, SnapshotOf(project), texts, prompts, environment);
    }
    std::optional<TCurveData> curve;
    TResultTexts texts;
    ScriptedPrompts prompts;
    TInputContext context;
};

TEST_F(CurveModel, RegYOfAConstantEndToEndWithTheReport) {
    // x is held at 3, which is the mean of the curve's x. The value there is 1.97 * 3 + 1.09 =
    // 7.00, and the fit's spread at that point reduces to s sqrt(1/5).
    Project project = MakeModelProject("y=REG_Y(x)", {{"x", DistCode::Constante, 3, 0}}, kM);
    TCalibrationGrid grid = PartGrid();
    ASSERT_TRUE(ConnectCurve(project, grid, kM, context).connected);
    const TRunResult result = Run(project);
    ASSERT_EQ(result.Outcome, TRunOutcome::Completed) << prompts.log.join('\n').toStdString();
    // 1.97 * 3 + 1.09 and a Student-t (3 dof) deviate of scale s sqrt(1/5).
    EXPECT_NEAR(static_cast<double>(project.SimulStats.Mean), 7.00, 0.002);
    // s = sqrt(SSres / (n - 2)) = sqrt(0.091 / 3), about 0.174, and times sqrt(0.2) it is about
    // 0.0779. A t with 3 degrees of freedom has standard deviation sqrt(3 / (3 - 2)) = sqrt(3),
    // hence the expected Std.
    const double scale = std::sqrt(0.091 / 3) * std::sqrt(0.2);
    EXPECT_NEAR(static_cast<double>(project.SimulStats.Std), scale * std::sqrt(3.0), 0.02);
    EXPECT_NEAR(project.SimulStats.GUM_interpol_ui, scale, 1e-12);
    // The GUM term's degrees of freedom are n - 2 = 5 - 2 = 3.
    EXPECT_EQ(project.SimulStats.GUM_interpol_gl, 3.0);

    // Expected report figures: std. err. (B0) = s sqrt(55/50), about 0.18267, and std. err. (B1) =
    // s sqrt(1/10), about 0.055076. R² = 1 - 0.091 / 38.9 = 0.997661. With both kinds 4 the typed
    // u are not read, and the errors due to the inputs print as 0.
    TReportWindowTexts window;
    window.Trials = kM;
    window.Curve = ReportCurveSummary(project.Curve, result.CalibrationModelOrder);
    const TReport report = BuildReport(project, texts, window, DefaultReportTemplate(),
                                       QStringLiteral("chart.jpg"), QString());
    const QString block = QStringLiteral(
        "Linear regression analysis(Ordinary Least Squares)\r\n"
        "y = B0 + B1.x\r\n"
        "B0 = 1.090000E00\r\n"
        "B1 = 1.970000E00\r\n"
        "std. err. (B0) = 1.826655E-01\r\n"
        "std. err. (B1) = 5.507571E-02\r\n"
        "Coefficient of determination = 0.997661\r\n"
        "\r\n"
        "Degrees of freedom = 3\r\n"
        "\r\n"
        "Standard errors due uncertainty of inputs\r\n"
        "std. err. (B0) = 0.000000E00\r\n"
        "std. err. (B1) = 0.000000E00\r\n");
    EXPECT_TRUE(report.TransMemo2.contains(block)) << report.TransMemo2.toStdString();
}

// A second-order curve has three coefficients, so its residuals have n - 3 degrees of
// freedom: in the Student-t deviate of every trial, in the GUM budget's curve term and in the
// report. Eight exact points on y = 1 + 0.5x + 0.2x^2 plus a cubic pattern orthogonal to the
// curve, read at the mean of x: u = s sqrt(1/8) with s^2 = 0.0264 / 5.
TEST_F(CurveModel, SecondOrderCurveHasNMinusThreeDegreesOfFreedom) {
    // The pattern's squares sum to 264, so residuals of 0.01 * pattern give SSres = 0.0264 over 8
    // - 3 = 5 degrees of freedom. x = 4.5 is the mean of 1..8, and the curve there is 1 + 2.25 +
    // 4.05 = 7.3.
    const double pattern[] = {-7, 5, 7, 3, -3, -7, -5, 7};
    TCalibrationGrid grid;
    grid.SetObservations(8);
    grid.KindX = grid.KindY = 4;
    for (int i = 0; i < 8; ++i) {
        const double x = i + 1;
        grid.Rows[i] = {FloatToStr(x), QStringLiteral("0"),
                        FloatToStr(1 + 0.5 * x + 0.2 * x * x + 0.01 * pattern[i]),
                        QStringLiteral("0")};
    }
    Project project = MakeModelProject("y=ORD2_Y(x)", {{"x", DistCode::Constante, 4.5, 0}}, kM);
    ASSERT_TRUE(ConnectCurve(project, grid, kM, context).connected);
    const TRunResult result = Run(project);
    ASSERT_EQ(result.Outcome, TRunOutcome::Completed) << prompts.log.join('\n').toStdString();
    const TSimulStatParameters& s = project.SimulStats;
    const double u = std::sqrt(0.0264 / 5) * std::sqrt(1.0 / 8);
    EXPECT_NEAR(static_cast<double>(project.SimulStats.Mean), 7.3, 0.002);
    // The standard deviation of a t with 5 degrees of freedom is sqrt(5/3); with 6 it would
    // be 5 % smaller.
    EXPECT_NEAR(static_cast<double>(s.Std) / (u * std::sqrt(5.0 / 3)), 1, 0.02);
    EXPECT_NEAR(s.GUM_interpol_ui, u, 1e-12);
    EXPECT_EQ(s.GUM_interpol_gl, 5.0);
    EXPECT_NEAR(s.GUM_gl_ef, 5.0, 1e-9);
    EXPECT_NEAR(s.GUM_k, 2.5706, 1e-4); // t(0.975; 5)

    TReportWindowTexts window;
    window.Trials = kM;
    window.Curve = ReportCurveSummary(project.Curve, result.CalibrationModelOrder);
    const TReport report = BuildReport(project, texts, window, DefaultReportTemplate(),
                                       QStringLiteral("chart.jpg"), QString());
    EXPECT_TRUE(report.TransMemo2.contains("y = B0 + B1.x + B2.x^2\r\n"));
    EXPECT_TRUE(report.TransMemo2.contains("\r\nDegrees of freedom = 5\r\n"))
        << report.TransMemo2.toStdString();
}

// Uncertain calibration data on an exact curve: the GUM value is that curve (the fit of the
// data as typed) at the estimate, and its uncertainty carries the spread the data's
// uncertainties give the curve, as the Monte Carlo fits do.
TEST_F(CurveModel, GumOfUncertainCalibrationDataFollowsTheTypedFit) {
    struct TCase {
        const char* name;
        const char* model;
        double input;
        TFitMethod method;
        int kindX;
        const char* ux;
        std::vector<double> x, y;
        double value; // the exact curve at the input
    };
    // y = 2x + 1, and y = 1 + 0.5x + 0.2x^2.
    const std::vector<double> x5{1, 2, 3, 4, 5}, line5{3, 5, 7, 9, 11};
    const std::vector<double> x6{1, 2, 3, 4, 5, 6}, curve6{1.7, 2.8, 4.3, 6.2, 8.5, 11.2};
    // Each value is the exact curve at the input: 2 * 3 + 1 = 7, REG_X inverting 6 to (6 - 1) / 2
    // = 2.5, then 2 * 2.5 + 1 = 6 and 2 * 4.5 + 1 = 10. The parabola gives 1 + 1.75 + 0.2 * 12.25
    // = 5.2, and ORD2_X solves 0.2x^2 + 0.5x + 1 = 5 by its positive root.
    const TCase cases[] = {
        {"REG_Y, u(Y) only", "y=REG_Y(x)", 3, TFitMethod::OLS, 4, "0", x5, line5, 7},
        {"REG_X, u(X) and u(Y)", "y=REG_X(x)", 6, TFitMethod::OLS, 1, "0.05", x5, line5, 2.5},
        {"REG_Y, inverse fit", "y=REG_Y(x)", 2.5, TFitMethod::ILS, 1, "0.05", x5, line5, 6},
        {"REG_Y, total fit", "y=REG_Y(x)", 4.5, TFitMethod::TLS, 1, "0.05", x5, line5, 10},
        {"ORD2_Y, u(X) and u(Y)", "y=ORD2_Y(x)", 3.5, TFitMethod::OLS, 1, "0.02", x6, curve6, 5.2},
        {"ORD2_X, u(X) and u(Y)", "y=ORD2_X(x)", 5, TFitMethod::OLS, 1, "0.02", x6, curve6,
         (-0.5 + std::sqrt(0.25 + 3.2)) / 0.4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Project project = MakeModelProject(c.model, {{"x", DistCode::Constante, c.input, 0}}, kM);
        TCalibrationGrid grid;
        grid.SetObservations(static_cast<int>(c.x.size()));
        grid.KindX = c.kindX;
        // Y is kind 1 with u(Y) 0.1 in every case. In the first case KindX 4 leaves u(X) unread;
        // in the others kind 1 draws X with u(X) 0.05 or 0.02.
        grid.KindY = 1;
        grid.Method = c.method;
        for (size_t i = 0; i < c.x.size(); ++i)
            grid.Rows[i] = {FloatToStr(c.x[i]), QString::fromLatin1(c.ux), FloatToStr(c.y[i]),
                            QStringLiteral("0.1")};
        // Reseeded for each case, so a case's draws do not depend on the cases run before it.
        SetRandSeed(7);
        ASSERT_TRUE(ConnectCurve(project, grid, kM, context).connected);
        ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed)
            << prompts.log.join('\n').toStdString();
        const TSimulStatParameters& s = project.SimulStats;
        EXPECT_NEAR(s.GUM_Resultado, c.value, 1e-9);
        // The combined GUM uncertainty must agree with the Monte Carlo standard deviation to
        // within 5 %.
        EXPECT_NEAR(s.GUM_ucomb / static_cast<double>(s.Std), 1, 0.05);
    }
}

// An indication no X of the curve gives (below the vertex of y = 1 + 0.5x + 0.2x^2, or beyond
// the real numbers on y = x / 4) stops the run naming the function and the value.
TEST_F(CurveModel, AnIndicationTheCurveCannotInvertStopsTheRunNamingIt) {
    // The parabola's lowest point is at x = -1.25, y = 0.6875, so 0.5 and -1e6 both lie below any
    // value it reaches. On y = x/4 the indication 1e308 would invert to 4e308, beyond the largest
    // double.
    const std::vector<double> x{1, 2, 3, 4, 5, 6}, parabola{1.7, 2.8, 4.3, 6.2, 8.5, 11.2},
        line{0.25, 0.5, 0.75, 1, 1.25, 1.5};
    const struct {
        const char* model;
        double input;
        const std::vector<double>& y;
        QString message;
    } cases[] = {
        {"y=ORD2_X(x)", 0.5, parabola,
         "ORD2_X cannot invert the calibration curve at 0.5: no value of X on the curve gives it"},
        {"y=ORD2_X(x)", -1e6, parabola,
         "ORD2_X cannot invert the calibration curve at -1000000: no value of X on the curve "
         "gives it"},
        {"y=REG_X(x)", 1e308, line,
         "REG_X cannot invert the calibration curve at 1E308: no value of X on the curve gives "
         "it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Project project = MakeModelProject(c.model, {{"x", DistCode::Constante, c.input, 0}}, kM);
        TCalibrationGrid grid;
        grid.SetObservations(static_cast<int>(x.size()));
        for (size_t i = 0; i < x.size(); ++i)
            grid.Rows[i] = {FloatToStr(x[i]), QString(), FloatToStr(c.y[i]), QString()};
        // The connection itself succeeds; the failure comes only from the run, as a MathError. If
        // the run does not throw, `stopped` stays empty and the comparison fails.
        ASSERT_TRUE(ConnectCurve(project, grid, kM, context).connected);
        QString stopped;
        try {
            Run(project);
        } catch (const MathError& e) {
            stopped = e.Text();
        }
        EXPECT_EQ(stopped, c.message);
    }
}

TEST_F(CurveModel, SecondOrderFunctionsNeedOrdinaryLeastSquares) {
    // Every method connects; the run stops only for ILS and TLS, logging the single plain prompt
    // kSecondOrderNeedsOls. The fixture's log carries over between iterations, so it is cleared
    // before each run.
    for (TFitMethod method : {TFitMethod::ILS, TFitMethod::TLS, TFitMethod::OLS}) {
        SCOPED_TRACE(static_cast<int>(method));
        Project project = MakeModelProject("y=ORD2_Y(x)", {{"x", DistCode::Constante, 3, 0}}, kM);
        TCalibrationGrid grid = PartGrid();
        grid.Method = method;
        ASSERT_TRUE(ConnectCurve(project, grid, kM, context).connected);
        prompts.log.clear();
        const TRunResult result = Run(project);
        if (method == TFitMethod::OLS) {
            ASSERT_EQ(result.Outcome, TRunOutcome::Completed);
            EXPECT_EQ(result.CalibrationModelOrder, 2);
        } else {
            EXPECT_EQ(result.Outcome, TRunOutcome::Stopped);
            EXPECT_EQ(prompts.log, QStringList{"plain: " + kSecondOrderNeedsOls});
        }
    }
}

} // namespace
