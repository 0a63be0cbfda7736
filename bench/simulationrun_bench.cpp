// The whole headless run (evaluation, coverage interval, GUM budget, contributions, histogram,
// statistics) for the mass calibration of a weight at M = 10^6, with the peak memory of the
// process.

#include "engine/simulationrun.h"
#include "platform/machinememory.h"
#include "tests/support/modelproject.h"
#include "texts/messagetable.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTrials = 1000000;

void BM_MassCalibrationRun(benchmark::State& state) {
    UseBuiltInMessages();
    Project project = MassCalibrationProject(kTrials);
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
    state.SetItemsProcessed(state.iterations() * kTrials);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
    state.counters["run_peak_growth_MB"] = PeakMemoryMegabytes() - before;
}
BENCHMARK(BM_MassCalibrationRun)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
