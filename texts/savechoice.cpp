/*
 * Runs the save dialog and asks the overwrite question, built from two message slots, before a
 * path is returned.
 */
#include "texts/savechoice.h"

#include "texts/messagetable.h"

#include <QFileInfo>

QString OverwriteQuestion(const QString& path) {
    return Msg(kSlotTheFile) + u' ' + path + u' ' + Msg(kSlotAlreadyExists);
}

QString ChooseSavePath(Prompts& prompts, const QString& filter, const QString& suggested,
                       const std::function<QString(const QString&)>& withExtension) {
    const QString chosen = prompts.SaveFileName(QString(), filter, suggested);
    if (chosen.isEmpty()) return QString();
    const QString path = withExtension(chosen);
    // The existence check uses the completed path, since adding the extension can name a file that
    // already exists.
    if (QFileInfo::exists(path) && prompts.Confirm(OverwriteQuestion(path), true) != TAnswer::Yes)
        return QString();
    return path;
}
