// The engine's share of a run at M = 10^6 on the mass-calibration model of JCGM 101
//   dm = (mRc + dmRc) (1 + (rhoa - 1.2) (1/rhoW - 1/rhoR)) - 100000
// beside a hand-written loop over the same samples that computes the model, the mean, the
// standard deviation and the two ends of the 95 % interval. The ratio of the two times is the
// figure to drive toward 1.

#include "engine/coverageinterval.h"
#include "engine/evaluate.h"
#include "engine/generators.h"
#include "engine/histogram.h"
#include "engine/outputstatistics.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "texts/messagetable.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Every sample array, the run's M and the hand loop's index arithmetic all rest on this one count.
constexpr int kTrials = 1000000;

TParameter Input(const char* name, const char* valor) {
    TParameter p;
    p.Nombre = name;
    p.Distribucion = DistCode::Normal;
    p.Valor = valor;
    p.Inicializado = true;
    return p;
}

// The five inputs of the model with their samples, drawn once.
const Project& MassProject() {
    // The static lambda runs once, on the first call, so the five inputs are drawn a single time
    // under seed 101. Every benchmark afterwards sees those same samples.
    static const Project project = [] {
        UseBuiltInMessages();
        SetRandSeed(101);
        Project p;
        // Each call appends a record and its sample array together, so ParameterSamples[i] belongs
        // to ParameterList[i]. The hand loop reads indices 0 to 4 in this order.
        auto add = [&](const char* name, const char* valor, auto draw) {
            p.ParameterList.push_back(Input(name, valor));
            TSampleArray s(kTrials);
            draw(std::span<double>(s));
            p.ParameterSamples.push_back(std::move(s));
        };
        // The draws follow one another from the same seed, so reordering these calls changes every
        // input's samples.
        add("mRc", "100000", [](std::span<double> s) {
            RandStudentOrNormal(s, 1, TDeviateKind::Normal, 100000.0L, 0.050L);
        });
        add("dmRc", "1.234", [](std::span<double> s) {
            RandStudentOrNormal(s, 1, TDeviateKind::Normal, 1.234L, 0.020L);
        });
        add("rhoa", "1.2", [](std::span<double> s) { RandRectangular(s, 1.20L, 0.10L); });
        add("rhoW", "8000", [](std::span<double> s) { RandRectangular(s, 8000.0L, 1000.0L); });
        add("rhoR", "8000", [](std::span<double> s) { RandRectangular(s, 8000.0L, 50.0L); });
        // The output gets a record but no sample array, which leaves six records and five arrays.
        TParameter y = Input("dm", "");
        y.Distribucion = DistCode::Resultado;
        p.ParameterList.push_back(y);
        // The model in postfix. "mRc dmRc +" gives mRc + dmRc, and "1 rhoa 1.2 -" pushes 1 and
        // then rhoa - 1.2. The two reciprocals are subtracted, that difference is multiplied by
        // rhoa - 1.2 and added to 1, the result is multiplied by the sum, and 100000 is subtracted
        // last.
        p.PostfixModel = {"mRc", "dmRc", "+", "1", "rhoa", "1.2", "-", "1",      "rhoW", "/",
                          "1",   "rhoR", "/", "-", "*",    "+",   "*", "100000", "-"};
        // Fixed GUM figures, as nothing in this file computes them.
        p.SimulStats.GUM_Resultado = 1.234;
        p.SimulStats.GUM_ucomb = 0.075;
        return p;
    }();
    return project;
}

// The engine's share of a run, as the run calls it.
struct TEngineShare {
    // Copy-initialised from the shared const project, so the engine's writes to results and
    // statistics stay in this copy.
    Project project = MassProject();
    TRunSnapshot snapshot;
    TResultTexts texts;
    TDensityChart chart;
    TSilentPrompts prompts;
    // The run's M equals the length of each sample array.
    TEngineShare() { snapshot.M = kTrials; }

    // Each run uses fresh tokens and a zero order. The moments are computed once and handed to the
    // interval, histogram and statistics steps.
    void Run() {
        TRunTokens run;
        int order = 0;
        PrepareTokens(project, snapshot, run, prompts);
        FillTokenSamples(project, run, prompts);
        EvaluateModel(project, run, nullptr, prompts, {}, order);
        const TOutputMoments moments = ComputeOutputMoments(project.SimulationResults);
        ComputeCoverageInterval(project, snapshot, texts, moments);
        BuildHistogram(project, texts, chart, moments);
        ComputeStatistics(project, texts, moments);
        benchmark::DoNotOptimize(project.SimulationResults.data());
        benchmark::ClobberMemory();
    }
};

// The same model, mean, standard deviation and interval ends, written by hand.
struct THandLoop {
    // A reference, because the hand loop only reads the shared samples.
    const Project& project = MassProject();
    // Allocated once and overwritten on each run.
    std::vector<double> y = std::vector<double>(kTrials);
    double mean = 0, sd = 0, lo = 0, hi = 0;

    void Run() {
        const double* mRc = project.ParameterSamples[0].data();
        const double* dmRc = project.ParameterSamples[1].data();
        const double* rhoa = project.ParameterSamples[2].data();
        const double* rhoW = project.ParameterSamples[3].data();
        const double* rhoR = project.ParameterSamples[4].data();
        double sum = 0, sum2 = 0;
        for (int s = 0; s < kTrials; ++s) {
            const double v =
                (mRc[s] + dmRc[s]) * (1 + (rhoa[s] - 1.2) * (1 / rhoW[s] - 1 / rhoR[s])) - 100000;
            y[s] = v;
            sum += v;
        }
        mean = sum / kTrials;
        for (int s = 0; s < kTrials; ++s)
            sum2 += (y[s] - mean) * (y[s] - mean);
        // Two passes: the mean first, then the squared deviations from it, with the divisor
        // kTrials - 1.
        sd = std::sqrt(sum2 / (kTrials - 1));
        // A copy, so the partial sorts leave y in sample order.
        std::vector<double> work(y);
        // With M = 10^6, 2.5 % of the values is 25,000, so the lower end is the 25,000th smallest
        // value, at index 24999.
        std::nth_element(work.begin(), work.begin() + 24999, work.end());
        lo = work[24999];
        // After the first partition, nothing from index 25000 on is below work[24999]. The
        // 975,000th smallest value (index 974999) therefore lies in that tail, and only the tail
        // is partitioned.
        std::nth_element(work.begin() + 25000, work.begin() + 974999, work.end());
        hi = work[974999];
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
};

void BM_EngineRun(benchmark::State& state) {
    TEngineShare engine;
    for (auto _ : state)
        engine.Run();
    // Read after the loop from the copy's statistics, to set beside the hand loop's mean and
    // half-width.
    state.counters["mean"] = static_cast<double>(engine.project.SimulStats.Mean);
    state.counters["U95"] = engine.project.SimulStats.Incertidumbre;
}
BENCHMARK(BM_EngineRun)->Unit(benchmark::kMillisecond);

void BM_HandWrittenLoop(benchmark::State& state) {
    THandLoop hand;
    for (auto _ : state)
        hand.Run();
    state.counters["mean"] = hand.mean;
    // Half the width of the interval between the two ends.
    state.counters["U95"] = (hand.hi - hand.lo) / 2;
}
BENCHMARK(BM_HandWrittenLoop)->Unit(benchmark::kMillisecond);

// Both in turn within every iteration, so a busy machine slows them alike; the counter
// "ratio" is the engine's time over the hand-written loop's.
void BM_EngineOverHandLoop(benchmark::State& state) {
    // Both are built before the timing starts, so the project copy and the vector allocation are
    // not counted.
    TEngineShare engine;
    THandLoop hand;
    double engineSeconds = 0, handSeconds = 0;
    using TClock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = TClock::now();
        engine.Run();
        const auto t1 = TClock::now();
        hand.Run();
        const auto t2 = TClock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        handSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // Zero when the hand loop took no measurable time. With 1.8 s for the engine and 1.2 s by
    // hand, the ratio is 1.5.
    state.counters["ratio"] = handSeconds > 0 ? engineSeconds / handSeconds : 0.0;
}
BENCHMARK(BM_EngineOverHandLoop)->Unit(benchmark::kMillisecond);

// The parts alone, to see where the time goes.
void BM_EvaluateOnly(benchmark::State& state) {
    TEngineShare engine;
    TRunTokens run;
    int order = 0;
    // Tokens are prepared and filled once, outside the loop, so only EvaluateModel is timed. The
    // same run and order are reused on every iteration.
    PrepareTokens(engine.project, engine.snapshot, run, engine.prompts);
    FillTokenSamples(engine.project, run, engine.prompts);
    for (auto _ : state) {
        EvaluateModel(engine.project, run, nullptr, engine.prompts, {}, order);
        benchmark::DoNotOptimize(engine.project.SimulationResults.data());
    }
}
BENCHMARK(BM_EvaluateOnly)->Unit(benchmark::kMillisecond);

void BM_IntervalOnly(benchmark::State& state) {
    TEngineShare engine;
    // One full run comes first so the results hold 10^6 values. The interval is then timed alone,
    // called without the moments.
    engine.Run();
    for (auto _ : state)
        ComputeCoverageInterval(engine.project, engine.snapshot, engine.texts);
}
BENCHMARK(BM_IntervalOnly)->Unit(benchmark::kMillisecond);

void BM_MomentsHistogramStatistics(benchmark::State& state) {
    TEngineShare engine;
    // The same pattern: a full run first, then only the moments, histogram and statistics are
    // timed.
    engine.Run();
    Project& project = engine.project;
    for (auto _ : state) {
        const TOutputMoments moments = ComputeOutputMoments(project.SimulationResults);
        BuildHistogram(project, engine.texts, engine.chart, moments);
        ComputeStatistics(project, engine.texts, moments);
    }
}
BENCHMARK(BM_MomentsHistogramStatistics)->Unit(benchmark::kMillisecond);

} // namespace
