#pragma once
// Pieces the continuous and discrete generators share; not for other callers.

#include "platform/errors.h"
#include "platform/random.h"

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

// Fills samples in index order with draw(). A NaN or infinity among the draws
// becomes the MathError of its flag; flags the caller had raised before the
// call are kept for the caller's own check.
template <typename Draw> void FillSamples(std::span<double> samples, Draw&& draw) {
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    ClearFpFlags();
    for (double& x : samples)
        x = static_cast<double>(draw());
    CheckFpFlags();
    std::feraiseexcept(before);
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
