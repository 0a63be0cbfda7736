#pragma once
// Case change and trimming. Names and keywords compare with only ASCII letters changing case;
// text shown to people is upper-cased by Unicode. Trimming removes characters up to U+0020 only.

#include <QString>

QString UpperCaseAscii(const QString& s);
QString LowerCaseAscii(const QString& s);
// Every letter of every script with case in capitals, one code point for one, so a text padded
// to a column width keeps it (a letter without a single capital, such as "ß", stays).
QString UpperCaseText(const QString& s);
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// A value as a message quotes it: whole up to kQuotedValueLength characters (code points, as a
// reader counts them), else its start, "…" and its length, so a huge bad value never makes a
// huge message.
inline constexpr qsizetype kQuotedValueLength = 80;
QString QuotedValue(const QString& value);

// What a one-line field keeps of a text pasted or set into it: the line end just before the
// cursor (the end of a pasted value) and any at the end are dropped; every other run of line
// breaks and every TAB becomes one blank, so the field never holds them. The cursor moves with
// the text.
QString SingleLineText(const QString& text, int& cursor);
