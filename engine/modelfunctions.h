#pragma once
// The operators and built-in one-argument functions of the model language, and the test that
// tells a number from a name.
//
// Evaluation never tests its arguments: a division by zero, a logarithm or root outside its
// domain or an overflow leaves the floating-point flags set, and the caller turns them into
// MathError through FpGuard once per pass over the trials. The infinities at the poles of
// arccot, arcsec, arccsc, arctanh, arccoth, arcsech and arccsch are values, not errors.

#include "platform/mathutil.h"

#include <QChar>
#include <QString>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

// One code per evaluable name of the function list ("csc" and "cosecant" share Csc). "pi" and
// the calibration functions are evaluated by the run itself; NoEval stands for the listed
// names without an evaluation (mean, poly, power, stddev, totalvariance, variance) and for
// any text that is no function. Every code the run does not evaluate gives 0 here.
enum class TModelFunction : std::uint8_t {
    Abs,
    Exp,
    Ln,
    Log,
    Sqr,
    Sqrt,
    Sin,
    Cos,
    Tan,
    Cot,
    Sec,
    Csc,
    Sinh,
    Cosh,
    Tanh,
    Coth,
    Sech,
    Csch,
    ArcSin,
    ArcCos,
    ArcTan,
    ArcCot,
    ArcSec,
    ArcCsc,
    ArcSinh,
    ArcCosh,
    ArcTanh,
    ArcCoth,
    ArcSech,
    ArcCsch,
    CycleToRad,
    DegToRad,
    GradToRad,
    RadToCycle,
    RadToDeg,
    RadToGrad,
    CycleToDeg,
    CycleToGrad,
    DegToCycle,
    DegToGrad,
    GradToCycle,
    GradToDeg,
    Pi,
    RegX,
    RegY,
    Ord2X,
    Ord2Y,
    NoEval
};

// The function list, each name between blanks.
inline const QString kFunctionList = QStringLiteral(
    " abs exp ln log pi sqr sqrt arccos arccosh arccot arccoth arccsc arccsch arcsec arcsech "
    "arcsin arcsinh arctan arctanh cosecant cos cosh cot coth csc csch cycletodeg cycletograd "
    "cycletorad degtocycle degtograd degtorad gradtocycle gradtodeg gradtorad radtocycle "
    "radtodeg radtograd mean poly power sec sech sin sinh stddev tan tanh totalvariance "
    "variance reg_x reg_y ord2_x ord2_y ");

// True when the whole text (blanks around allowed) converts to a double with '.' as the
// separator; a lone "." is 0. Commas, "inf", "nan" and out-of-range values are refused.
bool IsNumber(const QString& text);
// True for a name of the function list, "pi" included, in any letter case.
bool IsFunction(const QString& name);
// True for a listed name that the run cannot evaluate (mean, poly, power, stddev,
// totalvariance, variance); the parser refuses them.
bool IsUnevaluatedFunction(const QString& name);
// The code of a function name in any letter case; NoEval for a text that is no function.
TModelFunction FunctionCode(const QString& name);

namespace modelfunctions_detail {

// Constants carried in extended precision, as the conversions apply them.
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kTwoPi = 2.0L * kPi;
inline constexpr long double kDegToRad = kPi / 180.0L;
inline constexpr long double kGradToRad = kPi / 200.0L;
inline constexpr long double kRadToDeg = 180.0L / kPi;
inline constexpr long double kRadToGrad = 200.0L / kPi;
inline constexpr double kPole = 1e-12;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A domain error that no library call in the formula would signal by itself.
inline double Invalid() {
    std::feraiseexcept(FE_INVALID);
    return std::numeric_limits<double>::quiet_NaN();
}

// 1/cosh and 1/sinh through e^-|x|, so that a large argument gives 0 rather than an overflow
// of the intermediate; 1/sinh(0) still divides by zero.
inline double Sech(double x) {
    const double e = std::exp(-std::fabs(x));
    return 2.0 * e / (1.0 + e * e);
}
inline double Csch(double x) {
    const double a = std::fabs(x);
    return std::copysign(2.0 * std::exp(-a) / -std::expm1(-2.0 * a), x);
}

inline double Convert(double x, long double factor) {
    return static_cast<double>(x * factor);
}
inline double Convert(double x, long double toRadians, long double fromRadians) {
    return static_cast<double>(x * toRadians * fromRadians);
}

} // namespace modelfunctions_detail

// The value of a built-in function at x (angles in radians).
inline double ApplyFunction(TModelFunction f, double x) {
    using namespace modelfunctions_detail;
    switch (f) {
    case TModelFunction::Abs:
        return std::fabs(x);
    case TModelFunction::Exp:
        return std::exp(x);
    case TModelFunction::Ln:
        return std::log(x);
    case TModelFunction::Log:
        return std::log10(x);
    case TModelFunction::Sqr:
        return x * x;
    case TModelFunction::Sqrt:
        return std::sqrt(x);
    case TModelFunction::Sin:
        return std::sin(x);
    case TModelFunction::Cos:
        return std::cos(x);
    case TModelFunction::Tan:
        return std::tan(x);
    case TModelFunction::Cot:
        return 1.0 / std::tan(x);
    case TModelFunction::Sec:
        return 1.0 / std::cos(x);
    case TModelFunction::Csc:
        return 1.0 / std::sin(x);
    case TModelFunction::Sinh:
        return std::sinh(x);
    case TModelFunction::Cosh:
        return std::cosh(x);
    case TModelFunction::Tanh:
        return std::tanh(x);
    case TModelFunction::Coth:
        return 1.0 / std::tanh(x);
    case TModelFunction::Sech:
        return Sech(x);
    case TModelFunction::Csch:
        return Csch(x);
    case TModelFunction::ArcSin:
        return std::asin(x);
    case TModelFunction::ArcCos:
        return std::acos(x);
    case TModelFunction::ArcTan:
        return std::atan(x);
    case TModelFunction::ArcCot:
        return std::fabs(x) <= kPole ? static_cast<double>(kPi / 2) : std::atan(1.0 / x);
    case TModelFunction::ArcSec:
        return std::fabs(x) <= kPole ? kInfinity : std::acos(1.0 / x);
    case TModelFunction::ArcCsc:
        return std::fabs(x) <= kPole ? kInfinity : std::asin(1.0 / x);
    // The library forms equal the logarithmic definitions on their domains, keep their odd
    // symmetry and lose no digits near 0 or for large arguments.
    case TModelFunction::ArcSinh:
        return std::asinh(x);
    case TModelFunction::ArcCosh:
        return std::acosh(x);
    case TModelFunction::ArcTanh:
        if (std::fabs(x - 1.0) <= kPole) return kInfinity;
        if (std::fabs(x + 1.0) <= kPole) return -kInfinity;
        return std::atanh(x);
    case TModelFunction::ArcCoth:
        if (std::fabs(x - 1.0) <= kPole) return kInfinity;
        if (std::fabs(x + 1.0) <= kPole) return -kInfinity;
        return std::fabs(x) < 1.0 ? Invalid() : std::atanh(1.0 / x);
    case TModelFunction::ArcSech:
        if (std::fabs(x) <= kPole) return kInfinity;
        return x == 1.0 ? 0.0 : std::acosh(1.0 / x);
    case TModelFunction::ArcCsch:
        return std::fabs(x) <= kPole ? kInfinity : std::asinh(1.0 / x);
    case TModelFunction::CycleToRad:
        return Convert(x, kTwoPi);
    case TModelFunction::DegToRad:
        return Convert(x, kDegToRad);
    case TModelFunction::GradToRad:
        return Convert(x, kGradToRad);
    case TModelFunction::RadToCycle:
        return static_cast<double>(x / kTwoPi);
    case TModelFunction::RadToDeg:
        return Convert(x, kRadToDeg);
    case TModelFunction::RadToGrad:
        return Convert(x, kRadToGrad);
    case TModelFunction::CycleToDeg:
        return Convert(x, kTwoPi, kRadToDeg);
    case TModelFunction::CycleToGrad:
        return Convert(x, kTwoPi, kRadToGrad);
    case TModelFunction::DegToCycle:
        return static_cast<double>(x * kDegToRad / kTwoPi);
    case TModelFunction::DegToGrad:
        return Convert(x, kDegToRad, kRadToGrad);
    case TModelFunction::GradToCycle:
        return static_cast<double>(x * kGradToRad / kTwoPi);
    case TModelFunction::GradToDeg:
        return Convert(x, kGradToRad, kRadToDeg);
    case TModelFunction::Pi:
    case TModelFunction::RegX:
    case TModelFunction::RegY:
    case TModelFunction::Ord2X:
    case TModelFunction::Ord2Y:
    case TModelFunction::NoEval:
        break;
    }
    return 0.0;
}

// The value of the named function at x; the name in any letter case; 0 for a name the run
// evaluates itself or that is no function.
double ApplyFunction(const QString& name, double x);

// left op right for the five operators; "^" is the platform's Power. 0 for any other
// character.
inline double ApplyOperator(QChar op, double left, double right) {
    switch (op.unicode()) {
    case u'+':
        return left + right;
    case u'-':
        return left - right;
    case u'*':
        return left * right;
    case u'/':
        return left / right;
    case u'^':
        return PowerToDouble(left, right);
    default:
        return 0.0;
    }
}

// The same for an operator token; a token longer than one character is no operator.
double ApplyOperator(const QString& op, double left, double right);
