// Discrete random variates: counts returned as 64-bit integers. As for the
// continuous kinds, each is a record of its per-parameter constants plus a Draw.

#include "engine/generators.h"
#include "engine/generators_internal.h"
#include "platform/mathutil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <variant>

using namespace generators_detail;

namespace {

// Counts must stay well inside the 64-bit range, with room for the tails.
constexpr long double MaxPoissonMean = 1e18L;
constexpr long double MaxNegBinomialMean = 1e16L;

// ---- Poisson ----------------------------------------------------------------

// Table lookup of the cumulative probabilities, for means up to 10. The probabilities are
// summed in extended and kept in double.
struct TPoissonTable {
    static constexpr int Size = 35;
    double p0;
    int m;
    std::array<double, Size + 1> cumulative; // [k] = P(X <= k), k = 1 .. 35

    explicit TPoissonTable(long double mean) {
        // A mean <= 0 always gives 0 (and e^-mean could overflow).
        const long double e = mean > 0 ? std::exp(-mean) : 1;
        p0 = static_cast<double>(e);
        m = mean >= 1 ? static_cast<int>(std::trunc(mean)) : 1;
        long double p = e, q = e;
        cumulative[0] = p0;
        for (int k = 1; k <= Size; ++k) {
            p = p * mean / k;
            q += p;
            cumulative[k] = static_cast<double>(q);
        }
    }

    template <typename U> int64_t Draw(U& uniform) const {
        for (;;) {
            const double u = uniform();
            if (u <= p0) return 0;
            // P(X < m) stays below 0.458 for means up to 10: the search may skip it.
            const int j = u > 0.458 ? std::min(Size, m) : 1;
            for (int k = j; k <= Size; ++k)
                if (u <= cumulative[k]) return k;
        }
    }
};

// Ahrens and Dieter's algorithm PD, for means above 10; constants as published.
struct TPoissonPD {
    double mu, s, d;
    int64_t l;
    // Step P: the constants of the rarer steps.
    double omega, c3, c2, c1, c0, c;

    explicit TPoissonPD(long double mean) {
        mu = static_cast<double>(mean);
        s = std::sqrt(mu);
        d = 6 * mu * mu;
        l = static_cast<int64_t>(std::trunc(mu - 1.1484));
        omega = 0.3989423 / s;
        const double b1 = 0.04166667 / mu;
        const double b2 = 0.3 * b1 * b1;
        c3 = 0.1428571 * b1 * b2;
        c2 = b2 - 15 * c3;
        c1 = b1 - 6 * b2 + 45 * c3;
        c0 = 1 - b1 + 3 * b2 - 15 * c3;
        c = 0.1069 / mu;
    }

    // Step F: px, py for the Poisson probability of k, fx, fy for the normal density.
    void Densities(int64_t k, double difmuk, double& px, double& py, double& fx, double& fy) const {
        static constexpr double factorials[10] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880};
        if (k < 10) {
            px = -mu;
            py = static_cast<double>(IntPower(mu, k)) / factorials[k];
        } else {
            double del = 0.08333333 / k;
            del = del - 4.8 * del * del * del;
            const double v = difmuk / k;
            if (std::fabs(v) <= 0.25) {
                constexpr double a0 = -0.5, a1 = 0.3333333, a2 = -0.2500068, a3 = 0.2000118,
                                 a4 = -0.1661269, a5 = 0.1421878, a6 = -0.1384794, a7 = 0.1250060;
                px = k * v * v *
                         (((((((a7 * v + a6) * v + a5) * v + a4) * v + a3) * v + a2) * v + a1) * v +
                          a0) -
                     del;
            } else {
                px = k * std::log(1 + v) - difmuk - del;
            }
            py = 0.3989423 / std::sqrt(static_cast<double>(k));
        }
        const double x = (0.5 - difmuk) / s;
        const double xx = x * x;
        fx = -xx / 2;
        fy = omega * (((c3 * xx + c2) * xx + c1) * xx + c0);
    }

    template <typename U> int64_t Draw(U& uniform) const {
        double px, py, fx, fy;
        // Step N: a normal deviate, accepted at once when far enough up.
        const double t = PolarFrom<float>(uniform, 0.0f, 1.0f);
        const double g = mu + s * t;
        if (g >= 0) {
            const int64_t k = static_cast<int64_t>(std::trunc(g));
            if (k >= l) return k;
            const double difmuk = mu - k;
            const double u = uniform();
            if (d * u >= difmuk * difmuk * difmuk) return k;
            // Step Q.
            Densities(k, difmuk, px, py, fx, fy);
            if (fy - u * fy <= py * std::exp(px - fx)) return k;
        }
        // Steps E and H: double-exponential rejection.
        for (;;) {
            double e, u, tt;
            do {
                e = DrawExponential(uniform, 1.0);
                u = 2 * uniform() - 1;
                tt = u >= 0 ? 1.8 + e : 1.8 - e;
            } while (tt <= -0.6744);
            const int64_t k = static_cast<int64_t>(std::trunc(mu + s * tt));
            const double difmuk = mu - k;
            Densities(k, difmuk, px, py, fx, fy);
            if (c * std::fabs(u) <= py * std::exp(px + e) - fy * std::exp(fx + e)) return k;
        }
    }
};

class TPoisson {
public:
    explicit TPoisson(long double mean) {
        if (std::isnan(mean) || mean > MaxPoissonMean) ThrowInvalid();
        // Only the method in use is prepared: the negative binomial builds one per draw.
        if (mean > 10)
            method_.emplace<TPoissonPD>(mean);
        else
            method_.emplace<TPoissonTable>(mean);
    }

    template <typename U> int64_t Draw(U& uniform) const {
        if (const auto* pd = std::get_if<TPoissonPD>(&method_)) return pd->Draw(uniform);
        return std::get<TPoissonTable>(method_).Draw(uniform);
    }

private:
    std::variant<std::monostate, TPoissonTable, TPoissonPD> method_;
};

// ---- binomial ---------------------------------------------------------------

long double Stirling(long double y) {
    const long double y2 = y * y;
    return (13860 - (462 - (132 - (99 - 140 / y2) / y2) / y2) / y2) / y / 166320;
}

// Kachitvichyanukul and Schmeiser's BTPE for n p' > 30, inversion below. The constants are
// prepared in extended and the draws made in double, but for Stirling's bound, a difference
// of large logarithms.
class TBinomial {
public:
    TBinomial(int64_t n, long double p) : n_(n), mirrored_(p > 0.5L) {
        // Outside [0, 1] the inversion would give 0 (p < 0) or n (p > 1) anyway.
        p = std::clamp(p, 0.0L, 1.0L);
        const long double pp = std::min(p, 1 - p), q = 1 - pp, np = n * pp, r = pp / q;
        pp_ = static_cast<double>(pp);
        q_ = static_cast<double>(q);
        np_ = static_cast<double>(np);
        r_ = static_cast<double>(r);
        g_ = static_cast<double>((static_cast<long double>(n) + 1) * r);
        if (np > 30) {
            const long double ffm = np + pp;
            m_ = static_cast<int64_t>(std::trunc(ffm));
            const long double npq = np * q;
            const long double p1 = std::trunc(2.195L * std::sqrt(npq) - 4.6L * q) + 0.5L;
            const long double xm = m_ + 0.5L, xl = xm - p1, xr = xm + p1;
            const long double c = 0.134L + 20.5L / (15.3L + m_);
            const long double al = (ffm - xl) / (ffm - xl * pp);
            const long double ll = al * (1 + al / 2);
            const long double ar = (xr - ffm) / (xr * q);
            const long double lr = ar * (1 + ar / 2);
            const long double p2 = p1 * (1 + 2 * c), p3 = p2 + c / ll;
            npq_ = static_cast<double>(npq);
            p1_ = static_cast<double>(p1);
            xm_ = static_cast<double>(xm);
            xl_ = static_cast<double>(xl);
            xr_ = static_cast<double>(xr);
            c_ = static_cast<double>(c);
            ll_ = static_cast<double>(ll);
            lr_ = static_cast<double>(lr);
            p2_ = static_cast<double>(p2);
            p3_ = static_cast<double>(p3);
            p4_ = static_cast<double>(p3 + c / lr);
        } else {
            // n <= 0 has nothing to invert: 0 at once.
            qn_ = n > 0 ? static_cast<double>(std::pow(q, static_cast<long double>(n))) : 1;
        }
    }

    template <typename U> int64_t Draw(U& uniform) const {
        const int64_t ix = np_ > 30 ? DrawBtpe(uniform) : DrawInversion(uniform);
        return mirrored_ ? n_ - ix : ix;
    }

private:
    template <typename U> int64_t DrawInversion(U& uniform) const {
        for (;;) {
            double u = uniform(), f = qn_;
            int64_t ix = 0;
            while (u >= f) {
                if (ix >= 111) break;
                u -= f;
                ++ix;
                f *= g_ / ix - r_;
            }
            if (u < f) return ix;
        }
    }

    template <typename U> int64_t DrawBtpe(U& uniform) const {
        for (;;) {
            const double u = uniform() * p4_;
            double v = uniform();
            int64_t ix;
            if (u <= p1_) return static_cast<int64_t>(std::trunc(xm_ - p1_ * v + u));
            if (u <= p2_) {
                const double x = xl_ + (u - p1_) / c_;
                v = v * c_ + 1 - std::fabs(xm_ - x) / p1_;
                if (v > 1 || v <= 0) continue;
                ix = static_cast<int64_t>(std::trunc(x));
            } else if (u <= p3_) {
                if (v <= 0) continue; // no logarithm of 0: draw again
                ix = static_cast<int64_t>(std::trunc(xl_ + std::log(v) / ll_));
                if (ix < 0) continue;
                v = v * (u - p2_) * ll_;
            } else {
                if (v <= 0) continue;
                ix = static_cast<int64_t>(std::trunc(xr_ - std::log(v) / lr_));
                if (ix > n_) continue;
                v = v * (u - p3_) * lr_;
            }
            if (Accept(ix, v)) return ix;
        }
    }

    bool Accept(int64_t ix, double v) const {
        const int64_t k = ix > m_ ? ix - m_ : m_ - ix;
        if (k <= 20 || k >= npq_ / 2 - 1) {
            // Explicit ratio f(ix)/f(m) by the recurrence of the probabilities.
            double f = 1;
            for (int64_t i = m_ + 1; i <= ix; ++i)
                f *= g_ / i - r_;
            for (int64_t i = ix + 1; i <= m_; ++i)
                f /= g_ / i - r_;
            return v <= f;
        }
        // Squeeze on ln v, then Stirling's bound.
        const double kk = static_cast<double>(k);
        const double rho = (kk / npq_) * ((kk * (kk / 3 + 0.625) + 0.1666666666666) / npq_ + 0.5);
        const double t = -kk * kk / (2 * npq_);
        const double a = std::log(v);
        if (a < t - rho) return true;
        if (a > t + rho) return false;
        return a <= BinomialStirlingBound(n_, pp_, q_, m_, ix);
    }

    int64_t n_;
    bool mirrored_;
    double pp_, q_, np_, r_, g_;
    double qn_ = 1;
    int64_t m_ = 0;
    double npq_ = 0, p1_ = 0, xm_ = 0, xl_ = 0, xr_ = 0, c_ = 0, ll_ = 0, lr_ = 0, p2_ = 0, p3_ = 0,
           p4_ = 0;
};

// ---- negative binomial ------------------------------------------------------

// Beyond this expected work per draw (logarithms or inversion steps) the count
// is drawn as Poisson(Gamma(r, p/(1 - p))) instead, the same distribution.
constexpr long double MaxNegBinomialSteps = 1000;

// The geometric counts in double; the inversion in extended, whose first probability
// (1 - p)^r may lie below the double range.
class TNegBinomial {
public:
    TNegBinomial(long double r, long double p) : r_(r), p_(p) {
        if (p == 1) ThrowDivisionByZero(); // ln p = 0 in the geometric counts
        if (!(p < 1) || std::isnan(r)) ThrowInvalid();
        if (p <= 0 || r <= 0) {
            zero_ = true;
            return;
        }
        const long double mean = r * p / (1 - p);
        if (!(mean <= MaxNegBinomialMean)) ThrowInvalid();
        geometric_ = p > 0.7L ? std::trunc(r) : 0;
        rest_ = r - geometric_;
        const long double steps = geometric_ + rest_ * p / (1 - p);
        if (steps > MaxNegBinomialSteps) {
            const long double theta = p / (1 - p);
            if (r >= 1)
                gamma_.emplace<TGammaLarge>(r, theta);
            else
                gamma_.emplace<TGammaSmall>(r, theta);
        }
        lnP_ = static_cast<double>(std::log(p));
        f0_ = std::pow(1 - p, rest_);
    }

    // The uniforms most draws read: one per geometric count and one for the inversion.
    std::uint64_t Stride() const {
        return zero_ || gamma_.index() != 0 ? 1 : static_cast<std::uint64_t>(geometric_) + 1;
    }

    template <typename U> int64_t Draw(U& uniform) const {
        if (zero_) {
            uniform();
            return 0;
        }
        if (const auto* large = std::get_if<TGammaLarge>(&gamma_))
            return TPoisson(large->Draw(uniform)).Draw(uniform);
        if (const auto* small = std::get_if<TGammaSmall>(&gamma_))
            return TPoisson(small->Draw(uniform)).Draw(uniform);
        double sum = 0;
        for (long double i = 0; i < geometric_; ++i) {
            double u;
            do {
                u = uniform();
            } while (!(u > 0));
            sum += std::trunc(std::log(u) / lnP_);
        }
        // Inversion on the fractional rest (all of r when p <= 0.7).
        long double u = uniform(), f = f0_, s = rest_;
        int64_t k = 0;
        while (u >= f) {
            u -= f;
            ++k;
            f = f * p_ * s / k;
            s += 1;
        }
        return static_cast<int64_t>(std::trunc(sum + k + 0.5L));
    }

private:
    long double r_, p_;
    bool zero_ = false;
    // The Poisson-gamma mixture's gamma, when the steps are too many.
    std::variant<std::monostate, TGammaLarge, TGammaSmall> gamma_;
    long double geometric_ = 0, rest_ = 0, f0_ = 1;
    double lnP_ = 0;
};

// The array form of a count kind: counts stored as reals.
template <typename Kind>
void FillCounts(std::span<double> samples, const Kind& kind, std::uint64_t stride = 1) {
    FillSamplesFromStream(
        samples, [&](TUniformStream& uniform) { return static_cast<double>(kind.Draw(uniform)); },
        stride);
}

template <typename Kind> int64_t DrawOne(const Kind& kind) {
    TGlobalUniform uniform;
    return kind.Draw(uniform);
}

} // namespace

long double generators_detail::BinomialStirlingBound(int64_t n, long double p, long double q,
                                                     int64_t m, int64_t ix) {
    const long double nn = n;
    const long double x1 = ix + 1.0L, f1 = m + 1.0L, z = nn + 1 - m, w = nn - ix + 1;
    // ln m! - ln ix! and ln (n-m)! - ln (n-ix)!: the corrections of the factorials
    // in the numerator count positive, those of the denominator negative.
    return (m + 0.5L) * std::log(f1 / x1) + (nn - m + 0.5L) * std::log(z / w) +
           (ix - m) * std::log(w * p / (x1 * q)) + Stirling(f1) + Stirling(z) - Stirling(x1) -
           Stirling(w);
}

int64_t RandPoisson(long double mean) {
    return DrawOne(TPoisson(mean));
}

int64_t RandBinomial(int64_t n, long double p) {
    return DrawOne(TBinomial(n, p));
}

int64_t RandNegBinomial(long double r, long double p) {
    return DrawOne(TNegBinomial(r, p));
}

void RandPoisson(std::span<double> samples, long double mean) {
    FillCounts(samples, TPoisson(mean));
}

void RandBinomial(std::span<double> samples, int64_t n, long double p) {
    FillCounts(samples, TBinomial(n, p));
}

void RandNegBinomial(std::span<double> samples, long double r, long double p) {
    const TNegBinomial gen(r, p);
    FillCounts(samples, gen, gen.Stride());
}
