/*
 * Tests the expression engine's helpers: the number grammar, the lookup of function names, and the
 * values and floating-point errors of ApplyOperator and ApplyFunction. FpErrorOf runs a
 * computation under an FpGuard and returns the text of the MathError that Check raises, or an
 * empty string. The value tests therefore also require that no floating-point error was raised.
 * The error tests compare against the platform's fixed error texts.
 */
#include "engine/modelfunctions.h"
#include "platform/errors.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The text of the error a block of evaluation raises, empty when none.
template <typename F> QString FpErrorOf(F&& f) {
    FpGuard guard;
    // The volatile store makes sure the result is computed and stored before Check runs.
    volatile double sink = f();
    (void)sink;
    try {
        guard.Check();
    } catch (const MathError& e) {
        return e.Text();
    }
    return QString();
}

// Blanks around the number, a sign, a lone "." and "2." are accepted. A decimal comma, names, an
// exponent with no digits, hex, inf, nan and 1e400 are refused; 1e400 lies beyond the double
// range.
TEST(IsNumber, AcceptsTheNumberGrammarOnly) {
    for (const char* t : {"2", " 2.5 ", "-1e-3", "1E5", ".", "1.5E-3", "+3", "2."})
        EXPECT_TRUE(IsNumber(QString::fromUtf8(t))) << t;
    for (const char* t :
         {"", " ", "2,5", "pi", "x1", "1e400", "2e", "2e-", "1.2.3", "1e5e3", "inf", "nan", "0x10"})
        EXPECT_FALSE(IsNumber(QString::fromUtf8(t))) << t;
}

// The whole text must be a listed name, in any case, with no blanks around it. Mean is a listed
// name that is never evaluated, while sin is evaluated and x is not a name at all.
TEST(IsFunction, MatchesListedNamesInAnyCase) {
    for (const char* t : {"SIN", "Sqrt", "pi", "PI", "ORD2_X", "reg_y", "cosecant", "variance"})
        EXPECT_TRUE(IsFunction(QString::fromUtf8(t))) << t;
    for (const char* t : {"si", "sin2", "", " sin", "sin cos", "arccos arccosh", "x"})
        EXPECT_FALSE(IsFunction(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(IsUnevaluatedFunction("Mean"));
    EXPECT_FALSE(IsUnevaluatedFunction("sin"));
    EXPECT_FALSE(IsUnevaluatedFunction("x"));
}

// cosecant and CSC both map to Csc. stddev gives NoEval, just as the unknown x does.
TEST(FunctionCode, NamesMapToTheirCodes) {
    EXPECT_EQ(FunctionCode("Sin"), TModelFunction::Sin);
    EXPECT_EQ(FunctionCode("cosecant"), TModelFunction::Csc);
    EXPECT_EQ(FunctionCode("CSC"), TModelFunction::Csc);
    EXPECT_EQ(FunctionCode("pi"), TModelFunction::Pi);
    EXPECT_EQ(FunctionCode("REG_X"), TModelFunction::RegX);
    EXPECT_EQ(FunctionCode("ord2_y"), TModelFunction::Ord2Y);
    EXPECT_EQ(FunctionCode("stddev"), TModelFunction::NoEval);
    EXPECT_EQ(FunctionCode("x"), TModelFunction::NoEval);
}

// ApplyOperator(op, a, b) computes a op b, so 5 - 3 gives 2 and 1 / 4 gives 0.25. 0^0 gives 1,
// 0^2.5 gives 0, and (-2)^3 gives -8. The unknown operator "**" gives 0.
TEST(ApplyOperator, LeftOperandIsTheLowerValue) {
    EXPECT_EQ(ApplyOperator(u'-', 5, 3), 2);
    EXPECT_EQ(ApplyOperator(u'/', 1, 4), 0.25);
    EXPECT_EQ(ApplyOperator(u'+', 1, 4), 5);
    EXPECT_EQ(ApplyOperator(u'*', 3, 4), 12);
    EXPECT_EQ(ApplyOperator(QStringLiteral("^"), 2, 10), 1024);
    EXPECT_EQ(ApplyOperator(u'^', -2, 3), -8);
    EXPECT_EQ(ApplyOperator(u'^', 0, 0), 1);
    EXPECT_EQ(ApplyOperator(u'^', 0, 2.5), 0);
    // A fractional exponent on a positive base gives the usual power, here 2^0.5 = sqrt(2).
    EXPECT_DOUBLE_EQ(ApplyOperator(u'^', 2, 0.5), std::sqrt(2.0));
    EXPECT_EQ(ApplyOperator(QStringLiteral("**"), 2, 3), 0);
}

TEST(ApplyFunction, Values) {
    const struct {
        const char* name;
        double x;
        double expected;
    } cases[] = {
        {"sqr", 10, 100},
        {"log", 100, 2},
        {"ABS", -3, 3},
        {"exp", 0, 1},
        {"ln", 1, 0},
        {"sqrt", 9, 3},
        {"radtodeg", kPi, 180},
        {"degtorad", 180, kPi},
        {"gradtorad", 200, kPi},
        {"radtograd", kPi, 200},
        {"cycletorad", 0.5, kPi},
        {"radtocycle", kPi, 0.5},
        {"cycletodeg", 1, 360},
        {"cycletograd", 1, 400},
        {"degtocycle", 90, 0.25},
        {"degtograd", 90, 100},
        {"gradtocycle", 100, 0.25},
        {"gradtodeg", 100, 90},
        {"arccot", 0, kPi / 2},
        {"arccot", 1, kPi / 4},
        {"arccot", -1e-13, kPi / 2},
        {"cot", kPi / 4, 1},
        {"sec", 0, 1},
        {"csc", kPi / 2, 1},
        {"cosecant", kPi / 2, 1},
        {"coth", std::atanh(0.5), 2},
        {"sech", 0, 1},
        {"sech", 1000, 0},
        {"sech", -2, 1 / std::cosh(2.0)},
        {"sech", 1e-9, 1},
        {"csch", -2, 1 / std::sinh(-2.0)},
        {"csch", 1e-9, 1e9},
        {"csch", -1000, 0},
        {"csch", std::asinh(2.0), 0.5},
        {"arcsec", 2, kPi / 3},
        {"arccsc", 2, kPi / 6},
        {"arcsinh", 1, std::log(1 + std::sqrt(2.0))},
        {"arcsinh", -1e9, -21.416413017506354},
        {"arcsinh", 1e200, 461.2101657793691},
        {"arccosh", 1, 0},
        {"arccosh", 2, std::log(2 + std::sqrt(3.0))},
        {"arctanh", 0.5, 0.5 * std::log(3.0)},
        {"arctanh", 1, kInf},
        {"arctanh", -1, -kInf},
        {"arctanh", 1 + 1e-13, kInf},
        {"arccoth", 2, 0.5 * std::log(3.0)},
        {"arccoth", 1, kInf},
        {"arccoth", -1, -kInf},
        {"arcsech", 1, 0},
        {"arcsech", 0.5, std::log((std::sqrt(0.75) + 1) / 0.5)},
        {"arcsech", 0, kInf},
        {"arccsch", 0, kInf},
        {"arccsch", 2, std::log((std::sqrt(5.0) + 1) / 2)},
        {"arccsch", -2, -std::log((std::sqrt(5.0) + 1) / 2)},
        {"arccsch", -1e-9, -21.416413017506354},
        {"arcsec", 1e-13, kInf},
        {"arccsc", -1e-13, kInf},
        {"variance", 5, 0},
        {"pi", 5, 0},
        {"reg_y", 5, 0},
        {"nofunction", 5, 0},
    };
    // The tolerance is 1e-14 times max(1, |expected|), so it is absolute near zero and relative
    // for large results. Infinite results must match exactly.
    for (const auto& c : cases) {
        double value = 0;
        // The lambda also stores the result in value, so it can be checked after FpErrorOf
        // returns.
        const QString error = FpErrorOf([&] { return value = ApplyFunction(c.name, c.x); });
        // Even the infinite results, such as arctanh(1) and arcsec(1e-13), must come back with no
        // error raised. Names that are never evaluated, such as variance, pi and reg_y, and
        // unknown names all give 0.
        EXPECT_TRUE(error.isEmpty()) << c.name << "(" << c.x << "): " << error.toStdString();
        if (std::isinf(c.expected))
            EXPECT_EQ(value, c.expected) << c.name << "(" << c.x << ")";
        else
            EXPECT_NEAR(value, c.expected, 1e-14 * std::max(1.0, std::fabs(c.expected)))
                << c.name << "(" << c.x << ")";
    }
}

// Logarithms of 0 raise division by zero, negative roots and arguments outside a function's domain
// raise invalid operation, and results that grow too large raise overflow.
TEST(ApplyFunction, DomainErrorsRaiseThePlatformTexts) {
    const struct {
        const char* name;
        double x;
        QString error;
    } cases[] = {
        {"ln", 0, kFloatingPointDivisionByZero},
        {"log", 0, kFloatingPointDivisionByZero},
        {"ln", -1, kInvalidFloatingPointOperation},
        {"sqrt", -1, kInvalidFloatingPointOperation},
        {"exp", 1000, kFloatingPointOverflow},
        {"sqr", 1e200, kFloatingPointOverflow},
        {"cot", 0, kFloatingPointDivisionByZero},
        {"csc", 0, kFloatingPointDivisionByZero},
        {"coth", 0, kFloatingPointDivisionByZero},
        {"csch", 0, kFloatingPointDivisionByZero},
        {"cosh", 1000, kFloatingPointOverflow},
        {"arcsin", 2, kInvalidFloatingPointOperation},
        {"arcsec", 0.5, kInvalidFloatingPointOperation},
        {"arccosh", 0.5, kInvalidFloatingPointOperation},
        {"arctanh", 2, kInvalidFloatingPointOperation},
        {"arccoth", 0.5, kInvalidFloatingPointOperation},
        {"arccoth", 0, kInvalidFloatingPointOperation},
        {"arcsech", 2, kInvalidFloatingPointOperation},
        {"arcsech", -0.5, kInvalidFloatingPointOperation},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FpErrorOf([&] { return ApplyFunction(c.name, c.x); }), c.error)
            << c.name << "(" << c.x << ")";
}

// 1/0 raises division by zero but 0/0 raises invalid operation. A negative base with a fractional
// exponent is invalid, and 0 to a negative power is a division by zero.
TEST(ApplyOperator, ErrorsRaiseThePlatformTexts) {
    EXPECT_EQ(FpErrorOf([] { return ApplyOperator(u'/', 1, 0); }), kFloatingPointDivisionByZero);
    EXPECT_EQ(FpErrorOf([] { return ApplyOperator(u'/', 0, 0); }), kInvalidFloatingPointOperation);
    EXPECT_EQ(FpErrorOf([] { return ApplyOperator(u'^', -2, 0.5); }),
              kInvalidFloatingPointOperation);
    EXPECT_EQ(FpErrorOf([] { return ApplyOperator(u'^', 0, -1); }), kFloatingPointDivisionByZero);
    EXPECT_EQ(FpErrorOf([] { return ApplyOperator(u'^', 10, 400); }), kFloatingPointOverflow);
    EXPECT_EQ(FpErrorOf([] { return ApplyOperator(u'*', 1e200, 1e200); }), kFloatingPointOverflow);
}

} // namespace
