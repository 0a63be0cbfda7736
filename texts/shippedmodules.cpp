/*
 * Lists the shipped module file names and copies each one the module folder lacks out of a source
 * folder. It carries on past any failure and reports it in the result.
 */
#include "texts/shippedmodules.h"

#include "platform/textfile.h"
#include "texts/defaultlanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList ShippedModuleFiles() {
    return {QStringLiteral("chinese_Velmora2020.vlg"),  QStringLiteral("english_Velmora2020.vlg"),
            QStringLiteral("french_Velmora2020.vlg"),   QStringLiteral("deutsch_Velmora2020.vlg"),
            QStringLiteral("hindi_Velmora2020.vlg"),    QStringLiteral("italian_Velmora2020.vlg"),
            QStringLiteral("japanese_Velmora2020.vlg"), QStringLiteral("portugues_Velmora2020.vlg"),
            QStringLiteral("russian_Velmora2020.vlg"),  QStringLiteral("espanol_Velmora2020.vlg"),
            QStringLiteral("sweden_Velmora2020.vlg")};
}

bool InstallShippedModules(const QString& sourceFolder) {
    const QDir target(LanguageModulesFolder());
    bool ok = true;
    for (const QString& name : ShippedModuleFiles()) {
        const QString path = target.filePath(name);
        // An existing file is never replaced, so a module the user edited keeps its text.
        if (QFileInfo::exists(path)) continue;
        QFile source(QDir(sourceFolder).filePath(name));
        if (!source.open(QIODevice::ReadOnly)) {
            ok = false;
            continue;
        }
        // The folder is created before each write, and the source bytes are handed to
        // WriteFileAtomic as read, without decoding.
        if (!QDir().mkpath(target.path()) || !WriteFileAtomic(path, source.readAll())) ok = false;
    }
    return ok;
}
