#include "mainwindow/deviatechoice.h"

#include "mainwindow/slottext.h"

#include <QSet>

namespace {

constexpr int kNormalSlot = 0;
constexpr int kStudentSlot = 35;

// Normal-choice texts of every language met in this process; the built-in English first.
QSet<QString>& KnownNormalTexts() {
    static QSet<QString> texts{QStringLiteral("Normal")};
    return texts;
}

} // namespace

void RememberDeviateChoiceTexts() {
    const QString normal = SlotText(kNormalSlot);
    // A language whose two choices read alike cannot tell them apart; keep Student then.
    if (!normal.isEmpty() && normal != SlotText(kStudentSlot)) KnownNormalTexts().insert(normal);
}

QString DeviateChoiceText(TDeviateKind kind) {
    RememberDeviateChoiceTexts();
    return SlotText(kind == TDeviateKind::Normal ? kNormalSlot : kStudentSlot);
}

TDeviateKind DeviateKindOfChoice(const QString& storedText) {
    RememberDeviateChoiceTexts();
    if (storedText == SlotText(kNormalSlot)) return TDeviateKind::Normal;
    if (storedText == SlotText(kStudentSlot)) return TDeviateKind::StudentT;
    return KnownNormalTexts().contains(storedText) ? TDeviateKind::Normal : TDeviateKind::StudentT;
}
