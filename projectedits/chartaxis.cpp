#include "projectedits/chartaxis.h"

#include "platform/numconv.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostTicks = 10;

int Decade(double x) {
    return static_cast<int>(std::floor(std::log10(x)));
}

// The steps are 1, 2, 4 or 5 times a power of ten: 4 keeps three ticks where 5 would leave one.
constexpr double kLadder[] = {1.0, 2.0, 4.0, 5.0, 10.0};

// The next step of the ladder above `step`.
double NextStep(double step) {
    const double decade = std::pow(10.0, Decade(step));
    const double f = step / decade;
    for (double rung : kLadder)
        if (rung > f * (1.0 + 1e-9)) return rung * decade;
    return 10.0 * decade;
}

// The smallest step of the ladder that is at least `raw`.
double StepAtLeast(double raw) {
    const double decade = std::pow(10.0, Decade(raw));
    const double f = raw / decade;
    // A little slack, so a raw step of exactly 2 (up to rounding) stays 2.
    for (double rung : kLadder)
        if (f <= rung * (1.0 + 1e-9)) return rung * decade;
    return 10.0 * decade;
}

QStringList Labels(const std::vector<double>& values, double step) {
    const int stepDecade = Decade(step);
    const int decimals = std::max(0, -stepDecade);
    const QString fixedPattern =
        decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
    // In scientific form each label has the mantissa digits down to the step's decade.
    const auto sciPattern = [stepDecade](double v) {
        const int digits = std::max(0, Decade(std::fabs(v)) - stepDecade);
        return (digits > 0 ? QStringLiteral("0.") + QString(digits, u'0') : QStringLiteral("0")) +
               QStringLiteral("e-0");
    };
    QStringList fixed, sci;
    qsizetype fixedWidth = 0, sciWidth = 0;
    for (double v : values) {
        fixed.append(v == 0.0 ? QStringLiteral("0") : FormatFloat(fixedPattern, v));
        sci.append(v == 0.0 ? QStringLiteral("0") : FormatFloat(sciPattern(v), v));
        fixedWidth = std::max(fixedWidth, fixed.back().size());
        sciWidth = std::max(sciWidth, sci.back().size());
    }
    // Plain decimals read more easily: the scientific form only where it saves two characters.
    return sciWidth + 2 <= fixedWidth ? sci : fixed;
}

bool Fits(const QStringList& labels, const TAxisRoom& room) {
    qsizetype widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, label.size());
    // A gap of two digits between labels along the axis, of half a line across it.
    const double each = room.horizontal ? (widest + 2) * room.digitWidth : room.lineHeight * 1.5;
    return labels.size() * each <= room.length;
}

} // namespace

std::vector<TAxisTick> AxisTicks(double low, double high, const TAxisRoom& room) {
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) || !std::isfinite(high - low))
        return {{low, FloatToStr(low)}};
    double step = StepAtLeast((high - low) / kMostTicks);
    for (;;) {
        std::vector<double> values;
        const double first = std::ceil(low / step - 1e-9);
        for (int k = 0;; ++k) {
            double v = (first + k) * step;
            if (v > high + step * 1e-9) break;
            if (std::fabs(v) < step * 1e-9) v = 0.0;
            values.push_back(v);
        }
        const QStringList labels = Labels(values, step);
        // One tick is the least an axis shows, whatever the room.
        if (values.size() <= 1 || Fits(labels, room)) {
            std::vector<TAxisTick> ticks;
            for (size_t i = 0; i < values.size(); ++i)
                ticks.push_back({values[i], labels[static_cast<qsizetype>(i)]});
            if (ticks.empty()) ticks.push_back({low, FloatToStr(low)});
            return ticks;
        }
        step = NextStep(step);
    }
}
