// The mass calibration of a weight at M = 10^6 and 2 10^6, on one thread and on every core: every
// input drawn again (as opening its file does), and the whole headless run (evaluation, coverage
// interval, GUM budget, contributions, histogram, statistics), with the peak memory of the
// process.

#include "engine/simulationrun.h"
#include "platform/machinememory.h"
#include "platform/parallel.h"
#include "projectedits/inputsampling.h"
#include "tests/support/modelproject.h"
#include "texts/messagetable.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

// Arguments: M, and the threads of the run (0: every core).
void BM_MassCalibrationRun(benchmark::State& state) {
    UseBuiltInMessages();
    std::optional<TParallelWorkers> workers;
    if (state.range(1) > 0) workers.emplace(static_cast<int>(state.range(1)));
    const int trials = static_cast<int>(state.range(0));
    Project project = MassCalibrationProject(trials);
    const TRunSnapshot snapshot = SnapshotOf(project);
    TResultTexts texts;
    ScriptedPrompts prompts;
    TRunEnvironment environment;
    environment.Seed = 1u;
    const double before = PeakMemoryMegabytes();
    for (auto _ : state) {
        const TRunResult result = RunSimulation(project, snapshot, texts, prompts, environment);
        if (result.Outcome != TRunOutcome::Completed) state.SkipWithError("run not completed");
        benchmark::DoNotOptimize(project.SimulStats.GUM_U);
    }
    state.SetItemsProcessed(state.iterations() * trials);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
    state.counters["run_peak_growth_MB"] = PeakMemoryMegabytes() - before;
}
// Arguments as above. The five inputs (two normal, three rectangular) with their standard
// deviations.
void BM_MassCalibrationDraw(benchmark::State& state) {
    std::optional<TParallelWorkers> workers;
    if (state.range(1) > 0) workers.emplace(static_cast<int>(state.range(1)));
    const int trials = static_cast<int>(state.range(0));
    Project project = MassCalibrationProject(trials);
    const TInputContext context;
    for (auto _ : state) {
        if (!LlenarMuestreoAleatorio(project, context).empty())
            state.SkipWithError("an input failed to draw");
        benchmark::DoNotOptimize(project.ParameterSamples.data());
    }
    state.SetItemsProcessed(state.iterations() * trials);
}
BENCHMARK(BM_MassCalibrationDraw)
    ->ArgsProduct({{1000000, 2000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

BENCHMARK(BM_MassCalibrationRun)
    ->ArgsProduct({{1000000, 2000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
