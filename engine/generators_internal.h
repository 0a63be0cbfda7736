#pragma once
// Pieces the continuous and discrete generators share; not for other callers.

#include "platform/errors.h"
#include "platform/parallel.h"
#include "platform/random.h"

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <span>
#include <vector>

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
