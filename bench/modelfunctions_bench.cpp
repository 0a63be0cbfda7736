// The per-trial primitives of the run and the once-per-run routines of the model language.

#include "engine/ecuaciones.h"
#include "engine/formatresult.h"
#include "engine/modelfunctions.h"
#include "platform/prompts.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
constexpr int kTrials = 1000000;

std::vector<double> Arguments() {
    std::vector<double> x(kTrials);
    for (int i = 0; i < kTrials; ++i)
        x[size_t(i)] = 0.1 + 0.8 * i / kTrials;
    return x;
}

// One function applied to every trial, the code looked up once as the run does.
void BM_ApplyFunction(benchmark::State& state, const char* name) {
    const std::vector<double> x = Arguments();
    std::vector<double> y(kTrials);
    const TModelFunction code = FunctionCode(name);
    for (auto _ : state) {
        for (int i = 0; i < kTrials; ++i)
            y[size_t(i)] = ApplyFunction(code, x[size_t(i)]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * kTrials);
}
BENCHMARK_CAPTURE(BM_ApplyFunction, sin, "sin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, sqr, "sqr")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, sech, "sech")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, arcsech, "arcsech")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, radtodeg, "radtodeg")->Unit(benchmark::kMillisecond);

void BM_ApplyOperator(benchmark::State& state, char16_t op) {
    const std::vector<double> x = Arguments();
    std::vector<double> y(kTrials);
    for (auto _ : state) {
        for (int i = 0; i < kTrials; ++i)
            y[size_t(i)] = ApplyOperator(op, x[size_t(i)], 2.0);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * kTrials);
}
BENCHMARK_CAPTURE(BM_ApplyOperator, mul, u'*')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyOperator, pow, u'^')->Unit(benchmark::kMillisecond);

void BM_StudentCoverageFactor(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(StudentCoverageFactor(100000, 0.0027f));
}
BENCHMARK(BM_StudentCoverageFactor);

class TQuietPrompts : public Prompts {
public:
    void ShowMessage(TMessageKind, const QString&) override {}
    TAnswer Ask(const QString&, bool) override { return TAnswer::No; }
    QString OpenFileName(const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

void BM_CombineEquations(benchmark::State& state) {
    const QString model = QStringLiteral("y=a*k+sin(m)/k^2\r\nk=b+1.5E-3*c\r\nm=2*pi*f*t+φ\r\n"
                                         "f=f0*(1+α*(T-20))");
    TQuietPrompts prompts;
    for (auto _ : state) {
        TEqResult r;
        CombineEquations(model, r, prompts);
        benchmark::DoNotOptimize(r.SimulEq);
    }
}
BENCHMARK(BM_CombineEquations);

} // namespace
