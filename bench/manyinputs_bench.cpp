// A model of 2,000 inputs, y = the sum of 2,000 normal inputs, at M = 200,000, through the
// path of the headless driver: the model file read and opened (the quantities updated, every
// input drawn), the run, and the project released. Its counters split each pass: the draws,
// the run, and everything else (reading, updating, sizing the sample arrays, the correlation
// grid, releasing), which should take no longer than the draws and the run together.

#include "engine/simulationrun.h"
#include "files/modelcommands.h"
#include "files/modelopen.h"
#include "platform/machinememory.h"
#include "platform/random.h"
#include "tests/support/enginefixture.h"
#include "tests/support/modelproject.h"
#include "tests/support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

TModelFileContent SumOfNormals(int inputs, int trials) {
    TModelFileContent content;
    TParameter y;
    y.Nombre = QStringLiteral("y");
    y.Distribucion = DistCode::Resultado;
    y.Inicializado = true;
    content.Records.push_back(y);
    QStringList terms;
    for (int i = 1; i <= inputs; ++i) {
        terms.append(QStringLiteral("x%1").arg(i));
        content.Records.push_back(
            Quantity(terms.last(), DistCode::Normal, QString::number(i), QStringLiteral("0.5")));
    }
    content.Modelo = {QStringLiteral("y=") + terms.join(u'+')};
    content.Iteraciones = trials;
    return content;
}

// Arguments: the inputs and M.
void BM_SumOfManyInputs(benchmark::State& state) {
    UseBuiltInMessages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sum.vmd"));
    if (!SaveModelFile(path, SumOfNormals(int(state.range(0)), int(state.range(1))),
                       TInnerTagOrder::SaveAs)) {
        state.SkipWithError("model file not written");
        return;
    }
    double draws = 0, run = 0, other = 0;
    for (auto _ : state) {
        const auto started = TClock::now();
        double passDraws = 0, passRun = 0;
        {
            ScriptedPrompts prompts;
            const TModelFileContent content = ReadModelFile(path, TModelFileReader::Full);
            Project project;
            SetRandSeed(1);
            const TOpenResult opened = OpenModel(project, content, TModelFileReader::Full,
                                                 TOpenInput(), TInputContext(), prompts);
            passDraws = opened.sampleSeconds;
            const TRunSnapshot snapshot = SnapshotOf(project, opened.coverageIndex);
            TRunEnvironment environment;
            environment.Seed = 1u;
            TResultTexts texts;
            const auto running = TClock::now();
            const TRunResult result = RunSimulation(project, snapshot, texts, prompts, environment);
            passRun = SecondsSince(running);
            if (!opened.ready || result.Outcome != TRunOutcome::Completed)
                state.SkipWithError("the model did not run");
            benchmark::DoNotOptimize(project.SimulStats.GUM_U);
        }
        draws += passDraws;
        run += passRun;
        other += SecondsSince(started) - passDraws - passRun;
    }
    const auto perPass = benchmark::Counter::kAvgIterations;
    state.counters["draws_s"] = benchmark::Counter(draws, perPass);
    state.counters["run_s"] = benchmark::Counter(run, perPass);
    state.counters["other_s"] = benchmark::Counter(other, perPass);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_SumOfManyInputs)
    ->Args({2000, 200000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
