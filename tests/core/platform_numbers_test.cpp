/*
 * Tests the numeric layer under the user's own locale: pattern and general float formatting,
 * strict string-to-number parsing, rounding, Power and PowerToDouble, floating-point flag
 * checking, MathError kinds, and array statistics. A global environment sets the locale once
 * before any test runs. The floating-point tests share the process's exception flags. They either
 * clear the flags and read them around each call, or build an FpGuard before the operation and
 * call Check after it, which throws a MathError for the flags raised in between.
 */
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "support/gtest_qt.h"

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Under a German locale the process's C library formats with ','; our conversions must not.
class LocaleEnvironment : public ::testing::Environment {
public:
    // The empty name adopts the locale from the environment, so any separator set there reaches
    // the C library during every test.
    void SetUp() override { std::setlocale(LC_ALL, ""); }
};
// Initialising a namespace-scope constant registers the environment before the tests start; gtest
// owns and deletes it.
const auto* const kLocaleEnv = ::testing::AddGlobalTestEnvironment(new LocaleEnvironment);

TEST(FormatFloat, RoundsHalfAwayFromZeroWhileRoundIsTiesToEven) {
    // 2.25 is exact in binary, so this is a true tie: half away from zero gives "2.3", where
    // ties-to-even would give "2.2".
    EXPECT_EQ(FormatFloat("0.0", 2.25L), "2.3");
    EXPECT_EQ(FormatFloat("0", 2.5L), "3");
    EXPECT_EQ(FormatFloat("0", -2.5L), "-3");
    EXPECT_EQ(RoundTo(2.5L, 0), 2.0L);
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(3.5L), 4);
    EXPECT_EQ(Round(-2.5L), -2);
}

TEST(FormatFloat, Patterns) {
    const struct {
        const char* pattern;
        long double value;
        const char* expected;
    } cases[] = {
        {"0.000", 1.0L, "1.000"},
        {"0.00", 1234.5678L, "1234.57"},
        {"0", 12345.6L, "12346"},
        {"#.##", 0.5L, ".5"},
        {"0.##", 2.0L, "2"},
        {"0.##", 2.104L, "2.1"},
        {"0.000E-00", 12345.0L, "1.235E04"},
        {"0.000E-00", 0.00012345L, "1.235E-04"},
        {"0.0e-0", 0.0025L, "2.5e-3"},
        {"0.00E+00", 150.0L, "1.50E+02"},
        {"0.0", -0.04L, "0.0"},
        {"0.00", 9.999L, "10.00"},
        {"", 0.1L, "0.1"},
    };
    // On failure the pattern and value are printed, so the failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << double(c.value);
}

TEST(FloatToStr, GeneralFormWith15Digits) {
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStr(1e-5), "1E-5");
    EXPECT_EQ(FloatToStr(1e15), "1E15");
    EXPECT_EQ(FloatToStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(FloatToStr(-0.000123), "-0.000123");
    EXPECT_EQ(FloatToStr(0.0001), "0.0001");
    EXPECT_EQ(FloatToStr(0.0), "0");
    // Fifteen significant digits: 0.6666…6 rounds up to end in 7.
    EXPECT_EQ(FloatToStr(2.0 / 3.0), "0.666666666666667");
    EXPECT_EQ(FloatToStr(-1.5e300), "-1.5E300");
    EXPECT_EQ(FloatToStr(100.0), "100");
}

TEST(StrToFloat, StrictGrammar) {
    for (const char* bad :
         {"", " ", "nan", "inf", "1,5", "0x10", "1e400", "1e", "--1", "1.2.3", "e5", "1 2"}) {
        // The throwing and the Try forms must reject exactly the same inputs. "1e400" is refused
        // rather than read as infinity.
        EXPECT_THROW(StrToFloat(bad), ConvertError) << bad;
        double v;
        EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
    }
    try {
        StrToFloat("1,5");
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.Text(), "'1,5' is not a valid floating point value");
    }
    // Surrounding blanks are accepted, and digits are optional on either side of the point, so "."
    // reads as zero.
    EXPECT_EQ(StrToFloat(" 2.5 "), 2.5);
    EXPECT_EQ(StrToFloat("-1e-3"), -1e-3);
    EXPECT_EQ(StrToFloat("1E5"), 1e5);
    EXPECT_EQ(StrToFloat("+.5"), 0.5);
    EXPECT_EQ(StrToFloat("."), 0.0);
    EXPECT_EQ(StrToFloat("3."), 3.0);
}

TEST(StrToInt, StrictGrammar) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    // "99999999999" is beyond the 32-bit int range.
    for (const char* bad : {"", "4.0", "1e3", "0x10", "99999999999", "abc"})
        EXPECT_THROW(StrToInt(bad), ConvertError) << bad;
    try {
        StrToInt("5.5");
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.Text(), "'5.5' is not a valid integer value");
    }
}

TEST(RoundTo, TiesToEvenAndRange) {
    // A negative digit count means decimal places, so 1.2345 rounded at 10^-2 gives 1.23.
    EXPECT_NEAR(double(RoundTo(1.2345L, -2)), 1.23, 1e-15);
    // 1250 is 12.5 hundreds, a tie that goes to the even 12 and gives 1200; 1350 goes to 14 and
    // gives 1400.
    EXPECT_EQ(RoundTo(1250.0L, 2), 1200.0L);
    EXPECT_EQ(RoundTo(1350.0L, 2), 1400.0L);
    // The accepted digit range is -20 to 20.
    EXPECT_THROW(RoundTo(1.0L, 21), MathError);
    EXPECT_THROW(RoundTo(1.0L, -21), MathError);
    EXPECT_THROW(Trunc(1e30L), MathError);
    EXPECT_EQ(Trunc(-2.7L), -2);
}

TEST(Power, IntegralAndGeneralExponents) {
    EXPECT_EQ(Power(2, 10), 1024.0L);
    EXPECT_EQ(Power(-2, 3), -8.0L);
    EXPECT_EQ(Power(0, 0), 1.0L);
    EXPECT_EQ(Power(0, 0.5L), 0.0L);
    EXPECT_NEAR(double(Power(2, 0.5L)), 1.4142135623730951, 1e-15);
    // The guard is built before the call, so Check sees only flags raised after this point.
    FpGuard guard;
    (void)Power(-2, 0.5L);
    EXPECT_THROW(guard.Check(), MathError);
}

// The model's "^" as a double: the exact forms of the common exponents give the correctly
// rounded power (quadruple precision tells it), or Power's own value where their extended
// arithmetic cannot decide the rounding; never a result farther from the true power.
TEST(Power, CommonExponentsAreCorrectlyRoundedOrPower) {
    using Quad = boost::multiprecision::cpp_bin_float_quad;
    const double exponents[] = {0.5, -0.5, 1, 2, -1, 1.5, -2.5, 8.5, -8.5};
    std::mt19937_64 engine(11);
    std::uniform_real_distribution<double> logBase(-12.0, 12.0);
    // The list includes 0x1p-1070, a subnormal, and extreme magnitudes next to plain values.
    std::vector<double> bases{0.3, 2, 7, 1e-150, 3e10, 0x1p-1070};
    for (int i = 0; i < 3000; ++i)
        bases.push_back(std::exp(logBase(engine)));
    int oursRounded = 0, powerRounded = 0;
    for (double e : exponents) {
        for (double b : bases) {
            // For exponent 0.5 the quad sqrt is used, since it is correctly rounded.
            const Quad truth = e == 0.5 ? sqrt(Quad(b)) : pow(Quad(b), Quad(e));
            // Converting the quad to double rounds the true power to nearest, which is the
            // correctly rounded target.
            const double rounded = truth.convert_to<double>();
            const double ours = PowerToDouble(b, e);
            const double power = static_cast<double>(Power(b, e));
            EXPECT_TRUE(ours == rounded || ours == power) << b << " ^ " << e;
            // For these three exponents the result must always be the correctly rounded one.
            if (e == 0.5 || e == 2 || e == -1) {
                EXPECT_EQ(ours, rounded) << b << " ^ " << e;
            }
            oursRounded += ours == rounded;
            powerRounded += power == rounded;
        }
    }
    // The logarithm's error shows at this many powers; equality alone would prove nothing.
    EXPECT_GT(oursRounded, powerRounded);
}

// Zero and negative bases, the ends of the double range: the same error flags as Power, and
// without an error the same sign.
TEST(Power, CommonExponentsRaiseWhatPowerRaises) {
    const double exponents[] = {0, 0.5, -0.5, 1, 2, -1, 1.5, -2.5, 8.5, 3, -2, 0.25, 1e308};
    const double bases[] = {0.0, -0.0, -2.0, 1.0, 2.0, 0x1p-1070, 1e300, -1e300};
    // Underflow and inexact are left out; only these three flags must agree.
    constexpr int errors = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    for (double e : exponents) {
        for (double b : bases) {
            std::feclearexcept(FE_ALL_EXCEPT);
            // volatile forces the store, so the computation is not moved past the flag test.
            const volatile double ours = PowerToDouble(b, e);
            const int oursRaised = std::fetestexcept(errors);
            std::feclearexcept(FE_ALL_EXCEPT);
            const volatile double power = static_cast<double>(Power(b, e));
            const int powerRaised = std::fetestexcept(errors);
            std::feclearexcept(FE_ALL_EXCEPT);
            EXPECT_EQ(oursRaised, powerRaised) << b << " ^ " << e;
            // Sign is compared only without an error; after an error only the flags must match.
            if (powerRaised == 0) {
                EXPECT_EQ(std::signbit(ours), std::signbit(power)) << b << " ^ " << e;
            }
        }
    }
}

TEST(FpGuard, RaisesTheSystemTexts) {
    // volatile operands stop the compiler from folding the operations, so the flags are raised at
    // run time.
    volatile double zero = 0.0, minusOne = -1.0, big = 1000.0;
    const struct {
        double (*op)(double, double);
        const char* text;
    } cases[] = {
        {[](double a, double b) { return a / b; }, "Floating point division by zero"},
        {[](double a, double) { return std::sqrt(a); }, "Invalid floating point operation"},
        {[](double a, double) { return std::exp(a); }, "Floating point overflow"},
    };
    // Each row feeds its case: 1/0, sqrt(-1), and exp(1000), which exceeds the double range.
    const double args[][2] = {{1.0, zero}, {minusOne, 0}, {big, 0}};
    for (int i = 0; i < 3; ++i) {
        // A fresh guard each time keeps one case's flags out of the next.
        FpGuard guard;
        volatile double r = cases[i].op(args[i][0], args[i][1]);
        (void)r;
        try {
            guard.Check();
            ADD_FAILURE() << "no error for " << cases[i].text;
        } catch (const MathError& e) {
            EXPECT_EQ(e.Text(), cases[i].text);
        }
    }
    FpGuard clean;
    volatile double ok = 1.0 / 3.0;
    (void)ok;
    EXPECT_NO_THROW(clean.Check());
}

// A MathError says what it is by the kind set where it is thrown, never by its text: a text
// that reads like a fault is of kind Other.
TEST(MathError, KindIsSetWhereThrownNotReadFromTheText) {
    volatile double zero = 0.0, minusOne = -1.0, big = 1000.0;
    const struct {
        TMathErrorKind kind;
        const char* text;
        double (*raise)(double, double);
        double a, b;
    } cases[] = {
        {TMathErrorKind::DivisionByZero, "Floating point division by zero",
         [](double a, double b) { return a / b; }, 1.0, zero},
        {TMathErrorKind::InvalidOperation, "Invalid floating point operation",
         [](double a, double) { return std::sqrt(a); }, minusOne, 0},
        {TMathErrorKind::Overflow, "Floating point overflow",
         [](double a, double) { return std::exp(a); }, big, 0},
        // Raised together, the invalid operation is the one reported.
        {TMathErrorKind::InvalidOperation, "Invalid floating point operation",
         [](double a, double b) { return std::sqrt(a) + 1 / b; }, minusOne, zero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A MathError built from a kind carries the system text for that kind.
        EXPECT_EQ(MathError(c.kind).Text(), c.text);
        FpGuard guard;
        volatile double r = c.raise(c.a, c.b);
        (void)r;
        try {
            guard.Check();
            ADD_FAILURE() << "no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_TRUE(IsMathError(e, c.kind));
        }
    }
    EXPECT_EQ(MathError(TMathErrorKind::InvalidArgument).Text(), "Invalid argument");

    // Built from a text alone, even the overflow text, the error is of kind Other.
    const MathError lookalike(kFloatingPointOverflow);
    EXPECT_EQ(lookalike.Kind(), TMathErrorKind::Other);
    EXPECT_FALSE(IsMathError(lookalike, TMathErrorKind::Overflow));
    // A ConvertError with the same text is not a MathError of any kind.
    EXPECT_FALSE(IsMathError(ConvertError(kFloatingPointOverflow), TMathErrorKind::Overflow));
}

TEST(Statistics, ArraysAndIntegerSum) {
    // Deviations from the mean 5 are -3,-1,-1,-1,0,0,2,4. Their squares sum to 32: /8 gives 4 (sd
    // 2), /7 gives the sample sd. Their cubes sum to 42 and their fourth powers to 356. That gives
    // skew 5.25/8 = 0.65625 and kurtosis 44.5/16 = 2.78125.
    const std::vector<double> x{2, 4, 4, 4, 5, 5, 7, 9};
    EXPECT_DOUBLE_EQ(Mean(x), 5.0);
    EXPECT_DOUBLE_EQ(PopnStdDev(x), 2.0);
    EXPECT_NEAR(StdDev(x), 2.138089935299395, 1e-14);
    double m1, m2, m3, m4, skew, kurt;
    MomentSkewKurtosis(x, m1, m2, m3, m4, skew, kurt);
    EXPECT_DOUBLE_EQ(m1, 5.0);
    EXPECT_NEAR(m2, 4.0, 1e-12);
    EXPECT_NEAR(skew, 0.65625, 1e-12);
    EXPECT_NEAR(kurt, 2.78125, 1e-12);
    EXPECT_EQ(MinValue(x), 2.0);
    EXPECT_EQ(MaxValue(x), 9.0);
    // 2147483647 + 1 overflows a 32-bit int, so SumInt must throw rather than wrap.
    const std::vector<int> ints{2147483647, 1};
    EXPECT_THROW(SumInt(ints), MathError);
    const std::vector<int> small{1, 2, 3};
    EXPECT_EQ(SumInt(small), 6);
}

} // namespace
