#pragma once
// The vocabulary of the interface: 185 captions cap0..cap184 with built-in English texts, and
// the merged list into which a language source is laid before its texts are read by key.

#include <QHash>
#include <QList>
#include <QString>

// One caption: its key ("cap12") and its text.
struct TULanguage {
    QString item;
    QString txt;
    bool operator==(const TULanguage&) const = default;
};
using TLanguageArray = QList<TULanguage>;

// The reference count a source is judged complete against.
constexpr int kCaptionCount = 185;
// Captions after the reference ones (cap185 "Discard"): the shipped modules translate them,
// and a source without them shows their built-in texts, so an older module stays complete.
constexpr int kExtraCaptionCount = 1;

// "cap" + number in decimal.
QString CaptionKey(int number);
// Built-in English text of caption `number`, the extra ones included; the empty text outside.
const QString& BuiltInCaption(int number);
// The built-in table, a new array on every call, in key order.
TLanguageArray BuildCaptionTable();

// Ordered (key, text) pairs taken from a language source. Several pairs may share a key: the
// first one wins.
class TCaptionList {
public:
    // The 185 built-in captions, in key order.
    static TCaptionList BuiltIn();

    void Append(const QString& key, const QString& text);
    // When fewer than 185 pairs were taken, the built-in entries from position Count() on are
    // appended: a source is taken to hold cap0 up to cap(n-1), in this order.
    void Complete();

    qsizetype Count() const { return pairs_.size(); }
    const TLanguageArray& Pairs() const { return pairs_; }

    // Text of the first pair whose key equals `key` (A-Z compared without case). A key that no
    // pair holds (a source with gaps) falls back to its built-in text, so a language is never
    // broken off by it.
    QString Text(const QString& key) const;
    QString Text(int number) const { return Text(CaptionKey(number)); }

private:
    TLanguageArray pairs_;
    QHash<QString, qsizetype> first_; // lower-cased key -> index of its first pair
};
