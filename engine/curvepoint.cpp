/*
 * Evaluates the four calibration functions at a point for one regression fit, giving the value and
 * its standard uncertainty in long double. It also measures how that value spreads over many fits.
 * The inverse functions refuse roots that are not real and results outside the double range.
 */
#include "engine/curvepoint.h"

#include "platform/errors.h"
#include "platform/numconv.h"

#include <cmath>
#include <limits>

namespace {

// An indication the inverse functions cannot take: no X of the curve, within the real
// numbers, gives it.
[[noreturn]] void CannotInvert(TModelFunction f, long double v) {
    throw MathError(
        QStringLiteral("%1 cannot invert the calibration curve at %2: no value of X on "
                       "the curve gives it")
            .arg(f == TModelFunction::RegX ? QStringLiteral("REG_X") : QStringLiteral("ORD2_X"),
                 FloatToStr(v)));
}

// A NaN fails the comparison too, so a NaN counts as out of range.
bool IsDouble(long double x) {
    return std::fabs(x) <= std::numeric_limits<double>::max();
}

// Checks an inverse result before it is returned, so neither its value nor its u can carry an
// infinity or NaN onward.
TCurvePoint Inverted(TModelFunction f, long double v, TCurvePoint p) {
    if (!IsDouble(p.value) || !IsDouble(p.u)) CannotInvert(f, v);
    return p;
}

// Of the roots vertex ± root, the one on the branch the data cover. A tie of the mean with
// the vertex keeps the rising branch.
long double DataBranchRoot(const TCurveData& c, long double vertex, long double root,
                           long double c2) {
    // With vertex 2, root 1 and data X in 0..1.5, the right root 3 lies outside and the left root
    // 1 inside, so the left root is taken.
    const long double right = vertex + root, left = vertex - root;
    const auto inside = [&](long double x) { return x >= c.CurveMinX && x <= c.CurveMaxX; };
    if (inside(right) != inside(left)) return inside(right) ? right : left;
    // When both or neither root lies inside, the side of the mean X decides; at a tie the sign of
    // c2 decides.
    if (c.CurveMeanX != vertex) return c.CurveMeanX > vertex ? right : left;
    return c2 >= 0 ? right : left;
}

} // namespace

TCurvePoint CurvePoint(TModelFunction f, const TCurveData& c, const TRegResultados& fit,
                       long double v) {
    const long double n = c.CurvePointCount;
    const long double r = c.Replicates;
    switch (f) {
    case TModelFunction::RegX: {
        const long double b0 = fit.Term_0, b1 = fit.Term_1;
        const long double dy = v - c.CurveMeanY;
        // X comes from the fitted line, and u is divided by the slope, so a falling line gives a
        // negative u.
        const long double u =
            (c.CurveResidualSd / b1) * std::sqrt(1 / r + 1 / n + dy * dy / (b1 * b1 * c.CurveSxx));
        return Inverted(f, v, {(v - b0) / b1, u});
    }
    case TModelFunction::RegY: {
        const long double dx = v - c.CurveMeanX;
        const long double u = c.CurveResidualSd * std::sqrt(dx * dx / c.CurveSxx + 1 / n);
        return {fit.Term_1 * v + fit.Term_0, u};
    }
    case TModelFunction::Ord2Y: {
        const long double dx = v - c.CurveMeanX;
        const long double u = c.CurveOrd2ResidualSd * std::sqrt(dx * dx / c.CurveSxx + 1 / n);
        return {fit.Ord2Term_2 * v * v + fit.Ord2Term_1 * v + fit.Ord2Term_0, u};
    }
    default: { // Ord2X: the root of c2 x^2 + c1 x + c0 = v on the branch of the data
        const long double c0 = fit.Ord2Term_0, c1 = fit.Ord2Term_1, c2 = fit.Ord2Term_2;
        // Dividing c2 x^2 + c1 x + (c0 - v) = 0 by c2 gives half and the discriminant; the roots
        // are -half ± root.
        const long double half = c1 / (2 * c2);
        const long double discriminant = half * half - (c0 - v) / c2;
        // A negative or NaN discriminant means no real X gives v.
        if (!(discriminant >= 0)) CannotInvert(f, v);
        const long double root = std::sqrt(discriminant);
        const long double x = DataBranchRoot(c, -half, root, c2);
        const long double h = x - c.CurveMeanX;
        const long double g = x * x - c.CurveSumX2 / n;
        // u is divided by the slope 2 c2 x + c1 at the chosen root.
        const long double u =
            (c.CurveOrd2ResidualSd / (2 * c2 * x + c1)) *
            std::sqrt(
                1 / r + 1 / n +
                (h * h * c.CurveOrd2Sx2x2 + g * g * c.CurveOrd2Sxx - 2 * h * g * c.CurveOrd2Sxx2) /
                    (c.CurveOrd2Sx2x2 * c.CurveOrd2Sxx - c.CurveOrd2Sxx2 * c.CurveOrd2Sxx2));
        return Inverted(f, v, {x, u});
    }
    }
}

long double CurveFitVariance(TModelFunction f, const TCurveData& c,
                             std::span<const TRegResultados> fits, long double v) {
    // Makes two passes: the mean first, then the squared deviations divided by the count minus 1.
    // Each fit is therefore evaluated twice.
    if (fits.size() < 2) return 0;
    long double sum = 0;
    for (const TRegResultados& fit : fits)
        sum += CurvePoint(f, c, fit, v).value;
    const long double mean = sum / fits.size();
    long double squares = 0;
    for (const TRegResultados& fit : fits) {
        const long double d = CurvePoint(f, c, fit, v).value - mean;
        squares += d * d;
    }
    return squares / (fits.size() - 1);
}
