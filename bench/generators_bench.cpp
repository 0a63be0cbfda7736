// Draws per second of every distribution kind, one input's worth (10^6 samples)
// per iteration, beside the polar normal deviate the normal inputs use. Each kind runs on the
// calling thread alone (CPU time per draw) and on every core (wall time per draw).

#include "engine/generators.h"
#include "platform/parallel.h"
#include "platform/random.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// One input's worth of samples; the per_draw counter divides by it.
constexpr int Draws = 1000000;

// threads: the threads that draw, the calling thread included; 0 for every core.
void Fill(benchmark::State& state, const std::function<void(std::span<double>)>& fill,
          int threads) {
    // Only a positive count builds a TParallelWorkers, which lives for this benchmark. A count of
    // 0 builds none, which is the every-core case.
    std::optional<TParallelWorkers> workers;
    if (threads > 0) workers.emplace(threads);
    // Each benchmark starts its stream from seed 1.
    SetRandSeed(1);
    // One buffer, allocated outside the timing and refilled on each iteration.
    std::vector<double> out(Draws);
    for (auto _ : state) {
        fill(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Draws);
    // The inverted rate gives seconds per draw. For example, 50 iterations of 10^6 draws in 2 s is
    // 2.5 × 10^7 draws per second, shown as 4 × 10^-8 s, or 40 ns per draw.
    state.counters["per_draw"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Draws,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RegisterAll() {
    // Lambdas taking auto convert to the std::function on a span<double>, so every kind is called
    // the same way.
    const std::pair<const char*, std::function<void(std::span<double>)>> kinds[] = {
        {"PolarNormalExtended",
         [](std::span<double> s) {
             // One call per value, to compare with the span form in the next entry.
             for (double& x : s)
                 x = static_cast<double>(RandGExtended(0, 1));
         }},
        {"PolarNormalDoubleBlocks", [](std::span<double> s) { RandGDoubles(s, 0, 1); }},
        {"Rectangular", [](auto s) { RandRectangular(s, 0, 1); }},
        {"Trapezoidal", [](auto s) { RandTrapezoidal(s, 10, 0, 1); }},
        {"Triangular", [](auto s) { RandTriangular(s, -1, 1, 0); }},
        {"GammaLarge", [](auto s) { RandGamma(s, 2.5, 1); }},
        {"GammaSmall", [](auto s) { RandGamma(s, 0.4, 1); }},
        {"Exponential", [](auto s) { RandExponential(s, 1); }},
        {"Beta", [](auto s) { RandBeta(s, 2, 5); }},
        {"UShaped", [](auto s) { RandUShaped(s, 0, 1); }},
        {"ChiSquare5", [](auto s) { RandChiSquare(s, 5); }},
        {"Student5", [](auto s) { RandStudentOrNormal(s, 5, TDeviateKind::StudentT, 0, 1); }},
        {"Student5SingleDraws",
         [](std::span<double> s) {
             // The single-value form, to set beside the span form of Student5 above.
             for (double& x : s)
                 x = static_cast<double>(RandStudentOrNormal(5, TDeviateKind::StudentT, 0, 1));
         }},
        {"Student1SingleDraws",
         [](std::span<double> s) {
             for (double& x : s)
                 x = static_cast<double>(RandStudentOrNormal(1, TDeviateKind::StudentT, 0, 1));
         }},
        {"NormalDouble", [](auto s) { RandStudentOrNormal(s, 5, TDeviateKind::Normal, 0, 1); }},
        {"VonMises2", [](auto s) { RandVonMises(s, 0, 2); }},
        {"VonMises9.9", [](auto s) { RandVonMises(s, 0, 9.9); }},
        {"Cauchy", [](auto s) { RandCauchy(s, 0, 1); }},
        {"Weibull", [](auto s) { RandWeibull(s, 1.5, 1); }},
        {"LogNormal", [](auto s) { RandLogNormal(s, LogNormalOfQuantity, 3, 1); }},
        {"Poisson4", [](auto s) { RandPoisson(s, 4); }},
        {"Poisson100", [](auto s) { RandPoisson(s, 100); }},
        {"Poisson4e6", [](auto s) { RandPoisson(s, 4e6); }},
        {"Binomial50x0.3", [](auto s) { RandBinomial(s, 50, 0.3); }},
        {"Binomial1000x0.5", [](auto s) { RandBinomial(s, 1000, 0.5); }},
        {"NegBinomial2x0.8", [](auto s) { RandNegBinomial(s, 2, 0.8); }},
        {"NegBinomial3x0.8", [](auto s) { RandNegBinomial(s, 3, 0.8); }},
        {"NegBinomial3x0.5", [](auto s) { RandNegBinomial(s, 3, 0.5); }},
        {"NegBinomial5000x0.5", [](auto s) { RandNegBinomial(s, 5000, 0.5); }},
        {"NegBinomial1e6x0.8", [](auto s) { RandNegBinomial(s, 1e6, 0.8); }},
    };
    // Each kind is registered twice: once on one thread and once on all cores.
    for (const auto& [name, fill] : kinds) {
        // fill is captured by value because kinds is local and is gone once RegisterAll returns.
        // Each benchmark therefore keeps its own copy of the std::function.
        benchmark::RegisterBenchmark((std::string(name) + "/1thread").c_str(),
                                     [fill](benchmark::State& st) { Fill(st, fill, 1); })
            ->Unit(benchmark::kMillisecond);
        // Real time, because the CPU time of the calling thread would not count draws made on
        // other threads.
        benchmark::RegisterBenchmark((std::string(name) + "/allcores").c_str(),
                                     [fill](benchmark::State& st) { Fill(st, fill, 0); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// Namespace-scope initialisation calls RegisterAll before main runs the benchmarks. The comma
// expression only supplies a value to initialise with.
const bool registered = (RegisterAll(), true);

} // namespace
