#pragma once
// Pieces the continuous and discrete generators share; not for other callers.

#include "platform/errors.h"
#include "platform/random.h"

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <span>

namespace generators_detail {

// The smallest positive double: the Beta, Cauchy and exponential draws test
// their uniforms against it, which for our generator means "not 0".
inline constexpr long double MinPositiveDouble = 0x1p-1074L;

inline long double Uniform() {
    return static_cast<long double>(Random());
}

// Runs fill(); a NaN or infinity it produced becomes the MathError of its flag; flags the
// caller had raised before the call are kept for the caller's own check.
template <typename Fill> void GuardFill(Fill&& fill) {
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    ClearFpFlags();
    fill();
    CheckFpFlags();
    std::feraiseexcept(before);
}

// Fills samples in index order with draw(), under GuardFill.
template <typename Draw> void FillSamples(std::span<double> samples, Draw&& draw) {
    GuardFill([&] {
        for (double& x : samples)
            x = static_cast<double>(draw());
    });
}

// The same for a kind that takes exactly Uniforms uniforms per draw, in order: draw(u) reads
// u[0] .. u[Uniforms - 1]. The stream is produced block by block, so the loop over a block
// holds no step of the generator.
template <size_t Uniforms, typename Draw>
void FillSamplesFromUniforms(std::span<double> samples, Draw&& draw) {
    constexpr size_t BlockDraws = 512;
    GuardFill([&] {
        std::uint32_t states[BlockDraws * Uniforms];
        double u[BlockDraws * Uniforms];
        for (size_t done = 0; done < samples.size();) {
            const size_t draws = std::min(BlockDraws, samples.size() - done);
            NextRandStates(std::span<std::uint32_t>(states, draws * Uniforms));
            for (size_t k = 0; k < draws * Uniforms; ++k)
                u[k] = UniformOfState(states[k]);
            for (size_t k = 0; k < draws; ++k)
                samples[done + k] = static_cast<double>(draw(u + k * Uniforms));
            done += draws;
        }
    });
}

[[noreturn]] inline void ThrowInvalid() {
    throw MathError(kInvalidFloatingPointOperation);
}
[[noreturn]] inline void ThrowDivisionByZero() {
    throw MathError(kFloatingPointDivisionByZero);
}

// The bound of BTPE's final acceptance test: ln f(ix)/f(m) of the binomial
// probabilities by Stirling's formula with its corrections (m the mode).
long double BinomialStirlingBound(int64_t n, long double p, long double q, int64_t m, int64_t ix);

} // namespace generators_detail
