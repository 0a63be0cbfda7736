#pragma once
// The one process-wide uniform generator: x := 134775813 * x + 1 (mod 2^32), u = x * 2^-32.
// Every draw of the system comes from it, in the system's order of draws.

#include <cmath>
#include <cstdint>
#include <span>

namespace rng_detail {
inline std::uint32_t state = 0;
}

inline std::uint32_t NextRandState() {
    rng_detail::state = rng_detail::state * 134775813u + 1u;
    return rng_detail::state;
}

// A uniform number in [0, 1); exactly 0 once in 2^32 draws.
inline double Random() {
    return NextRandState() * (1.0 / 4294967296.0);
}

// An integer in [0, range).
inline int RandomInt(int range) {
    return static_cast<int>(
        (static_cast<std::uint64_t>(NextRandState()) * static_cast<std::uint32_t>(range)) >> 32);
}

inline void SetRandSeed(std::uint32_t seed) {
    rng_detail::state = seed;
}
inline std::uint32_t RandSeed() {
    return rng_detail::state;
}

// Seeds from a monotonic high-resolution clock.
void Randomize();

// ---- the stream in blocks -------------------------------------------------------------------

// The generator's step taken n times at once: the state n steps after x is a * x + c (mod 2^32).
struct TRandJump {
    std::uint32_t a = 1, c = 0;
    std::uint32_t operator()(std::uint32_t x) const { return a * x + c; }
};
TRandJump RandJump(std::uint64_t n);

// The uniform of a state, as Random() gives it.
inline double UniformOfState(std::uint32_t x) {
    return x * (1.0 / 4294967296.0);
}

// The states.size() states that follow `state`, in order; the generator itself is untouched.
// Several independent chains at once, so a block costs a fraction of one step per state.
void RandStatesAfter(std::uint32_t state, std::span<std::uint32_t> states);
// The generator's next states, in order, and the generator advanced past them: what as many
// calls of NextRandState() give.
inline void NextRandStates(std::span<std::uint32_t> states) {
    if (states.empty()) return;
    RandStatesAfter(rng_detail::state, states);
    rng_detail::state = states.back();
}

// Normal deviates by the polar method: v1, v2 from two draws in this order, repeated while
// s >= 1; only v1 is used. Intermediates at the precision of the name.
// uniform() gives the uniforms, in the stream's order.
template <typename T, typename Uniform> inline T PolarFrom(Uniform& uniform, T mean, T sd) {
    T v1, s;
    do {
        v1 = T(2) * static_cast<T>(uniform()) - T(1);
        const T v2 = T(2) * static_cast<T>(uniform()) - T(1);
        s = v1 * v1 + v2 * v2;
    } while (s >= T(1) || s == T(0));
    using std::log;
    using std::sqrt;
    return mean + sd * v1 * static_cast<T>(sqrt(T(-2) * static_cast<T>(log(s)) / s));
}
template <typename T> inline T RandGPolar(T mean, T sd) {
    auto uniform = [] { return Random(); };
    return PolarFrom<T>(uniform, mean, sd);
}

// The deviate of an accepted pair (v1, s) in double, as RandGPolar<double> computes it.
inline double PolarDeviate(double mean, double sd, double v1, double s) {
    return mean + sd * v1 * std::sqrt(-2.0 * std::log(s) / s);
}

// out.size() normal deviates in double: exactly the values of as many RandGDouble(mean, sd)
// calls, the generator left where they leave it. The pairs are drawn and tested block by block
// and the deviates of the accepted ones computed in a second loop without branches.
void RandGDoubles(std::span<double> out, double mean, double sd);

inline float RandGSingle(float mean, float sd) {
    return RandGPolar<float>(mean, sd);
}
inline double RandGDouble(double mean, double sd) {
    return RandGPolar<double>(mean, sd);
}
inline long double RandGExtended(long double mean, long double sd) {
    return RandGPolar<long double>(mean, sd);
}
