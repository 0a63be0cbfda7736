#include "platform/textutil.h"

QString UpperCaseAscii(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

QString LowerCaseAscii(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return r;
}

static bool IsBlank(QChar c) {
    return c.unicode() <= 0x20;
}

QString TrimLeft(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.mid(i);
}

QString TrimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return s.left(n);
}

QString Trim(const QString& s) {
    return TrimLeft(TrimRight(s));
}

QString QuotedValue(const QString& value) {
    if (value.size() <= kQuotedValueLength) return value;
    qsizetype cut = kQuotedValueLength;
    if (value[cut - 1].isHighSurrogate()) --cut; // never half a character
    return value.left(cut) + QStringLiteral("\u2026 (%1 characters)").arg(value.size());
}
