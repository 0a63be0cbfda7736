// The per-trial primitives of the run and the once-per-run routines of the model language.

#include "engine/ecuaciones.h"
#include "engine/evaluate.h"
#include "engine/formatresult.h"
#include "engine/modelfunctions.h"
#include "platform/errors.h"
#include "platform/parallel.h"
#include "platform/prompts.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {
constexpr int kTrials = 1000000;

// Arguments in [lo, hi), inside the domain of the function measured.
std::vector<double> Arguments(double lo = 0.1, double hi = 0.9) {
    std::vector<double> x(kTrials);
    for (int i = 0; i < kTrials; ++i)
        x[size_t(i)] = lo + (hi - lo) * i / kTrials;
    return x;
}

// The counter "per_value": the seconds one value costs.
void SetTimePerValue(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTrials);
    state.counters["per_value"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTrials,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- in the run's own loop: the evaluator over 10^6 trials ----------------------------------

// The run spreads its blocks over the cores; these figures are per value on one core.
class TOneThread : public TParallelWorkers {
public:
    TOneThread() : TParallelWorkers(1) {}
};

// A one-token step of the evaluator: "x f" for a function, "x right op" for an operator, with
// the samples of x in an array as an input's are.
void BM_RunLoop(benchmark::State& state, std::vector<TCompiledToken> program, double lo, double hi,
                double right) {
    const std::vector<double> x = Arguments(lo, hi);
    std::vector<double> y(kTrials);
    std::vector<TOperandView> operands(program.size());
    operands[0].Values = x.data();
    if (program.size() == 3) operands[1].Scalar = right;
    TEvaluation e;
    e.Program = program;
    e.Operands = operands;
    e.Trials = kTrials;
    // Library code between runs (a hash table lookup of a name) may leave the vector unit
    // dirty; the run must not care.
    benchmark::DoNotOptimize(FunctionCode(QStringLiteral("sin")));
    const TOneThread oneThread; // the cost per value on one core
    for (auto _ : state) {
        EvaluatePostfix(e, y);
        benchmark::DoNotOptimize(y.data());
    }
    SetTimePerValue(state);
}

// Arguments for the functions whose domain lies outside (0, 1).
bool NeedsArgumentAboveOne(TModelFunction f) {
    return f == TModelFunction::ArcCosh || f == TModelFunction::ArcSec ||
           f == TModelFunction::ArcCsc || f == TModelFunction::ArcCoth;
}

// Every function the evaluator computes and every operator, registered by name.
const bool kRunLoopsRegistered = [] {
    for (const QString& name : kFunctionList.split(u' ', Qt::SkipEmptyParts)) {
        const TModelFunction f = FunctionCode(name);
        if (f >= TModelFunction::Pi || name == QStringLiteral("cosecant")) continue;
        const bool above = NeedsArgumentAboveOne(f);
        benchmark::RegisterBenchmark(
            ("BM_RunLoop/" + name.toStdString()).c_str(), BM_RunLoop,
            std::vector<TCompiledToken>{{TTokenKind::Operand}, {TTokenKind::Function, 0, f}},
            above ? 1.1 : 0.1, above ? 1.9 : 0.9, 0.0)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char op : std::string("+-*/^"))
        benchmark::RegisterBenchmark((std::string("BM_RunLoop/operator") + op).c_str(), BM_RunLoop,
                                     std::vector<TCompiledToken>{{TTokenKind::Operand},
                                                                 {TTokenKind::Operand},
                                                                 {TTokenKind::Operator, op}},
                                     0.1, 0.9, 2.0)
            ->Unit(benchmark::kMillisecond);
    // The exponents with exact forms, and one that takes Power's logarithm and exponential in
    // extended precision.
    for (const double exponent : {0.5, -0.5, 1.5, -1.0, 3.0, 0.3})
        benchmark::RegisterBenchmark(
            ("BM_RunLoop/operator^" + QString::number(exponent).toStdString()).c_str(), BM_RunLoop,
            std::vector<TCompiledToken>{
                {TTokenKind::Operand}, {TTokenKind::Operand}, {TTokenKind::Operator, '^'}},
            0.1, 0.9, exponent)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// A plain loop calling the library's sin, the floor the run's loop is measured against.
void BM_PlainLoopSin(benchmark::State& state) {
    const std::vector<double> x = Arguments();
    std::vector<double> y(kTrials);
    ClearFpFlags();
    for (auto _ : state) {
        for (int i = 0; i < kTrials; ++i)
            y[size_t(i)] = std::sin(x[size_t(i)]);
        benchmark::DoNotOptimize(y.data());
    }
    SetTimePerValue(state);
}
BENCHMARK(BM_PlainLoopSin)->Unit(benchmark::kMillisecond);

// A model of 100 nested sin over 10^5 trials: the function's cost dominates the run.
void BM_NestedSin(benchmark::State& state) {
    constexpr int kDepth = 100, kNestedTrials = 100000;
    std::vector<TCompiledToken> program{{TTokenKind::Operand}};
    for (int i = 0; i < kDepth; ++i)
        program.push_back({TTokenKind::Function, 0, TModelFunction::Sin});
    const std::vector<double> x = Arguments();
    std::vector<double> y(kNestedTrials);
    std::vector<TOperandView> operands(program.size());
    operands[0].Values = x.data();
    TEvaluation e;
    e.Program = program;
    e.Operands = operands;
    e.Trials = kNestedTrials;
    const TOneThread oneThread;
    for (auto _ : state) {
        EvaluatePostfix(e, y);
        benchmark::DoNotOptimize(y.data());
    }
}
BENCHMARK(BM_NestedSin)->Unit(benchmark::kMillisecond);

// ---- in isolation ---------------------------------------------------------------------------

// One function applied to every trial, the code looked up once as the run does.
void BM_ApplyFunction(benchmark::State& state, const char* name) {
    const std::vector<double> x = Arguments();
    std::vector<double> y(kTrials);
    const TModelFunction code = FunctionCode(name);
    ClearFpFlags(); // as a pass of the run starts
    for (auto _ : state) {
        for (int i = 0; i < kTrials; ++i)
            y[size_t(i)] = ApplyFunction(code, x[size_t(i)]);
        benchmark::DoNotOptimize(y.data());
    }
    SetTimePerValue(state);
}
BENCHMARK_CAPTURE(BM_ApplyFunction, sin, "sin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, sqr, "sqr")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, sech, "sech")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, arcsech, "arcsech")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyFunction, radtodeg, "radtodeg")->Unit(benchmark::kMillisecond);

void BM_ApplyOperator(benchmark::State& state, char16_t op) {
    const std::vector<double> x = Arguments();
    std::vector<double> y(kTrials);
    ClearFpFlags();
    for (auto _ : state) {
        for (int i = 0; i < kTrials; ++i)
            y[size_t(i)] = ApplyOperator(op, x[size_t(i)], 2.0);
        benchmark::DoNotOptimize(y.data());
    }
    SetTimePerValue(state);
}
BENCHMARK_CAPTURE(BM_ApplyOperator, mul, u'*')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyOperator, pow, u'^')->Unit(benchmark::kMillisecond);

void BM_StudentCoverageFactor(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(StudentCoverageFactor(100000, 0.0027f));
}
BENCHMARK(BM_StudentCoverageFactor);

void BM_CombineEquations(benchmark::State& state) {
    const QString model = QStringLiteral("y=a*k+sin(m)/k^2\r\nk=b+1.5E-3*c\r\nm=2*pi*f*t+φ\r\n"
                                         "f=f0*(1+α*(T-20))");
    TSilentPrompts prompts;
    for (auto _ : state) {
        TEqResult r;
        CombineEquations(model, r, prompts);
        benchmark::DoNotOptimize(r.SimulEq);
    }
}
BENCHMARK(BM_CombineEquations);

} // namespace
