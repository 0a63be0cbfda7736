#include "platform/random.h"

#include "platform/parallel.h"
#include "platform/vectorstate.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

void Randomize() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    SetRandSeed(static_cast<std::uint32_t>(ticks));
}

TRandJump RandJump(std::uint64_t n) {
    TRandJump result, step{134775813u, 1u};
    for (; n != 0; n >>= 1) {
        if (n & 1) result = {step.a * result.a, step.a * result.c + step.c};
        step = {step.a * step.a, step.a * step.c + step.c};
    }
    return result;
}

namespace {

// RandStatesAfter's work, built twice for the vector units: a function must be so from its
// first declaration, and the header's is used by inline code.
VECTOR_CLONES
void StatesAfter(std::uint32_t state, std::span<std::uint32_t> states) {
    // Lanes chains, each taking `Lanes` steps at a time: independent multiplications the
    // processor overlaps, where one chain waits for every previous step.
    constexpr size_t Lanes = 8;
    const size_t n = states.size();
    const size_t head = std::min(n, Lanes);
    for (size_t i = 0; i < head; ++i) {
        state = state * 134775813u + 1u;
        states[i] = state;
    }
    const TRandJump jump = RandJump(Lanes);
    std::uint32_t* x = states.data();
    for (size_t i = Lanes; i < n; ++i)
        x[i] = jump.a * x[i - Lanes] + jump.c;
}

} // namespace

void RandStatesAfter(std::uint32_t state, std::span<std::uint32_t> states) {
    StatesAfter(state, states);
}

namespace {

// Deviates from the pairs that follow `state`, at most pairs of them: fills out (when not
// null) with the deviates of the first accepted pairs, at most `limit`, and stops after the
// limit-th. Returns how many pairs were accepted and leaves in `end` the state after the last
// pair it read.
VECTOR_CLONES
size_t PolarPairs(std::uint32_t state, size_t pairs, double mean, double sd, double* out,
                  size_t limit, std::uint32_t& end) {
    constexpr size_t Pairs = 256;
    alignas(64) std::uint32_t states[2 * Pairs];
    alignas(64) double v1s[Pairs], ss[Pairs];
    alignas(64) double keptV1[Pairs], keptS[Pairs];
    std::uint32_t keptAt[Pairs]; // the pair each accepted one came from
    size_t done = 0;
    end = state;
    for (size_t read = 0; read < pairs && done < limit; read += Pairs) {
        const size_t block = std::min(Pairs, pairs - read);
        StatesAfter(end, std::span<std::uint32_t>(states, 2 * block));
        // Loops without branches, each vectorised on its own: the pairs, the test, the
        // deviates of the accepted ones.
        for (size_t p = 0; p < block; ++p) {
            const double v1 = SignedUniformOfState(states[2 * p]);
            const double v2 = SignedUniformOfState(states[2 * p + 1]);
            v1s[p] = v1;
            ss[p] = v1 * v1 + v2 * v2;
        }
        if (out == nullptr) {
            size_t accepted = 0;
            for (size_t p = 0; p < block; ++p)
                accepted += static_cast<size_t>((ss[p] < 1.0) & (ss[p] != 0.0));
            done += accepted;
            end = states[2 * block - 1];
            continue;
        }
        // Every pair is written where the next accepted one goes; the place moves on only for
        // an accepted one, so the one pair in five that is refused costs no mispredicted branch.
        size_t accepted = 0;
        for (size_t p = 0; p < block; ++p) {
            keptV1[accepted] = v1s[p];
            keptS[accepted] = ss[p];
            keptAt[accepted] = static_cast<std::uint32_t>(p);
            accepted += static_cast<size_t>((ss[p] < 1.0) & (ss[p] != 0.0));
        }
        const size_t take = std::min(accepted, limit - done);
        double* to = out + done;
        for (size_t k = 0; k < take; ++k)
            to[k] = mean + sd * keptV1[k] * std::sqrt(-2.0 * LogOfPositive(keptS[k]) / keptS[k]);
        done += take;
        // A finished fill stops right after its last accepted pair: the refused pairs after it
        // belong to the next draw.
        end = done == limit && take > 0 ? states[2 * keptAt[take - 1] + 1] : states[2 * block - 1];
    }
    return done;
}

// Pairs per chunk of the stream that one core tests and turns into deviates.
constexpr size_t kPairsPerChunk = size_t{1} << 15;

} // namespace

void RandGDoubles(std::span<double> out, double mean, double sd) {
    // The pairs in chunks of the stream, each reached by jump-ahead: the cores count the
    // accepted pairs of every chunk, then each chunk writes its deviates where the counts
    // before it end. The deviates are those of one pair after another, on any number of cores.
    const TRandJump chunkJump = RandJump(2 * kPairsPerChunk);
    size_t done = 0;
    while (done < out.size()) {
        const size_t rest = out.size() - done;
        // Enough chunks for the rest at the acceptance rate pi/4, a few more for its spread.
        // On one thread a single pass reads only as far as needed.
        const size_t chunks = ParallelWorkerCount() <= 2
                                  ? 1
                                  : std::min<size_t>(64, rest / (kPairsPerChunk * 3 / 4) + 1 +
                                                             (rest > kPairsPerChunk ? 1 : 0));
        std::vector<std::uint32_t> starts(chunks + 1);
        starts[0] = rng_detail::state;
        for (size_t k = 0; k < chunks; ++k)
            starts[k + 1] = chunkJump(starts[k]);
        std::vector<size_t> counts(chunks);
        if (chunks > 1) {
            ForEachBlock(chunks, [&](size_t k) {
                std::uint32_t end;
                counts[k] = PolarPairs(starts[k], kPairsPerChunk, 0, 0, nullptr, SIZE_MAX, end);
            });
        } else {
            counts[0] = rest; // one chunk: it is read only as far as needed
        }
        std::vector<size_t> offsets(chunks + 1, 0);
        for (size_t k = 0; k < chunks; ++k)
            offsets[k + 1] = offsets[k] + counts[k];
        std::vector<std::uint32_t> ends(chunks);
        std::vector<size_t> written(chunks, 0);
        ForEachBlock(chunks, [&](size_t k) {
            if (offsets[k] >= rest) return;
            const size_t limit = std::min(counts[k], rest - offsets[k]);
            written[k] = PolarPairs(starts[k], chunks > 1 ? kPairsPerChunk : SIZE_MAX, mean, sd,
                                    out.data() + done + offsets[k], limit, ends[k]);
        });
        size_t k = 0;
        for (; k + 1 < chunks && offsets[k + 1] < rest; ++k) {
        }
        done += offsets[k] + written[k];
        rng_detail::state = ends[k];
    }
}
