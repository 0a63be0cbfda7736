/*
 * Times one million uniform draws and one million polar-method normal draws in float, double and
 * long double. Each case calls SetRandSeed(1) once before its timed loop, and reports the draws as
 * its items processed.
 */
#include "platform/random.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
constexpr int kDraws = 1000000;

void BM_UniformDraws(benchmark::State& state) {
    SetRandSeed(1);
    std::vector<double> out(kDraws);
    for (auto _ : state) {
        for (double& u : out)
            u = Random();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_UniformDraws)->Unit(benchmark::kMillisecond);

template <typename T> void BM_PolarNormal(benchmark::State& state) {
    SetRandSeed(1);
    // The template parameter sets both the output array and the type RandGPolar computes in, so
    // the three registrations below compare precision against cost.
    std::vector<T> out(kDraws);
    for (auto _ : state) {
        for (T& x : out)
            x = RandGPolar<T>(T(0), T(1));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_PolarNormal<float>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolarNormal<double>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolarNormal<long double>)->Unit(benchmark::kMillisecond);
} // namespace
