// Drawing one input's samples per distribution kind, as an apply or a redraw does. The draws
// go to every core where they can, so the figures are wall time.

#include "platform/random.h"
#include "projectedits/inputsampling.h"
#include "texts/messagetable.h"

#include <benchmark/benchmark.h>

namespace {

// Every record gets Grados "9" and is marked initialised. The distribution fields come from the
// arguments, with empty strings where a kind takes fewer.
TParameter Record(int code, const char* valor, const char* parA = "", const char* parB = "") {
    TParameter r;
    r.Distribucion = code;
    r.Valor = valor;
    r.Par_a = parA;
    r.Par_b = parB;
    r.Grados = "9";
    r.Inicializado = true;
    return r;
}

void DrawKind(benchmark::State& state, const TParameter& record) {
    // Set in each benchmark, so every kind starts from seed 1 with the built-in messages.
    UseBuiltInMessages();
    SetRandSeed(1);
    // Sized by the Arg, which is 10^6 in every registration below. It is allocated once and
    // refilled on each iteration.
    std::vector<double> samples(static_cast<size_t>(state.range(0)));
    // One default context serves all iterations.
    const TInputContext context;
    for (auto _ : state) {
        DrawSamples(record, samples, context);
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Inverted rate: seconds per sample, computed as iterations times the sample count over the
    // wall time.
    state.counters["per_draw"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_CAPTURE(DrawKind, normal, Record(DistCode::Normal, "10", "0.1"))
    ->Arg(1000000)
    ->UseRealTime();
BENCHMARK_CAPTURE(DrawKind, rectangular, Record(DistCode::Rectangular, "10", "0.1"))
    ->Arg(1000000)
    ->UseRealTime();
BENCHMARK_CAPTURE(DrawKind, triangular, Record(DistCode::Triangular, "10", "0.1"))
    ->Arg(1000000)
    ->UseRealTime();
BENCHMARK_CAPTURE(DrawKind, gamma, Record(DistCode::Gamma, "2.5", "1"))
    ->Arg(1000000)
    ->UseRealTime();
// The student and experimental records fill Par_b as well.
BENCHMARK_CAPTURE(DrawKind, student, Record(DistCode::Student, "0", "5", "1"))
    ->Arg(1000000)
    ->UseRealTime();
BENCHMARK_CAPTURE(DrawKind, binomial, Record(DistCode::Binomial, "1000", "0.5"))
    ->Arg(1000000)
    ->UseRealTime();
BENCHMARK_CAPTURE(DrawKind, vonmises, Record(DistCode::VonMises, "0", "5"))
    ->Arg(1000000)
    ->UseRealTime();
BENCHMARK_CAPTURE(DrawKind, experimental, Record(DistCode::Experimental, "10", "0.1", "Normal"))
    ->Arg(1000000)
    ->UseRealTime();
