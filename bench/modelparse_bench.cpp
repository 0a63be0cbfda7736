// Parsing a model of many chained intermediate lines (y = a_n - 1, a_i = a_(i-1) + 1, a_1 = x):
// the combination alone, and "Update parameters" on it at M = 10^5 (parse, quantity list and
// sample arrays). Each case reports its own peak memory (PeakMB, the resident high-water mark
// reset before the case), so the memory is seen to stay linear in the model's size.

#include "bench/peakmemory.h"
#include "engine/ecuaciones.h"
#include "projectedits/updateparameters.h"
#include "texts/messagetable.h"

#include <benchmark/benchmark.h>

namespace {

QString ChainModel(int lines) {
    QString model = QStringLiteral("y=a%1-1").arg(lines - 1);
    for (int i = lines - 1; i > 1; --i)
        model += QStringLiteral("\r\na%1=a%2+1").arg(i).arg(i - 1);
    return model + QStringLiteral("\r\na1=x");
}

void BM_CombineChain(benchmark::State& state) {
    const QString model = ChainModel(static_cast<int>(state.range(0)));
    TSilentPrompts prompts;
    ResetPeakMemory();
    for (auto _ : state) {
        TEqResult r;
        CombineEquations(model, r, prompts);
        if (r.Error) state.SkipWithError("the model was refused");
        benchmark::DoNotOptimize(r.SimulEq);
    }
    state.counters["PeakMB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_CombineChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UpdateParametersChain(benchmark::State& state) {
    UseBuiltInMessages();
    TUpdateInput input;
    input.modelText = ChainModel(static_cast<int>(state.range(0)));
    input.trials = 100000;
    input.draw = false;
    TSilentPrompts prompts;
    const TInputContext context;
    ResetPeakMemory();
    for (auto _ : state) {
        Project project;
        const TUpdateResult r = UpdateParameters(project, input, context, prompts);
        if (!r.updated) state.SkipWithError("the model was refused");
        benchmark::DoNotOptimize(project.ParameterSamples.data());
    }
    state.counters["PeakMB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_UpdateParametersChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
