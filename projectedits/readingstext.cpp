/*
 * Parses ReadingsText lines and turns each reading row into one value. ReadingValues walks rows 1
 * to count, and ReadingValue splits each one with SplitReadingFields and combines its S and X
 * fields by the mode's formula in long double. Finite then converts the result back to double,
 * throwing MathError when it is not a finite double. The tags in kTags are indexed by the
 * ReadingMode values and are looked up both from mode to tag and from tag to mode.
 */
#include "projectedits/readingstext.h"

#include "platform/errors.h"
#include "platform/numconv.h"

#include <array>
#include <cmath>

namespace {

const std::array<const char16_t*, ReadingMode::Count> kTags{u"Directa", u"SX", u"SXXS", u"X/S",
                                                            u"SXS"};

bool IsSeparator(QChar c) {
    return c.unicode() <= 0x20;
}

double Finite(long double value) {
    // Computed in long double, a result can exceed the double range without being infinite; it is
    // refused with Overflow rather than rounded to infinity.
    if (std::isnan(value)) throw MathError(TMathErrorKind::InvalidOperation);
    if (std::isinf(value) || std::fabs(value) > 1.7976931348623157e308L)
        throw MathError(TMathErrorKind::Overflow);
    return static_cast<double>(value);
}

} // namespace

QString ReadingModeTag(int mode) {
    if (mode < 0 || mode >= ReadingMode::Count) return QString();
    return QString::fromUtf16(kTags[mode]);
}

int ReadingModeOfTag(const QString& tag) {
    for (int mode = 0; mode < ReadingMode::Count; ++mode)
        if (tag == QStringView(kTags[mode])) return mode;
    return -1;
}

QStringList SplitReadingFields(const QString& line) {
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && IsSeparator(line[i]))
            ++i;
        if (i >= n) break;
        QString field;
        // Inside quotes, separators belong to the field and a doubled quote stands for one; an
        // unclosed quote runs to the end of the line, and "" gives an empty field that is kept.
        if (line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !IsSeparator(line[i]))
                ++i;
            field = line.mid(start, i - start);
        }
        fields.append(field);
    }
    return fields;
}

double ReadingValue(const QString& line, int mode) {
    const QStringList fields = SplitReadingFields(line);
    // A direct line is one reading; a quoted one (as the readings window shows it) is its
    // field, so the window and the evaluation read the same number.
    if (mode == ReadingMode::Directa)
        return StrToFloat(fields.size() == 1 && line.contains(u'"') ? fields[0] : line);
    // A missing field converts as the empty text, which names the fault in the message.
    auto f = [&fields](int k) -> long double {
        // k counts fields from 1, as the formulas name them.
        return StrToFloat(k <= fields.size() ? fields[k - 1] : QString());
    };
    switch (mode) {
    case ReadingMode::SX: {
        const long double s = f(1), x = f(2);
        return Finite(x - s);
    }
    case ReadingMode::SXXS: {
        const long double sa = f(1), xa = f(2), xb = f(3), sb = f(4);
        // For example, Sa 1, Xa 3, Xb 5, Sb 2 gives (3 + 5)/2 - (1 + 2)/2 = 4 - 1.5 = 2.5.
        return Finite((xa + xb) / 2 - (sa + sb) / 2);
    }
    case ReadingMode::XS: {
        const long double s = f(1), x = f(2);
        // Checked before dividing, so a zero S throws DivisionByZero instead of producing an
        // infinite quotient.
        if (s == 0) throw MathError(TMathErrorKind::DivisionByZero);
        return Finite(x / s);
    }
    case ReadingMode::SXS: {
        const long double sa = f(1), x = f(2), sb = f(3);
        return Finite(x - (sa + sb) / 2);
    }
    default:
        throw MathError(TMathErrorKind::InvalidArgument);
    }
}

std::vector<double> ReadingValues(const QStringList& lines, int count, int mode) {
    std::vector<double> values;
    // A count of 0 or less reserves nothing and yields an empty vector.
    values.reserve(count > 0 ? count : 0);
    for (int i = 1; i <= count; ++i)
        values.push_back(ReadingValue(i < lines.size() ? lines[i] : QString(), mode));
    return values;
}
