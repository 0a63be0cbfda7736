#include "engine/simulationrun.h"

#include "engine/correlation.h"
#include "engine/coverageinterval.h"
#include "engine/gumbudget.h"
#include "engine/gumsensitivities.h"
#include "engine/mccontributions.h"
#include "engine/outputstatistics.h"
#include "engine/samplememory.h"
#include "engine/tokens.h"
#include "platform/mathutil.h"
#include "platform/random.h"
#include "texts/messagetable.h"

#include <algorithm>

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The progress bar's arithmetic: a step of 260 / tokens per token of the evaluation and per
// quantity of the contributions, the width capped at the track.
class TProgressBar {
public:
    // With no tokens the step is 0, so the bar never moves.
    TProgressBar(const TRunProgress& progress, size_t tokens)
        : progress_(progress),
          step_(tokens > 0 ? static_cast<float>(ProgressTrackWidth) / tokens : 0.0f) {
        if (progress_.Show) progress_.Show();
    }
    // The width keeps growing with each call, so it is rounded and capped at the track once more
    // calls come than the step was sized for.
    void Advance() {
        width_ += step_;
        if (progress_.Advance)
            progress_.Advance(
                static_cast<int>(std::min<long long>(Round(width_), ProgressTrackWidth)));
    }

private:
    const TRunProgress& progress_;
    float step_;
    float width_ = 0.0f;
};

// Ends the run on every way out, errors included.
class TRunEnd {
public:
    TRunEnd(Project& project, const TRunProgress& progress)
        : project_(project), progress_(progress) {}
    // Runs once on every return from RunSimulation after InitRun, because copying is deleted.
    ~TRunEnd() {
        if (progress_.Hide) progress_.Hide();
        project_.SimulationRunning = false;
    }
    TRunEnd(const TRunEnd&) = delete;
    TRunEnd& operator=(const TRunEnd&) = delete;

private:
    Project& project_;
    const TRunProgress& progress_;
};

// Starts from default statistics but keeps the two GUM_cifras fields across runs.
void ResetRunStatistics(TSimulStatParameters& stats) {
    TSimulStatParameters fresh;
    fresh.GUM_cifras_U = stats.GUM_cifras_U;
    fresh.GUM_cifras_ustd = stats.GUM_cifras_ustd;
    stats = std::move(fresh);
}

void ResetResultTexts(TResultTexts& texts) {
    const QString unknown = Msg(kSlotUnknown);
    // Marks every value in column 1 of the statistics table as unknown, and resets column 2 of the
    // contribution table to "0".
    for (int row = 0; row < texts.StringGrid2.RowCount(); ++row)
        texts.StringGrid2.SetCell(1, row, unknown);
    texts.Label12 = Msg(kSlotNormalityTest) + QStringLiteral(" (Jarque - Bera)  =  ") + unknown;
    texts.Resultado_res = unknown;
    texts.Label60 = Msg(kSlotConfidenceInterval) + QStringLiteral("= ") + unknown;
    for (int row = 0; row < texts.StringGrid1.RowCount(); ++row)
        texts.StringGrid1.SetCell(2, row, QStringLiteral("0"));
}

} // namespace

// Returns true when the run may start. On false, selectRow is the grid row of the first quantity
// not yet initialised, or -1.
bool CheckBeforeRun(Project& project, const TRunSnapshot& snapshot, Prompts& prompts,
                    const TRunEnvironment& environment, int& selectRow) {
    selectRow = -1;
    // The trial-count change runs only when a callback is given. With no samples stored yet, a
    // mismatch left by the change does not stop the run.
    if (snapshot.M != project.SampledTrials && environment.ChangeTrialCount) {
        environment.ChangeTrialCount(snapshot.M);
        // Refused for want of memory; the change said so.
        if (project.SampledTrials != snapshot.M && !project.ParameterSamples.empty()) return false;
    }
    // The run's own arrays, and the correlated values, come on top of the samples.
    if (const QString refusal = SampleMemoryRefusal(project, SampleHolders(project), snapshot.M,
                                                    CorrelatedInputs(project));
        !refusal.isEmpty()) {
        prompts.ShowMessage(TMessageKind::Error, refusal);
        return false;
    }
    const auto& list = project.ParameterList;
    const auto first =
        std::find_if(list.begin(), list.end(), [](const TParameter& p) { return !p.Inicializado; });
    // Passes only when there is at least one quantity and every quantity is initialised.
    if (!list.empty() && first == list.end()) return true;
    prompts.ShowMessage(TMessageKind::Plain, Msg(kSlotIncompleteInit));
    // The row is the list index plus one, because row 0 of the grid is its header. An empty list
    // selects no row.
    selectRow = first == list.end() ? -1 : static_cast<int>(first - list.begin()) + 1;
    return false;
}

std::chrono::steady_clock::time_point InitRun(Project& project, const TRunSnapshot& snapshot,
                                              TResultTexts& texts,
                                              const TRunEnvironment& environment) {
    // A seed from the environment makes the run repeatable. Without one, the generator is
    // randomized.
    if (environment.Seed)
        SetRandSeed(*environment.Seed);
    else
        Randomize();
    const auto start = std::chrono::steady_clock::now();
    project.ResultsAvailableFlag = false;
    // The page of an earlier run is not this run's report.
    project.ReportHtmlPath.clear();
    project.ReportChartPath.clear();
    project.ReportPageFault.clear();
    ResetRunStatistics(project.SimulStats);
    ResetBudgetRows(project);
    ResetResultTexts(texts);
    project.SimulationRunning = true;
    // Copies only the units and descriptions the snapshot has entries for. Quantities beyond them
    // keep their own.
    for (size_t i = 0; i < project.ParameterList.size(); ++i) {
        if (i < static_cast<size_t>(snapshot.Units.size()))
            project.ParameterList[i].Unidades = snapshot.Units[i];
        if (i < static_cast<size_t>(snapshot.Descriptions.size()))
            project.ParameterList[i].Descripcion = snapshot.Descriptions[i];
    }
    return start;
}

void DiscardResults(Project& project) {
    project.ResultsAvailableFlag = false;
    project.ReportHtmlText.clear();
    project.ReportHtmlPath.clear();
    project.ReportChartPath.clear();
    project.ReportPageFault.clear();
    // The output array is as large as an input's samples: not kept for nothing.
    std::vector<double>().swap(project.SimulationResults);
    project.FrequencyTable.clear();
}

// Runs one simulation in a fixed order: check, init, tokens, samples, evaluation, moments and
// interval, GUM budget, Monte Carlo contributions, then histogram and statistics. Any early return
// leaves Outcome at Stopped.
TRunResult RunSimulation(Project& project, const TRunSnapshot& snapshot, TResultTexts& texts,
                         Prompts& prompts, const TRunEnvironment& environment) {
    TRunResult result;
    // A second call while a run is in progress returns without touching anything.
    if (project.SimulationRunning) return result;
    if (!CheckBeforeRun(project, snapshot, prompts, environment, result.SelectRow)) {
        result.Outcome = TRunOutcome::NotReady;
        return result;
    }
    const auto start = InitRun(project, snapshot, texts, environment);
    // Made right after InitRun set SimulationRunning, so every return below hides the progress bar
    // and clears the flag.
    TRunEnd end(project, environment.Progress);
    result.Outcome = TRunOutcome::Stopped;

    TRunTokens run;
    if (!PrepareTokens(project, snapshot, run, prompts)) return result;
    TProgressBar bar(environment.Progress, run.Program.size());
    // Correlated inputs are drawn through the correlation factor; otherwise each quantity is
    // filled on its own.
    const bool filled = project.CorrelationConnected
                            ? FillCorrelatedTokenSamples(project, snapshot, run, prompts)
                            : FillTokenSamples(project, run, prompts);
    if (!filled) return result;
    const auto advance = [&bar] { bar.Advance(); };
    if (!EvaluateModel(project, run, environment.Curve, prompts, advance,
                       result.CalibrationModelOrder))
        return result;

    // One pass for the moments gives the interval its minimum and maximum too.
    const TOutputMoments moments = ComputeOutputMoments(project.SimulationResults);
    ComputeCoverageInterval(project, snapshot, texts, moments);
    // The results count as available from here on, even if the spread check below ends the run as
    // Stopped.
    project.ResultsAvailableFlag = true;

    BuildBudget(project);
    ComputeSensitivities(project, run, environment.Curve);
    AddCorrelationTerms(project);
    CombineBudget(project);
    ComputeEffectiveDof(project, snapshot.CoverageIndex);

    ComputeMonteCarloBudget(project, run, environment.Curve, advance);
    FillContributionTable(project, texts.StringGrid1);

    // Written as a negation so that NaN bounds also end the run. A histogram needs Max above Min.
    if (!(moments.Max > moments.Min)) {
        // No histogram of an earlier run may stand beside these values.
        project.FrequencyTable.clear();
        prompts.ShowMessage(TMessageKind::Error, kOutputHasNoSpread);
        return result;
    }
    BuildHistogram(project, texts, result.Chart, moments);
    ComputeStatistics(project, texts, moments);

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Stored in days. For example, 43.2 s gives 43.2 / 86400 = 0.0005.
    project.SimulStats.TiempoSimulado = elapsed.count() / kSecondsPerDay;
    result.Outcome = TRunOutcome::Completed;
    return result;
}
