#include "engine/formatresult.h"

#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"

#include <boost/math/distributions/students_t.hpp>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Decimal exponent of v, 0 for v = 0: floor(log10 |v|) of v as its 15 significant digits
// show it, so that the doubles nearest to 1e-6 or 0.01 belong to their own decade (0.01
// keeps two significant digits as 0.010) whether they lie just above or just below.
int DecimalExponent(double v) {
    if (v == 0) return 0;
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(v));
    return std::atoi(std::strchr(text, 'e') + 1);
}

// v rounded (ties to even) at the digit 10^digit, like the platform's RoundTo but for any
// digit a double can need.
long double RoundAtDigit(long double v, int digit) {
    if (digit >= -20 && digit <= 20) return RoundTo(v, digit);
    if (digit < 0) {
        const long double f = IntPower(10.0L, -digit);
        return std::nearbyintl(v * f) / f;
    }
    const long double f = IntPower(10.0L, digit);
    return std::nearbyintl(v / f) * f;
}

QString Zeros(int n) {
    return QString(n, u'0');
}

QString UncertaintyPattern(int eu) {
    if (eu > 2 || eu < -3) return QStringLiteral("0.0E-00");
    if (eu == 2) return QStringLiteral("##");
    if (eu == 1) return QStringLiteral("0");
    return QStringLiteral("#0.") + Zeros(std::abs(eu) + 1);
}

QString ValuePattern(int ex, int eu) {
    if (ex - eu <= 6 && (eu >= 3 || eu < -3))
        return QStringLiteral("0.") + Zeros(std::abs(ex - eu) + 1) + QStringLiteral("E-00");
    if (eu >= 2) return QString(std::max(ex, 0), u'#');
    QString pattern(std::max(ex - 1, 0), u'#');
    if (eu == 1) return pattern + u'0';
    return pattern + QStringLiteral("0.") + Zeros(std::abs(eu) + 1);
}

// The fraction digits of a pattern's number part extended to `places`, with the pattern's own
// kind of last digit ('0' written always, '#' when significant).
QString WithFractionPlaces(const QString& pattern, qsizetype numberEnd, int places) {
    qsizetype point = -1;
    int have = 0;
    for (qsizetype i = 0; i < numberEnd; ++i) {
        if (pattern[i] == u'.')
            point = i;
        else if (point >= 0 && (pattern[i] == u'0' || pattern[i] == u'#'))
            ++have;
    }
    if (have >= places) return pattern;
    const QChar last = have > 0 && pattern[numberEnd - 1] == u'#' ? QChar(u'#') : QChar(u'0');
    QString more(places - have, last);
    if (point < 0) more.prepend(u'.');
    return pattern.left(numberEnd) + more + pattern.mid(numberEnd);
}

// End of the number part: the exponent marker, or the last digit place.
qsizetype NumberEnd(const QString& pattern, bool& scientific) {
    qsizetype end = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if ((c == u'E' || c == u'e') && end > 0 && i + 1 < pattern.size() &&
            (pattern[i + 1] == u'-' || pattern[i + 1] == u'+')) {
            scientific = true;
            return i;
        }
        if (c == u'0' || c == u'#' || c == u'.') end = i + 1;
    }
    scientific = false;
    return end;
}

constexpr int kMostSignificantDigits = 17;

} // namespace

QString FormatResolved(const QString& pattern, long double x, double u) {
    if (u == 0 || !std::isfinite(u) || !std::isfinite(x)) return FormatFloat(pattern, x);
    bool scientific = false;
    const qsizetype end = NumberEnd(pattern, scientific);
    const int ex = DecimalExponent(static_cast<double>(x));
    // The digit of u's second significant figure.
    const int wanted = DecimalExponent(u) - 1;
    int places;
    if (scientific) {
        // Integer digits before the point: the first one stands at ex.
        int lead = 0;
        for (qsizetype i = 0; i < end && pattern[i] != u'.'; ++i)
            if (pattern[i] == u'0' || pattern[i] == u'#') ++lead;
        places = std::min(ex - std::max(lead, 1) + 1 - wanted, kMostSignificantDigits - 1);
    } else {
        places = std::min(-wanted, kMostSignificantDigits - 1 - std::max(ex, 0));
    }
    return FormatFloat(places > 0 ? WithFractionPlaces(pattern, end, places) : pattern, x);
}

QString FormatResult(const QString& mode, double x, double u) {
    const bool complete = mode == QStringLiteral("complete");
    if (!complete && mode != QStringLiteral("GUMresult")) return QString();
    if (!std::isfinite(x) || !std::isfinite(u)) throw MathError(TMathErrorKind::InvalidArgument);

    const int eu = DecimalExponent(u);
    const int ex = DecimalExponent(x);
    // One rounding for both: at 10^0 for 10 <= u < 100, else one decade below u's.
    const int digit = eu == 1 ? 0 : eu - 1;
    const long double xr = RoundAtDigit(x, digit);
    QString text = FormatFloat(ValuePattern(ex, eu), xr);
    if (complete) {
        const long double ur = RoundAtDigit(u, digit);
        text += QStringLiteral(" ± ") + FormatFloat(UncertaintyPattern(eu), ur);
    }
    return text;
}

float StudentCoverageFactor(float nu, float alpha) {
    if (!(nu >= 1.0f))
        throw MathError(QStringLiteral("Degrees of freedom below 1 for the coverage factor"));
    if (!(alpha > 0.0f && alpha < 1.0f))
        throw MathError(QStringLiteral("Tail probability outside (0, 1) for the coverage factor"));
    // The library's internal underflows and inexact steps must not reach a caller's guard.
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
    double k;
    try {
        const boost::math::students_t_distribution<double> t(std::trunc(double(nu)));
        k = boost::math::quantile(boost::math::complement(t, alpha / 2.0));
    } catch (const std::exception&) {
        k = std::numeric_limits<double>::infinity();
    }
    std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
    // Only a tail far below any coverage probability gets here.
    if (!(k <= FLT_MAX)) throw MathError(TMathErrorKind::Overflow);
    return static_cast<float>(k);
}

double NumericalTolerance(double u) {
    if (u == 0) return 0.0;
    if (!(u > 0) || !std::isfinite(u)) throw MathError(TMathErrorKind::InvalidOperation);
    const double k = std::floor(std::log10(u) - 1.0);
    const double power = std::pow(10.0, k);
    const bool single = power >= FLT_MIN && power <= FLT_MAX;
    return 0.5 * (single ? static_cast<double>(static_cast<float>(power)) : power);
}
