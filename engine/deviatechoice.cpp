#include "engine/deviatechoice.h"

#include "texts/captiontable.h"
#include "texts/messagetable.h"

#include "texts/defaultlanguage.h"
#include "texts/languagemodule.h"

#include <QDir>
#include <QSet>

namespace {

constexpr int kNormalCaption = 61, kStudentCaption = 115;

// The normal choice of every language module in the modules folder, so a model saved under
// another language keeps its choice.
void AddModuleTexts(QSet<QString>& texts) {
    const QDir dir(LanguageModulesFolder());
    for (const QString& file : dir.entryList({QStringLiteral("*.vlg")}, QDir::Files)) {
        const TModuleRead read = ReadLanguageModule(dir.filePath(file));
        if (read.status != TModuleStatus::Ok) continue;
        QString normal, student;
        for (const auto& [number, text] : read.module.entries) {
            if (number == kNormalCaption && normal.isEmpty()) normal = text;
            if (number == kStudentCaption && student.isEmpty()) student = text;
        }
        if (!normal.isEmpty() && normal != student) texts.insert(normal);
    }
}

// Normal-choice texts of the built-in English, the language modules and every language met
// in this process.
QSet<QString>& KnownNormalTexts() {
    static QSet<QString> texts = [] {
        QSet<QString> known{BuiltInCaption(kNormalCaption)};
        AddModuleTexts(known);
        return known;
    }();
    return texts;
}

} // namespace

void RememberDeviateChoiceTexts() {
    const QString normal = Msg(kSlotNormal);
    // A language whose two choices read alike cannot tell them apart; keep Student then.
    if (!normal.isEmpty() && normal != Msg(kSlotKindStudent)) KnownNormalTexts().insert(normal);
}

QString DeviateChoiceText(TDeviateKind kind) {
    RememberDeviateChoiceTexts();
    return Msg(kind == TDeviateKind::Normal ? kSlotNormal : kSlotKindStudent);
}

TDeviateKind DeviateKindOfChoice(const QString& storedText) {
    RememberDeviateChoiceTexts();
    if (storedText == Msg(kSlotNormal)) return TDeviateKind::Normal;
    if (storedText == Msg(kSlotKindStudent)) return TDeviateKind::StudentT;
    return KnownNormalTexts().contains(storedText) ? TDeviateKind::Normal : TDeviateKind::StudentT;
}
