// Deeply nested models at M = 10^5: sin(sin(...(x)...)) with 1000 levels, after a string hash
// lookup of the kind that leaves the vector unit dirty (the evaluation must not pay for it),
// and the right-nested sin(x) + (sin(x) + (...)) whose stack is as deep as the model, with the
// case's peak memory (PeakMB, the resident high-water mark reset before the case).

#include "bench/peakmemory.h"
#include "engine/evaluate.h"

#include <QHash>
#include <QString>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr size_t kTrials = 100000;

std::vector<double> Inputs() {
    std::vector<double> x(kTrials);
    for (size_t s = 0; s < kTrials; ++s)
        x[s] = 0.5 + 1e-6 * double(s);
    return x;
}

void Evaluate(benchmark::State& state, const std::vector<TCompiledToken>& program,
              const std::vector<TOperandView>& operands) {
    TEvaluation e;
    e.Program = program;
    e.Operands = operands;
    e.Trials = kTrials;
    std::vector<double> out(kTrials);
    QHash<QString, int> names{{QStringLiteral("x"), 1}};
    ResetPeakMemory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(names.value(QStringLiteral("x")));
        EvaluatePostfix(e, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["PeakMB"] = PeakMemoryMegabytes();
    state.SetItemsProcessed(state.iterations() * int64_t(kTrials) * int64_t(program.size()));
}

void BM_NestedFunctions(benchmark::State& state) {
    const std::vector<double> x = Inputs();
    std::vector<TCompiledToken> program{{TTokenKind::Operand}};
    std::vector<TOperandView> operands{{x.data(), 0.0}};
    for (int64_t k = 0; k < state.range(0); ++k) {
        program.push_back({TTokenKind::Function, 0, TModelFunction::Sin});
        operands.push_back({});
    }
    Evaluate(state, program, operands);
}
BENCHMARK(BM_NestedFunctions)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeepStack(benchmark::State& state) {
    const std::vector<double> x = Inputs();
    std::vector<TCompiledToken> program;
    std::vector<TOperandView> operands;
    for (int64_t k = 0; k < state.range(0); ++k) {
        program.push_back({TTokenKind::Operand});
        operands.push_back({x.data(), 0.0});
        program.push_back({TTokenKind::Function, 0, TModelFunction::Sin});
        operands.push_back({});
    }
    for (int64_t k = 1; k < state.range(0); ++k) {
        program.push_back({TTokenKind::Operator, '+'});
        operands.push_back({});
    }
    Evaluate(state, program, operands);
}
BENCHMARK(BM_DeepStack)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
