#include "platform/random.h"

#include <algorithm>
#include <chrono>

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

void RandStatesAfter(std::uint32_t state, std::span<std::uint32_t> states) {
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

void RandGDoubles(std::span<double> out, double mean, double sd) {
    constexpr size_t Pairs = 512;
    std::uint32_t states[2 * Pairs];
    double v1s[Pairs], ss[Pairs];
    std::uint32_t ends[Pairs]; // the state after each accepted pair
    size_t done = 0;
    while (done < out.size()) {
        RandStatesAfter(rng_detail::state, states);
        // Every pair is written, the index moves on only for an accepted one: no branch to
        // mispredict on the one pair in five that is refused.
        size_t accepted = 0;
        for (size_t p = 0; p < Pairs; ++p) {
            const double v1 = 2.0 * UniformOfState(states[2 * p]) - 1.0;
            const double v2 = 2.0 * UniformOfState(states[2 * p + 1]) - 1.0;
            const double s = v1 * v1 + v2 * v2;
            v1s[accepted] = v1;
            ss[accepted] = s;
            ends[accepted] = states[2 * p + 1];
            accepted += static_cast<size_t>(s < 1.0 && s != 0.0);
        }
        const size_t take = std::min(accepted, out.size() - done);
        for (size_t k = 0; k < take; ++k)
            out[done + k] = PolarDeviate(mean, sd, v1s[k], ss[k]);
        done += take;
        // Refused pairs after the last deviate belong to the next draw: a finished fill stops
        // right after its last accepted pair.
        rng_detail::state = done == out.size() && take > 0 ? ends[take - 1] : states[2 * Pairs - 1];
    }
}
