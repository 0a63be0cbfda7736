/*
 * Tests how results and their uncertainty are turned into text and numbers. FormatResult rounds
 * the uncertainty to two significant digits and the value to the same decimal place, and it uses E
 * notation for very large or very small magnitudes. Only the exact modes "complete" and
 * "GUMresult" give text; "GUMresult" shows the value alone. FormatResolved widens a number pattern
 * until it reaches that same digit. StudentCoverageFactor gives a two-tailed t quantile in float,
 * and NumericalTolerance gives half a unit one decade below the leading digit of the uncertainty.
 */
#include "engine/formatresult.h"
#include "platform/errors.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

namespace {

// Worked example: for u = 0.0234 the second significant digit is at 0.001, so 12.3456 becomes
// 12.346 and u becomes 0.023. For 1234.46 ± 56.7 the digit is the units, so the value rounds
// straight to 1234 and not through 1234.5 to 1235.
TEST(FormatResult, RoundsAtTheSecondSignificantDigitOfTheUncertainty) {
    const struct {
        const char* mode;
        double x, u;
        const char* expected;
    } cases[] = {
        {"complete", 12.3456, 0.0234, "12.346 ± 0.023"},
        {"complete", 1234.56, 56.7, "1235 ± 57"},
        {"complete", 1234.46, 56.7, "1234 ± 57"}, // rounded once, not via 1234.5
        {"complete", 123456.7, 1234.5, "1.235E05 ± 1.2E03"},
        {"complete", 0.000123456, 0.00000234, "1.235E-04 ± 2.3E-06"},
        {"complete", 9.87654, 0.3467, "9.88 ± 0.35"},
        {"GUMresult", 9.87654, 0.3467, "9.88"},
        {"complete", 5, 0, "5.0 ± 0.0"},
        {"complete", 0, 0.0234, "0.000 ± 0.023"},
        {"complete", -12.3456, 0.0234, "-12.346 ± 0.023"},
        {"complete", 1, 0.0245, "1.000 ± 0.025"}, // 24.5000000000000009 in extended
        {"complete", 1, 0.01, "1.000 ± 0.010"},
        {"complete", 1, 0.000001, "1.0000000E00 ± 1.0E-06"},
        {"complete", 12345.6, 234, "12350 ± 230"},
        {"complete", 1e-25, 2e-27, "1.000E-25 ± 2.0E-27"},
        {"complete", 1e25, 2e23, "1.000E25 ± 2.0E23"},
        {"complete", 1000, 1e-5, "1000.000000 ± 1.0E-05"},
        {"GUMresult", 1e300, 1e295, "1.000000E300"},
        {"Complete", 1, 0.1, ""},
        {"other", 1, 0.1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatResult(QString::fromUtf8(c.mode), c.x, c.u), QString::fromUtf8(c.expected))
            << c.mode << " " << c.x << " " << c.u;
}

TEST(FormatResult, TakesAnyFiniteUncertainty) {
    // A subnormal uncertainty and one far larger than the value are both formatted rather than
    // refused.
    EXPECT_TRUE(FormatResult("complete", 1e308, 5e-324).startsWith("1000"));
    EXPECT_TRUE(FormatResult("complete", 1, 1e300).endsWith(" ± 1.0E300"));
    EXPECT_EQ(FormatResult("complete", -1e-300, 1e-301), "-1.00E-300 ± 1.0E-301");
}

TEST(FormatResult, RefusesValuesThatAreNotFinite) {
    // An infinite uncertainty or a NaN value throws MathError instead of printing.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(FormatResult("complete", 1, inf), MathError);
    EXPECT_THROW(FormatResult("complete", std::nan(""), 1), MathError);
}

// Worked example: U = 61 has its second significant digit at the units, so "0.00000e-0" (to 100)
// widens to seven decimals and prints 5.0000838e7. Likewise u = 0.02 reaches 0.001, giving
// 1.23456E02.
TEST(FormatResolved, WidensAPatternToTheDigitOfTheUncertainty) {
    const struct {
        const char* pattern;
        double x, u;
        const char* expected;
    } cases[] = {
        // The gauge block of 50 000 838 nm with U = 61 nm in each rule's scientific form.
        {"0.00000e-0", 50000838, 61, "5.0000838e7"},
        {"0.000000e-0", 50000838, 31, "5.0000838e7"},
        {"0.000e-0", 50000623.6, 25, "5.0000624e7"},
        {"0.0000e-0", 49999, 3, "4.99990e4"},     // the last digit kept though it is a zero
        {"0.0E-00", 123.456, 0.02, "1.23456E02"}, // two integer digits would move the point
        {"00.0e-0", 123.456, 0.02, "12.3456e1"},
        {"####0.#####", 0.5, 1e-7, "0.5"}, // '#' drops the zeros it adds
        {"####0.#####", 1.23456789, 1e-7, "1.23456789"},
        {"####0.0000", 1.5, 1e-6, "1.5000000"},
        {"##0", 12.345, 0.01, "12.345"},
        {"0.000e-0", 1e-9, 1e-15, "1.0000000e-9"},
        // Enough already, or nothing to resolve: the pattern as it stands.
        {"0.000e-0", 12345, 100, "1.235e4"},
        {"####0.#####", 1.5, 0, "1.5"},
        // At most 17 significant digits.
        {"0.000e-0", 1.0 / 3, 1e-30, "3.3333333333333332e-1"},
        {"####0.#####", 1e6 / 3, 1e-30, "333333.33333333331"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatResolved(c.pattern, c.x, c.u), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.x << " " << c.u;
}

// A very large nu approaches the normal quantiles, such as 1.96 for 0.05. nu = 1 is given to three
// decimals only, so its tolerance is ten times wider.
TEST(StudentCoverageFactor, ExactTwoTailedQuantileInSinglePrecision) {
    const struct {
        float nu, alpha, expected;
        float tolerance = 0.00005f; // half a unit of the last decimal given
    } cases[] = {
        {100000, 0.3173f, 1.0000f}, {100000, 0.1f, 1.6449f},      {100000, 0.05f, 1.9600f},
        {100000, 0.0455f, 2.0000f}, {100000, 0.01f, 2.5759f},     {100000, 0.0027f, 3.0001f},
        {10, 0.05f, 2.2281f},       {1, 0.05f, 12.706f, 0.0005f}, {2, 0.05f, 4.3027f},
        {16, 0.01f, 2.9208f},       {10.9f, 0.05f, 2.2281f}, // n = trunc(nu)
    };
    for (const auto& c : cases)
        EXPECT_NEAR(StudentCoverageFactor(c.nu, c.alpha), c.expected, c.tolerance)
            << c.nu << " " << c.alpha;
    // For nu = 1 the result must also match 12.7062047 to float precision, not just to the listed
    // decimals.
    EXPECT_FLOAT_EQ(StudentCoverageFactor(1, 0.05f), 12.7062047f);
}

TEST(StudentCoverageFactor, RefusesDegreesBelowOneAndBadTails) {
    // Degrees below one or NaN, tails of 0 or 1, and a tail too small for single precision all
    // throw. An infinite nu gives the normal value.
    EXPECT_THROW(StudentCoverageFactor(0.5f, 0.05f), MathError);
    EXPECT_THROW(StudentCoverageFactor(std::nanf(""), 0.05f), MathError);
    EXPECT_THROW(StudentCoverageFactor(10, 0), MathError);
    EXPECT_THROW(StudentCoverageFactor(10, 1), MathError);
    EXPECT_THROW(StudentCoverageFactor(1, 1e-45f), MathError); // beyond single precision
    EXPECT_NEAR(StudentCoverageFactor(std::numeric_limits<float>::infinity(), 0.05f), 1.96f, 5e-5f);
}

TEST(StudentCoverageFactor, LeavesTheFloatingPointFlagsAlone) {
    // The flags are cleared first, so any invalid, divide-by-zero or overflow flag seen afterwards
    // was raised by these two calls.
    std::feclearexcept(FE_ALL_EXCEPT);
    StudentCoverageFactor(3, 0.0027f);
    StudentCoverageFactor(100000, 0.05f);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

TEST(NumericalTolerance, HalfAUnitOneDecadeBelowTheUncertainty) {
    // Worked example: 0.0234 leads at 0.01, one decade below is 0.001, and half of that is 0.0005,
    // computed in float. Likewise 250 leads at 100, which gives 10 and then 5.
    EXPECT_DOUBLE_EQ(NumericalTolerance(0.0234), 0.5 * double(0.001f));
    EXPECT_DOUBLE_EQ(NumericalTolerance(5.6), 0.5 * double(0.1f));
    EXPECT_DOUBLE_EQ(NumericalTolerance(1), 0.5 * double(0.1f));
    EXPECT_DOUBLE_EQ(NumericalTolerance(250), 5);
    EXPECT_EQ(NumericalTolerance(0), 0);
    // Zero gives zero, a value below float range still works, and a negative uncertainty throws.
    EXPECT_DOUBLE_EQ(NumericalTolerance(2e-50), 0.5e-51); // beyond single precision
    EXPECT_THROW(NumericalTolerance(-1), MathError);
}

} // namespace
