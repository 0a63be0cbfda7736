#pragma once
// Pieces the continuous and discrete generators share; not for other callers.

#include "platform/errors.h"
#include "platform/parallel.h"
#include "platform/random.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace generators_detail {

// The smallest positive double: the Beta, Cauchy and exponential draws test
// their uniforms against it, which for our generator means "not 0".
inline constexpr double MinPositiveDouble = 0x1p-1074;

[[noreturn]] inline void ThrowInvalid() {
    throw MathError(TMathErrorKind::InvalidOperation);
}
[[noreturn]] inline void ThrowDivisionByZero() {
    throw MathError(TMathErrorKind::DivisionByZero);
}

// A parameter taken into the double arithmetic of the draws: one beyond the double range would
// turn every sample into an infinity without raising a flag, so it is refused before drawing.
inline double ToDouble(long double x) {
    if (std::isnan(x)) ThrowInvalid();
    const double d = static_cast<double>(x);
    if (std::isinf(d)) throw MathError(TMathErrorKind::Overflow);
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

// ---- draws of a variable number of uniforms, across the cores -------------------------------
//
// Where a draw starts in the stream is known only once the draws before it are made. So the
// stream is cut into segments of fixed length, and each core draws a segment as if a draw
// started at its first uniform, keeping the values and where each draw started. A parse begun
// in the wrong place falls in step with the true one as soon as both start a draw at the same
// uniform (from there they read the same uniforms and give the same values), mostly within a
// draw or two. Then, segment by segment in order, the draws are made again from where the last
// true draw of the segment before ends until one starts where the parse started one; the
// parse's values from there on are the true ones. The samples are those of one draw after
// another, on any number of cores.

namespace stream_detail {

// A segment holds this many times the stride of the kind's draws in uniforms.
inline constexpr std::uint64_t SegmentDraws = std::uint64_t{1} << 15;
inline constexpr std::uint64_t MaxStride = std::uint64_t{1} << 16;
// Fewer draws go in one pass on the calling thread; so do all where there is only one core
// besides it.
inline constexpr size_t MinSegmentedDraws = size_t{1} << 14;

struct TSegmentParse {
    std::vector<double> values;        // of the draws that start in the segment
    std::vector<std::uint32_t> starts; // where they start, from the segment's start
    std::uint64_t end = 0;             // where the last of them ends
    bool failed = false;               // a draw threw or raised an error flag
    // Set in order once the segments before are known:
    std::vector<double> redrawn; // the true draws before the parse fell in step
    size_t from = 0, count = 0;  // then values[from, from + count)
    std::uint64_t offset = 0;    // the index of the segment's first true draw in the samples
};

} // namespace stream_detail

template <typename Draw>
void FillSamplesInSegments(std::span<double> samples, Draw& draw, std::uint64_t stride) {
    using namespace stream_detail;
    stride = std::clamp<std::uint64_t>(stride, 1, MaxStride);
    const std::uint64_t segmentUniforms = SegmentDraws * stride;
    constexpr int errorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    const std::uint32_t origin = RandSeed();
    const auto stateAt = [origin](std::uint64_t position) { return RandJump(position)(origin); };
    const std::uint64_t m = samples.size();
    // A wave of segments is held at a time, so the memory the values take stays bounded.
    const size_t maxWave = 2 * static_cast<size_t>(ParallelWorkerCount());
    std::uint64_t covered = 0, at = 0, next = 0; // at: where the next true draw starts
    while (covered < m) {
        const std::uint64_t rest = m - covered;
        std::uint64_t uniforms;
        if (covered == 0)
            uniforms = at == 0 ? rest * stride : 2 * at; // a stride a draw at least
        else // as many a draw as so far, and a little more
            uniforms =
                static_cast<std::uint64_t>(static_cast<double>(rest) * at / covered * 1.0625) + 1;
        const std::uint64_t first = next;
        std::vector<TSegmentParse> parses(
            std::min<std::uint64_t>(BlockCount(uniforms, segmentUniforms), maxWave));
        next += parses.size();
        ForEachBlock(parses.size(), [&](size_t b) {
            TSegmentParse& parse = parses[b];
            const std::uint64_t begin = (first + b) * segmentUniforms,
                                end = begin + segmentUniforms;
            TUniformStream uniform(stateAt(begin));
            std::uint64_t here = begin;
            // No draw reads fewer uniforms than the stride: the most draws a segment can hold.
            parse.values.reserve(SegmentDraws);
            parse.starts.reserve(SegmentDraws);
            try {
                while (here < end) {
                    parse.starts.push_back(static_cast<std::uint32_t>(here - begin));
                    parse.values.push_back(draw(uniform));
                    here = begin + uniform.Read();
                }
            } catch (...) {
                parse.failed = true;
            }
            // A flag may come from a place no true draw starts at: the true draws raise it again.
            if (std::fetestexcept(errorFlags)) parse.failed = true;
            std::feclearexcept(FE_ALL_EXCEPT);
            parse.end = here;
        });
        size_t fixed = 0;
        for (; fixed < parses.size() && covered < m; ++fixed) {
            TSegmentParse& parse = parses[fixed];
            const std::uint64_t begin = (first + fixed) * segmentUniforms,
                                end = begin + segmentUniforms;
            const size_t parsed = parse.failed ? 0 : parse.starts.size();
            parse.offset = covered;
            std::optional<TUniformStream> uniform;
            std::uint64_t base = at;
            for (size_t j = 0; at < end && covered < m;) {
                while (j < parsed && begin + parse.starts[j] < at)
                    ++j;
                if (j < parsed && begin + parse.starts[j] == at) { // in step from here
                    parse.from = j;
                    parse.count = std::min<std::uint64_t>(parsed - j, m - covered);
                    covered += parse.count;
                    at = j + parse.count < parsed ? begin + parse.starts[j + parse.count]
                                                  : parse.end;
                    break;
                }
                if (!uniform) {
                    uniform.emplace(stateAt(at));
                    base = at;
                }
                parse.redrawn.push_back(draw(*uniform)); // a true draw: its error is the fill's
                at = base + uniform->Read();
                ++covered;
            }
        }
        ForEachBlock(fixed, [&](size_t b) {
            const TSegmentParse& parse = parses[b];
            double* out = samples.data() + parse.offset;
            out = std::copy(parse.redrawn.begin(), parse.redrawn.end(), out);
            std::copy_n(parse.values.begin() + parse.from, parse.count, out);
        });
    }
    SetRandSeed(stateAt(at));
}

// Fills samples in index order with draw(uniform), each draw reading as many uniforms of the
// stream as it needs, under GuardFill; the generator is left after the last uniform read.
// draw must only read shared data. A kind whose draws mostly read the same number of uniforms
// names it as `stride`: the segments then start where draws do, and fall in step at once.
template <typename Draw>
void FillSamplesFromStream(std::span<double> samples, Draw&& draw, std::uint64_t stride = 1) {
    GuardFill([&] {
        if (samples.size() >= stream_detail::MinSegmentedDraws && ParallelWorkerCount() > 2) {
            FillSamplesInSegments(samples, draw, stride);
            return;
        }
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
                double* out = samples.data() + done;
                for (size_t i = 0; i < draws; ++i)
                    out[i] = static_cast<double>(draw(u + i * Uniforms));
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
        d = ToDouble(shape - 1.0L / 3);
        c = 1 / std::sqrt(9 * d);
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

    // In double: the single-draw Student t of the calibration noise builds one per trial.
    TGammaSmall(long double shape, long double s) {
        if (shape == 0) ThrowDivisionByZero();
        if (!(shape > 0 && shape < 1)) ThrowInvalid();
        a = static_cast<double>(shape);
        if (a == 0) ThrowDivisionByZero(); // below the double range: shape 0 to the draws
        inverseA = 1 / a;
        t = 1 - a;
        p = t / (t + a * std::exp(a - 1));
        // Below r the variate would be under the smallest positive single.
        r = p * std::pow(0x1p-149 / t, a);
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
