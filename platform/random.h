#pragma once
// The one process-wide uniform generator: x := 134775813 * x + 1 (mod 2^32), u = x * 2^-32.
// Every draw of the system comes from it, in the system's order of draws.

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>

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

// The uniform of a state, exactly as Random() gives it, through a signed conversion that
// vectorises where an unsigned one does not: (x - 2^31) 2^-32 + 1/2, every step exact.
inline double UniformOfState(std::uint32_t x) {
    return static_cast<double>(static_cast<std::int32_t>(x ^ 0x80000000u)) * 0x1p-32 + 0.5;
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

// The natural logarithm of a positive, normal, finite double, within one unit in the last
// place. Plain arithmetic without a table or a branch, so a loop over many values vectorises:
// the math library's scalar call costs more than all the rest of a normal draw. The polar
// draws in double take their logarithm from it, single and in bulk alike.
inline double LogOfPositive(double x) {
    // x = 2^k (1 + f) with 1 + f in [sqrt(2)/2, sqrt(2)); log(1 + f) = 2 atanh(f / (2 + f)) by
    // a polynomial in s = f / (2 + f), the ends of the sum added last.
    constexpr double Lg1 = 6.666666666666735130e-01, Lg2 = 3.999999999940941908e-01,
                     Lg3 = 2.857142874366239149e-01, Lg4 = 2.222219843214978396e-01,
                     Lg5 = 1.818357216161805012e-01, Lg6 = 1.531383769920937332e-01,
                     Lg7 = 1.479819860511658591e-01;
    constexpr double Ln2Hi = 6.93147180369123816490e-01, Ln2Lo = 1.90821492927058770002e-10;
    constexpr std::uint64_t Sqrt2Half = std::uint64_t{0x3fe6a09e} << 32; // high word
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    bits += (std::uint64_t{0x3ff00000} << 32) - Sqrt2Half;
    // The exponent as a double without an integer conversion: 2^52 + e, less 2^52 + bias.
    const double k =
        std::bit_cast<double>((bits >> 52) | std::uint64_t{0x4330000000000000}) - (0x1p52 + 1023);
    bits = (bits & 0x000fffffffffffff) + Sqrt2Half;
    const double f = std::bit_cast<double>(bits) - 1.0;
    const double hfsq = 0.5 * f * f;
    const double s = f / (2.0 + f);
    const double z = s * s, w = z * z;
    const double r = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7))) + w * (Lg2 + w * (Lg4 + w * Lg6));
    return s * (hfsq + r) + k * Ln2Lo - hfsq + f + k * Ln2Hi;
}

// 2u - 1 for the uniform u of a state, exactly, by an integer conversion that vectorises.
inline double SignedUniformOfState(std::uint32_t x) {
    return static_cast<double>(static_cast<std::int32_t>(x ^ 0x80000000u)) * 0x1p-31;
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
    T logS;
    if constexpr (std::is_same_v<T, double>)
        logS = LogOfPositive(s);
    else
        logS = static_cast<T>(log(s));
    return mean + sd * v1 * static_cast<T>(sqrt(T(-2) * logS / s));
}
template <typename T> inline T RandGPolar(T mean, T sd) {
    auto uniform = [] { return Random(); };
    return PolarFrom<T>(uniform, mean, sd);
}

// out.size() normal deviates in double: exactly the values of as many RandGDouble(mean, sd)
// calls, the generator left where they leave it. Every pair of a block is tested and turned
// into a deviate in one loop without branches, and the accepted ones kept in order.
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
