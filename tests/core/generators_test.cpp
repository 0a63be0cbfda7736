/*
 * Tests the random deviate generators by their results. Each kind's sample mean and variance must
 * lie within five sample standard errors of the known values. The array form must give exactly the
 * single draws in turn, on any number of threads, and leave the generator in the same state. The
 * tests also check how many uniforms a draw takes, bounds, degenerate and out-of-domain
 * parameters, and floating-point flags. Every test resets the shared generator with SetRandSeed
 * and reads it back with RandSeed, so each case starts and ends at known states. Two case tables
 * pair an array fill with a single-draw lambda, so one table drives several tests.
 */
#include "engine/generators.h"
#include "engine/generators_internal.h"
#include "platform/errors.h"
#include "platform/parallel.h"
#include "platform/random.h"

#include <algorithm>
#include <boost/math/special_functions/bessel.hpp>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
// With 100000 draws the standard error of a mean is the standard deviation divided by about 316,
// which keeps the five-error tolerances narrow.
constexpr int Draws = 100000;

// The state whose successor is 0, i.e. the next uniform is exactly 0.
std::uint32_t StateBeforeZero() {
    const std::uint32_t inverse = 3645876429u; // 134775813 * inverse == 1 (mod 2^32)
    // UniformsConsumed steps the state by x * 134775813 + 1. Setting that to 0 gives x = -1 *
    // inverse modulo 2^32, and 0u - 1u wraps to 2^32 - 1, so the returned state is one step before
    // the zero state.
    return (0u - 1u) * inverse;
}

// How many uniforms a call consumed, from the generator's state before and after.
int UniformsConsumed(const std::function<void()>& call) {
    const std::uint32_t before = RandSeed();
    call();
    const std::uint32_t after = RandSeed();
    std::uint32_t x = before;
    // This walks the recurrence forward from the state before the call until it meets the state
    // after it, so the step count is the number of uniforms taken. A call that takes none returns
    // 0 on the first pass. A state not met within 100000 steps gives -1, which no expected count
    // matches.
    for (int n = 0; n < 100000; ++n) {
        if (x == after) return n;
        x = x * 134775813u + 1u;
    }
    return -1;
}

// meanError is sqrt(m2 / n) and varianceError is sqrt((m4 - m2^2) / n), both estimated from the
// same sample as the moments.
struct TMoments {
    double mean, variance, meanError, varianceError;
};

// Sample mean and variance with their standard errors, estimated from the sample.
TMoments MomentsOf(const std::vector<double>& x) {
    // Sums and central moments are built in long double over two passes: the mean first, then the
    // deviations from it. This keeps round-off out of variances of values such as 4e6 that have a
    // small spread.
    const double n = static_cast<double>(x.size());
    long double s = 0;
    for (double v : x)
        s += v;
    const long double m = s / n;
    long double m2 = 0, m4 = 0;
    for (double v : x) {
        const long double d = v - m;
        m2 += d * d;
        m4 += d * d * d * d;
    }
    m2 /= n;
    m4 /= n;
    // The max with 0 keeps the square root from a negative difference made by rounding, as with a
    // constant sample where m4 and m2^2 are both 0. For the exponential case (variance 9, fourth
    // central moment 9 * 81 = 729), varianceError is sqrt((729 - 81) / 100000), about 0.080, so
    // the variance may miss 9 by about 0.40.
    return {double(m), double(m2), double(std::sqrt(m2 / n)),
            double(std::sqrt(std::max(0.0L, m4 - m2 * m2) / n))};
}

double Quantile(std::vector<double> x, double p) {
    // x is taken by value because nth_element reorders it. The index truncates p (n - 1). For n =
    // 100000 and p = 0.25, that is 24999.75, which truncates to element 24999 of the sorted order.
    const size_t i = static_cast<size_t>(p * (x.size() - 1));
    std::nth_element(x.begin(), x.begin() + i, x.end());
    return x[i];
}

// fill writes a whole array and single returns one draw with the same parameters. Only the moment
// test reads mean and variance.
struct TCase {
    const char* name;
    std::function<void(std::span<double>)> fill;
    std::function<double()> single;
    double mean, variance;
};

std::vector<TCase> MomentCases() {
    // These are the Weibull moments for shape 1.5 and scale 2: mean 2 Gamma(1 + 1/1.5) and
    // variance 4 (Gamma(1 + 2/1.5) - Gamma(1 + 1/1.5)^2).
    const double w1 = std::tgamma(1 + 1 / 1.5), w2 = std::tgamma(1 + 2 / 1.5);
    // These are the parameters of the logarithm. The expected mean is exp(mu + sigma^2 / 2), and
    // the variance is (exp(sigma^2) - 1) exp(2 mu + sigma^2).
    const double lnMu = 0.5, lnSigma = 0.4, lnS2 = lnSigma * lnSigma;
    const double trapezoidD = 0.1; // n = 50: 1/sqrt(100) = 10 %
    // The expected values are the closed forms for each set of parameters. Triangular 1, 5, 2 has
    // mean (1 + 5 + 2) / 3 = 8/3 and variance (1 + 25 + 4 - 5 - 2 - 10) / 18 = 13/18. Negative
    // binomial 3, 0.8 has mean 3 * 0.8 / 0.2 = 12 and variance 2.4 / 0.04 = 60. The gamma rows
    // compare RandGamma's array with RandGammaLarge for shape 2.5 and RandGammaSmall for shape
    // 0.3, so the array form must choose by shape.
    return {
        {"rectangular", [](auto s) { RandRectangular(s, 2, 3); },
         [] { return RandRectangular(2, 3); }, 2, 3},
        {"triangular", [](auto s) { RandTriangular(s, 1, 5, 2); },
         [] { return RandTriangular(1, 5, 2); }, 8.0 / 3, 13.0 / 18},
        {"triangular, mode at the maximum", [](auto s) { RandTriangular(s, 0, 10, 10); },
         [] { return RandTriangular(0, 10, 10); }, 20.0 / 3, 100.0 / 18},
        {"trapezoidal n = 50", [](auto s) { RandTrapezoidal(s, 50, 0, 1); },
         [] { return RandTrapezoidal(50, 0, 1); }, 0, (1 + trapezoidD * trapezoidD / 3) / 3},
        {"trapezoidal n = 1", [](auto s) { RandTrapezoidal(s, 1, 4, 2); },
         [] { return RandTrapezoidal(1, 4, 2); }, 4, 4 * (1 + 0.71 * 0.71 / 3) / 3},
        {"gamma large", [](auto s) { RandGamma(s, 2.5, 2); },
         [] { return double(RandGammaLarge(2.5, 2)); }, 5, 10},
        {"gamma small", [](auto s) { RandGamma(s, 0.3, 2); },
         [] { return double(RandGammaSmall(0.3, 2)); }, 0.6, 1.2},
        {"exponential", [](auto s) { RandExponential(s, 3); },
         [] { return double(RandExponential(3)); }, 3, 9},
        {"beta 2, 5", [](auto s) { RandBeta(s, 2, 5); }, [] { return double(RandBeta(2, 5)); },
         2.0 / 7, 10.0 / (49 * 8)},
        {"beta 0.5, 3", [](auto s) { RandBeta(s, 0.5, 3); },
         [] { return double(RandBeta(0.5, 3)); }, 1.0 / 7, 1.5 / (12.25 * 4.5)},
        {"beta 5, 0.4", [](auto s) { RandBeta(s, 5, 0.4); },
         [] { return double(RandBeta(5, 0.4)); }, 5 / 5.4, 2 / (5.4 * 5.4 * 6.4)},
        {"U-shaped", [](auto s) { RandUShaped(s, 1, 2); }, [] { return double(RandUShaped(1, 2)); },
         1, 2},
        {"chi-square 1", [](auto s) { RandChiSquare(s, 1); },
         [] { return double(RandChiSquare(1)); }, 1, 2},
        {"chi-square 2", [](auto s) { RandChiSquare(s, 2); },
         [] { return double(RandChiSquare(2)); }, 2, 4},
        {"chi-square 7", [](auto s) { RandChiSquare(s, 7); },
         [] { return double(RandChiSquare(7)); }, 7, 14},
        {"Student 10", [](auto s) { RandStudentOrNormal(s, 10, TDeviateKind::StudentT, 1, 2); },
         [] { return double(RandStudentOrNormal(10, TDeviateKind::StudentT, 1, 2)); }, 1,
         4 * 10.0 / 8},
        {"normal", [](auto s) { RandStudentOrNormal(s, 3, TDeviateKind::Normal, -1, 0.5); },
         [] { return double(RandStudentOrNormal(3, TDeviateKind::Normal, -1, 0.5)); }, -1, 0.25},
        {"Weibull", [](auto s) { RandWeibull(s, 1.5, 2); },
         [] { return double(RandWeibull(1.5, 2)); }, 2 * w1, 4 * (w2 - w1 * w1)},
        {"log-normal of the quantity", [](auto s) { RandLogNormal(s, LogNormalOfQuantity, 3, 1); },
         [] { return double(RandLogNormal(LogNormalOfQuantity, 3, 1)); }, 3, 1},
        {"log-normal of the logarithm",
         [=](auto s) { RandLogNormal(s, LogNormalOfLogarithm, lnMu, lnSigma); },
         [=] { return double(RandLogNormal(LogNormalOfLogarithm, lnMu, lnSigma)); },
         std::exp(lnMu + lnS2 / 2), (std::exp(lnS2) - 1) * std::exp(2 * lnMu + lnS2)},
        {"Poisson 4", [](auto s) { RandPoisson(s, 4); }, [] { return double(RandPoisson(4)); }, 4,
         4},
        {"Poisson 10", [](auto s) { RandPoisson(s, 10); }, [] { return double(RandPoisson(10)); },
         10, 10},
        {"Poisson 10.5", [](auto s) { RandPoisson(s, 10.5); },
         [] { return double(RandPoisson(10.5)); }, 10.5, 10.5},
        {"Poisson 100", [](auto s) { RandPoisson(s, 100); },
         [] { return double(RandPoisson(100)); }, 100, 100},
        {"binomial 50, 0.7", [](auto s) { RandBinomial(s, 50, 0.7); },
         [] { return double(RandBinomial(50, 0.7)); }, 35, 10.5},
        {"binomial 100, 0.9", [](auto s) { RandBinomial(s, 100, 0.9); },
         [] { return double(RandBinomial(100, 0.9)); }, 90, 9},
        {"binomial 1000, 0.5", [](auto s) { RandBinomial(s, 1000, 0.5); },
         [] { return double(RandBinomial(1000, 0.5)); }, 500, 250},
        {"binomial 100000, 0.3", [](auto s) { RandBinomial(s, 100000, 0.3); },
         [] { return double(RandBinomial(100000, 0.3)); }, 30000, 21000},
        {"negative binomial 3, 0.8", [](auto s) { RandNegBinomial(s, 3, 0.8); },
         [] { return double(RandNegBinomial(3, 0.8)); }, 12, 60},
        {"negative binomial 3, 0.5", [](auto s) { RandNegBinomial(s, 3, 0.5); },
         [] { return double(RandNegBinomial(3, 0.5)); }, 3, 6},
        {"negative binomial 5000, 0.5", [](auto s) { RandNegBinomial(s, 5000, 0.5); },
         [] { return double(RandNegBinomial(5000, 0.5)); }, 5000, 10000},
        {"negative binomial 1e6, 0.8", [](auto s) { RandNegBinomial(s, 1e6, 0.8); },
         [] { return double(RandNegBinomial(1e6, 0.8)); }, 4e6, 2e7},
    };
}

} // namespace

// Every case uses the same seed, so a pass or a failure repeats from run to run. The tolerance
// comes from the sample's own standard errors, not from the known moments.
TEST(Generators, MeanAndVarianceOfEveryKind) {
    for (const TCase& c : MomentCases()) {
        SCOPED_TRACE(c.name);
        SetRandSeed(20240611);
        std::vector<double> x(Draws);
        c.fill(x);
        const TMoments m = MomentsOf(x);
        EXPECT_NEAR(m.mean, c.mean, 5 * m.meanError);
        EXPECT_NEAR(m.variance, c.variance, 5 * m.varianceError);
    }
}

// Kinds and parameters beyond those of the moments: rejection loops with other branches.
std::vector<TCase> MoreSingleDrawCases() {
    // These cases carry moments of 0 that no test reads. They are joined only into
    // SingleDrawCases, whose tests compare draws and generator states.
    return {
        {"Cauchy", [](auto s) { RandCauchy(s, 1, 0.2); }, [] { return double(RandCauchy(1, 0.2)); },
         0, 0},
        {"von Mises 0.3", [](auto s) { RandVonMises(s, 0.5, 0.3); },
         [] { return double(RandVonMises(0.5, 0.3)); }, 0, 0},
        {"von Mises 3", [](auto s) { RandVonMises(s, 0.5, 3); },
         [] { return double(RandVonMises(0.5, 3)); }, 0, 0},
        {"von Mises 40", [](auto s) { RandVonMises(s, -1, 40); },
         [] { return double(RandVonMises(-1, 40)); }, 0, 0},
        {"gamma 0.02", [](auto s) { RandGamma(s, 0.02, 1); },
         [] { return double(RandGammaSmall(0.02, 1)); }, 0, 0},
        {"beta 0.01, 2: the edge branch", [](auto s) { RandBeta(s, 0.01, 2); },
         [] { return double(RandBeta(0.01, 2)); }, 0, 0},
        {"Student 1", [](auto s) { RandStudentOrNormal(s, 1, TDeviateKind::StudentT, 0, 1); },
         [] { return double(RandStudentOrNormal(1, TDeviateKind::StudentT, 0, 1)); }, 0, 0},
        {"Poisson 4e6", [](auto s) { RandPoisson(s, 4e6); },
         [] { return double(RandPoisson(4e6)); }, 0, 0},
        {"negative binomial 2, 0.8: three uniforms a draw",
         [](auto s) { RandNegBinomial(s, 2, 0.8); }, [] { return double(RandNegBinomial(2, 0.8)); },
         0, 0},
        {"negative binomial 40, 0.3", [](auto s) { RandNegBinomial(s, 40, 0.3); },
         [] { return double(RandNegBinomial(40, 0.3)); }, 0, 0},
    };
}

std::vector<TCase> SingleDrawCases() {
    // The moment cases come first, then the extra rejection-loop cases, all run through the same
    // single-draw tests.
    std::vector<TCase> cases = MomentCases(), more = MoreSingleDrawCases();
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// Runs fill on `threads` threads, the calling thread included.
void WithThreads(int threads, const std::function<void()>& fill) {
    // The workers object lives only for the duration of fill, so the thread count it is given
    // governs just that call.
    const TParallelWorkers workers(threads);
    fill();
}

// With 500 draws the array form stays below the size at which the stream is split among threads.
// Any mismatch here therefore comes from the draw itself, not from the splitting.
TEST(Generators, ArrayFormGivesTheValuesOfSingleDraws) {
    for (const TCase& c : SingleDrawCases()) {
        SCOPED_TRACE(c.name);
        SetRandSeed(99);
        std::vector<double> filled(500);
        c.fill(filled);
        const std::uint32_t after = RandSeed();
        SetRandSeed(99);
        for (double v : filled)
            ASSERT_EQ(c.single(), v);
        // Equal states after both runs mean the array form took exactly as many uniforms as the
        // 500 single draws.
        EXPECT_EQ(RandSeed(), after);
    }
}

// Beyond a few thousand draws the stream is parsed in segments on the cores: still the single
// draws one after another, and the generator left where they leave it.
TEST(Generators, ArrayFormGivesTheSingleDrawsOnAnyNumberOfThreads) {
    // The reference values are built once per case by single draws. Each thread count is then
    // checked against them from the same seed.
    for (const TCase& c : SingleDrawCases()) {
        SetRandSeed(4242);
        // 40001 is odd and not a multiple of 3, so it divides evenly among none of 2, 3 or 8
        // threads.
        std::vector<double> expected(40001);
        for (double& x : expected)
            x = c.single();
        const std::uint32_t after = RandSeed();
        for (int threads : {1, 2, 3, 8}) {
            SCOPED_TRACE(testing::Message() << c.name << ", threads " << threads);
            SetRandSeed(4242);
            std::vector<double> samples(expected.size());
            WithThreads(threads, [&] { c.fill(samples); });
            EXPECT_EQ(RandSeed(), after);
            // memcmp compares the bit patterns, so even a sign of zero or a NaN payload must match
            // the single draws.
            EXPECT_EQ(std::memcmp(samples.data(), expected.data(), sizeof(double) * samples.size()),
                      0);
        }
    }
}

// FillSamplesFromStream fills a span by calling a draw functor on a TUniformStream. These two
// cases drive it with hand-made draws whose uniform use is known.
TEST(Generators, SegmentsOfTheStreamParsedOutOfStepOrFailingBeyondTheLastDraw) {
    using generators_detail::FillSamplesFromStream;
    using generators_detail::TUniformStream;
    // Three uniforms a draw never fall in step with a parse begun at a segment's start that is
    // not a multiple of 3: those segments are drawn again in order.
    const auto sum3 = [](TUniformStream& u) {
        // a and b are read in separate statements because the order in which operands within one
        // expression are evaluated is unspecified. Reading them first fixes which uniform goes
        // where.
        const double a = u(), b = u();
        return a + b + u();
    };
    SetRandSeed(7);
    std::vector<double> expected(100000);
    for (double& x : expected)
        x = Random() + Random() + Random();
    const std::uint32_t after = RandSeed();
    SetRandSeed(7);
    std::vector<double> samples(expected.size());
    // Eight threads on 100000 draws of three uniforms each produce segments whose starts are not
    // all multiples of 3. Those segments must be parsed again in order to reach the expected
    // values.
    WithThreads(8, [&] { FillSamplesFromStream(samples, sum3); });
    EXPECT_EQ(samples, expected);
    EXPECT_EQ(RandSeed(), after);

    // A draw that fails, by an error or a floating-point flag, only on a uniform just past the
    // last sample's, which the parse of the last segment reaches: the fill does not fail. On one
    // within, it does.
    SetRandSeed(7);
    // The identity draw takes one uniform per sample. The 50000 samples therefore use uniforms 0
    // to 49999, and the extra ten give indices such as 50005 that only a parse running past the
    // last sample reaches.
    std::vector<double> uniforms(50010);
    for (double& x : uniforms)
        x = Random();
    struct {
        size_t failAt;
        bool byFlag, fails;
    } cases[] = {
        {50005, false, false}, {50005, true, false}, {30000, false, true}, {30000, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failAt << (c.byFlag ? " by flag" : " by error"));
        // failAt 50005 lies past the last sample's uniform, so the fill must succeed. failAt 30000
        // lies inside, so the fill must fail.
        const double bad = uniforms[c.failAt];
        const auto draw = [&](TUniformStream& u) {
            // volatile stops big * big from being folded at compile time. 1e300 squared exceeds
            // the largest double, so the overflow flag is raised when the draw runs.
            volatile double big = 1e300;
            const double x = u();
            // Every other uniform is returned as the sample itself, so a successful fill copies
            // uniforms 0 to 49999 into x.
            if (x != bad) return x;
            if (c.byFlag) return big * big;
            throw MathError(kInvalidFloatingPointOperation);
        };
        SetRandSeed(7);
        std::vector<double> x(50000);
        bool threw = false;
        // The catch sits inside the lambda so the MathError is recorded while the workers object
        // is still alive. The byFlag cases expect a MathError too, so the fill must turn a raised
        // flag into one.
        WithThreads(8, [&] {
            try {
                FillSamplesFromStream(x, draw);
            } catch (const MathError&) {
                threw = true;
            }
        });
        EXPECT_EQ(threw, c.fails);
        if (!c.fails) {
            EXPECT_TRUE(std::equal(x.begin(), x.end(), uniforms.begin()));
        }
    }
}

TEST(Generators, QuartilesOfCauchyAndStudentWithOneDegree) {
    // Location 1, scale 2: quartiles 1 -+ 2; density there 1/(4 pi), so the
    // standard error of a sample quartile is sqrt(3/16 / n) * 4 pi.
    const double se = std::sqrt(3.0 / 16 / Draws) * 4 * Pi;
    // The sample quartile's variance is p(1 - p) / (n f^2), which gives the sqrt(3/16 / n) * 4 pi
    // above. With n = 100000 that se is about 0.0137 * ... about 0.0172, so each quartile may miss
    // by about 0.086.
    std::vector<double> x(Draws);
    SetRandSeed(5);
    RandCauchy(x, 1, 2);
    EXPECT_NEAR(Quantile(x, 0.25), -1, 5 * se);
    EXPECT_NEAR(Quantile(x, 0.75), 3, 5 * se);
    SetRandSeed(6);
    // Student's t with one degree of freedom, location 1 and scale 2, is the same Cauchy
    // distribution, so the same quartiles and tolerance apply.
    RandStudentOrNormal(x, 1, TDeviateKind::StudentT, 1, 2);
    EXPECT_NEAR(Quantile(x, 0.25), -1, 5 * se);
    EXPECT_NEAR(Quantile(x, 0.75), 3, 5 * se);
}

// The mean of cos(theta - mu) under von Mises concentration k is I1(k) / I0(k). k = 0 is the
// uniform circle with mean 0, and the k = 2 row writes the same ratio as a number.
TEST(Generators, VonMisesMeanCosineAndRange) {
    struct {
        double k, meanCosine;
    } cases[] = {{0, 0},
                 {0.5, boost::math::cyl_bessel_i(1, 0.5) / boost::math::cyl_bessel_i(0, 0.5)},
                 {2, 0.697775},
                 {9.99, boost::math::cyl_bessel_i(1, 9.99) / boost::math::cyl_bessel_i(0, 9.99)},
                 {40, boost::math::cyl_bessel_i(1, 40) / boost::math::cyl_bessel_i(0, 40)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        SetRandSeed(11);
        std::vector<double> x(Draws);
        RandVonMises(x, 1, c.k);
        std::vector<double> cosines;
        for (double v : x) {
            // Every draw must lie within pi of the location 1.
            ASSERT_LE(std::fabs(v - 1), Pi);
            cosines.push_back(std::cos(v - 1));
        }
        const TMoments m = MomentsOf(cosines);
        EXPECT_NEAR(m.mean, c.meanCosine, 5 * m.meanError);
        SetRandSeed(11);
        // A single draw from the same seed must equal the first element of the array form.
        EXPECT_EQ(double(RandVonMises(1, c.k)), x[0]);
    }
}

TEST(Generators, VonMisesIntegralIsSixPointGaussLegendre) {
    // Over the intervals the generator uses, the rule sums to pi I0(k) (to 1e-8:
    // six points cannot follow the ends of the first intervals more closely).
    for (double k : {0.7, 2.0, 9.5}) {
        // m counts the intervals: trunc(2k + 1) gives 2 for k = 0.7, 5 for k = 2 and 20 for k =
        // 9.5.
        const int m = static_cast<int>(std::trunc(2 * k + 1));
        long double sum = 0, lower = 0;
        for (int i = 1; i <= m; ++i) {
            // The inner bounds are acos(1 - i/k) and the last is pi. For k = 2 they are pi/3,
            // pi/2, 2pi/3, then acos(-1) = pi at i = 4, which leaves the fifth interval empty,
            // from pi to pi.
            const long double upper = i < m ? std::acos(1 - i / (long double)k) : Pi;
            sum += VonMisesIntegral(lower, upper, k);
            lower = upper;
        }
        // The integral of exp(k cos theta) over [0, pi] is pi I0(k), so the summed pieces divided
        // by it must come to 1.
        EXPECT_NEAR(double(sum / (Pi * boost::math::cyl_bessel_i(0, k))), 1.0, 1e-8) << k;
    }
}

TEST(Generators, UniformsConsumedPerDraw) {
    struct {
        const char* name;
        std::function<void()> draw;
        int uniforms;
    } cases[] = {
        {"rectangular", [] { RandRectangular(0, 1); }, 1},
        {"triangular", [] { RandTriangular(0, 1, 0.3); }, 1},
        {"triangular of zero width", [] { RandTriangular(2, 2, 2); }, 1},
        {"exponential", [] { RandExponential(1); }, 1},
        {"trapezoidal", [] { RandTrapezoidal(5, 0, 1); }, 2},
        {"Poisson 10 by its table", [] { RandPoisson(10); }, 1},
        {"Poisson 0", [] { RandPoisson(0); }, 1},
        {"binomial 100, 0.9 by inversion", [] { RandBinomial(100, 0.9); }, 1},
        {"binomial 60, 0.5 by inversion", [] { RandBinomial(60, 0.5); }, 1},
        {"negative binomial 3, 0.8: three geometric counts", [] { RandNegBinomial(3, 0.8); }, 4},
        {"negative binomial 3, 0.5: one inversion", [] { RandNegBinomial(3, 0.5); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t seed : {1u, 77u, 123456789u, 4000000000u}) {
            // Four seeds, the last above 2^31, check that the count does not depend on where the
            // stream starts. Each count must be exact.
            SetRandSeed(seed);
            EXPECT_EQ(UniformsConsumed(c.draw), c.uniforms);
        }
    }
    // Poisson above 10 starts with a normal deviate: at least two uniforms.
    SetRandSeed(3);
    // Only a lower bound is checked here, because the count above 10 depends on the draw.
    EXPECT_GE(UniformsConsumed([] { RandPoisson(10.5); }), 2);
}

TEST(Generators, BoundsAndDegenerateParameters) {
    std::vector<double> x(20000);
    SetRandSeed(8);
    RandTriangular(x, 0, 10, 10);
    // With the mode at the upper limit, no draw may pass 10 or fall below 0.
    EXPECT_LE(*std::max_element(x.begin(), x.end()), 10);
    EXPECT_GE(*std::min_element(x.begin(), x.end()), 0);

    // n = 50: the limits vary by 10 %, so some draws pass +-1 but none +-1.1.
    RandTrapezoidal(x, 50, 0, 1);
    // These bounds come from the comment above: draws beyond plus or minus 1 must occur, and none
    // may reach plus or minus 1.1.
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    EXPECT_GE(*lo, -1.1);
    EXPECT_LE(*hi, 1.1);
    EXPECT_LT(*lo, -1.0);
    EXPECT_GT(*hi, 1.0);

    // Binomial draws must be whole numbers from 0 to n.
    RandBinomial(x, 10, 0.3);
    for (double v : x)
        ASSERT_TRUE(v >= 0 && v <= 10 && v == std::trunc(v));

    // A Poisson mean of 0, and also a negative mean, gives only zeros.
    RandPoisson(x, 0);
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 0);
    RandPoisson(x, -3);
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 0);

    // A standard deviation of 0 makes every log-normal draw equal its mean exactly.
    RandLogNormal(x, LogNormalOfQuantity, 1, 0);
    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return v == 1; }));

    // Outside [0, 1] the binomial gives 0 below and n above.
    EXPECT_EQ(RandBinomial(25, -0.2), 0);
    // Clamping must hold for n = 1000000 too, where no n-step table or loop is wanted.
    EXPECT_EQ(RandBinomial(25, 1.5), 25);
    EXPECT_EQ(RandBinomial(1000000, 1.5), 1000000);
    EXPECT_EQ(RandBinomial(25, 0), 0);
    EXPECT_EQ(RandBinomial(25, 1), 25);
    // With p = 0 the negative binomial mean r p / (1 - p) is 0, so the draw is 0.
    EXPECT_EQ(RandNegBinomial(4, 0), 0);

    // The selector, not the degrees of freedom, decides a normal deviate.
    SetRandSeed(4);
    // Zero degrees of freedom would be an error for Student (see
    // OutOfDomainParametersThrowBeforeDrawing). Under the normal selector it is ignored and gives
    // the same draw as 7.
    const long double a = RandStudentOrNormal(0, TDeviateKind::Normal, 2, 3);
    SetRandSeed(4);
    EXPECT_EQ(a, RandStudentOrNormal(7, TDeviateKind::Normal, 2, 3));
}

TEST(Generators, TriangularHalfWidthZeroOrNegative) {
    SetRandSeed(21);
    std::vector<double> x(1000);
    // Equal limits and mode give a width of zero, so every draw is 5. It still takes one uniform
    // (see UniformsConsumedPerDraw).
    RandTriangular(x, 5, 5, 5);
    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return v == 5; }));
    // Centre 5, half-width -2: the limits arrive reversed and count as 3 .. 7.
    std::vector<double> reversed(1000);
    // Swapping the first two arguments under the same seed must give identical draws, so the
    // limits are put in order before drawing.
    SetRandSeed(22);
    RandTriangular(reversed, 7, 3, 5);
    SetRandSeed(22);
    RandTriangular(x, 3, 7, 5);
    EXPECT_EQ(reversed, x);
}

TEST(Generators, ZeroUniformIsDrawnAgainWhereItHasNoLogarithm) {
    // Student t with one degree of freedom: a first uniform of 0 makes the
    // chi-square exactly 0.
    SetRandSeed(StateBeforeZero());
    // A finite t here means the zero chi-square did not reach a division.
    EXPECT_TRUE(std::isfinite(RandStudentOrNormal(1, TDeviateKind::StudentT, 0, 1)));
    SetRandSeed(StateBeforeZero());
    EXPECT_GT(RandExponential(1), 0);
    // Every kind, started at each of the states before the zero uniform, passes
    // it without a floating-point error.
    std::vector<double> x(16);
    // back counts how many uniforms before the zero one the stream starts. From 1 to 40, the zero
    // uniform lands at each position that a fill of 16 draws can reach within its first 40
    // uniforms.
    for (std::uint32_t back = 1; back <= 40; ++back) {
        std::uint32_t state = 0;
        // Each step undoes one x * 134775813 + 1 step: (state - 1) times the inverse. One step
        // from 0 gives StateBeforeZero().
        for (std::uint32_t i = 0; i < back; ++i)
            state = (state - 1u) * 3645876429u;
        for (const TCase& c : MomentCases()) {
            SCOPED_TRACE(c.name);
            SetRandSeed(state);
            ASSERT_NO_THROW(c.fill(x));
            for (double v : x)
                ASSERT_TRUE(std::isfinite(v));
        }
        SetRandSeed(state);
        ASSERT_NO_THROW(RandStudentOrNormal(x, 1, TDeviateKind::StudentT, 0, 1));
        SetRandSeed(state);
        ASSERT_NO_THROW(RandCauchy(x, 0, 1));
        SetRandSeed(state);
        ASSERT_NO_THROW(RandVonMises(x, 0, 3));
    }
}

TEST(Generators, PoissonWhoseNormalStepLandsOnZero) {
    // With mean T^2 for the first normal deviate T < -sqrt(10), g = mean + sqrt(mean) T
    // is exactly 0: the draw must still go on from k = 0.
    std::uint32_t seed = 0;
    float t = 0;
    // The search looks for the first seed whose first normal deviate lies below -3.3. That is
    // below -sqrt(10), about -3.162, so t^2 exceeds 10 and the Poisson takes its normal step.
    for (seed = 1; seed < 1000000; ++seed) {
        SetRandSeed(seed);
        t = RandGSingle(0.0f, 1.0f);
        if (t < -3.3f) break;
    }
    ASSERT_LT(t, -3.3f);
    // With mean t^2, sqrt(mean) is -t for a negative t, so g = t^2 - t^2. The assertion checks
    // that this is exactly 0 in long double.
    const long double mean = (long double)t * t;
    ASSERT_EQ(mean + std::sqrt(mean) * t, 0.0L);
    SetRandSeed(seed);
    const int64_t k = RandPoisson(mean);
    SetRandSeed(seed);
    // The same seed must give the same count, so the draw ends deterministically even when it
    // starts at k = 0.
    EXPECT_EQ(RandPoisson(mean), k);
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 60);
}

TEST(Generators, BinomialStirlingBoundIsTheLogRatioOfProbabilities) {
    // ln f(ix)/f(m) for the binomial, from ln Gamma.
    const auto exact = [](int64_t n, double p, int64_t m, int64_t ix) {
        // lf is the logarithm of the binomial probability of k, C(n, k) p^k (1 - p)^(n - k), built
        // from lgamma.
        const auto lf = [&](int64_t k) {
            return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                   k * std::log(p) + (n - k) * std::log(1 - p);
        };
        return lf(ix) - lf(m);
    };
    struct {
        int64_t n;
        double p;
        int64_t ix;
    } cases[] = {{1000, 0.5, 530}, {1000, 0.5, 470}, {200, 0.3, 85}, {100000, 0.1, 10300}};
    for (const auto& c : cases) {
        // m truncates n p + p. This gives 500 for n = 1000, p = 0.5; 60 for n = 200, p = 0.3; and
        // 10000 for n = 100000, p = 0.1.
        const int64_t m = static_cast<int64_t>(c.n * c.p + c.p);
        const double bound =
            double(generators_detail::BinomialStirlingBound(c.n, c.p, 1 - c.p, m, c.ix));
        // The bound must match the exact log ratio to 1e-9, both above the mode (530, 85, 10300)
        // and below it (470).
        EXPECT_NEAR(bound, exact(c.n, c.p, m, c.ix), 1e-9) << c.n << " " << c.ix;
    }
}

TEST(Generators, OutOfDomainParametersThrowBeforeDrawing) {
    struct {
        const char* name;
        std::function<void(std::span<double>)> fill;
        QString text;
    } cases[] = {
        {"trapezoidal, 0 degrees", [](auto s) { RandTrapezoidal(s, 0, 1, 1); },
         kFloatingPointDivisionByZero},
        {"chi-square, 0 degrees", [](auto s) { RandChiSquare(s, 0); },
         kFloatingPointDivisionByZero},
        {"Student, 0 degrees",
         [](auto s) { RandStudentOrNormal(s, 0, TDeviateKind::StudentT, 0, 1); },
         kFloatingPointDivisionByZero},
        {"Student, negative degrees",
         [](auto s) { RandStudentOrNormal(s, -2, TDeviateKind::StudentT, 0, 1); },
         kInvalidFloatingPointOperation},
        {"log-normal, mean 0", [](auto s) { RandLogNormal(s, LogNormalOfQuantity, 0, 1); },
         kFloatingPointDivisionByZero},
        {"Weibull, shape 0", [](auto s) { RandWeibull(s, 0, 1); }, kFloatingPointDivisionByZero},
        {"gamma, shape 0", [](auto s) { RandGamma(s, 0, 1); }, kFloatingPointDivisionByZero},
        {"beta, a 0", [](auto s) { RandBeta(s, 0, 1); }, kInvalidFloatingPointOperation},
        {"negative binomial, p 1", [](auto s) { RandNegBinomial(s, 3, 1); },
         kFloatingPointDivisionByZero},
        {"negative binomial, p 1.5", [](auto s) { RandNegBinomial(s, 3, 1.5); },
         kInvalidFloatingPointOperation},
        {"negative binomial, mean past the count range",
         [](auto s) { RandNegBinomial(s, 1e12, 0.99999); }, kInvalidFloatingPointOperation},
        {"Poisson, mean past the count range", [](auto s) { RandPoisson(s, 1e30); },
         kInvalidFloatingPointOperation},
        {"von Mises, k past the extended range", [](auto s) { RandVonMises(s, 0, 1e9); },
         kFloatingPointOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRandSeed(31);
        // -7.0 marks every element, so any write before the error would show.
        std::vector<double> x(10, -7.0);
        try {
            c.fill(x);
            ADD_FAILURE() << "no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.Text(), c.text);
        }
        // The unchanged seed and the untouched buffer show that the parameters are checked before
        // the first uniform is taken.
        EXPECT_EQ(RandSeed(), 31u);
        EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return v == -7.0; }));
    }
}

TEST(Generators, ArrayFormTurnsOverflowIntoMathErrorAndKeepsCallerFlags) {
    std::vector<double> x(10);
    SetRandSeed(1);
    try {
        // With a logarithm mean of 20000, exp overflows, and the array form must report this as a
        // MathError with the overflow text.
        RandLogNormal(x, LogNormalOfLogarithm, 20000, 1);
        ADD_FAILURE() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(e.Text(), kFloatingPointOverflow);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    // A flag the caller raised before the fill must still be set afterwards, so the fill must not
    // clear flags it did not raise.
    std::feraiseexcept(FE_INVALID);
    RandRectangular(x, 0, 1);
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));
    // The flags are cleared at the end so the raised flag does not carry into later tests.
    std::feclearexcept(FE_ALL_EXCEPT);
}
