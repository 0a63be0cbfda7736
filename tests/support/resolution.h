#pragma once
// Values from 10^-9 to 10^9, each with uncertainties from 10^-6 to 10^2 of itself, and the
// check that a printed figure resolves its uncertainty.

#include "platform/numconv.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

struct TValueWithUncertainty {
    double value;
    double u;
};

// Mantissas of many digits, away from the decades' borders, as a gauge block's length.
inline std::vector<TValueWithUncertainty> ResolutionCases() {
    std::vector<TValueWithUncertainty> cases;
    for (int e = -9; e <= 9; ++e)
        for (int r = -6; r <= 2; ++r) {
            const double x = 5.0000838 * std::pow(10.0, e);
            cases.push_back({x, x * 0.61 * std::pow(10.0, r)});
        }
    return cases;
}

// The text reads as a number within a tenth of u of the exact figure.
inline ::testing::AssertionResult Resolves(const QString& text, double exact, double u) {
    double printed = 0;
    if (!TryStrToFloat(text, printed))
        return ::testing::AssertionFailure() << "'" << text.toStdString() << "' is no number";
    if (!(std::fabs(printed - exact) <= 0.1 * u))
        return ::testing::AssertionFailure()
               << "'" << text.toStdString() << "' for " << exact << " with u = " << u;
    return ::testing::AssertionSuccess();
}

// The two limits of an interval line "... [ lo , hi ]": both resolve u and they differ.
inline ::testing::AssertionResult LimitsResolve(const QString& line, double lo, double hi,
                                                double u) {
    const qsizetype open = line.lastIndexOf(QStringLiteral("[ "));
    const QStringList limits = line.mid(open + 2).chopped(2).split(QStringLiteral(" , "));
    if (open < 0 || limits.size() != 2 || !line.endsWith(QStringLiteral(" ]")))
        return ::testing::AssertionFailure() << "no interval in '" << line.toStdString() << "'";
    if (limits[0] == limits[1])
        return ::testing::AssertionFailure() << "equal limits in '" << line.toStdString() << "'";
    if (auto low = Resolves(limits[0], lo, u); !low) return low;
    return Resolves(limits[1], hi, u);
}
