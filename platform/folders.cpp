#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>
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

const QString kProductName = QStringLiteral("Velmora");

// "Velmora" in the documents folder; empty when there is no documents folder.
QString DocumentsProductFolder() {
    const QString docs = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
    return docs.isEmpty() ? QString() : QDir(docs).filePath(kProductName);
}

// "Velmora" in the home folder, the stand-in; the temporary folder when home is the root.
QString HomeProductFolder() {
    QString base = QDir::homePath();
    if (base.isEmpty() || QDir(base).isRoot()) base = QDir::tempPath();
    return QDir(base).filePath(kProductName);
}

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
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
    const QString docs = DocumentsProductFolder();
    const QString home = HomeProductFolder();
    // The folder a start made (or found) wins, so every path of a run, and of later runs,
    // lies in one place.
    if (IsFolder(docs)) return WithSeparator(docs);
    if (IsFolder(home) || docs.isEmpty()) return WithSeparator(home);
    return WithSeparator(docs);
}

bool MakeProductFolder() {
    if (!Override().isEmpty()) return QDir().mkpath(Override());
    if (IsFolder(ProductFolder())) return true;
    // The documents folder is the user's own: a fresh account may not have it yet.
    const QString docs = DocumentsProductFolder();
    if (!docs.isEmpty() && QDir().mkpath(docs)) return true;
    return QDir().mkpath(HomeProductFolder());
}

void SetProductFolderOverride(const QString& folder) {
    Override() = folder;
}
