#include "mainwindow/deviatechoice.h"

#include "texts/captiontable.h"
#include "texts/messagetable.h"

#include <QSet>

namespace {

constexpr int kNormalSlot = 0;
constexpr int kStudentSlot = 35;

// Normal-choice texts of every language met in this process; the built-in English first.
QSet<QString>& KnownNormalTexts() {
    static QSet<QString> texts{BuiltInCaption(61)};
    return texts;
}

} // namespace

void RememberDeviateChoiceTexts() {
    const QString normal = Msg(kNormalSlot);
    // A language whose two choices read alike cannot tell them apart; keep Student then.
    if (!normal.isEmpty() && normal != Msg(kStudentSlot)) KnownNormalTexts().insert(normal);
}

QString DeviateChoiceText(TDeviateKind kind) {
    RememberDeviateChoiceTexts();
    return Msg(kind == TDeviateKind::Normal ? kNormalSlot : kStudentSlot);
}

TDeviateKind DeviateKindOfChoice(const QString& storedText) {
    RememberDeviateChoiceTexts();
    if (storedText == Msg(kNormalSlot)) return TDeviateKind::Normal;
    if (storedText == Msg(kStudentSlot)) return TDeviateKind::StudentT;
    return KnownNormalTexts().contains(storedText) ? TDeviateKind::Normal : TDeviateKind::StudentT;
}
