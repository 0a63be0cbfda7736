/*
 * Changes case, trims blanks and shapes values for messages and one-line fields, each function
 * working on a copy or a new string and leaving its argument as it was. The ASCII case changes
 * shift a letter's code by 32. UpperCaseText walks the code units and joins each surrogate pair
 * into one code point before changing its case. Trim runs TrimRight before TrimLeft, and both stop
 * at the first character above U+0020.
 */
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

QString UpperCaseText(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            // The pair is upper-cased as one code point, and fromUcs4 gives back one or two code
            // units for the capital.
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, s[i + 1]));
            r.append(QStringView(QChar::fromUcs4(upper)));
            ++i;
        } else {
            // A lone surrogate is kept as it is.
            r.append(c.isSurrogate() ? c : c.toUpper());
        }
    }
    return r;
}

static bool IsBlank(QChar c) {
    // Every control character and the space count as blank; U+00A0 and the other Unicode spaces do
    // not.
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
    // Characters as a reader counts them: a surrogate pair is one, so neither the cut nor the
    // count splits a character.
    qsizetype characters = 0, cut = value.size();
    for (qsizetype i = 0; i < value.size(); ++i) {
        // cut is taken at the start of the character that would be the 81st, so left(cut) keeps 80
        // whole characters and never half a pair.
        if (characters == kQuotedValueLength) cut = i;
        if (value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate())
            ++i;
        ++characters;
    }
    // A value of exactly 80 characters comes back whole, and cut is used only past that.
    if (characters <= kQuotedValueLength) return value;
    return value.left(cut) + QStringLiteral("\u2026 (%1 characters)").arg(characters);
}

QString SingleLineText(const QString& text, int& cursor) {
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    QString out;
    out.reserve(text.size());
    qsizetype newCursor = -1;
    for (qsizetype i = 0; i < text.size();) {
        // The cursor's place is taken before the character under it is copied, so the cursor stays
        // in front of that character.
        if (i == cursor) newCursor = out.size();
        if (!isBreak(text[i])) {
            out += text[i] == u'\t' ? QChar(u' ') : text[i];
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isBreak(text[end]))
            ++end;
        // A run becomes one blank only between text. A run at the end, or one that ends at the
        // cursor, adds nothing: "a\r\nb" with cursor 3 gives "ab" with cursor 1.
        if (end != text.size() && end != cursor) out += u' ';
        // A cursor within the run stands after what the run became.
        if (cursor > i && cursor <= end) newCursor = out.size();
        i = end;
    }
    // A cursor past the text, which no step meets, ends up at the end of the output.
    cursor = static_cast<int>(newCursor < 0 ? out.size() : newCursor);
    return out;
}
