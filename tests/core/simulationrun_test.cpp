/*
 * Checks the simulation run end to end. Each test builds a model project from a formula and its
 * input distributions, runs it through the fixture's Run, and compares what the run writes back:
 * the first-order GUM_ figures and the Monte Carlo statistics in SimulStats, the Contributors
 * rows, and the text grids and labels in the shared result texts. The fixture holds one set of
 * texts, scripted prompts and a run environment. Tests hook progress, trial-count changes or a
 * calibration curve into that environment before calling Run, and several check what a refused,
 * stopped or thrown run leaves behind.
 */
#include "engine/gumbudget.h"
#include "engine/mccontributions.h"
#include "engine/simulationrun.h"
#include "platform/errors.h"
#include "support/gtest_qt.h"
#include "support/modelproject.h"
#include "texts/messagetable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

namespace {

// Most tests run this many trials, and their Monte Carlo tolerances (0.015 on a standard deviation
// of 2, for instance) are sized for it.
constexpr int kM = 100000; // the smallest trial count of the iterations box

class SimulationRun : public ::testing::Test {
protected:
    // Built-in messages let prompts.log be compared with literal texts, and every test starts from
    // the same seed, 7.
    void SetUp() override {
        UseBuiltInMessages();
        environment.Seed = 7u;
    }

    // The run writes into the fixture's texts and prompts, so a test reads its tables, labels and
    // messages from those members after the call.
    TRunResult Run(Project& project, const TRunSnapshot& snapshot) {
        return RunSimulation(project, snapshot, texts, prompts, environment);
    }
    // Takes the snapshot from the project as it stands; tests that need a snapshot differing from
    // the project build one with SnapshotOf and edit it instead.
    TRunResult Run(Project& project) { return Run(project, SnapshotOf(project)); }

    TResultTexts texts;
    ScriptedPrompts prompts;
    TRunEnvironment environment;
};

// Half-width of the Monte Carlo interval and its centre.
double HalfWidth(const Project& p) {
    // An interval from -3.88 to 3.88 gives (3.88 - (-3.88)) / 2 = 3.88.
    return (p.SimulStats.Intervalohasta - p.SimulStats.Intervalodesde) / 2;
}

// JCGM 101, 9.2: the additive model with four inputs of standard deviation 1.
TEST_F(SimulationRun, AdditiveModelOfFourInputs) {
    // The sum of four independent inputs of standard deviation 1 has variance 4, so the combined
    // uncertainty is 2 and the expanded one 1.96 * 2 = 3.92.
    const std::vector<TInputDef> normal = {{"x1", DistCode::Normal, 0, 1},
                                           {"x2", DistCode::Normal, 0, 1},
                                           {"x3", DistCode::Normal, 0, 1},
                                           {"x4", DistCode::Normal, 0, 1}};
    Project gauss = MakeModelProject("y=x1+x2+x3+x4", normal, kM);
    ASSERT_EQ(Run(gauss).Outcome, TRunOutcome::Completed) << prompts.log.join('\n').toStdString();
    EXPECT_NEAR(gauss.SimulStats.GUM_ucomb, 2.0, 1e-12);
    EXPECT_NEAR(gauss.SimulStats.GUM_U, 3.92, 0.001);
    EXPECT_NEAR(static_cast<double>(gauss.SimulStats.Std), 2.0, 0.015);
    EXPECT_NEAR(gauss.SimulStats.Intervalodesde, -3.92, 0.05);
    EXPECT_NEAR(gauss.SimulStats.Intervalohasta, 3.92, 0.05);

    // Only the kind and parA change; means and other fields stay those of the normal inputs.
    std::vector<TInputDef> rect = normal;
    for (auto& d : rect) {
        d.kind = DistCode::Rectangular;
        // An unchanged GUM_U of 3.92 requires each rectangular input to keep standard deviation 1,
        // which a half-width of sqrt(3) gives (sqrt(3) / sqrt(3) = 1); the Monte Carlo interval of
        // the non-normal sum comes out narrower, near 3.88.
        d.parA = std::sqrt(3.0);
    }
    Project uniform = MakeModelProject("y=x1+x2+x3+x4", rect, kM);
    ASSERT_EQ(Run(uniform).Outcome, TRunOutcome::Completed);
    EXPECT_NEAR(uniform.SimulStats.GUM_U, 3.92, 0.001);
    EXPECT_NEAR(HalfWidth(uniform), 3.88, 0.03);
    // Symmetric inputs around 0 put the interval's centre at 0.
    EXPECT_NEAR((uniform.SimulStats.Intervalodesde + uniform.SimulStats.Intervalohasta) / 2, 0.0,
                0.03);
}

// JCGM 101, 9.3.
TEST_F(SimulationRun, MassCalibration) {
    // The expected first-order uncertainty 0.0539 lies well below the Monte Carlo 0.0755, so each
    // method is checked against its own reference value, not against the other.
    Project project = MassCalibrationProject(kM);
    ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed);
    const TSimulStatParameters& s = project.SimulStats;
    EXPECT_NEAR(s.GUM_Resultado, 1.2340, 1e-9);
    EXPECT_NEAR(s.GUM_ucomb, 0.0539, 0.00005);
    EXPECT_NEAR(static_cast<double>(s.Mean), 1.2340, 0.001);
    EXPECT_NEAR(static_cast<double>(s.Std), 0.0755, 0.0008);
    EXPECT_NEAR(s.Intervalodesde, 1.0844, 0.004);
    EXPECT_NEAR(s.Intervalohasta, 1.3835, 0.004);
}

TEST_F(SimulationRun, ContributionsVaryOneInputAtATime) {
    // Varying one input at a time, a alone gives standard deviation 1, b alone 2 * 1 = 2, and the
    // constant c gives 0. The shares follow from the variances: 1 / (1 + 4) = 20% and 4 / 5 = 80%.
    Project project = MakeModelProject("y=a+2*b+c",
                                       {{"a", DistCode::Normal, 1, 1},
                                        {"b", DistCode::Normal, 2, 1},
                                        {"c", DistCode::Constante, 3, 0}},
                                       kM);
    project.ParameterList[0].Unidades = "mm";
    // Every row, the output's and the constant's included, starts with 99 so that a row the run
    // fails to reset would show it.
    project.Contributors.resize(4);
    for (auto& row : project.Contributors)
        row.Uncert = row.Uncertpercent = 99; // a former run
    // The contribution table as Update parameters leaves it: the names, no figures.
    texts.StringGrid1.Resize(4, 4);
    // Column 0 gets the names in list order, so row 0 is the output and rows 1 to 3 are a, b and
    // c.
    for (int row = 0; row < 4; ++row)
        texts.StringGrid1.SetCell(0, row, project.ParameterList[size_t(row)].Nombre);
    ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed);
    const auto& rows = project.Contributors;
    EXPECT_EQ(rows[0].Uncert, 0.0); // the output
    EXPECT_NEAR(rows[1].Uncert, 1.0, 0.07);
    EXPECT_NEAR(rows[2].Uncert, 2.0, 0.14);
    EXPECT_EQ(rows[3].Uncert, 0.0); // the constant
    EXPECT_NEAR(rows[1].Uncertpercent, 20.0, 3.0);
    EXPECT_NEAR(rows[2].Uncertpercent, 80.0, 3.0);
    EXPECT_EQ(rows[0].Uncertpercent, 0.0);
    // The shares are normalised over the varying inputs, so they add up to 100 to rounding, not
    // merely near it.
    EXPECT_NEAR(rows[1].Uncertpercent + rows[2].Uncertpercent, 100.0, 1e-9);

    // The table gets each share and uncertainty with the output's unit, as the report's chart
    // prints them; the output and the constant contribute nothing and show nothing.
    const QRegularExpression figures(R"(^(\d+\.\d)% \| (\d\.\dE-?\d\d) mm$)");
    const TTextGrid& table = texts.StringGrid1;
    EXPECT_EQ(table.Cell(1, 0), "");
    EXPECT_EQ(table.Cell(1, 3), "");
    for (int row : {1, 2}) {
        const QRegularExpressionMatch m = figures.match(table.Cell(1, row));
        ASSERT_TRUE(m.hasMatch()) << table.Cell(1, row).toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), rows[size_t(row)].Uncertpercent, 0.05);
        EXPECT_NEAR(m.captured(2).toDouble(), rows[size_t(row)].Uncert,
                    0.05 * rows[size_t(row)].Uncert);
    }
    // The names in column 0 are left as the table held them.
    EXPECT_EQ(table.Cell(0, 1), "a");
}

TEST_F(SimulationRun, ContributionsSkipOnlyInputsThatDoNotVary) {
    Project project = MakeModelProject("y=a+b+c",
                                       {{"a", DistCode::Normal, 0, 1},
                                        {"b", DistCode::Normal, 0, 1},
                                        {"c", DistCode::Normal, 0, 1}},
                                       kM);
    // b: a discrete input whose first two samples happen to be equal; c: all its first 1000
    // samples equal, later ones not.
    project.ParameterList[2].Distribucion = DistCode::Poisson;
    // ParameterSamples is indexed like ParameterList, with the output at 0, so index 2 holds b's
    // samples and index 3 holds c's.
    auto& b = project.ParameterSamples[2];
    for (int i = 0; i < kM; ++i)
        b[i] = i < 2 ? 3 : i % 5;
    auto& c = project.ParameterSamples[3];
    // c counts as not varying because the contributions look only at its first ContributionTrials
    // samples, even though later samples differ.
    std::fill(c.begin(), c.begin() + ContributionTrials, 4.0);
    ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed);
    EXPECT_GT(project.Contributors[2].Uncert, 1.0);
    EXPECT_EQ(project.Contributors[3].Uncert, 0.0);
}

TEST_F(SimulationRun, OneCommittedCorrelationForBothMethods) {
    Project project = MakeModelProject(
        "y=a+b", {{"a", DistCode::Normal, 0, 1}, {"b", DistCode::Normal, 0, 1}}, kM);
    TRunSnapshot snapshot = SnapshotOf(project);
    // The live grid holds a text that is no number; the committed matrix holds 0.5.
    snapshot.CorrelationGrid.append({"a", "1", "abc"});
    snapshot.CorrelationGrid.append({"b", "", "1"});
    snapshot.CorrelationTicked = true;
    // With correlation 0.5 between a and b, the variance of a + b is 1 + 1 + 2 * 0.5 = 3, which
    // both the first-order figure and the Monte Carlo variance must reach.
    project.CorrelationMatrix = {{1, 0.5}, {0.5, 1}};
    project.CorrelationConnected = true;
    ASSERT_EQ(Run(project, snapshot).Outcome, TRunOutcome::Completed)
        << prompts.log.join('\n').toStdString();
    EXPECT_NEAR(std::pow(project.SimulStats.GUM_ucomb, 2), 3.0, 0.01); // with the sample sd
    EXPECT_NEAR(project.SimulStats.Variance, 3.0, 0.05);

    // Not connected: neither method correlates, whatever the grid and the box say.
    project.CorrelationConnected = false;
    // The grid now holds a valid 0.5 and the box stays ticked, yet the expected variance stays 2.
    snapshot.CorrelationGrid[1][2] = QStringLiteral("0.5");
    ASSERT_EQ(Run(project, snapshot).Outcome, TRunOutcome::Completed);
    EXPECT_NEAR(std::pow(project.SimulStats.GUM_ucomb, 2), 2.0, 1e-12);
    EXPECT_NEAR(project.SimulStats.Variance, 2.0, 0.05);
}

TEST_F(SimulationRun, OutputWithoutSpreadEndsWithAMessageAndKeepsTheBudget) {
    // Two constants make y = 1 + 2 = 3 in every trial, so the Monte Carlo part has nothing to
    // spread over.
    Project project = MakeModelProject(
        "y=a+b", {{"a", DistCode::Constante, 1, 0}, {"b", DistCode::Constante, 2, 0}}, kM);
    // A stale histogram that the stopped run must clear.
    project.FrequencyTable.resize(102); // an earlier run's histogram
    const TRunResult result = Run(project);
    EXPECT_EQ(result.Outcome, TRunOutcome::Stopped);
    EXPECT_TRUE(project.FrequencyTable.empty());
    EXPECT_EQ(prompts.log, QStringList{QStringLiteral("error: ") + kOutputHasNoSpread});
    EXPECT_FALSE(project.SimulationRunning);
    // The first-order budget is still written and marked available, even though the run stops with
    // an error message.
    EXPECT_TRUE(project.ResultsAvailableFlag);
    EXPECT_EQ(project.SimulStats.GUM_Resultado, 3.0);
    EXPECT_EQ(project.SimulStats.GUM_U, 0.0);
    // The expected value is kM's 100000.
    EXPECT_EQ(project.SimulStats.GUM_gl_ef, 100000.0);
    EXPECT_EQ(project.SimulStats.Intervalodesde, 3.0);
}

TEST_F(SimulationRun, ProgressMovesPerTokenAndPerQuantity) {
    Project project = MakeModelProject(
        "y=a+2*b", {{"a", DistCode::Normal, 0, 1}, {"b", DistCode::Normal, 0, 1}}, kM);
    QStringList events;
    environment.Progress.Show = [&] { events.append("show"); };
    // Advance receives the cumulative position on the track, not a step.
    environment.Progress.Advance = [&](int w) { events.append(QString::number(w)); };
    environment.Progress.Hide = [&] { events.append("hide"); };
    ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed);
    // Five tokens (a 2 b * +) of 52 pixels, then three quantities capped at the track.
    EXPECT_EQ(events,
              (QStringList{"show", "52", "104", "156", "208", "260", "260", "260", "260", "hide"}));
}

TEST_F(SimulationRun, NotReadyShowsTheMessageAndSelectsTheRow) {
    Project project = MakeModelProject(
        "y=a+b", {{"a", DistCode::Normal, 0, 1}, {"b", DistCode::Normal, 0, 1}}, 1000);
    // Index 2 is b, so the expected SelectRow is one more, 3.
    project.ParameterList[2].Inicializado = false;
    texts.Resultado_res = QStringLiteral("kept");
    int changed = 0;
    environment.ChangeTrialCount = [&](int m) {
        changed = m;
        project.SampledTrials = m; // adapted
    };
    TRunSnapshot snapshot = SnapshotOf(project);
    // The snapshot asks for 200000 trials against the project's 1000, and the run is expected to
    // pass that number to ChangeTrialCount before its readiness check refuses to go on.
    snapshot.M = 200000;
    const TRunResult result = Run(project, snapshot);
    EXPECT_EQ(result.Outcome, TRunOutcome::NotReady);
    EXPECT_EQ(result.SelectRow, 3);
    EXPECT_EQ(changed, 200000); // the samples are adapted first
    EXPECT_EQ(
        prompts.log,
        QStringList{
            QStringLiteral("plain: ") +
            QStringLiteral("Cannot run the simulation. Incomplete initialization of parameters")});
    // A refused run leaves the earlier result text in place.
    EXPECT_EQ(texts.Resultado_res, QStringLiteral("kept"));
    EXPECT_FALSE(project.SimulationRunning);
}

TEST_F(SimulationRun, PressWhileRunningIsIgnored) {
    Project project = MakeModelProject("y=a", {{"a", DistCode::Normal, 0, 1}}, 1000);
    // A project marked as running makes Run refuse without touching statistics or prompts.
    project.SimulationRunning = true;
    project.SimulStats.GUM_U = 5;
    EXPECT_EQ(Run(project).Outcome, TRunOutcome::Refused);
    EXPECT_EQ(project.SimulStats.GUM_U, 5);
    EXPECT_TRUE(prompts.log.isEmpty());
}

// A failure in a late trial leaves the results of the run before whole: neither the blocks
// evaluated before it nor the values left on the stack after it reach them.
TEST_F(SimulationRun, NumericalErrorEndsTheRunAndTheNextRunWorks) {
    Project project = MakeModelProject("y=ln(a)", {{"a", DistCode::Normal, 1, 0.1}}, kM);
    ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed);
    const std::vector<double> before = project.SimulationResults;
    // With a's samples at index 1 replaced by 2.0, a single -1.0 at trial 77777 makes ln fail late
    // in the run.
    project.ParameterSamples[1].assign(kM, 2.0);
    project.ParameterSamples[1][77777] = -1.0;
    int hidden = 0;
    environment.Progress.Hide = [&] { ++hidden; };
    try {
        Run(project);
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(e.Text(), kInvalidFloatingPointOperation);
    }
    EXPECT_FALSE(project.SimulationRunning);
    EXPECT_FALSE(project.ResultsAvailableFlag);
    EXPECT_EQ(project.SimulationResults, before);
    // The progress bar is hidden exactly once even though the run ends by throwing.
    EXPECT_EQ(hidden, 1);
    // With the bad sample repaired, the next run completes, which shows the failure cleared the
    // running flag.
    project.ParameterSamples[1][77777] = 1.0;
    EXPECT_EQ(Run(project).Outcome, TRunOutcome::Completed);
    EXPECT_FALSE(project.SimulationRunning);
}

TEST_F(SimulationRun, InitialisationResetsWhatARunComputes) {
    Project project = MakeModelProject(
        "y=a+b", {{"a", DistCode::Normal, 0, 1}, {"b", DistCode::Normal, 0, 1}}, kM);
    ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed);
    EXPECT_GT(project.Contributors[2].Uncertpercent, 0.0);
    EXPECT_GE(project.SimulStats.TiempoSimulado, 0.0);
    // These two values are expected to survive the second run's reset, unlike the figures the run
    // computes.
    project.SimulStats.GUM_cifras_U = 3;
    project.Contributors[2].indice = 9;

    // b becomes a constant and the output loses its spread: nothing of the first run survives
    // in b's row or in the statistics the second run did not reach.
    TParameter& b = project.ParameterList[2];
    b.Distribucion = DistCode::Constante;
    project.ParameterSamples[2].assign(kM, 0.0);
    // With a at index 1 and b at index 2 both all zero, y is 0 in every trial and the run stops.
    project.ParameterSamples[1].assign(kM, 0.0);
    TRunSnapshot snapshot = SnapshotOf(project);
    // Index 0 of each list belongs to the output, so b gets "kg", and the output's description
    // "length" reaches ParameterList[0].
    snapshot.Units = QStringList{"mm", "m", "kg"};
    snapshot.Descriptions = QStringList{"length", "first", "second"};
    texts.StringGrid1.Resize(3, 3);
    // A stale figure that the reset must overwrite with "0".
    texts.StringGrid1.SetCell(2, 1, QStringLiteral("45.2"));
    EXPECT_EQ(Run(project, snapshot).Outcome, TRunOutcome::Stopped);
    const TContribuyente& row = project.Contributors[2];
    EXPECT_EQ(row.GUM_ui, 0.0);
    EXPECT_EQ(row.GUM_percent, 0.0f);
    EXPECT_EQ(row.Uncert, 0.0);
    EXPECT_EQ(row.Uncertpercent, 0.0);
    EXPECT_EQ(row.indice, 9);
    EXPECT_EQ(row.unidades, QStringLiteral("kg"));
    EXPECT_EQ(project.ParameterList[0].Descripcion, QStringLiteral("length"));
    EXPECT_EQ(project.SimulStats.Mean, 0.0L);
    EXPECT_EQ(project.SimulStats.JarqueVeraTxt, QString());
    EXPECT_EQ(project.SimulStats.GUM_cifras_U, 3);
    // A stopped run reports the normality test as "Unknown" in both StringGrid2 and Label12.
    EXPECT_EQ(texts.StringGrid2.Cell(1, 3), QStringLiteral("Unknown"));
    EXPECT_EQ(texts.Label12, QStringLiteral("Normality test (Jarque - Bera)  =  Unknown"));
    EXPECT_EQ(texts.StringGrid1.Cell(2, 1), QStringLiteral("0"));
}

TEST_F(SimulationRun, CalibrationCurveEntersBothMethods) {
    // y = reg_y(x) on an exactly known line y = 2 x + 1 whose residuals have sd 1.
    Project project = MakeModelProject("y=reg_y(x)", {{"x", DistCode::Normal, 5, 0.1}}, kM);
    project.CurveConnected = true;
    std::vector<TRegResultados> fits(kM + 1);
    for (auto& fit : fits) {
        fit.Term_0 = 1;
        fit.Term_1 = 2;
    }
    TCurveData curve;
    curve.RegressionTrials = fits;
    curve.CurvePointCount = 10;
    curve.CurveMeanX = 5;
    curve.CurveSxx = 40;
    curve.CurveResidualSd = 1;
    environment.Curve = &curve;
    ASSERT_EQ(Run(project).Outcome, TRunOutcome::Completed) << prompts.log.join('\n').toStdString();
    const TSimulStatParameters& s = project.SimulStats;
    // u_s = sqrt((x - 5)^2 / 40 + 1/10), about 0.316; Student t with 8 dof has sd 1.1547 u_s.
    EXPECT_NEAR(s.GUM_interpol_ui, std::sqrt(0.1), 0.002);
    EXPECT_EQ(s.GUM_interpol_gl, 8.0);
    EXPECT_NEAR(s.GUM_interpol_ci, 1.0, 1e-9);
    // The slope 2 times x's 0.1 gives variance 0.04, and the curve adds 0.1 with coefficient 1.
    EXPECT_NEAR(s.GUM_ucomb, std::sqrt(0.04 + 0.1), 0.002);
    // A Student t with 8 degrees of freedom has variance 8 / (8 - 2) times its scale squared,
    // hence 0.1 * 8 / 6.
    EXPECT_NEAR(static_cast<double>(s.Std), std::sqrt(0.04 + 0.1 * 8 / 6), 0.01);
    // The contribution of x holds the curve's deviates too.
    EXPECT_NEAR(project.Contributors[1].Uncert, std::sqrt(0.04 + 0.1 * 8 / 6), 0.04);
    EXPECT_NEAR(project.Contributors[1].GUM_ci, 2.0, 1e-9);
}

TEST_F(SimulationRun, ProductAtZeroMeansHasNoFirstOrderUncertaintyButRuns) {
    Project project = MakeModelProject(
        "y=a*b", {{"a", DistCode::Normal, 0, 1}, {"b", DistCode::Normal, 0, 1}}, kM);
    const TRunResult result = Run(project);
    ASSERT_EQ(result.Outcome, TRunOutcome::Completed);
    // Both partial derivatives of a * b equal the other input's mean, 0, so the first-order
    // uncertainty is exactly 0, while the product of two independent standard normals has standard
    // deviation 1.
    EXPECT_EQ(project.SimulStats.GUM_ucomb, 0.0);
    EXPECT_EQ(project.SimulStats.GUM_U, 0.0);
    EXPECT_NEAR(static_cast<double>(project.SimulStats.Std), 1.0, 0.02);
    // Varying b alone keeps a at its mean 0, so every product is 0.
    EXPECT_NEAR(project.Contributors[1].Uncert, 0.0, 1e-15); // b stays at its mean 0
    // Series2 of the chart still gets its 100 entries although the first-order uncertainty is 0.
    EXPECT_EQ(result.Chart.Series2.size(), 100u);
}

} // namespace
