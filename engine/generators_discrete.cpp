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

// Table lookup of the cumulative probabilities, for means up to 10.
struct TPoissonTable {
    static constexpr int Size = 35;
    long double p0;
    int m;
    std::array<long double, Size + 1> cumulative; // [k] = P(X <= k), k = 1 .. 35

    explicit TPoissonTable(long double mean) {
        // A mean <= 0 always gives 0 (and e^-mean could overflow).
        p0 = mean > 0 ? std::exp(-mean) : 1;
        m = mean >= 1 ? static_cast<int>(std::trunc(mean)) : 1;
        long double p = p0, q = p0;
        cumulative[0] = p0;
        for (int k = 1; k <= Size; ++k) {
            p = p * mean / k;
            q += p;
            cumulative[k] = q;
        }
    }

    int64_t Draw() const {
        for (;;) {
            const long double u = Uniform();
            if (u <= p0) return 0;
            // P(X < m) stays below 0.458 for means up to 10: the search may skip it.
            const int j = u > 0.458L ? std::min(Size, m) : 1;
            for (int k = j; k <= Size; ++k)
                if (u <= cumulative[k]) return k;
        }
    }
};

// Ahrens and Dieter's algorithm PD, for means above 10; constants as published.
struct TPoissonPD {
    // Step P: the constants of the rarer steps, prepared when first needed.
    struct TStepP {
        long double omega, c3, c2, c1, c0, c;

        TStepP(long double mu, long double s) {
            omega = 0.3989423L / s;
            const long double b1 = 0.04166667L / mu;
            const long double b2 = 0.3L * b1 * b1;
            c3 = 0.1428571L * b1 * b2;
            c2 = b2 - 15 * c3;
            c1 = b1 - 6 * b2 + 45 * c3;
            c0 = 1 - b1 + 3 * b2 - 15 * c3;
            c = 0.1069L / mu;
        }
    };

    long double mu, s, d;
    int64_t l;
    mutable std::optional<TStepP> stepP;

    explicit TPoissonPD(long double mean) : mu(mean) {
        s = std::sqrt(mu);
        d = 6 * mu * mu;
        l = static_cast<int64_t>(std::trunc(mu - 1.1484L));
    }

    const TStepP& StepP() const {
        if (!stepP) stepP.emplace(mu, s);
        return *stepP;
    }

    // Step F: px, py for the Poisson probability of k, fx, fy for the normal density.
    void Densities(int64_t k, long double difmuk, long double& px, long double& py, long double& fx,
                   long double& fy) const {
        static constexpr long double factorials[10] = {1,   1,   2,    6,     24,
                                                       120, 720, 5040, 40320, 362880};
        if (k < 10) {
            px = -mu;
            py = IntPower(mu, k) / factorials[k];
        } else {
            long double del = 0.08333333L / k;
            del = del - 4.8L * del * del * del;
            const long double v = difmuk / k;
            if (std::fabs(v) <= 0.25L) {
                constexpr long double a0 = -0.5L, a1 = 0.3333333L, a2 = -0.2500068L,
                                      a3 = 0.2000118L, a4 = -0.1661269L, a5 = 0.1421878L,
                                      a6 = -0.1384794L, a7 = 0.1250060L;
                px = k * v * v *
                         (((((((a7 * v + a6) * v + a5) * v + a4) * v + a3) * v + a2) * v + a1) * v +
                          a0) -
                     del;
            } else {
                px = k * std::log(1 + v) - difmuk - del;
            }
            py = 0.3989423L / std::sqrt(static_cast<long double>(k));
        }
        const TStepP& p = StepP();
        const long double x = (0.5L - difmuk) / s;
        const long double xx = x * x;
        fx = -xx / 2;
        fy = p.omega * (((p.c3 * xx + p.c2) * xx + p.c1) * xx + p.c0);
    }

    int64_t Draw() const {
        long double px, py, fx, fy;
        // Step N: a normal deviate, accepted at once when far enough up.
        const long double t = RandGSingle(0.0f, 1.0f);
        const long double g = mu + s * t;
        if (g >= 0) {
            const int64_t k = static_cast<int64_t>(std::trunc(g));
            if (k >= l) return k;
            const long double difmuk = mu - k;
            const long double u = Uniform();
            if (d * u >= difmuk * difmuk * difmuk) return k;
            // Step Q.
            Densities(k, difmuk, px, py, fx, fy);
            if (fy - u * fy <= py * std::exp(px - fx)) return k;
        }
        // Steps E and H: double-exponential rejection.
        for (;;) {
            long double e, u, tt;
            do {
                e = RandExponential(1);
                u = 2 * Uniform() - 1;
                tt = u >= 0 ? 1.8L + e : 1.8L - e;
            } while (tt <= -0.6744L);
            const int64_t k = static_cast<int64_t>(std::trunc(mu + s * tt));
            const long double difmuk = mu - k;
            Densities(k, difmuk, px, py, fx, fy);
            if (StepP().c * std::fabs(u) <= py * std::exp(px + e) - fy * std::exp(fx + e)) return k;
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

    int64_t Draw() const {
        if (const auto* pd = std::get_if<TPoissonPD>(&method_)) return pd->Draw();
        return std::get<TPoissonTable>(method_).Draw();
    }

private:
    std::variant<std::monostate, TPoissonTable, TPoissonPD> method_;
};

// ---- binomial ---------------------------------------------------------------

long double Stirling(long double y) {
    const long double y2 = y * y;
    return (13860 - (462 - (132 - (99 - 140 / y2) / y2) / y2) / y2) / y / 166320;
}

// Kachitvichyanukul and Schmeiser's BTPE for n p' > 30, inversion below.
class TBinomial {
public:
    TBinomial(int64_t n, long double p) : n_(n), mirrored_(p > 0.5L) {
        // Outside [0, 1] the inversion would give 0 (p < 0) or n (p > 1) anyway.
        p = std::clamp(p, 0.0L, 1.0L);
        pp_ = std::min(p, 1 - p);
        q_ = 1 - pp_;
        np_ = n * pp_;
        r_ = pp_ / q_;
        g_ = (static_cast<long double>(n) + 1) * r_;
        if (np_ > 30) {
            const long double ffm = np_ + pp_;
            m_ = static_cast<int64_t>(std::trunc(ffm));
            npq_ = np_ * q_;
            p1_ = std::trunc(2.195L * std::sqrt(npq_) - 4.6L * q_) + 0.5L;
            xm_ = m_ + 0.5L;
            xl_ = xm_ - p1_;
            xr_ = xm_ + p1_;
            c_ = 0.134L + 20.5L / (15.3L + m_);
            const long double al = (ffm - xl_) / (ffm - xl_ * pp_);
            ll_ = al * (1 + al / 2);
            const long double ar = (xr_ - ffm) / (xr_ * q_);
            lr_ = ar * (1 + ar / 2);
            p2_ = p1_ * (1 + 2 * c_);
            p3_ = p2_ + c_ / ll_;
            p4_ = p3_ + c_ / lr_;
        } else {
            // n <= 0 has nothing to invert: 0 at once.
            qn_ = n > 0 ? std::pow(q_, static_cast<long double>(n)) : 1;
        }
    }

    int64_t Draw() const {
        const int64_t ix = np_ > 30 ? DrawBtpe() : DrawInversion();
        return mirrored_ ? n_ - ix : ix;
    }

private:
    int64_t DrawInversion() const {
        for (;;) {
            long double u = Uniform(), f = qn_;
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

    int64_t DrawBtpe() const {
        for (;;) {
            const long double u = Uniform() * p4_;
            long double v = Uniform();
            int64_t ix;
            if (u <= p1_) return static_cast<int64_t>(std::trunc(xm_ - p1_ * v + u));
            if (u <= p2_) {
                const long double x = xl_ + (u - p1_) / c_;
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

    bool Accept(int64_t ix, long double v) const {
        const int64_t k = ix > m_ ? ix - m_ : m_ - ix;
        if (k <= 20 || k >= npq_ / 2 - 1) {
            // Explicit ratio f(ix)/f(m) by the recurrence of the probabilities.
            long double f = 1;
            for (int64_t i = m_ + 1; i <= ix; ++i)
                f *= g_ / i - r_;
            for (int64_t i = ix + 1; i <= m_; ++i)
                f /= g_ / i - r_;
            return v <= f;
        }
        // Squeeze on ln v, then Stirling's bound.
        const long double kk = k;
        const long double rho =
            (kk / npq_) * ((kk * (kk / 3 + 0.625L) + 0.1666666666666L) / npq_ + 0.5L);
        const long double t = -kk * kk / (2 * npq_);
        const long double a = std::log(v);
        if (a < t - rho) return true;
        if (a > t + rho) return false;
        return a <= BinomialStirlingBound(n_, pp_, q_, m_, ix);
    }

    int64_t n_;
    bool mirrored_;
    long double pp_, q_, np_, r_, g_;
    long double qn_ = 1;
    int64_t m_ = 0;
    long double npq_ = 0, p1_ = 0, xm_ = 0, xl_ = 0, xr_ = 0, c_ = 0, ll_ = 0, lr_ = 0, p2_ = 0,
                p3_ = 0, p4_ = 0;
};

// ---- negative binomial ------------------------------------------------------

// Beyond this expected work per draw (logarithms or inversion steps) the count
// is drawn as Poisson(Gamma(r, p/(1 - p))) instead, the same distribution.
constexpr long double MaxNegBinomialSteps = 1000;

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
        mixture_ = steps > MaxNegBinomialSteps;
        lnP_ = std::log(p);
        f0_ = std::pow(1 - p, rest_);
        theta_ = p / (1 - p);
    }

    int64_t Draw() const {
        if (zero_) {
            Uniform();
            return 0;
        }
        if (mixture_) {
            const long double lambda =
                r_ >= 1 ? RandGammaLarge(r_, theta_) : RandGammaSmall(r_, theta_);
            return RandPoisson(lambda);
        }
        long double sum = 0;
        for (long double i = 0; i < geometric_; ++i) {
            long double u;
            do {
                u = Uniform();
            } while (!(u > 0));
            sum += std::trunc(std::log(u) / lnP_);
        }
        // Inversion on the fractional rest (all of r when p <= 0.7).
        long double u = Uniform(), f = f0_, s = rest_;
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
    bool zero_ = false, mixture_ = false;
    long double geometric_ = 0, rest_ = 0, lnP_ = 0, f0_ = 1, theta_ = 0;
};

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
    return TPoisson(mean).Draw();
}

int64_t RandBinomial(int64_t n, long double p) {
    return TBinomial(n, p).Draw();
}

int64_t RandNegBinomial(long double r, long double p) {
    return TNegBinomial(r, p).Draw();
}

void RandPoisson(std::span<double> samples, long double mean) {
    const TPoisson gen(mean);
    FillSamples(samples, [&] { return static_cast<long double>(gen.Draw()); });
}

void RandBinomial(std::span<double> samples, int64_t n, long double p) {
    const TBinomial gen(n, p);
    FillSamples(samples, [&] { return static_cast<long double>(gen.Draw()); });
}

void RandNegBinomial(std::span<double> samples, long double r, long double p) {
    const TNegBinomial gen(r, p);
    FillSamples(samples, [&] { return static_cast<long double>(gen.Draw()); });
}
