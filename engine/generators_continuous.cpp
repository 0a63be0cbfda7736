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

// The inversion as minimum + sqrt(width (mode - minimum)) sqrt(u), and its mirror: the factors
// are prepared in extended, so no product of a draw can overflow that the limits do not.
struct TTriangular {
    double minimum, maximum, mode, modeFraction, rise, fall;
    double limits[2], factors[2]; // by "u on the left": maximum, minimum and -fall, rise
    bool degenerate;

    TTriangular(long double lo, long double hi, long double m) {
        if (hi < lo) std::swap(lo, hi);
        const long double width = hi - lo;
        degenerate = width == 0;
        modeFraction = width > 0 ? static_cast<double>((m - lo) / width) : 0;
        rise = ToDouble(std::sqrt(width * std::max(0.0L, m - lo)));
        fall = ToDouble(std::sqrt(width * std::max(0.0L, hi - m)));
        minimum = ToDouble(lo);
        maximum = ToDouble(hi);
        mode = ToDouble(m);
        limits[0] = maximum;
        limits[1] = minimum;
        factors[0] = -fall;
        factors[1] = rise;
    }

    double Draw() const { return Draw(Random()); }
    double Draw(double u) const {
        if (degenerate) return mode;
        // Without a jump, for u falls on either side at random: the root of u on the left, of
        // 1 - u = u + (1 - 2u) on the right (both exact), the limit and the factor by index.
        const bool left = modeFraction >= u;
        const double root = std::sqrt(u + static_cast<double>(!left) * (1 - 2 * u));
        return limits[left] + factors[left] * root;
    }
};

// In double: centre + halfWidth (2u - 1), where 2u - 1 is exact and the product never exceeds
// the half-width, so nothing overflows that the limits themselves do not.
struct TRectangular {
    double centre, halfWidth;

    TRectangular(long double c, long double h) : centre(ToDouble(c)), halfWidth(ToDouble(h)) {}

    double Draw() const { return Draw(Random()); }
    double Draw(double u) const { return centre + halfWidth * (2.0 * u - 1.0); }
};

struct TTrapezoidal {
    double lowest, twiceD, limitSum; // lower - d, 2 d, lower + upper

    TTrapezoidal(int degreesOfFreedom, long double centre, long double halfWidth) {
        if (degreesOfFreedom == 0) ThrowDivisionByZero();
        if (degreesOfFreedom < 0) ThrowInvalid();
        // The relative uncertainty of the limits, 1/sqrt(2n), cut to whole percent.
        const long long q = Round(100 * (1 - std::sqrt(2.0L / degreesOfFreedom) / 2));
        const long double d = halfWidth * (100 - q) / 100;
        const long double lower = centre - halfWidth, upper = centre + halfWidth;
        lowest = ToDouble(lower - d);
        twiceD = ToDouble(2 * d);
        limitSum = ToDouble(lower + upper);
    }

    double Draw() const {
        const double u[2] = {Random(), Random()};
        return Draw(u);
    }
    double Draw(const double* u) const {
        const double as = lowest + twiceD * u[0];
        const double bs = limitSum - as;
        return as + (bs - as) * u[1];
    }
};

// ---- chi-square and Student t -------------------------------------------------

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

    template <typename U> double Draw(U& uniform) const {
        if (const auto* large = std::get_if<TGammaLarge>(&gamma)) return 2 * large->Draw(uniform);
        if (const auto* small = std::get_if<TGammaSmall>(&gamma)) return 2 * small->Draw(uniform);
        return 2 * DrawExponential(uniform, 1.0);
    }
};

struct TStudentOrNormal {
    int n;
    double mean, scale;
    std::optional<TChiSquare> chi; // Student t only

    TStudentOrNormal(int degreesOfFreedom, TDeviateKind kind, long double m, long double s)
        : n(degreesOfFreedom), mean(ToDouble(m)), scale(ToDouble(s)) {
        if (kind == TDeviateKind::StudentT) chi.emplace(degreesOfFreedom);
    }

    template <typename U> double Draw(U& uniform) const {
        if (!chi) return PolarFrom<double>(uniform, mean, scale);
        double x;
        do {
            // A chi-square of exactly 0 (one degree of freedom) has no t: draw again.
            x = chi->Draw(uniform);
        } while (x == 0);
        const double z = PolarFrom<float>(uniform, 0.0f, 1.0f);
        return z / std::sqrt(x / n) * scale + mean;
    }
};

// ---- beta and U-shaped ------------------------------------------------------

constexpr long double MaxDouble = 1.7976931348623157e308L;
constexpr double Ln4 = 1.3862943611198906;

// Cheng's algorithm BA.
struct TBeta {
    double big, small, s, o, f, g, k, edgeBound;
    bool mirrored;

    TBeta(long double a, long double b) {
        if (!(a > 0 && b > 0) || std::isinf(a) || std::isinf(b)) ThrowInvalid();
        const long double bigX = std::max(a, b), smallX = std::min(a, b);
        mirrored = a < b;
        const long double sX = bigX + smallX, oX = bigX / smallX;
        long double fX, gX;
        if (smallX > 1) {
            fX = std::sqrt((2 * bigX * smallX - sX) / (sX - 2));
            gX = 1;
        } else {
            fX = smallX;
            // Above g, o * e^v would pass half the double range: below it the rounding of e^v
            // and the product cannot overflow, and above it w/(w + 1) is 1 in double all the
            // same, where the edge test is the limit of the general one.
            gX = 1 / (std::pow(bigX / (smallX * (MaxDouble / 2)), smallX) + 1);
        }
        big = ToDouble(bigX);
        small = ToDouble(smallX);
        s = ToDouble(sX);
        o = ToDouble(oX);
        f = static_cast<double>(fX);
        g = static_cast<double>(gX);
        k = ToDouble(bigX + fX);
        edgeBound = g < 1 ? ToDouble(std::pow(1 + 1 / oX, sX)) : 0;
    }

    template <typename U> double Draw(U& uniform) const {
        for (;;) {
            const double u1 = uniform();
            const double u2 = uniform();
            const double z = u1 * u1 * u2;
            if (u1 < MinPositiveDouble || z <= 0) continue;
            double x;
            if (u1 < g) {
                const double v = std::log(u1 / (1 - u1)) / f;
                const double w = o * std::exp(v);
                const double r = s * std::log((o + 1) / (w + 1)) + k * v - Ln4;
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
    double centre, halfWidth;

    TUShaped(long double c, long double h) : centre(ToDouble(c)), halfWidth(ToDouble(h)) {}

    template <typename U> double Draw(U& uniform) const {
        return centre + halfWidth * (arcsine.Draw(uniform) - 0.5) / 0.5;
    }
};

// ---- von Mises ----------------------------------------------------------------

// Past this concentration e^k overflows the extended range the weights are summed in.
constexpr long double MaxVonMisesConcentration = 11356;

// Forsythe's comparison method over intervals in which k cos x falls by at most 1. The weights
// are summed in extended (e^k passes the double range long before k reaches its limit) and kept
// in double once normalised.
class TVonMises {
public:
    TVonMises(const TVonMises&) = delete;
    TVonMises& operator=(const TVonMises&) = delete;

    TVonMises(long double meanDirection, long double k)
        : mean_(ToDouble(meanDirection)), k_(static_cast<double>(k)) {
        if (std::isnan(k) || k > MaxVonMisesConcentration)
            throw MathError(TMathErrorKind::Overflow);
        if (k > 0.5L) {
            intervals_ = static_cast<int>(std::trunc(2 * k + 1));
            Resize(intervals_ + 1);
            std::vector<long double> theta(intervals_ + 1), weight(intervals_ + 1);
            theta[0] = 0;
            for (int i = 1; i < intervals_; ++i)
                theta[i] = std::acos(std::max(-1.0L, 1 - i / k));
            theta[intervals_] = std::numbers::pi_v<long double>;
            long double sum = 0;
            for (int i = 1; i <= intervals_; ++i) {
                weight[i] = VonMisesIntegral(theta[i - 1], theta[i], k);
                sum += weight[i];
            }
            for (int i = 0; i <= intervals_; ++i) {
                theta_[i] = static_cast<double>(theta[i]);
                weight_[i] = static_cast<double>(weight[i] / sum);
            }
        } else {
            intervals_ = 1;
            Resize(2);
            theta_[0] = 0;
            theta_[1] = std::numbers::pi;
            weight_[1] = 1;
        }
    }

    template <typename U> double Draw(U& uniform) const {
        // The interval: subtract the weights in turn until the remainder is negative.
        double rem = uniform();
        int j = 1;
        for (; j <= intervals_; ++j) {
            rem -= weight_[j];
            if (rem < 0) break;
        }
        // Rounding could leave the remainder at or above 0 after the last weight.
        if (j > intervals_) j = intervals_;
        double w = std::clamp(-rem / weight_[j], 0.0, 1.0);
        for (;;) {
            const double x = theta_[j - 1] + (theta_[j] - theta_[j - 1]) * w;
            const double g = (k_ - j + 1) - k_ * std::cos(x);
            double t = g, u = uniform();
            int run = 1;
            while (u <= t) {
                ++run;
                t = u;
                u = uniform();
            }
            if (run % 2 == 1) {
                // The last uniform of the run, above t, is fresh for the sign.
                const double sign = (u - t) / (1 - t) - 0.5;
                return sign < 0 ? mean_ - std::fabs(x) : mean_ + std::fabs(x);
            }
            w = uniform();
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
    double mean_, k_;
    int intervals_ = 1;
    double inlineTheta_[InlineSize];
    double inlineWeight_[InlineSize];
    std::vector<double> heapTheta_, heapWeight_;
    double* theta_ = inlineTheta_;
    double* weight_ = inlineWeight_;
};

// ---- Cauchy, Weibull, log-normal ---------------------------------------------

struct TCauchy {
    double location, scale;

    TCauchy(long double l, long double s) : location(ToDouble(l)), scale(ToDouble(s)) {}

    template <typename U> double Draw(U& uniform) const {
        for (;;) {
            const double c = 2 * (uniform() - 0.5);
            const double d = 2 * (uniform() - 0.5);
            if (std::fabs(d) <= MinPositiveDouble || c * c + d * d >= 1) continue;
            return location + scale * c / d;
        }
    }
};

struct TWeibull {
    double exponent, scale;

    TWeibull(long double shape, long double s) {
        if (shape == 0) ThrowDivisionByZero();
        exponent = ToDouble(1 / shape);
        scale = ToDouble(s);
    }

    // E > 0, so the platform's power is the plain one.
    template <typename U> double Draw(U& uniform) const {
        return std::pow(DrawExponential(uniform, 1.0), exponent) * scale;
    }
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
        // Beyond a double every sample would overflow.
        mu = ToDouble(m);
        sigma = ToDouble(s);
    }

    template <typename U> double Draw(U& uniform) const {
        return std::exp(PolarFrom<double>(uniform, mu, sigma));
    }
};

// One draw of a kind from the process-wide generator.
template <typename Kind> double DrawOne(const Kind& kind) {
    TGlobalUniform uniform;
    return kind.Draw(uniform);
}

// The array form of a kind of a variable number of uniforms per draw.
template <typename Kind> void Fill(std::span<double> samples, const Kind& kind) {
    FillSamplesFromStream(samples, [&](TUniformStream& uniform) { return kind.Draw(uniform); });
}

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
    return DrawOne(TGammaLarge(shape, scale));
}

long double RandGammaSmall(long double shape, long double scale) {
    return DrawOne(TGammaSmall(shape, scale));
}

long double RandExponential(long double mean) {
    TGlobalUniform uniform;
    return DrawExponential(uniform, ToDouble(mean));
}

long double RandBeta(long double a, long double b) {
    return DrawOne(TBeta(a, b));
}

long double RandUShaped(long double centre, long double halfWidth) {
    return DrawOne(TUShaped(centre, halfWidth));
}

long double RandChiSquare(int degreesOfFreedom) {
    return DrawOne(TChiSquare(degreesOfFreedom));
}

long double RandStudentOrNormal(int degreesOfFreedom, TDeviateKind kind, long double mean,
                                long double scale) {
    return DrawOne(TStudentOrNormal(degreesOfFreedom, kind, mean, scale));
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
    return DrawOne(TVonMises(meanDirection, k));
}

long double RandCauchy(long double location, long double scale) {
    return DrawOne(TCauchy(location, scale));
}

long double RandWeibull(long double shape, long double scale) {
    return DrawOne(TWeibull(shape, scale));
}

long double RandLogNormal(int form, long double first, long double second) {
    return DrawOne(TLogNormal(form, first, second));
}

// ---- array forms ----------------------------------------------------------------

void RandTriangular(std::span<double> samples, long double minimum, long double maximum,
                    long double mode) {
    const TTriangular gen(minimum, maximum, mode);
    // A copy of its own, so the stores of the samples cannot alias its members.
    FillSamplesFromUniforms<1>(samples, [gen](const double* u) { return gen.Draw(u[0]); });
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
    if (shape >= 1)
        Fill(samples, TGammaLarge(shape, scale));
    else
        Fill(samples, TGammaSmall(shape, scale));
}

void RandExponential(std::span<double> samples, long double mean) {
    const double m = ToDouble(mean);
    FillSamplesFromStream(samples,
                          [&](TUniformStream& uniform) { return DrawExponential(uniform, m); });
}

void RandBeta(std::span<double> samples, long double a, long double b) {
    Fill(samples, TBeta(a, b));
}

void RandUShaped(std::span<double> samples, long double centre, long double halfWidth) {
    Fill(samples, TUShaped(centre, halfWidth));
}

void RandChiSquare(std::span<double> samples, int degreesOfFreedom) {
    Fill(samples, TChiSquare(degreesOfFreedom));
}

void RandStudentOrNormal(std::span<double> samples, int degreesOfFreedom, TDeviateKind kind,
                         long double mean, long double scale) {
    const TStudentOrNormal gen(degreesOfFreedom, kind, mean, scale);
    if (kind == TDeviateKind::Normal) {
        // The pairs in blocks: the single draw's own polar deviates.
        GuardFill([&] { RandGDoubles(samples, gen.mean, gen.scale); });
        return;
    }
    Fill(samples, gen);
}

void RandVonMises(std::span<double> samples, long double meanDirection, long double k) {
    Fill(samples, TVonMises(meanDirection, k));
}

void RandCauchy(std::span<double> samples, long double location, long double scale) {
    Fill(samples, TCauchy(location, scale));
}

void RandWeibull(std::span<double> samples, long double shape, long double scale) {
    Fill(samples, TWeibull(shape, scale));
}

void RandLogNormal(std::span<double> samples, int form, long double first, long double second) {
    const TLogNormal gen(form, first, second);
    GuardFill([&] {
        RandGDoubles(samples, gen.mu, gen.sigma);
        for (double& x : samples)
            x = std::exp(x);
    });
}
