/*
 * Builds the regression-validity report as a list of text lines from X, Y and u(Y) values read out
 * of a calibration grid. ReadEvalRegInput turns the grid rows into vectors. EvalRegReport fits
 * polynomials of 2 to 5 terms once, then writes the straight line's figures and t test, the
 * higher-order coefficients, and the four assumption sections in a fixed order. The straight
 * line's residuals feed the normality and independence tests, its R and the higher fits' R feed
 * the linearity test, and the uncertainties with their degrees of freedom feed the
 * homoscedasticity test. Each section catches MathError on its own, so a statistic that fails
 * prints "indeterminate" and the later sections are still written.
 */
#include "calibration/validityreport.h"

#include "calibration/validitytests.h"
#include "engine/formatresult.h"
#include "platform/errors.h"
#include "platform/numconv.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using VelmoraStats::TArray_de_Reales;

// Scientific layout used for the coefficients, the higher-order R values and the standard errors.
QString Sci(double v) { return FormatFloat(QStringLiteral("0.0000000e-0"), v); }
QString Fixed(const char* pattern, double v) { return FormatFloat(QString::fromLatin1(pattern), v); }

// One polynomial fit of the report; absent when it has as many terms as points or fails.
struct TOrderFit {
    // Filled by PolyFit: coef in term order, printed from B0 upward by AddCoefficients, and one
    // residual per point, which the normality and independence tests use.
    TArray_de_Reales coef, residuals;
    double R = 0, StdError = 0;
};

// nTerms counts coefficients, so the fitted order is nTerms - 1. R and the standard error come
// back as long double and are narrowed. A non-finite result counts as no fit, so callers only need
// to test whether a fit is present.
std::optional<TOrderFit> FitOrder(const TEvalRegInput& in, int nTerms) {
    const int n = static_cast<int>(in.x.size());
    // A fit needs more points than terms. With 3 points only the straight line (2 terms) is
    // fitted, and the quadratic and higher orders are absent.
    if (nTerms >= n) return std::nullopt;
    TOrderFit fit;
    long double R = 0, se = 0;
    try {
        VelmoraStats::PolyFit(in.x, in.y, fit.coef, nTerms, n, R, se, fit.residuals);
    } catch (const MathError&) {
        // A MathError from PolyFit makes this order absent instead of ending the report.
        return std::nullopt;
    }
    fit.R = static_cast<double>(R);
    fit.StdError = static_cast<double>(se);
    if (!std::isfinite(fit.R) || !std::isfinite(fit.StdError)) return std::nullopt;
    return fit;
}

// Indexed by term position. The five entries cover the largest fit the report asks for, which has
// 5 terms.
const char* const kTermNames[] = {"Intercept(B0) = ", "B1 = ", "B2 = ", "B3 = ", "B4 = "};

// Writes one labelled line per coefficient. nTerms must not exceed the five labels or the size of
// fit.coef.
void AddCoefficients(QStringList& lines, const TOrderFit& fit, int nTerms) {
    for (int j = 0; j < nTerms; ++j)
        lines << QString::fromLatin1(kTermNames[j]) + Sci(fit.coef[static_cast<size_t>(j)]);
}

// The straight line's residuals carry no spread when it fits to the last digit: their
// scatter is rounding, and tests on it would judge the arithmetic, not the data.
bool ResidualsHaveSpread(const std::optional<TOrderFit>& line) { return line && line->R < 1.0; }

// "second", "second and third", "second, third and fourth".
QString JoinedOrders(const QStringList& orders) {
    // Zero names give "" and one name is returned as is. {"second","third","fourth"} gives
    // "second, third" + " and " + "fourth".
    if (orders.size() < 2) return orders.join(QString());
    return orders.mid(0, orders.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           orders.last();
}

// Printed for each higher-order fit that FitOrder left absent.
const QString kIndeterminateFit = QStringLiteral("indeterminate (no fit: too few points)");

} // namespace

// Reads columns 0 (X), 2 (Y) and 3 (u(Y)); column 1 is not read. Every row gets Replicates - 1 as
// its degrees of freedom. For example, a Rectangular u(Y) of 0.3 is stored as 0.3 / 1.732 ≈ 0.173.
TEvalRegInput ReadEvalRegInput(const TCalibrationGrid& grid) {
    TEvalRegInput in;
    in.KindY = grid.KindY;
    // A count larger than the grid reads only the rows that exist, and a negative count reads
    // none.
    const int n = std::clamp(grid.Observations, 0, static_cast<int>(grid.Rows.size()));
    double divisor = 0;
    switch (grid.KindY) {
    case UncertaintyKind::Normal: divisor = 1; break;
    case UncertaintyKind::Rectangular: divisor = std::sqrt(3.0); break;
    case UncertaintyKind::Triangular: divisor = std::sqrt(6.0); break;
    // Any other kind keeps the divisor at 0, so every uy is stored as 0 and the u(Y) cell is never
    // converted.
    default: break;
    }
    for (int i = 0; i < n; ++i) {
        const TCalibrationGrid::TRow& row = grid.Rows[static_cast<size_t>(i)];
        in.x.push_back(StrToFloat(row[0]));
        in.y.push_back(StrToFloat(row[2]));
        in.uy.push_back(divisor > 0 ? StrToFloat(row[3]) / divisor : 0.0);
        in.dof.push_back(grid.Replicates - 1);
    }
    return in;
}

// When values is null, the local kept receives the figures, so the body can write through v
// without checks.
QStringList EvalRegReport(const TEvalRegInput& in, TEvalRegValues* values) {
    TEvalRegValues kept;
    TEvalRegValues& v = values ? *values : kept;
    // Cleared first, so the figures of any fit that is absent read 0 rather than earlier values.
    v = {};
    const int n = static_cast<int>(in.x.size());
    QStringList lines;
    lines << QStringLiteral("VELMORA LINEAR REGRESSION ANALYSIS") << QString();

    // fits[0] is the straight line and fits[3] the fourth order. From here on, index q means order
    // q + 1 with q + 2 terms.
    const std::optional<TOrderFit> fits[4] = {FitOrder(in, 2), FitOrder(in, 3), FitOrder(in, 4),
                                              FitOrder(in, 5)};

    lines << QStringLiteral("Linear Model Coefficients: Y = B0 + B1.X");
    if (const auto& f = fits[0]) {
        v.EvalLinearR = f->R;
        // R² is the square of R.
        v.EvalLinearR2 = f->R * f->R;
        v.EvalLinearStdError = f->StdError;
        AddCoefficients(lines, *f, 2);
        lines << QStringLiteral("Correlation coefficient (R) = ") + Fixed("0.0000000", f->R)
              << QStringLiteral("Coefficient of determination (R2) = ") +
                     Fixed("0.0000000", v.EvalLinearR2)
              << QStringLiteral("Standard error = ") + Sci(f->StdError);
        // The exact two-tailed Student quantile at the 0.0455 tail of the coverage factor.
        v.EvalTCritical = StudentCoverageFactor(static_cast<float>(n - 2), 0.0455f);
        lines << QStringLiteral("Inv. two-tailed Student's t Dist. (significance 95%) = ") +
                     Fixed("0.000", v.EvalTCritical);
        // t = |R|·sqrt(n-2)/sqrt(1-R²). For example, R = 0.9 with n = 6 gives rest = 0.19 and t =
        // 0.9·2/0.436 ≈ 4.13.
        const double rest = 1.0 - v.EvalLinearR2;
        // rest is 0 when |R| is exactly 1. Skipping that case avoids a division by zero, and the
        // exact line is reported instead.
        if (rest > 0) {
            v.EvalTStatistic = std::fabs(f->R) * std::sqrt(n - 2.0) / std::sqrt(rest);
            // Only a t strictly above the critical value is reported as strong.
            lines << QStringLiteral("t-statistic = ") + Fixed("0.000", v.EvalTStatistic) +
                         (v.EvalTStatistic > v.EvalTCritical
                              ? QStringLiteral(" (Strong linear correlation)")
                              : QStringLiteral(" (WEAK linear correlation)"));
        } else {
            lines << QStringLiteral("t-statistic = indeterminate (exact straight line)");
        }
    } else {
        lines << QStringLiteral("Linear model: indeterminate (no straight line fits these points)");
    }
    lines << QString();

    // R and StdError point into v, so the shared loop stores each order's figures in that order's
    // own fields.
    struct THigher {
        const char* heading;
        const char* rLabel;
        double *R, *StdError;
    };
    const THigher higher[3] = {
        {"Second-Order Model Coefficients: Y = B0 + B1.X + B2.X^2",
         "Correlation coefficient (R)  = ", &v.EvalOrder2R, &v.EvalOrder2StdError},
        {"Third-Order Model Coefficients: Y = B0 + B1.X + B2.X^2 + B3.X^3",
         "Correlation coefficient (R) = ", &v.EvalOrder3R, &v.EvalOrder3StdError},
        {"Fourth-Order Model Coefficients: Y = B0 + B1.X + B2.X^2 + B3.X^3 + B4.X^4",
         "Correlation coefficient (R) = ", &v.EvalOrder4R, &v.EvalOrder4StdError},
    };
    // q selects fits[q] and higher[q - 1]. AddCoefficients prints q + 2 terms, from B0 to B(q+1).
    for (int q = 1; q <= 3; ++q) {
        const THigher& h = higher[q - 1];
        lines << QString::fromLatin1(h.heading);
        if (const auto& f = fits[q]) {
            *h.R = f->R;
            *h.StdError = f->StdError;
            AddCoefficients(lines, *f, q + 2);
            lines << QString::fromLatin1(h.rLabel) + Sci(f->R) +
                         QStringLiteral(" ; Standard error = ") + Sci(f->StdError);
        } else {
            lines << kIndeterminateFit;
        }
        lines << QString();
    }

    lines << QStringLiteral("KEY ASSUMPTIONS OF LINENAR REGRESSION") << QString();

    lines << QStringLiteral("1.- NORMALITY") << QStringLiteral("---------------")
          << QStringLiteral("(Ryan Joiner test at the 0.05 significance level)") << QString();
    try {
        // A missing line, or one with R of 1, is sent to the same catch as a failing test, so all
        // of these print one indeterminate line.
        if (!ResidualsHaveSpread(fits[0])) throw MathError(TMathErrorKind::InvalidArgument);
        float r = 0, critical = 0;
        // Fewer than 3 residuals, or residuals that are all equal, also throw inside the test and
        // reach the same catch.
        const bool ok = VelmoraStats::RyanJoinerTest(fits[0]->residuals, r, critical);
        lines << QStringLiteral("r = ") + Fixed("0.00000", r)
              << QStringLiteral("Critical value = ") + Fixed("0.00000", critical)
              << (ok ? QStringLiteral("Normality assumption: SUCCESSFUL ")
                     : QStringLiteral("Normality assumption: REJECTED "));
    } catch (const MathError&) {
        lines << QStringLiteral("Normality assumption: indeterminate (undefined statistic)");
    }
    lines << QString();

    lines << QStringLiteral("2.- LINEARITY") << QStringLiteral("---------------")
          << QStringLiteral("(RESET Ramsey test at the 0.05 significance level)") << QString();
    {
        const char* const labels[3] = {"Second-order explanatory power: F = ",
                                       "Third-order explanatory power: F = ",
                                       "Fourth-order explanatory power: F = "};
        const char* const orders[3] = {"second", "third", "fourth"};
        // Order names are collected so the verdict can say which orders were actually tested.
        QStringList tested, untested;
        // This stays true unless some tested order fails. The verdict checks tested.isEmpty()
        // first, so an untouched true is never read as a success.
        bool accepted = true;
        for (int q = 1; q <= 3; ++q) {
            QString line = QString::fromLatin1(labels[q - 1]);
            try {
                // The line and order q are both needed. If one is missing, only this order is
                // indeterminate and the other orders are still tested.
                if (!fits[0] || !fits[q]) throw MathError(TMathErrorKind::InvalidArgument);
                double F = 0, Fcrit = 0;
                // q is the numerator's degrees of freedom. The R values are passed unsquared, as
                // RamseyResetStep expects.
                const bool passes =
                    VelmoraStats::RamseyResetStep(n, q, fits[0]->R, fits[q]->R, F, Fcrit);
                line += Fixed("###0.000", F) + QStringLiteral(" ; F crit = ") +
                        Fixed("###0.000", Fcrit);
                if (!passes) {
                    line += QStringLiteral(" < FAIL > ");
                    accepted = false;
                }
                tested << QString::fromLatin1(orders[q - 1]);
            } catch (const MathError&) {
                line += QStringLiteral("indeterminate");
                untested << QString::fromLatin1(orders[q - 1]);
            }
            lines << line << QString();
        }
        // Order of cases: nothing tested gives indeterminate, any failure gives rejected,
        // otherwise successful.
        QString verdict =
            tested.isEmpty()
                ? QStringLiteral("Linearity assumption: indeterminate (undefined statistic)")
            : accepted ? QStringLiteral("Linearity assumption: SUCCESSFUL ")
                       : QStringLiteral("Linearity assumption: REJECTED ");
        // A verdict on some orders says which: it claims nothing of the others.
        if (!tested.isEmpty() && !untested.isEmpty())
            verdict += QStringLiteral("(tested: %1 order; indeterminate: %2 order)")
                           .arg(JoinedOrders(tested), JoinedOrders(untested));
        lines << verdict;
    }
    lines << QString();

    lines << QStringLiteral("3.- HOMOSCEDASTICITY") << QStringLiteral("---------------------")
          << QStringLiteral("(Bartlett test for p = 0.95)") << QString();
    // For these two kinds the uncertainties are not tested, and the section prints indeterminate
    // without calling BartlettTest.
    if (in.KindY == UncertaintyKind::Constant || in.KindY == UncertaintyKind::None) {
        lines << QStringLiteral("Homoscedasticity assumption: indeterminate (dependent variable "
                                "with undefined variance)");
    } else {
        try {
            double critical = 0, B = 0;
            // Throws when there are fewer than two points, when a uy is zero, or when Replicates -
            // 1 is 0 or less. Each of these prints the indeterminate line below.
            const bool ok = VelmoraStats::BartlettTest(in.uy, in.dof, critical, B);
            lines << QStringLiteral("Bartlett B = ") + Fixed("0.00000", B)
                  << QStringLiteral("Xi2 = ") + Fixed("0.00000", critical)
                  << (ok ? QStringLiteral("Homoscedasticity assumption: SUCCESSFUL ")
                         : QStringLiteral("Homoscedasticity assumption: REJECTED "));
        } catch (const MathError&) {
            lines << QStringLiteral("Homoscedasticity assumption: indeterminate (undefined "
                                    "statistic: a zero uncertainty or a single replicate)");
        }
    }
    lines << QString();

    lines << QStringLiteral("4.- INDEPENDENCE") << QStringLiteral("---------------")
          << QStringLiteral("(Durbin\u2013Watson test for residuals autocorrelation)") << QString();
    try {
        // Same guard as the normality test: without a straight line, or with R of 1, the residuals
        // are not tested.
        if (!ResidualsHaveSpread(fits[0])) throw MathError(TMathErrorKind::InvalidArgument);
        double DW = 0, dL = 0, dU = 0, fourL = 0, fourU = 0;
        const bool ok = VelmoraStats::DurbinWatsonTest(fits[0]->residuals, DW, dL, dU, fourL, fourU);
        lines << QStringLiteral("DW = ") + Fixed("0.000", DW)
              << QStringLiteral("dl = ") + Fixed("0.000", dL) + QStringLiteral(" ; ds = ") +
                     Fixed("0.000", dU)
              << QStringLiteral("4 - dl = ") + Fixed("0.000", fourL) +
                     QStringLiteral(" ; 4 - ds = ") + Fixed("0.000", fourU);
        // Three outcomes. Take n = 10, where dL = 0.879 and dU = 1.32: DW = 2.0 lies in (dU, 4-dU)
        // and succeeds; DW = 1.0 lies in (dL, 4-dL) but outside that band and is indeterminate; DW
        // = 0.8 is rejected.
        if (ok)
            lines << QStringLiteral("Independence assumption: SUCCESSFUL ");
        else if (dL < DW && DW < fourL)
            lines << QStringLiteral("Independence assumption: indeterminate (Durbin-Watson "
                                    "statistic in the indecision zone) ");
        else
            lines << QStringLiteral("Independence assumption: REJECTED");
    } catch (const MathError&) {
        lines << QStringLiteral("Independence assumption: indeterminate (undefined statistic)");
    }
    return lines;
}
