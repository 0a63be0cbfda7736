/*
 * Builds the messages shown for refused entries, each quoting the entry's text. Their words come
 * from the message table, except in NotRealSpanishMessage, whose words are fixed.
 */
#include "projectedits/pageresult.h"

#include "platform/textutil.h"
#include "texts/messagetable.h"

QString NotRealMessage(const QString& entryText) {
    return QuotedValue(entryText) + QLatin1Char(' ') + Msg(kSlotNotReal);
}

QString NotRealSpanishMessage(const QString& entryText) {
    return QuotedValue(entryText) + QStringLiteral(" no es un número real");
}

QString NotIntegerMessage(const QString& entryText) {
    return QuotedValue(entryText) + QLatin1Char(' ') + Msg(kSlotNotInteger);
}

QString OptionNotIntegerMessage(int optionSlot, const QString& entryText) {
    // Quoted as the boxes of whole numbers quote what they refuse.
    return Msg(optionSlot) + QStringLiteral(": '") + QuotedValue(entryText) + QStringLiteral("' ") +
           Msg(kSlotNotInteger);
}

// The slot names the refused quantity; the suffix is fixed text.
QString NegativeMessage(int slot) {
    return Msg(slot) + QStringLiteral(" < 0 !!!");
}
