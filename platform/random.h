#pragma once
// The one process-wide uniform generator: x := 134775813 * x + 1 (mod 2^32), u = x * 2^-32.
// Every draw of the system comes from it, in the system's order of draws.

#include <cmath>
#include <cstdint>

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

// Normal deviates by the polar method: v1, v2 from two draws in this order, repeated while
// s >= 1; only v1 is used. Intermediates at the precision of the name.
template <typename T> inline T RandGPolar(T mean, T sd) {
    T v1, s;
    do {
        v1 = T(2) * static_cast<T>(Random()) - T(1);
        const T v2 = T(2) * static_cast<T>(Random()) - T(1);
        s = v1 * v1 + v2 * v2;
    } while (s >= T(1) || s == T(0));
    using std::log;
    using std::sqrt;
    return mean + sd * v1 * static_cast<T>(sqrt(T(-2) * static_cast<T>(log(s)) / s));
}

inline float RandGSingle(float mean, float sd) {
    return RandGPolar<float>(mean, sd);
}
inline double RandGDouble(double mean, double sd) {
    return RandGPolar<double>(mean, sd);
}
inline long double RandGExtended(long double mean, long double sd) {
    return RandGPolar<long double>(mean, sd);
}
