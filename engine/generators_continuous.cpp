// Continuous random variates. Each kind is a small record of what does not
// change between draws plus a Draw function, so the single-draw and array forms
// share one code path and give the same values.

#include "engine/generators.h"
#include "engine/generators_internal.h"
#include "platform/mathutil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

using namespace generators_detail;

namespace {

// ---- triangular, rectangular, trapezoidal -----------------------------------

struct TTriangular {
    long double minimum, maximum, mode, width, modeFraction;

    TTriangular(long double lo, long double hi, long double m) : mode(m) {
        if (hi < lo) std::swap(lo, hi);
        minimum = lo;
        maximum = hi;
        width = hi - lo;
        modeFraction = width > 0 ? (m - lo) / width : 0;
    }

    double Draw() const { return Draw(Random()); }
    double Draw(long double u) const {
        if (width == 0) return static_cast<double>(mode);
        if (modeFraction >= u)
            return static_cast<double>(minimum + std::sqrt(width * u * (mode - minimum)));
        return static_cast<double>(maximum - std::sqrt((1 - u) * width * (maximum - mode)));
    }
};

// In double: centre + halfWidth (2u - 1), where 2u - 1 is exact and the product never exceeds
// the half-width, so nothing overflows that the limits themselves do not.
struct TRectangular {
    double centre, halfWidth;

    TRectangular(long double c, long double h)
        : centre(static_cast<double>(c)), halfWidth(static_cast<double>(h)) {
        if (!std::isfinite(centre) || !std::isfinite(halfWidth))
            throw MathError(kFloatingPointOverflow);
    }

    double Draw() const { return Draw(Random()); }
    double Draw(double u) const { return centre + halfWidth * (2.0 * u - 1.0); }
};

struct TTrapezoidal {
    long double lower, upper, limitHalfWidth;

    TTrapezoidal(int degreesOfFreedom, long double centre, long double halfWidth) {
        if (degreesOfFreedom == 0) ThrowDivisionByZero();
        if (degreesOfFreedom < 0) ThrowInvalid();
        // The relative uncertainty of the limits, 1/sqrt(2n), cut to whole percent.
        const long long q = Round(100 * (1 - std::sqrt(2.0L / degreesOfFreedom) / 2));
        limitHalfWidth = halfWidth * (100 - q) / 100;
        lower = centre - halfWidth;
        upper = centre + halfWidth;
    }

    double Draw() const {
        const double u[2] = {Random(), Random()};
        return Draw(u);
    }
    double Draw(const double* u) const {
        const long double d = limitHalfWidth;
        const long double as = (lower - d) + 2 * d * u[0];
        const long double bs = lower + upper - as;
        return static_cast<double>(as + (bs - as) * u[1]);
    }
};

// ---- gamma, exponential, chi-square -----------------------------------------

struct TGammaLarge {
    long double d, c, scale;

    TGammaLarge(long double shape, long double s) : scale(s) {
        if (!(shape >= 1) || std::isinf(shape)) ThrowInvalid();
        d = shape - 1.0L / 3;
        c = 1 / std::sqrt(9 * d);
    }

    long double Draw() const {
        for (;;) {
            long double z, v;
            do {
                z = RandGSingle(0.0f, 1.0f);
                const long double b = 1 + c * z;
                v = b * (b * b); // the platform's power, exactly, without its call
            } while (v <= 0);
            const long double u = Uniform();
            const long double z2 = z * z;
            if (u < 1 - 0.0331L * z2 * z2) return d * v * scale;
            // u = 0 has no logarithm: draw again.
            if (u > 0 && std::log(u) < 0.5L * z2 + d * (1 - v + std::log(v))) return d * v * scale;
        }
    }
};

struct TGammaSmall {
    long double a, t, p, r, scale;

    TGammaSmall(long double shape, long double s) : a(shape), scale(s) {
        if (shape == 0) ThrowDivisionByZero();
        if (!(shape > 0 && shape < 1)) ThrowInvalid();
        t = 1 - a;
        p = t / (t + a * std::exp(a - 1));
        // Below r the variate would be under the smallest positive single.
        r = p * Power(0x1p-149L / t, a);
    }

    long double Draw() const {
        for (;;) {
            const long double u = Uniform();
            long double x, w;
            if (u <= p) {
                if (u <= r) return 0;
                x = t * Power(u / p, 1 / a);
                w = x;
            } else {
                x = t - std::log((1 - u) / (1 - p));
                w = t * std::log(x / t);
            }
            const long double u2 = Uniform();
            if (w < 1 - u2 || u2 <= 0) return x * scale;
            if (u2 * (w + 1) >= 1) continue;
            if (w < -std::log(u2)) return x * scale;
        }
    }
};

long double DrawExponential(long double mean) {
    long double u;
    do {
        u = Uniform();
    } while (!(u > MinPositiveDouble));
    return -mean * std::log(u);
}

// Twice a gamma of shape n/2; only the method in use is prepared, since the
// single-draw Student t of the calibration noise builds one per trial.
struct TChiSquare {
    std::variant<std::monostate, TGammaLarge, TGammaSmall> gamma;

    explicit TChiSquare(int degreesOfFreedom) {
        if (degreesOfFreedom == 0) ThrowDivisionByZero();
        if (degreesOfFreedom < 0) ThrowInvalid();
        const long double h = degreesOfFreedom / 2.0L;
        if (h > 1)
            gamma.emplace<TGammaLarge>(h, 1);
        else if (h < 1)
            gamma.emplace<TGammaSmall>(h, 1);
    }

    long double Draw() const {
        if (const auto* large = std::get_if<TGammaLarge>(&gamma)) return 2 * large->Draw();
        if (const auto* small = std::get_if<TGammaSmall>(&gamma)) return 2 * small->Draw();
        return 2 * DrawExponential(1);
    }
};

// ---- Student t or normal ----------------------------------------------------

struct TStudentOrNormal {
    int n;
    long double mean, scale;
    std::optional<TChiSquare> chi; // Student t only

    TStudentOrNormal(int degreesOfFreedom, TDeviateKind kind, long double m, long double s)
        : n(degreesOfFreedom), mean(m), scale(s) {
        if (kind == TDeviateKind::StudentT) chi.emplace(degreesOfFreedom);
    }

    long double Draw() const {
        if (!chi) return mean + scale * RandGDouble(0.0, 1.0);
        long double x;
        do {
            // A chi-square of exactly 0 (one degree of freedom) has no t: draw again.
            x = chi->Draw();
        } while (x == 0);
        const long double z = RandGSingle(0.0f, 1.0f);
        return z / std::sqrt(x / n) * scale + mean;
    }
};

// ---- beta and U-shaped ------------------------------------------------------

constexpr long double MaxDouble = 1.7976931348623157e308L;
constexpr long double Ln4 = 1.3862943611198906L;

// Cheng's algorithm BA.
struct TBeta {
    long double big, small, s, o, f, g, k, edgeBound;
    bool mirrored;

    TBeta(long double a, long double b) {
        if (!(a > 0 && b > 0) || std::isinf(a) || std::isinf(b)) ThrowInvalid();
        big = std::max(a, b);
        small = std::min(a, b);
        mirrored = a < b;
        s = big + small;
        o = big / small;
        if (small > 1) {
            f = std::sqrt((2 * big * small - s) / (s - 2));
            g = 1;
        } else {
            f = small;
            // Above g, o * e^v would overflow a double.
            g = 1 / (std::pow(big / (small * MaxDouble), small) + 1);
        }
        k = big + f;
        edgeBound = g < 1 ? std::pow(1 + 1 / o, s) : 0;
    }

    long double Draw() const {
        for (;;) {
            const long double u1 = Uniform();
            const long double u2 = Uniform();
            const long double z = u1 * u1 * u2;
            if (u1 < MinPositiveDouble || z <= 0) continue;
            long double x;
            if (u1 < g) {
                const long double v = std::log(u1 / (1 - u1)) / f;
                const long double w = o * std::exp(v);
                const long double r = s * std::log((o + 1) / (w + 1)) + k * v - Ln4;
                if (r < z - 1) {
                    if (z - z * r > 1) continue;
                    if (r < std::log(z)) continue;
                }
                x = w / (w + 1);
            } else {
                if (4 * z > edgeBound) continue;
                x = 1;
            }
            return mirrored ? 1 - x : x;
        }
    }
};

struct TUShaped {
    TBeta arcsine{0.5L, 0.5L};
    long double centre, halfWidth;

    TUShaped(long double c, long double h) : centre(c), halfWidth(h) {}

    long double Draw() const { return centre + halfWidth * (arcsine.Draw() - 0.5L) / 0.5L; }
};

// ---- von Mises ----------------------------------------------------------------

// Past this concentration e^k overflows the extended range the weights are summed in.
constexpr long double MaxVonMisesConcentration = 11356;

// Forsythe's comparison method over intervals in which k cos x falls by at most 1.
class TVonMises {
public:
    TVonMises(const TVonMises&) = delete;
    TVonMises& operator=(const TVonMises&) = delete;

    TVonMises(long double meanDirection, long double k) : mean_(meanDirection), k_(k) {
        if (std::isnan(k) || k > MaxVonMisesConcentration) throw MathError(kFloatingPointOverflow);
        if (k > 0.5L) {
            intervals_ = static_cast<int>(std::trunc(2 * k + 1));
            Resize(intervals_ + 1);
            theta_[0] = 0;
            for (int i = 1; i < intervals_; ++i)
                theta_[i] = std::acos(std::max(-1.0L, 1 - i / k));
            theta_[intervals_] = std::numbers::pi_v<long double>;
            long double sum = 0;
            for (int i = 1; i <= intervals_; ++i) {
                weight_[i] = VonMisesIntegral(theta_[i - 1], theta_[i], k);
                sum += weight_[i];
            }
            for (int i = 1; i <= intervals_; ++i)
                weight_[i] /= sum;
        } else {
            intervals_ = 1;
            Resize(2);
            theta_[0] = 0;
            theta_[1] = std::numbers::pi_v<long double>;
            weight_[1] = 1;
        }
    }

    long double Draw() const {
        // The interval: subtract the weights in turn until the remainder is negative.
        long double rem = Uniform();
        int j = 1;
        for (; j <= intervals_; ++j) {
            rem -= weight_[j];
            if (rem < 0) break;
        }
        // Rounding could leave the remainder at or above 0 after the last weight.
        if (j > intervals_) j = intervals_;
        long double w = std::clamp(-rem / weight_[j], 0.0L, 1.0L);
        for (;;) {
            const long double x = theta_[j - 1] + (theta_[j] - theta_[j - 1]) * w;
            const long double g = (k_ - j + 1) - k_ * std::cos(x);
            long double t = g, u = Uniform();
            int run = 1;
            while (u <= t) {
                ++run;
                t = u;
                u = Uniform();
            }
            if (run % 2 == 1) {
                // The last uniform of the run, above t, is fresh for the sign.
                const long double sign = (u - t) / (1 - t) - 0.5L;
                return sign < 0 ? mean_ - std::fabs(x) : mean_ + std::fabs(x);
            }
            w = Uniform();
        }
    }

private:
    void Resize(int n) {
        if (n > InlineSize) {
            heapTheta_.resize(n);
            heapWeight_.resize(n);
            theta_ = heapTheta_.data();
            weight_ = heapWeight_.data();
        }
    }

    static constexpr int InlineSize = 32; // k below 15.5
    long double mean_, k_;
    int intervals_ = 1;
    long double inlineTheta_[InlineSize];
    long double inlineWeight_[InlineSize];
    std::vector<long double> heapTheta_, heapWeight_;
    long double* theta_ = inlineTheta_;
    long double* weight_ = inlineWeight_;
};

// ---- Cauchy, Weibull, log-normal ---------------------------------------------

struct TCauchy {
    long double location, scale;

    long double Draw() const {
        for (;;) {
            const long double c = 2 * (Uniform() - 0.5L);
            const long double d = 2 * (Uniform() - 0.5L);
            if (std::fabs(d) <= MinPositiveDouble || c * c + d * d >= 1) continue;
            return location + scale * c / d;
        }
    }
};

struct TWeibull {
    long double exponent, scale;

    TWeibull(long double shape, long double s) : scale(s) {
        if (shape == 0) ThrowDivisionByZero();
        exponent = 1 / shape;
    }

    long double Draw() const { return Power(DrawExponential(1), exponent) * scale; }
};

// The normal deviate of the logarithm in double, as the stored sample is.
struct TLogNormal {
    double mu, sigma;

    TLogNormal(int form, long double first, long double second) {
        long double m = first, s = second;
        if (form == LogNormalOfQuantity) {
            if (first == 0) ThrowDivisionByZero();
            const long double m2 = Power(first, 2), s2 = Power(second, 2);
            m = std::log(m2 / std::sqrt(m2 + s2));
            s = std::sqrt(std::log(s2 / m2 + 1));
        }
        mu = static_cast<double>(m);
        sigma = static_cast<double>(s);
        // Beyond a double every sample would overflow.
        if (!std::isfinite(mu) || !std::isfinite(sigma)) throw MathError(kFloatingPointOverflow);
    }

    double Draw() const { return std::exp(RandGDouble(mu, sigma)); }
};

} // namespace

// ---- single draws ---------------------------------------------------------------

double RandTriangular(long double minimum, long double maximum, long double mode) {
    return TTriangular(minimum, maximum, mode).Draw();
}

double RandRectangular(long double centre, long double halfWidth) {
    return TRectangular(centre, halfWidth).Draw();
}

double RandTrapezoidal(int degreesOfFreedom, long double centre, long double halfWidth) {
    return TTrapezoidal(degreesOfFreedom, centre, halfWidth).Draw();
}

long double RandGammaLarge(long double shape, long double scale) {
    return TGammaLarge(shape, scale).Draw();
}

long double RandGammaSmall(long double shape, long double scale) {
    return TGammaSmall(shape, scale).Draw();
}

long double RandExponential(long double mean) {
    return DrawExponential(mean);
}

long double RandBeta(long double a, long double b) {
    return TBeta(a, b).Draw();
}

long double RandUShaped(long double centre, long double halfWidth) {
    return TUShaped(centre, halfWidth).Draw();
}

long double RandChiSquare(int degreesOfFreedom) {
    return TChiSquare(degreesOfFreedom).Draw();
}

long double RandStudentOrNormal(int degreesOfFreedom, TDeviateKind kind, long double mean,
                                long double scale) {
    return TStudentOrNormal(degreesOfFreedom, kind, mean, scale).Draw();
}

long double VonMisesIntegral(long double lower, long double upper, long double k) {
    static constexpr long double nodes[3] = {0.238619186083197L, 0.661209386466265L,
                                             0.932469514203152L};
    static constexpr long double weights[3] = {0.467913934572691L, 0.360761573048139L,
                                               0.171324492379170L};
    const long double m = (lower + upper) / 2, h = (upper - lower) / 2;
    long double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += weights[i] * (std::exp(k * std::cos(m + nodes[i] * h)) +
                             std::exp(k * std::cos(m - nodes[i] * h)));
    return h * sum;
}

long double RandVonMises(long double meanDirection, long double k) {
    return TVonMises(meanDirection, k).Draw();
}

long double RandCauchy(long double location, long double scale) {
    return TCauchy{location, scale}.Draw();
}

long double RandWeibull(long double shape, long double scale) {
    return TWeibull(shape, scale).Draw();
}

long double RandLogNormal(int form, long double first, long double second) {
    return TLogNormal(form, first, second).Draw();
}

// ---- array forms ----------------------------------------------------------------

void RandTriangular(std::span<double> samples, long double minimum, long double maximum,
                    long double mode) {
    const TTriangular gen(minimum, maximum, mode);
    FillSamplesFromUniforms<1>(samples, [&](const double* u) { return gen.Draw(u[0]); });
}

void RandRectangular(std::span<double> samples, long double centre, long double halfWidth) {
    const TRectangular gen(centre, halfWidth);
    FillSamplesFromUniforms<1>(samples, [&](const double* u) { return gen.Draw(u[0]); });
}

void RandTrapezoidal(std::span<double> samples, int degreesOfFreedom, long double centre,
                     long double halfWidth) {
    const TTrapezoidal gen(degreesOfFreedom, centre, halfWidth);
    FillSamplesFromUniforms<2>(samples, [&](const double* u) { return gen.Draw(u); });
}

void RandGamma(std::span<double> samples, long double shape, long double scale) {
    if (shape >= 1) {
        const TGammaLarge gen(shape, scale);
        FillSamples(samples, [&] { return gen.Draw(); });
    } else {
        const TGammaSmall gen(shape, scale);
        FillSamples(samples, [&] { return gen.Draw(); });
    }
}

void RandExponential(std::span<double> samples, long double mean) {
    FillSamples(samples, [&] { return DrawExponential(mean); });
}

void RandBeta(std::span<double> samples, long double a, long double b) {
    const TBeta gen(a, b);
    FillSamples(samples, [&] { return gen.Draw(); });
}

void RandUShaped(std::span<double> samples, long double centre, long double halfWidth) {
    const TUShaped gen(centre, halfWidth);
    FillSamples(samples, [&] { return gen.Draw(); });
}

void RandChiSquare(std::span<double> samples, int degreesOfFreedom) {
    const TChiSquare gen(degreesOfFreedom);
    FillSamples(samples, [&] { return gen.Draw(); });
}

void RandStudentOrNormal(std::span<double> samples, int degreesOfFreedom, TDeviateKind kind,
                         long double mean, long double scale) {
    const TStudentOrNormal gen(degreesOfFreedom, kind, mean, scale);
    if (kind == TDeviateKind::Normal) {
        // The standard deviates in blocks, then the scale: the single draw's own arithmetic.
        GuardFill([&] {
            RandGDoubles(samples, 0.0, 1.0);
            for (double& x : samples)
                x = static_cast<double>(mean + scale * x);
        });
        return;
    }
    FillSamples(samples, [&] { return gen.Draw(); });
}

void RandVonMises(std::span<double> samples, long double meanDirection, long double k) {
    const TVonMises gen(meanDirection, k);
    FillSamples(samples, [&] { return gen.Draw(); });
}

void RandCauchy(std::span<double> samples, long double location, long double scale) {
    const TCauchy gen{location, scale};
    FillSamples(samples, [&] { return gen.Draw(); });
}

void RandWeibull(std::span<double> samples, long double shape, long double scale) {
    const TWeibull gen(shape, scale);
    FillSamples(samples, [&] { return gen.Draw(); });
}

void RandLogNormal(std::span<double> samples, int form, long double first, long double second) {
    const TLogNormal gen(form, first, second);
    GuardFill([&] {
        RandGDoubles(samples, gen.mu, gen.sigma);
        for (double& x : samples)
            x = std::exp(x);
    });
}
