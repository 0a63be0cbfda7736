#pragma once
// Pieces the continuous and discrete generators share; not for other callers.

#include "platform/errors.h"
#include "platform/parallel.h"
#include "platform/random.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace generators_detail {

// The smallest positive double: the Beta, Cauchy and exponential draws test
// their uniforms against it, which for our generator means "not 0".
inline constexpr double MinPositiveDouble = 0x1p-1074;

[[noreturn]] inline void ThrowInvalid() {
    throw MathError(kInvalidFloatingPointOperation);
}
[[noreturn]] inline void ThrowDivisionByZero() {
    throw MathError(kFloatingPointDivisionByZero);
}

// A parameter taken into the double arithmetic of the draws: one beyond the double range would
// turn every sample into an infinity without raising a flag, so it is refused before drawing.
inline double ToDouble(long double x) {
    if (std::isnan(x)) ThrowInvalid();
    const double d = static_cast<double>(x);
    if (std::isinf(d)) throw MathError(kFloatingPointOverflow);
    return d;
}

// The uniforms of the single draws: the process-wide generator itself.
struct TGlobalUniform {
    double operator()() const { return Random(); }
};

// The uniforms of the stream from a given state, one at a time as the draws ask for them, the
// states produced ahead in blocks (several chains at once). State() is the generator's state
// after the last uniform handed out, where a single draw after another would leave it.
class TUniformStream {
public:
    explicit TUniformStream(std::uint32_t state) : before_(state) {}
    TUniformStream(const TUniformStream&) = delete;
    TUniformStream& operator=(const TUniformStream&) = delete;

    double operator()() {
        if (next_ == Block) Refill();
        return UniformOfState(states_[next_++]);
    }
    std::uint32_t State() const { return refills_ == 0 ? before_ : states_[next_ - 1]; }
    // Uniforms handed out so far.
    std::uint64_t Read() const { return refills_ * Block + next_ - Block; }

private:
    static constexpr size_t Block = 256;
    void Refill() {
        RandStatesAfter(State(), states_);
        next_ = 0;
        ++refills_;
    }
    std::uint32_t before_;
    size_t next_ = Block;
    std::uint64_t refills_ = 0;
    std::uint32_t states_[Block];
};

// Runs fill(); a NaN or infinity it produced becomes the MathError of its flag; flags the
// caller had raised before the call are kept for the caller's own check.
template <typename Fill> void GuardFill(Fill&& fill) {
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    ClearFpFlags();
    fill();
    CheckFpFlags();
    std::feraiseexcept(before);
}

// Fills samples in index order with draw(uniform), each draw reading as many uniforms of the
// stream as it needs, under GuardFill; the generator is left after the last uniform read.
template <typename Draw> void FillSamplesFromStream(std::span<double> samples, Draw&& draw) {
    GuardFill([&] {
        TUniformStream uniform(RandSeed());
        for (double& x : samples)
            x = draw(uniform);
        SetRandSeed(uniform.State());
    });
}

// The same for a kind that takes exactly Uniforms uniforms per draw, in order: draw(u) reads
// u[0] .. u[Uniforms - 1]. Chunks of draws go to the cores, each starting where the stream
// stands after the draws before it (jump-ahead): the samples are those of one draw after
// another, on any number of cores. draw must only read shared data.
template <size_t Uniforms, typename Draw>
void FillSamplesFromUniforms(std::span<double> samples, Draw&& draw) {
    constexpr size_t BlockDraws = 512, ChunkDraws = size_t{1} << 16;
    const std::uint32_t first = RandSeed();
    const TRandJump chunkJump = RandJump(std::uint64_t{ChunkDraws} * Uniforms);
    const size_t chunks = BlockCount(samples.size(), ChunkDraws);
    std::vector<std::uint32_t> starts(chunks + 1, first);
    for (size_t k = 0; k < chunks; ++k)
        starts[k + 1] = chunkJump(starts[k]);
    GuardFill([&] {
        ForEachBlock(chunks, [&](size_t k) {
            const TBlockRange chunk = BlockRange(k, samples.size(), ChunkDraws);
            std::uint32_t states[BlockDraws * Uniforms];
            double u[BlockDraws * Uniforms];
            std::uint32_t state = starts[k];
            for (size_t done = chunk.begin; done < chunk.end;) {
                const size_t draws = std::min(BlockDraws, chunk.end - done);
                const std::span<std::uint32_t> block(states, draws * Uniforms);
                RandStatesAfter(state, block);
                state = block.back();
                for (size_t i = 0; i < draws * Uniforms; ++i)
                    u[i] = UniformOfState(states[i]);
                for (size_t i = 0; i < draws; ++i)
                    samples[done + i] = static_cast<double>(draw(u + i * Uniforms));
                done += draws;
            }
        });
    });
    SetRandSeed(RandJump(std::uint64_t{samples.size()} * Uniforms)(first));
}

// ---- the kinds other kinds draw from ----------------------------------------------------------
// Draw(uniform) takes its uniforms from uniform(): the process-wide generator for a single
// draw, a TUniformStream for an array; the arithmetic is the same, in double.

// Marsaglia-Tsang squeeze, shape >= 1.
struct TGammaLarge {
    double d, c, scale;

    TGammaLarge(long double shape, long double s) {
        if (!(shape >= 1) || std::isinf(shape)) ThrowInvalid();
        const long double dd = shape - 1.0L / 3;
        d = ToDouble(dd);
        c = static_cast<double>(1 / std::sqrt(9 * dd));
        scale = ToDouble(s);
    }

    template <typename U> double Draw(U& uniform) const {
        for (;;) {
            double z, v;
            do {
                z = PolarFrom<float>(uniform, 0.0f, 1.0f);
                const double b = 1 + c * z;
                v = b * (b * b); // the platform's power, exactly, without its call
            } while (v <= 0);
            const double u = uniform();
            const double z2 = z * z;
            if (u < 1 - 0.0331 * z2 * z2) return d * v * scale;
            // u = 0 has no logarithm: draw again.
            if (u > 0 && std::log(u) < 0.5 * z2 + d * (1 - v + std::log(v))) return d * v * scale;
        }
    }
};

// Two-piece envelope rejection, 0 < shape < 1.
struct TGammaSmall {
    double a, inverseA, t, p, r, scale;

    TGammaSmall(long double shape, long double s) {
        if (shape == 0) ThrowDivisionByZero();
        if (!(shape > 0 && shape < 1)) ThrowInvalid();
        const long double tt = 1 - shape, pp = tt / (tt + shape * std::exp(shape - 1));
        a = static_cast<double>(shape);
        inverseA = 1 / a;
        t = static_cast<double>(tt);
        p = static_cast<double>(pp);
        // Below r the variate would be under the smallest positive single.
        r = static_cast<double>(pp * std::pow(0x1p-149L / tt, shape));
        scale = ToDouble(s);
    }

    template <typename U> double Draw(U& uniform) const {
        for (;;) {
            const double u = uniform();
            double x, w;
            if (u <= p) {
                if (u <= r) return 0;
                x = t * std::pow(u / p, inverseA);
                w = x;
            } else {
                x = t - std::log((1 - u) / (1 - p));
                w = t * std::log(x / t);
            }
            const double u2 = uniform();
            if (w < 1 - u2 || u2 <= 0) return x * scale;
            if (u2 * (w + 1) >= 1) continue;
            if (w < -std::log(u2)) return x * scale;
        }
    }
};

// Inversion, the uniform drawn again while it is 0.
template <typename U> double DrawExponential(U& uniform, double mean) {
    double u;
    do {
        u = uniform();
    } while (!(u > MinPositiveDouble));
    return -mean * std::log(u);
}

// The bound of BTPE's final acceptance test: ln f(ix)/f(m) of the binomial
// probabilities by Stirling's formula with its corrections (m the mode).
long double BinomialStirlingBound(int64_t n, long double p, long double q, int64_t m, int64_t ix);

} // namespace generators_detail
