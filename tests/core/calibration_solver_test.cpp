// The least-squares solver: exact fits, singular matrices with their messages, the principal
// axis against ordinary least squares, and ill-conditioned data against exact rational values.

#include "calibration/leastsquares.h"
#include "platform/errors.h"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TLineCase {
    const char* name;
    std::vector<double> x, y;
    int nTerms;
    std::vector<long double> coef;
    long double r;
};

TEST(PolyFit, ExactFitsAndR) {
    const TLineCase cases[] = {
        {"line", {0, 1, 2}, {1, 3, 5}, 2, {1, 2}, 1},
        {"parabola through three points", {0, 1, 2}, {1, 2, 5}, 3, {1, 0, 1}, 1},
        {"all y equal", {1, 2, 3, 4}, {7, 7, 7, 7}, 2, {7, 0}, 1},
        {"no better than the mean", {-1, 0, 1, 0}, {1, 0, 1, 0}, 2, {0.5L, 0}, 0},
        {"constant only", {1, 2, 3}, {1, 2, 3}, 1, {2}, 0},
    };
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long double> coef(c.nTerms);
        long double r = -1;
        PolyFit(c.x, c.y, coef, c.nTerms, static_cast<int>(c.x.size()), r);
        for (int j = 0; j < c.nTerms; ++j) EXPECT_NEAR(coef[j], c.coef[j], 1e-15L);
        EXPECT_NEAR(r, c.r, 1e-9L);
    }
}

struct TFailureCase {
    const char* name;
    std::vector<double> x, y;
    int nTerms, nPoints;
    QString message;
};

TEST(PolyFit, FailuresCarryTheirMessages) {
    const TFailureCase cases[] = {
        {"no term", {1, 2}, {1, 2}, 0, 2, kPolyFitFewTerms},
        {"terms are checked before points", {1}, {1}, 0, 1, kPolyFitFewTerms},
        {"one point", {1}, {1}, 2, 1, kPolyFitFewPoints},
        {"every x 0", {0, 0, 0}, {1, 2, 3}, 2, 3, kPolyFitUndetermined},
        {"every x 0, second order", {0, 0, 0, 0}, {1, 2, 3, 4}, 3, 4, kPolyFitUndetermined},
        {"two distinct x, second order", {1, 1, 2, 2}, {1, 2, 3, 4}, 3, 4, kPolyFitUndetermined},
        {"x equal to 12 digits",
         {123456.789012, 123456.7890120000001, 123456.789012},
         {1, 2, 3},
         2,
         3,
         kPolyFitUndetermined},
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long double> coef(std::max(c.nTerms, 1));
        long double r = 0;
        try {
            PolyFit(c.x, c.y, coef, c.nTerms, c.nPoints, r);
            ADD_FAILURE() << "no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.Text(), c.message);
        }
    }
}

TEST(GaussJordan, SwapMatrixAndSingularFlag) {
    TLsMatrix a{{0, 1}, {1, 0}};
    const long double b[] = {2, 3};
    long double x[2] = {};
    bool error = true;
    GaussJordan(a, b, x, 2, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(x[0], 3);
    EXPECT_EQ(x[1], 2);
    EXPECT_EQ(a[0][0], 0);
    EXPECT_EQ(a[0][1], 1);
    EXPECT_EQ(a[1][0], 1);
    EXPECT_EQ(a[1][1], 0);

    TLsMatrix inverse{{4, 7}, {2, 6}};
    GaussJordan(inverse, b, x, 2, error);
    EXPECT_NEAR(inverse[0][0], 0.6L, 1e-18L);
    EXPECT_NEAR(inverse[0][1], -0.7L, 1e-18L);
    EXPECT_NEAR(inverse[1][0], -0.2L, 1e-18L);
    EXPECT_NEAR(inverse[1][1], 0.4L, 1e-18L);

    const TLsMatrix singular[] = {{{1, 2}, {2, 4}}, {{0, 0}, {0, 0}}, {{1, 1, 1}, {1, 1, 1}, {0, 0, 1}}};
    for (TLsMatrix m : singular) {
        error = false;
        const int n = m.Rows();
        std::vector<long double> rhs(n, 1), sol(n);
        EXPECT_THROW(GaussJordan(m, rhs, sol, n, error), MathError);
        EXPECT_TRUE(error);
    }
}

TEST(GaussJordan, NormalEquationsOfADesign) {
    TLsMatrix d{{1, 0}, {1, 1}, {1, 2}};
    const long double y[] = {1, 3, 5};
    TLsMatrix a;
    long double b[2];
    BuildNormalEquations(d, y, 2, 3, a, b);
    EXPECT_EQ(a[0][0], 3);
    EXPECT_EQ(a[0][1], 3);
    EXPECT_EQ(a[1][0], 3);
    EXPECT_EQ(a[1][1], 5);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(b[1], 13);
}

TEST(PolyFitOrthogonal, PrincipalAxis) {
    long double coef[2], r = 0;
    const std::vector<double> lx{0, 1, 2, 3}, ly{1, 3, 5, 7};
    PolyFitOrthogonal(lx, ly, coef, 2, 4, r);
    EXPECT_NEAR(coef[0], 1, 1e-15L);
    EXPECT_NEAR(coef[1], 2, 1e-15L);
    EXPECT_NEAR(r, 1, 1e-15L);

    // R is that of the axis on the points themselves, not on their projections (which lie on
    // it): x = 0..3, y = 0, 2, 1, 3 have equal spreads, so the axis is y = x; its residuals
    // 0, 1, -1, 0 against Syy = 5 give R^2 = 1 - 2/5 (the OLS line's is 0.64).
    const std::vector<double> px{0, 1, 2, 3}, py{0, 2, 1, 3};
    PolyFitOrthogonal(px, py, coef, 2, 4, r);
    EXPECT_NEAR(coef[0], 0, 1e-15L);
    EXPECT_NEAR(coef[1], 1, 1e-15L);
    EXPECT_NEAR(r * r, 0.6L, 1e-15L);

    // Without covariance there is no axis.
    const std::vector<double> sx{-1, 1, -1, 1, 0}, sy{-1, 1, 1, -1, 0};
    try {
        PolyFitOrthogonal(sx, sy, coef, 2, 5, r);
        ADD_FAILURE() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(e.Text(), kFloatingPointDivisionByZero);
    }

    // Scattered points: the principal axis is steeper than the OLS line (which regresses
    // towards the mean) and flatter than the inverse fit; it passes through the centroid.
    const std::vector<double> x{1, 2, 3, 4, 5}, y{3.1, 4.9, 7.2, 8.8, 11.0};
    long double ols[2], tls[2], inv[2];
    PolyFit(x, y, ols, 2, 5, r);
    const long double olsR = r;
    PolyFitOrthogonal(x, y, tls, 2, 5, r);
    // No line leaves smaller vertical residuals than the OLS line.
    EXPECT_LT(r, olsR);
    EXPECT_GT(r, 0.99L);
    PolyFit(y, x, inv, 2, 5, r);
    EXPECT_NEAR(ols[1], 1.97L, 1e-15L);
    EXPECT_GT(tls[1], ols[1]);
    EXPECT_LT(tls[1], 1 / inv[1]);
    EXPECT_NEAR(tls[0] + tls[1] * 3, 7.0L, 1e-14L);
    // Slope of the major axis: (syy - sxx + sqrt((syy - sxx)^2 + 4 sxy^2)) / (2 sxy).
    const long double sxx = 2.5L, sxy = 4.925L / 1, syy = (0.0L + 3.9L * 3.9L + 2.1L * 2.1L + 0.2L * 0.2L + 1.8L * 1.8L + 4.0L * 4.0L) / 4;
    const long double slope = (syy - sxx + std::sqrt((syy - sxx) * (syy - sxx) + 4 * sxy * sxy)) / (2 * sxy);
    EXPECT_NEAR(tls[1], slope, 1e-12L);
}

// The principal (major) axis of the points, computed in 50 digits from the doubles as they are.
struct TAxis {
    long double slope, intercept;
};
TAxis PrincipalAxisIn50Digits(const std::vector<double>& x, const std::vector<double>& y) {
    using Big = boost::multiprecision::cpp_bin_float_50;
    const size_t n = x.size();
    Big mx = 0, my = 0;
    for (size_t k = 0; k < n; ++k) {
        mx += x[k];
        my += y[k];
    }
    mx /= n;
    my /= n;
    Big sxx = 0, syy = 0, sxy = 0;
    for (size_t k = 0; k < n; ++k) {
        sxx += (x[k] - mx) * (x[k] - mx);
        syy += (y[k] - my) * (y[k] - my);
        sxy += (x[k] - mx) * (y[k] - my);
    }
    // Of the two forms of the slope, the one without cancellation.
    const Big root = sqrt((sxx - syy) * (sxx - syy) + 4 * sxy * sxy);
    const Big slope = sxx >= syy ? 2 * sxy / (sxx - syy + root) : (syy - sxx + root) / (2 * sxy);
    return {slope.convert_to<long double>(), (my - slope * mx).convert_to<long double>()};
}

// The points and their reflections through the origin, as the curve fit takes them for a line
// through the origin.
void AddReflections(std::vector<double>& x, std::vector<double>& y) {
    const size_t n = x.size();
    for (size_t k = 0; k < n; ++k) {
        x.push_back(-x[k]);
        y.push_back(-y[k]);
    }
}

// The principal axis where x spreads 10^4 to 10^10 times as far as y: exact dyadic points,
// against the axis computed in 50 digits. The smaller eigenvalue of the covariance matrix is
// all but cancelled there, so a careless form of it loses the slope's digits.
TEST(PolyFitOrthogonal, KeepsItsDigitsWhenXSpreadsFarMoreThanY) {
    const double bump[] = {1, -2, 0, 3, -1, 2, -3, 0};
    for (int e : {14, 20, 27, 34}) {
        const double spread = std::ldexp(1.0, e);
        for (bool origin : {false, true}) {
            SCOPED_TRACE(testing::Message() << "x spread 2^" << e << (origin ? " origin" : ""));
            std::vector<double> x, y;
            for (int k = 0; k < 8; ++k) {
                x.push_back(spread + k * spread / 8);
                y.push_back(1 + 2.5 * k / 8 + bump[k] / 64);
            }
            if (origin) AddReflections(x, y);
            const int n = static_cast<int>(x.size());
            const TAxis axis = PrincipalAxisIn50Digits(x, y);

            long double coef[2], r = 0;
            PolyFitOrthogonal(x, y, coef, 2, n, r);
            EXPECT_NEAR(static_cast<double>(coef[1] / axis.slope), 1, 1e-12);
            if (origin)
                EXPECT_NEAR(static_cast<double>(coef[0]), 0, 1e-12);
            else
                EXPECT_NEAR(static_cast<double>(coef[0] / axis.intercept), 1, 1e-12);
        }
    }
}

// The principal axis where y lies far from the origin compared with its spread: offsets from
// 1e3 to 2^30 over a y spread of some 650 of the offset's last digits, x spreading 1e-4 of its
// value. The line's points are not to be rounded to doubles on the way: they would keep little
// more than the offset.
TEST(PolyFitOrthogonal, KeepsItsDigitsWhenYLiesFarFromTheOrigin) {
    const double scatter[] = {1, -2, 0, 3, -1, 2, -3, 0};
    for (double offset : {1e3, 1024.0, std::ldexp(1.0, 20), std::ldexp(1.0, 30)}) {
        const double x0 = 1e-6 * offset / 1024;
        for (bool origin : {false, true}) {
            SCOPED_TRACE(testing::Message() << "y near " << offset << (origin ? " origin" : ""));
            std::vector<double> x, y;
            for (int k = 0; k < 8; ++k) {
                x.push_back(x0 * (1 + 1e-4 * k / 7));
                y.push_back(offset - 1.5 * x.back() + scatter[k] * 1e-6 * x0);
            }
            if (origin) AddReflections(x, y);
            const int n = static_cast<int>(x.size());
            const TAxis axis = PrincipalAxisIn50Digits(x, y);
            long double largestY = 0;
            for (double v : y)
                largestY = std::max(largestY, std::fabs(static_cast<long double>(v)));

            long double coef[2], r = 0;
            PolyFitOrthogonal(x, y, coef, 2, n, r);
            EXPECT_NEAR(static_cast<double>(coef[1] / axis.slope), 1, 1e-9);
            // Through the origin the axis's intercept is 0: measured against the ordinates.
            EXPECT_NEAR(static_cast<double>(coef[0] - axis.intercept), 0,
                        1e-9 * static_cast<double>(std::max(std::fabs(axis.intercept), largestY)));
            // R is the axis's on the points, which scatter about it.
            long double mx = 0, my = 0;
            for (int k = 0; k < n; ++k) {
                mx += x[k];
                my += y[k];
            }
            mx /= n;
            my /= n;
            long double sse = 0, sst = 0;
            for (int k = 0; k < n; ++k) {
                const long double dy = y[k] - my, e = dy - axis.slope * (x[k] - mx);
                sse += e * e;
                sst += dy * dy;
            }
            EXPECT_NEAR(r, std::sqrt(1 - sse / sst), 1e-9L);
            EXPECT_LT(r, 1);
        }
    }
}

// x from 1e6 to 3e6, a second-order curve: the normal matrix spans 26 decades. The reference
// coefficients are the exact least-squares solution of these doubles in rational arithmetic.
TEST(PolyFit, IllConditionedSecondOrderAgainstExactValues) {
    std::vector<double> x, y{3.3131, 3.9113, 4.5973, 5.2834, 5.9602, 6.6954,
                             7.4719, 8.2108, 9.0341, 9.8431, 10.7024};
    for (int k = 0; k <= 10; ++k) x.push_back(1e6 + k * 2e5);
    long double coef[3], r = 0;
    PolyFit(x, y, coef, 3, 11, r);
    const long double exact[] = {5.07218181818181568232e-01L, 2.49502727272727273144e-06L,
                                 3.00681818181818176551e-13L};
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(coef[j] / exact[j], 1, 1e-7L) << j;
    EXPECT_NEAR(r, 9.99984453579771503939e-01L, 1e-12L);

    TLsWorkspace work;
    PolyFitThroughOrigin(x, y, coef, 3, 11, r, work);
    EXPECT_EQ(coef[0], 0);
    EXPECT_NEAR(coef[1] / 3.02670607684345103884e-06L, 1, 1e-7L);
    EXPECT_NEAR(coef[2] / 1.73282743713085362096e-13L, 1, 1e-7L);
}

// Exact dyadic data far from 0 over a narrow span: x = c + k h (k = 0..7) and y on a line plus
// a pattern orthogonal to 1, x and x^2, so the exact least-squares coefficients are those of
// the line (through the origin: of the line through it), whatever the order.
TEST(PolyFit, FarFromZeroOverANarrowSpan) {
    const double pattern[] = {1, -1, -1, 1, -1, 1, 1, -1};
    for (double centre : {16384.0, 20000.0, 1048576.0, 8388608.0}) {
        for (double span : {1.0 / 1024, 1.0 / 32, 1.0}) {
            for (bool origin : {false, true}) {
                const double b0 = origin ? 0 : 3, b1 = origin ? 0.75 : -1;
                std::vector<double> x, y;
                for (int k = 0; k < 8; ++k) {
                    x.push_back(centre + k * span / 8);
                    y.push_back(b0 + b1 * x.back() + 0.5 * pattern[k]);
                }
                SCOPED_TRACE(testing::Message()
                             << centre << " + " << span << (origin ? " origin" : ""));
                TLsWorkspace work;
                long double coef[3], r = 0;
                for (int nTerms : {2, 3}) {
                    if (origin && nTerms == 3) {
                        PolyFitThroughOrigin(x, y, coef, 3, 8, r, work);
                    } else if (origin) { // the points and their reflections, as the curve fit does
                        std::vector<double> rx = x, ry = y;
                        for (int k = 0; k < 8; ++k) {
                            rx.push_back(-x[k]);
                            ry.push_back(-y[k]);
                        }
                        PolyFit(rx, ry, coef, 2, 16, r, work);
                    } else {
                        PolyFit(x, y, coef, nTerms, 8, r, work);
                    }
                    EXPECT_NEAR(coef[0], b0, 1e-6L) << nTerms;
                    EXPECT_NEAR(coef[1], b1, 1e-6L) << nTerms;
                    if (nTerms == 3) {
                        EXPECT_NEAR(coef[2], 0, 1e-6L);
                    }
                }
            }
        }
    }
}

TEST(VelmoraStatsPolyFit, ResidualsAndStandardError) {
    const VelmoraStats::TArray_de_Reales x{1, 2, 3, 4, 5}, y{3.1, 4.9, 7.2, 8.8, 11.0};
    VelmoraStats::TArray_de_Reales coef, residuals;
    long double r = 0, se = 0;
    VelmoraStats::PolyFit(x, y, coef, 2, 5, r, se, residuals);
    ASSERT_EQ(residuals.size(), 5u);
    const double expected[] = {0.04, -0.13, 0.2, -0.17, 0.06}; // y - (1.09 + 1.97 x)
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(residuals[i], expected[i], 1e-12);
        sum += expected[i] * expected[i];
    }
    EXPECT_NEAR(coef[0], 1.09, 1e-12);
    EXPECT_NEAR(coef[1], 1.97, 1e-12);
    EXPECT_NEAR(se, std::sqrt(sum / 3), 1e-12L);
    // The same solver behind both faces.
    long double plain[2], plainR = 0;
    PolyFit(x, y, plain, 2, 5, plainR);
    EXPECT_EQ(static_cast<double>(plain[1]), coef[1]);
    EXPECT_EQ(plainR, r);

    // Far from 0 the residuals keep their digits: the pattern the line leaves is the residual.
    VelmoraStats::TArray_de_Reales fx, fy;
    const double pattern[] = {1, -1, -1, 1, -1, 1, 1, -1};
    for (int k = 0; k < 8; ++k) {
        fx.push_back(1048576 + k / 1024.0);
        fy.push_back(3 - fx.back() + 0.5 * pattern[k]);
    }
    for (int nTerms : {2, 3}) {
        VelmoraStats::PolyFit(fx, fy, coef, nTerms, 8, r, se, residuals);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(residuals[k], 0.5 * pattern[k], 1e-9) << k;
        EXPECT_NEAR(se, std::sqrt(8 * 0.25 / (8 - nTerms)), 1e-9L) << nTerms;
    }
}

} // namespace
