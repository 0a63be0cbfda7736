#pragma once
// Number <-> text conversions with the '.' separator, independent of the user's locale.

#include <QString>

// General form, 15 significant digits ("0.1", "1E-5", "1E15", "123456789012345").
QString FloatToStr(long double value);
// The same form with as many digits (15 to 17) as the double needs to read back equal.
QString FloatToStrExact(double value);

// Strict grammar: blanks (<= U+0020) around, optional sign, digits with at most one '.',
// optional exponent. Values outside the double range are refused.
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloatX(const QString& text, long double& value);
// Throws ConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const QString& text);
// The messages of StrToFloat and StrToInt for `text`, a long text shortened (QuotedValue).
QString NotValidFloatText(const QString& text);
QString NotValidIntegerText(const QString& text);

bool TryStrToInt(const QString& text, int& value);
// Throws ConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

// Pattern formatting: "0" digit always written, "#" digit written when significant, "." the
// separator, "E-00"/"e-0"/"E+00" scientific form. Rounds half away from zero on the value's
// decimal digits. An empty pattern gives FloatToStr.
QString FormatFloat(const QString& pattern, long double value);
