// The connection's Monte Carlo curve fit at M = 10^6 (M + 1 trials, both passes, the summary)
// for 10 and 100 observations with uncertain X and Y, with the peak memory of the process.
// The user waits for it on the window's thread.

#include "calibration/curvefit.h"
#include "calibration/leastsquares.h"
#include "platform/random.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kTrials = 1000000;

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

TCalibrationData Observations(int n, int kindX) {
    TCalibrationData d;
    for (int i = 0; i < n; ++i) {
        const double x = 1 + 10.0 * i / n;
        d.x.push_back(x);
        d.ux.push_back(0.01);
        d.y.push_back(2 * x + 1 + 0.05 * ((i * 7) % 5 - 2));
        d.uy.push_back(0.1);
    }
    d.KindX = kindX;
    d.KindY = 1; // normal
    return d;
}

void BM_CalculateFit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TCalibrationData data = Observations(n, static_cast<int>(state.range(1)));
    SetRandSeed(1);
    const double before = PeakMemoryMegabytes();
    TCalibrationCurve curve;
    for (auto _ : state) {
        std::vector<TRegResultados> trials;
        calculate_fit(data, 2, kTrials + 1, trials);
        calculate_fit(data, 3, kTrials + 1, trials);
        curve = SummariseFit(data, trials, 3);
        benchmark::DoNotOptimize(curve.CurveB1);
    }
    state.SetItemsProcessed(state.iterations() * (kTrials + 1));
    state.counters["peak_MB"] = PeakMemoryMegabytes();
    state.counters["fit_peak_growth_MB"] = PeakMemoryMegabytes() - before;
}
// Arguments: observations, kind of X (4 constant, 1 normal).
BENCHMARK(BM_CalculateFit)
    ->Args({10, 4})
    ->Args({10, 1})
    ->Args({100, 4})
    ->Args({100, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

namespace {

// One least-squares solve as a trial of the curve fit makes it: n points near 2*10^4 over a
// narrow span, a line or a second-order curve, the workspace reused.
void BM_PolyFit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int nTerms = static_cast<int>(state.range(1));
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = 20000 + i / 16.0;
        y[i] = 3 - x[i] + 0.5 * ((i * 5) % 3 - 1);
    }
    TLsWorkspace work;
    long double coef[3] = {};
    long double r = 0;
    for (auto _ : state) {
        PolyFit(x, y, coef, nTerms, n, r, work);
        benchmark::DoNotOptimize(coef[0]);
    }
    state.SetItemsProcessed(state.iterations());
}
// Arguments: points, terms.
BENCHMARK(BM_PolyFit)->Args({10, 2})->Args({10, 3})->Args({100, 2})->Args({100, 3});

} // namespace
