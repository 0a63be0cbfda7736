#pragma once
// Case change and trimming as the system does them: only ASCII letters change case, and
// trimming removes characters up to U+0020 only.

#include <QString>

QString UpperCaseAscii(const QString& s);
QString LowerCaseAscii(const QString& s);
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// A value as a message quotes it: whole up to kQuotedValueLength characters, else its start,
// "…" and its length, so a huge bad value never makes a huge message.
inline constexpr qsizetype kQuotedValueLength = 80;
QString QuotedValue(const QString& value);
