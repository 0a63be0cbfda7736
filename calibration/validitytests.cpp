/*
 * Runs the four assumption tests behind the straight-line calibration model and looks up their 5 %
 * critical values. Each test takes residuals, correlations or uncertainties that were already
 * computed, forms its statistic, and fetches the critical value for its count or degrees of
 * freedom from a table or the table's continuation. It writes the figures through its reference
 * parameters and returns whether the assumption is accepted. Inputs that leave a statistic
 * undefined throw MathError. Wherever Boost distributions are evaluated, TFpFlagsKept puts the
 * floating-point exception flags back on exit.
 */
#include "calibration/validitytests.h"

#include "platform/errors.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cfenv>
#include <cmath>

namespace VelmoraStats {

// Indexed directly by the number of residuals, so the last entry belongs to 65 residuals.
const std::array<float, 66> RyanJoinerCriticalValues = {
    0, 0, 0, 0, 0,
    0.88f, 0.888f, 0.898f, 0.906f, 0.912f, 0.918f, 0.923f, 0.928f, 0.932f, 0.935f,   // 5..14
    0.939f, 0.941f, 0.944f, 0.946f, 0.949f, 0.951f, 0.952f, 0.954f, 0.956f, 0.957f,  // 15..24
    0.959f, 0.96f, 0.961f, 0.962f, 0.963f, 0.964f, 0.965f, 0.966f, 0.967f, 0.968f,   // 25..34
    0.969f, 0.969f, 0.97f, 0.971f, 0.971f, 0.972f, 0.973f, 0.973f, 0.974f, 0.974f,   // 35..44
    0.974f, 0.975f, 0.976f, 0.976f, 0.976f, 0.977f, 0.9774f, 0.9778f, 0.9782f, 0.9786f, // 45..54
    0.979f, 0.9792f, 0.9794f, 0.9796f, 0.9798f, 0.98f, 0.9802f, 0.9804f, 0.9806f, 0.9808f, // 55..64
    0.981f};

// Indexed by d itself. Entry 0 is never read, because FCritical rejects d < 1.
const std::array<float, 37> FCritical1 = {
    0,
    161.45f, 18.513f, 10.128f, 7.7086f, 6.6079f, 5.9874f, 5.5914f, 5.3177f, 5.1174f, 4.9646f,
    4.844f, 4.747f, 4.667f, 4.6f, 4.543f, 4.494f, 4.451f, 4.414f, 4.381f, 4.351f,
    4.325f, 4.301f, 4.279f, 4.26f, 4.242f, 4.225f, 4.21f, 4.196f, 4.183f, 4.171f,
    4.16f, 4.149f, 4.139f, 4.13f, 4.121f,
    4.0f};
const std::array<float, 37> FCritical2 = {
    0,
    199.5f, 19.0f, 9.552f, 6.944f, 5.786f, 5.143f, 4.737f, 4.459f, 4.256f, 4.103f,
    3.982f, 3.885f, 3.806f, 3.739f, 3.682f, 3.634f, 3.592f, 3.555f, 3.522f, 3.493f,
    3.467f, 3.443f, 3.422f, 3.403f, 3.385f, 3.369f, 3.354f, 3.34f, 3.328f, 3.316f,
    3.305f, 3.295f, 3.285f, 3.276f, 3.267f,
    3.2f};
const std::array<float, 37> FCritical3 = {
    0,
    215.7f, 19.16f, 9.277f, 6.591f, 5.409f, 4.757f, 4.347f, 4.066f, 3.863f, 3.708f,
    3.587f, 3.49f, 3.411f, 3.344f, 3.287f, 3.239f, 3.197f, 3.16f, 3.127f, 3.098f,
    3.072f, 3.049f, 3.028f, 3.009f, 2.991f, 2.975f, 2.96f, 2.947f, 2.934f, 2.922f,
    2.911f, 2.901f, 2.892f, 2.883f, 2.874f,
    2.8f};

// Indexed by the degrees of freedom. Entry 0 is never read, because ChiSquareCritical rejects d <
// 1.
const std::array<float, 31> ChiSquareCritical95 = {
    0,
    3.841f, 5.991f, 7.815f, 9.488f, 11.07f, 12.59f, 14.07f, 15.51f, 16.92f, 18.31f,
    19.68f, 21.03f, 22.36f, 23.68f, 25.0f, 26.3f, 27.59f, 28.87f, 30.14f, 31.41f,
    32.67f, 33.92f, 35.17f, 36.42f, 37.65f, 38.89f, 40.11f, 41.34f, 42.56f, 43.77f};

// No bounds are published below 6 residuals; those of 4 and 5 are the 5 % points of the
// bounding distributions, computed by Imhof's method from the eigenvalues of the statistic's
// matrix. At 4 residuals 4 - dU lies below dU: independence can never be accepted there.
const std::array<float, 31> DurbinWatsonLower = {
    0, 0, 0, 0, 0.595f, 0.527f,
    0.61f, 0.7f, 0.763f, 0.824f, 0.879f, 0.927f, 0.971f, 1.01f, 1.045f, 1.077f,      // 6..15
    1.105f, 1.133f, 1.158f, 1.18f, 1.201f, 1.221f, 1.239f, 1.257f, 1.273f, 1.288f,  // 16..25
    1.302f, 1.316f, 1.328f, 1.341f, 1.352f};                                        // 26..30
// Parallel to DurbinWatsonLower and read with the same index n.
const std::array<float, 31> DurbinWatsonUpper = {
    0, 0, 0, 0, 2.009f, 1.544f,
    1.4f, 1.356f, 1.332f, 1.32f, 1.32f, 1.324f, 1.331f, 1.34f, 1.35f, 1.361f,
    1.371f, 1.381f, 1.391f, 1.401f, 1.411f, 1.42f, 1.429f, 1.437f, 1.446f, 1.454f,
    1.461f, 1.469f, 1.476f, 1.483f, 1.489f};

namespace {

// The published 5 % bounds for one regressor beyond the table: n, dL, dU (checked against the
// bounding distributions by Imhof's method to the last digit).
struct TDwBound {
    int n;
    float dL, dU;
};
// Must stay sorted by n, because the lookup stops at the first following entry that is not below
// the count. The first entry repeats table entry 30, so n = 31 interpolates with weight 1 onto
// 31's own bounds.
constexpr std::array<TDwBound, 22> kDurbinWatsonBeyond = {{
    {30, 1.352f, 1.489f}, {31, 1.363f, 1.496f}, {32, 1.373f, 1.502f}, {33, 1.383f, 1.508f},
    {34, 1.393f, 1.514f}, {35, 1.402f, 1.519f}, {36, 1.411f, 1.525f}, {37, 1.419f, 1.530f},
    {38, 1.427f, 1.535f}, {39, 1.435f, 1.540f}, {40, 1.442f, 1.544f}, {45, 1.475f, 1.566f},
    {50, 1.503f, 1.585f}, {55, 1.528f, 1.601f}, {60, 1.549f, 1.616f}, {65, 1.567f, 1.629f},
    {70, 1.583f, 1.641f}, {75, 1.598f, 1.652f}, {80, 1.611f, 1.662f}, {85, 1.624f, 1.671f},
    {90, 1.635f, 1.679f}, {95, 1.645f, 1.687f},
}};
// The last point: it follows the entry for 95 and serves every n above 100.
constexpr TDwBound kDurbinWatsonLast = {100, 1.654f, 1.694f};

double Square(double v) { return v * v; }

// The flags a test raises are its own: a caller's guard sees none of them.
class TFpFlagsKept {
public:
    // The constructor saves every flag and the destructor restores them, so flags raised inside
    // the scope are dropped, even when the scope is left by an exception.
    TFpFlagsKept() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
    ~TFpFlagsKept() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }

private:
    std::fexcept_t saved_;
};

} // namespace

// The table covers 5..65. Counts of 3, 4, or 66 and above use the formula. For example, n = 100
// gives 1.0063 - 0.01288 - 0.00612 + 0.00014 ≈ 0.9874.
float RyanJoinerCritical(int n) {
    if (n >= 5 && n < static_cast<int>(RyanJoinerCriticalValues.size()))
        return RyanJoinerCriticalValues[static_cast<size_t>(n)];
    // Checked after the table range, so only counts below 3 throw; 3 and 4 reach the formula.
    if (n < 3) throw MathError(TMathErrorKind::InvalidArgument);
    const double m = n;
    return static_cast<float>(1.0063 - 0.1288 / std::sqrt(m) - 0.6118 / m + 1.3505 / (m * m));
}

// A q outside 1..3 or a d below 1 throws. Any d above 36 reads entry 36; for example, d = 50 gives
// 4.0 for q = 1.
float FCritical(int q, int d) {
    const std::array<float, 37>* table = q == 1 ? &FCritical1
                                         : q == 2 ? &FCritical2
                                         : q == 3 ? &FCritical3
                                                  : nullptr;
    if (!table || d < 1) throw MathError(TMathErrorKind::InvalidArgument);
    return (*table)[static_cast<size_t>(std::min(d, 36))];
}

float ChiSquareCritical(int d) {
    if (d < 1) throw MathError(TMathErrorKind::InvalidArgument);
    if (d < static_cast<int>(ChiSquareCritical95.size()))
        return ChiSquareCritical95[static_cast<size_t>(d)];
    // Up to 30 degrees of freedom the table is used. Above that, Boost's chi-square quantile is
    // computed, and its floating-point flags are discarded.
    TFpFlagsKept kept;
    const boost::math::chi_squared_distribution<double> chi(d);
    return static_cast<float>(boost::math::quantile(chi, 0.95));
}

// Counts below 31 read the table, and a negative n reads entry 0, which holds zeros. Otherwise the
// bounds are interpolated between the two entries around n. For example, n = 42 lies between 40
// and 45, so w = 0.4, dL = 1.442 + 0.4·0.033 ≈ 1.455 and dU = 1.544 + 0.4·0.022 ≈ 1.553.
void DurbinWatsonBounds(int n, float& dL, float& dU) {
    if (n < static_cast<int>(DurbinWatsonLower.size())) {
        const size_t i = static_cast<size_t>(std::max(n, 0));
        dL = DurbinWatsonLower[i];
        dU = DurbinWatsonUpper[i];
        return;
    }
    for (size_t i = 0; i < kDurbinWatsonBeyond.size(); ++i) {
        const TDwBound& a = kDurbinWatsonBeyond[i];
        const TDwBound& b =
            i + 1 < kDurbinWatsonBeyond.size() ? kDurbinWatsonBeyond[i + 1] : kDurbinWatsonLast;
        // Skips pairs whose upper end is still below n. The first pair that is not skipped has a.n
        // < n ≤ b.n, because smaller counts were handled above.
        if (n > b.n) continue;
        const float w = static_cast<float>(n - a.n) / static_cast<float>(b.n - a.n);
        dL = a.dL + w * (b.dL - a.dL);
        dU = a.dU + w * (b.dU - a.dU);
        return;
    }
    // Reached only for n above 100.
    dL = kDurbinWatsonLast.dL;
    dU = kDurbinWatsonLast.dU;
}

// Sorts the residuals and correlates them with normal scores taken at probabilities (i - 0.375)/(n
// + 0.25). The critical value is looked up first, so fewer than 3 residuals throw before any work
// is done. The sums run in float.
bool RyanJoinerTest(const TArray_de_Reales& e, float& r, float& critical) {
    const int n = static_cast<int>(e.size());
    critical = RyanJoinerCritical(n);
    std::vector<float> s(e.begin(), e.end());
    std::sort(s.begin(), s.end());
    float mean = 0;
    for (float v : s) mean += v;
    mean /= static_cast<float>(n);
    std::vector<float> z(s.size());
    {
        TFpFlagsKept kept;
        const boost::math::normal_distribution<double> normal;
        // Each probability lies strictly between 0 and 1, so every quantile is finite. For
        // example, n = 4 and i = 1 give 0.625 / 4.25 ≈ 0.147.
        for (int i = 1; i <= n; ++i)
            z[static_cast<size_t>(i - 1)] = static_cast<float>(boost::math::quantile(
                normal, (i - 0.375) / (n + 0.25)));
    }
    // The scores are symmetric about 0, so their mean is 0 up to rounding.
    float zMean = 0;
    for (float v : z) zMean += v;
    zMean /= static_cast<float>(n);
    float szz = 0, sss = 0, szs = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float d = s[i] - mean;
        // The deviations d sum to zero, so using z without centring it gives the same cross
        // product as using z - zMean.
        szs += z[i] * d;
        szz += (z[i] - zMean) * (z[i] - zMean);
        sss += d * d;
    }
    const float m1 = static_cast<float>(n - 1);
    const float Sz = std::sqrt(szz / m1), Ss = std::sqrt(sss / m1);
    // The negated test also catches NaN. Residuals that are all equal give Ss = 0 and throw here.
    if (!(Sz > 0 && Ss > 0)) throw MathError(TMathErrorKind::DivisionByZero);
    r = (szs / m1) / (Sz * Ss);
    if (!std::isfinite(r)) throw MathError(TMathErrorKind::InvalidOperation);
    return r >= critical;
}

bool RamseyResetStep(int n, int q, double R1, double Rq, double& F, double& Fcrit) {
    const int d = n - q;
    if (d < 1) throw MathError(TMathErrorKind::InvalidArgument);
    // Only an exact Rq of 1 is caught here. Values near 1 that still overflow are caught by the
    // finiteness check below.
    if (Rq == 1.0) throw MathError(TMathErrorKind::DivisionByZero);
    F = ((Rq - R1) / q) / ((1.0 - Rq) / d);
    if (!std::isfinite(F)) throw MathError(TMathErrorKind::InvalidOperation);
    Fcrit = FCritical(q, d);
    // An F equal to Fcrit passes.
    return !(F > Fcrit);
}

// Runs the three steps in order. Any throw ends the whole test and leaves the later F and Fcrit
// entries unwritten. An order fails as soon as its own step fails.
bool RamseyResetTest(int n, const std::array<double, 4>& R, std::array<double, 3>& F,
                     std::array<double, 3>& Fcrit) {
    bool accepted = true;
    for (int q = 1; q <= 3; ++q) {
        const size_t i = static_cast<size_t>(q - 1);
        if (!RamseyResetStep(n, q, R[0], R[static_cast<size_t>(q)], F[i], Fcrit[i]))
            accepted = false;
    }
    return accepted;
}

// Uses the variances s² = u², N = Σv, pooled = Σv·s²/N and B = (N·ln pooled - Σv·ln s²)/C, judged
// against chi-square with k - 1 degrees of freedom. For example, u = 1 and 2 with v = 2 each give
// pooled 2.5, C = 1.25 and B ≈ 0.714, which is below 3.841, so the test is accepted.
bool BartlettTest(const TArray_de_Reales& u, const std::vector<int>& v, double& critical,
                  double& B) {
    const size_t k = u.size();
    // Two groups is the minimum for comparing variances, and each uncertainty needs its own
    // degrees of freedom.
    if (k < 2 || v.size() != k) throw MathError(TMathErrorKind::InvalidArgument);
    double N = 0, S1 = 0, pooled = 0, sumLog = 0;
    for (size_t i = 0; i < k; ++i) {
        // A single replicate gives v = 0, which would divide by zero in S1.
        if (v[i] <= 0) throw MathError(TMathErrorKind::DivisionByZero);
        const double s2 = Square(u[i]);
        // The log of s² needs a positive, finite value. The negated test also rejects NaN.
        if (!(s2 > 0) || !std::isfinite(s2)) throw MathError(TMathErrorKind::InvalidOperation);
        N += v[i];
        S1 += 1.0 / v[i];
        pooled += v[i] * s2;
        sumLog += v[i] * std::log(s2);
    }
    pooled /= N;
    // Correction factor C = 1 + (Σ1/v - 1/N)/(3(k-1)). It is always above 1, so dividing by it
    // shrinks B.
    const double C = 1.0 + (S1 - 1.0 / N) / (3.0 * static_cast<double>(k - 1));
    B = (N * std::log(pooled) - sumLog) / C;
    if (!std::isfinite(B)) throw MathError(TMathErrorKind::InvalidOperation);
    // Equal variances give 0 up to rounding; a rounding below 0 is no statistic.
    B = std::max(B, 0.0);
    critical = ChiSquareCritical(static_cast<int>(k) - 1);
    return critical >= B;
}

// Computes DW = Σ(e_i - e_{i-1})²/Σe_i², with bounds chosen by the number of residuals. Only the
// acceptance band returns true; the other outputs let the caller tell an indecisive result from a
// rejection.
bool DurbinWatsonTest(const TArray_de_Reales& e, double& DW, double& dL, double& dU,
                      double& fourMinusDL, double& fourMinusDU) {
    double num = 0, den = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        den += Square(e[i]);
        if (i > 0) num += Square(e[i] - e[i - 1]);
    }
    // Empty or all-zero residuals give den = 0 and throw. The negated test also catches NaN.
    if (!(den > 0)) throw MathError(TMathErrorKind::DivisionByZero);
    DW = num / den;
    if (!std::isfinite(DW)) throw MathError(TMathErrorKind::InvalidOperation);
    float lower, upper;
    DurbinWatsonBounds(static_cast<int>(e.size()), lower, upper);
    dL = lower;
    dU = upper;
    fourMinusDL = 4.0 - dL;
    fourMinusDU = 4.0 - dU;
    return dU < DW && DW < fourMinusDU;
}

} // namespace VelmoraStats
