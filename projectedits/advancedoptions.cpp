/*
 * Converts between the degrees-of-freedom and reliability entries, and checks and clamps their
 * texts. Each function takes an entry's text and gives one back, and an empty text passes through
 * unchanged. The conversions read the text with StrToInt, work through single-precision steps and
 * round or truncate the result back to a decimal integer.
 */
#include "projectedits/advancedoptions.h"

#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"

#include <algorithm>
#include <cmath>

QString ReliabilityFromDf(const QString& dfText) {
    if (dfText.isEmpty()) return QString();
    const int nu = StrToInt(dfText);
    // No reliability belongs to fewer than one degree of freedom.
    if (nu < 1) return QString();
    // With ν = 8: a = 0.25, b = 0.25 and c = 0.75, so the entry reads 75.
    const float a = 2.0f / static_cast<float>(nu);
    const float b = std::sqrt(a) / 2.0f;
    const float c = 1.0f - b;
    const float d = 100.0f * c;
    return QString::number(Round(d));
}

QString DfFromReliability(const QString& reliabilityText) {
    if (reliabilityText.isEmpty()) return QString();
    const int r = StrToInt(reliabilityText);
    // 100 or more stands for an infinite ν. At r = 50, x = 0.5, y = 4 and z = 2, so the entry
    // reads 2.
    if (r > 99) return QStringLiteral("1000000");
    // Each named intermediate is a single; the arithmetic between them is not.
    const float x = static_cast<float>(1.0L - r / 100.0L);
    const float y = static_cast<float>(1.0L / (static_cast<long double>(x) * x));
    const float z = static_cast<float>(y / 2.0L);
    return QString::number(Trunc(z));
}

bool IsWholeNumberText(const QString& dfText) {
    int df = 0;
    return dfText.isEmpty() || TryStrToInt(dfText, df);
}

bool IsReliabilityText(const QString& reliabilityText) {
    int r = 0;
    // The digit check refuses a sign, a blank or any other character before the conversion is
    // tried, so the conversion only has to refuse a digit text that does not fit an int.
    return reliabilityText.isEmpty() ||
           (std::all_of(reliabilityText.begin(), reliabilityText.end(),
                        [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
            TryStrToInt(reliabilityText, r));
}

QString ClampReliability(const QString& reliabilityText) {
    if (reliabilityText.isEmpty()) return reliabilityText;
    int r = 0;
    // A text that does not convert is returned as typed.
    if (TryStrToInt(reliabilityText, r) && r > 100) return QStringLiteral("100");
    return reliabilityText;
}
