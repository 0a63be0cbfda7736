#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& Override() {
    static QString value;
    return value;
}

QString WithSeparator(QString path) {
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}
} // namespace

QString GetSpecialFolder(int csidl) {
    if (csidl != CSIDL_COMMON_DOCUMENTS) return QString();
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || QDir(docs).isRoot()) return QString();
    return docs;
}

QString ProductFolder() {
    if (!Override().isEmpty()) return WithSeparator(Override());
    QString base = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
    if (base.isEmpty()) base = QDir::homePath();
    if (base.isEmpty() || QDir(base).isRoot()) base = QDir::tempPath();
    return WithSeparator(QDir(base).filePath(QStringLiteral("Velmora")));
}

void SetProductFolderOverride(const QString& folder) {
    Override() = folder;
}
