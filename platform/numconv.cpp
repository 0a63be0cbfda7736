/*
 * Converts between numbers and text without the user's locale. Parsing runs StripBlanksAndSign,
 * then NormaliseNumberText, which checks the grammar and builds an ASCII string, then
 * std::from_chars on that string. Formatting starts from ToDecimal, which prints the value with
 * snprintf "%Le" and turns it into a digit string and an exponent of the 0.ddd form. GeneralForm
 * lays those digits out in plain or scientific form. FormatFloat rounds them with RoundDigits to
 * the places a pattern asks for. The throwing wrappers raise ConvertError with the NotValid texts.
 */
#include "platform/numconv.h"

#include "platform/errors.h"
#include "platform/textutil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= 0x20;
}

// The text between the surrounding blanks, its sign taken into `out` ("-" only); false when
// nothing is left.
bool StripBlanksAndSign(const QString& text, qsizetype& i, qsizetype& e, std::string& out) {
    qsizetype b = 0;
    e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    // Empty or all-blank text is refused.
    if (b == e) return false;
    out.clear();
    i = b;
    if (text[i] == u'+' || text[i] == u'-') {
        // The '+' is dropped because std::from_chars does not accept a leading plus sign.
        if (text[i] == u'-') out.push_back('-');
        ++i;
    }
    return true;
}

// Checks the grammar and returns the number text without blanks and without a leading '+'.
bool NormaliseNumberText(const QString& text, std::string& out) {
    qsizetype i, e;
    if (!StripBlanksAndSign(text, i, e, out)) return false;
    int digits = 0;
    bool point = false;
    for (; i < e; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            out.push_back(char(c.unicode()));
        } else if (c == u'.' && !point) {
            point = true;
            out.push_back('.');
        } else {
            // A second point ends the loop, so "1.2.3" is refused by the final test.
            break;
        }
    }
    if (digits == 0) {
        // A lone point stands for 0.
        if (!point || i != e) return false;
        out += "0";
        return true;
    }
    // An exponent counts only after at least one mantissa digit, and it needs its own digits: "1e"
    // and "1e+" are refused.
    if (i < e && (text[i] == u'e' || text[i] == u'E')) {
        out.push_back('e');
        ++i;
        if (i < e && (text[i] == u'+' || text[i] == u'-')) {
            out.push_back(char(text[i].unicode()));
            ++i;
        }
        int expDigits = 0;
        for (; i < e && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            ++expDigits;
            out.push_back(char(text[i].unicode()));
        }
        if (expDigits == 0) return false;
    }
    return i == e;
}

template <typename T> bool ParseChecked(const QString& text, T& value) {
    std::string s;
    if (!NormaliseNumberText(text, s)) return false;
    T v{};
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // A value out of the type's range makes from_chars report result_out_of_range, and the text is
    // refused.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    if (!std::isfinite(static_cast<long double>(v))) return false;
    // For long double this keeps the double limit: "1e400" parses as a long double but is refused
    // here.
    if (std::fabs(static_cast<long double>(v)) > std::numeric_limits<double>::max()) return false;
    value = v;
    return true;
}

// Decimal digits of |value| (18 significant) and its decimal exponent: value = 0.d1d2... * 10^exp.
struct TDecimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

TDecimal ToDecimal(long double value, int significant) {
    TDecimal d;
    d.negative = std::signbit(value) && value != 0;
    char buf[64];
    // Prints one digit before the point and significant - 1 after it, so 125 with 18 digits is
    // "1.25000000000000000e+02".
    std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, std::fabs(value));
    // buf = "d.ddddde[+-]xx"
    std::string s(buf);
    const auto epos = s.find('e');
    // The digits skip the point at index 1. The printed exponent plus one gives the 0.ddd form, so
    // 125 gets exponent 3.
    d.digits.push_back(s[0]);
    for (size_t i = 2; i < epos; ++i)
        d.digits.push_back(s[i]);
    d.exponent = std::stoi(s.substr(epos + 1)) + 1;
    // Zero gets exponent 0 rather than the 1 its "e+00" would give.
    if (std::fabs(value) == 0) d.exponent = 0;
    return d;
}

// Rounds the digit string half away from zero to keep `keep` digits (keep may be <= 0).
void RoundDigits(TDecimal& d, int keep) {
    // Every digit lies below the rounding place, so the value rounds to zero. For example, 0.006
    // (digits "6", exponent -2) kept to one decimal gives keep -1.
    if (keep < 0) {
        d.digits = "0";
        d.exponent = 0;
        return;
    }
    if (keep >= int(d.digits.size())) return;
    // Only the first dropped digit decides. The digits are of the magnitude, so ties go away from
    // zero.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // A carry runs through the nines: "1996" kept to 3 becomes "200". If it runs off the front
        // a '1' is prepended: "999" kept to 2 becomes "100" with the exponent raised by one.
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // keep 0 without a carry leaves no digits, which stands for zero.
    if (d.digits.empty()) {
        d.digits = "0";
        d.exponent = 0;
    }
}

bool AllZero(const std::string& s) {
    return s.find_first_not_of('0') == std::string::npos;
}

QString SpecialText(long double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString NotValidFloatText(const QString& text) {
    return QStringLiteral("'%1' is not a valid floating point value").arg(QuotedValue(text));
}

QString NotValidIntegerText(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(QuotedValue(text));
}

bool TryStrToFloat(const QString& text, double& value) {
    return ParseChecked(text, value);
}

bool TryStrToFloatX(const QString& text, long double& value) {
    return ParseChecked(text, value);
}

double StrToFloat(const QString& text) {
    double v;
    if (!TryStrToFloat(text, v)) throw ConvertError(NotValidFloatText(text));
    return v;
}

bool TryStrToInt(const QString& text, int& value) {
    std::string s;
    qsizetype i, e;
    // A lone sign ("-") has no digits and is refused.
    if (!StripBlanksAndSign(text, i, e, s) || i == e) return false;
    for (; i < e; ++i) {
        // Only digits may follow the sign: "1.0" and "1e3" are refused.
        if (text[i] < u'0' || text[i] > u'9') return false;
        s.push_back(char(text[i].unicode()));
    }
    int v = 0;
    // The '-' was kept in s, so "-2147483648" fits while "2147483648" is out of range and refused.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    value = v;
    return true;
}

int StrToInt(const QString& text) {
    int v;
    if (!TryStrToInt(text, v)) throw ConvertError(NotValidIntegerText(text));
    return v;
}

namespace {

// The general form with `significant` digits; the layout (plain or scientific) is the one of
// 15 digits whatever the precision.
QString GeneralForm(long double value, int significant) {
    if (!std::isfinite(value)) return SpecialText(value);
    if (value == 0) return QStringLiteral("0");
    TDecimal d = ToDecimal(value, significant);
    // Trailing zeros are dropped, so 0.5 prints as "0.5".
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    QString out = d.negative ? QStringLiteral("-") : QString();
    const int n = int(d.digits.size());
    // With value = 0.ddd * 10^exponent, an exponent above 15 means sixteen or more integer digits
    // and one below -3 means a value under 0.0001. So 1E-5 has exponent -4, 1E15 has 16, and
    // 0.0001 with -3 stays plain.
    if (d.exponent > 15 || d.exponent < -3) {
        out += QChar(d.digits[0]);
        if (n > 1) {
            out += u'.';
            out += QString::fromLatin1(d.digits.data() + 1, n - 1);
        }
        out += u'E';
        // The scientific form is d.ddd, one place less than the 0.ddd exponent.
        out += QString::number(d.exponent - 1);
        return out;
    }
    if (d.exponent <= 0) {
        out += QStringLiteral("0.");
        // For 0.00123 the exponent is -2, giving "0." + "00" + "123".
        out += QString(-d.exponent, u'0');
        out += QString::fromLatin1(d.digits.data(), n);
        return out;
    }
    // For 1200 the digits are "12" with exponent 4, giving "12" + "00".
    if (n <= d.exponent) {
        out += QString::fromLatin1(d.digits.data(), n);
        out += QString(d.exponent - n, u'0');
        return out;
    }
    out += QString::fromLatin1(d.digits.data(), d.exponent);
    out += u'.';
    out += QString::fromLatin1(d.digits.data() + d.exponent, n - d.exponent);
    return out;
}

} // namespace

QString FloatToStr(long double value) {
    return GeneralForm(value, 15);
}

QString FloatToStrExact(double value) {
    // Tries 15 and then 16 digits, keeping the first text that reads back as the same double. 0.1
    // already does so at 15.
    for (int significant = 15; significant < 17; ++significant) {
        const QString text = GeneralForm(value, significant);
        double back = 0;
        if (TryStrToFloat(text, back) && back == value) return text;
    }
    return GeneralForm(value, 17);
}

QString FormatFloat(const QString& pattern, long double value) {
    if (pattern.isEmpty()) return FloatToStr(value);
    if (!std::isfinite(value)) return SpecialText(value);

    // Split the pattern into prefix literal, number part and suffix literal.
    qsizetype first = -1, last = -1;
    // Finds the first and last of the characters 0, # and '.'. An E or e followed by a sign stops
    // the scan once digits have begun, so in "0.00E+00" the exponent zeros are not part of the
    // number.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if ((c == u'E' || c == u'e') && first >= 0 && i + 1 < pattern.size() &&
            (pattern[i + 1] == u'-' || pattern[i + 1] == u'+'))
            break;
        if (c == u'0' || c == u'#' || c == u'.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A pattern without a placeholder is returned unchanged.
    if (first < 0) return pattern;
    QString prefix = pattern.left(first);
    // The exponent part follows the number part: E or e, a sign, zeros.
    qsizetype pos = last + 1;
    bool scientific = false, forceSign = false;
    QChar expChar;
    int expZeros = 0;
    if (pos + 1 < pattern.size() && (pattern[pos] == u'E' || pattern[pos] == u'e') &&
        (pattern[pos + 1] == u'-' || pattern[pos + 1] == u'+')) {
        scientific = true;
        expChar = pattern[pos];
        forceSign = pattern[pos + 1] == u'+';
        pos += 2;
        // The zeros after the exponent sign set its least number of digits.
        while (pos < pattern.size() && pattern[pos] == u'0') {
            ++expZeros;
            ++pos;
        }
    }
    QString suffix = pattern.mid(pos);
    const QString body = pattern.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    const int intZeros = int(intPart.count(u'0'));
    const int intPlaces = int(intPart.count(u'0') + intPart.count(u'#'));
    const int fracPlaces = int(fracPart.count(u'0') + fracPart.count(u'#'));
    // Fraction places up to the last '0' are always shown. For "0.0#" fracMin is 1 and fracPlaces
    // 2, so 1.5 gives "1.5" and 1 gives "1.0".
    const int fracMin = int(fracPart.lastIndexOf(u'0') + 1);

    TDecimal d = ToDecimal(value, 18);
    // ToDecimal gives zero a string of zero digits; one "0" replaces it.
    if (value == 0) {
        d.digits = "0";
        d.exponent = 0;
    }
    std::string intDigits, fracDigits;
    int exponent = 0;
    if (scientific) {
        const int lead = std::max(1, intPlaces);
        if (value != 0) {
            // Rounds to lead + fracPlaces significant digits. For 12345 with "0.00E+00": digits
            // "123", d.exponent 5, exponent 4, output "1.23E+04".
            RoundDigits(d, lead + fracPlaces);
            exponent = d.exponent - lead;
        }
        std::string all = d.digits;
        // Pads with zeros when rounding left fewer digits than places.
        all.resize(size_t(lead + fracPlaces), '0');
        if (value == 0) all.assign(size_t(lead + fracPlaces), '0');
        intDigits = all.substr(0, size_t(lead));
        fracDigits = all.substr(size_t(lead));
    } else {
        // Keeps the digits down to the last fraction place. For 3.14159 with "0.00": exponent 1
        // and keep 3 give "314", so the output is "3.14".
        RoundDigits(d, d.exponent + fracPlaces);
        const std::string& s = d.digits;
        const int e = d.exponent;
        if (e > 0) {
            for (int i = 0; i < e; ++i)
                intDigits.push_back(i < int(s.size()) ? s[size_t(i)] : '0');
        }
        for (int i = 0; i < fracPlaces; ++i) {
            const int idx = e + i;
            // Places before the first digit are zeros. For 0.05 (exponent -1) with "0.00" the
            // fraction is "05".
            fracDigits.push_back(idx >= 0 && idx < int(s.size()) ? s[size_t(idx)] : '0');
        }
        // Strip leading zeros of the integer part, then pad to the mandatory digits.
        const auto nz = intDigits.find_first_not_of('0');
        intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
        // With "#.##", 0.5 has no integer zeros to pad and prints ".5".
        if (int(intDigits.size()) < intZeros)
            intDigits.insert(0, size_t(intZeros - int(intDigits.size())), '0');
    }
    // An empty fraction writes no point.
    while (int(fracDigits.size()) > fracMin && !fracDigits.empty() && fracDigits.back() == '0')
        fracDigits.pop_back();

    // A negative value that rounds to all zeros shows no minus: -0.001 with "0.00" gives "0.00".
    const bool zeroShown = AllZero(intDigits) && AllZero(fracDigits);
    QString out = prefix;
    if (d.negative && !zeroShown) out += u'-';
    out += QString::fromStdString(intDigits);
    if (!fracDigits.empty()) {
        out += u'.';
        out += QString::fromStdString(fracDigits);
    }
    if (scientific) {
        out += expChar;
        // Positive exponents get a '+' only with the "E+" pattern.
        if (exponent < 0)
            out += u'-';
        else if (forceSign)
            out += u'+';
        QString digits = QString::number(std::abs(exponent));
        if (digits.size() < expZeros) digits.prepend(QString(expZeros - digits.size(), u'0'));
        out += digits;
    }
    out += suffix;
    return out;
}
