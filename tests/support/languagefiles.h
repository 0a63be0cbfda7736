#pragma once
// A product folder of its own for a language test, and module files written as a translator
// would write them.

#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

class TLanguageFolder {
public:
    TLanguageFolder() { SetProductFolderOverride(dir_.path()); }
    ~TLanguageFolder() { SetProductFolderOverride(QString()); }

    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    QString WriteBytes(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        if (!f.open(QIODevice::WriteOnly)) return QString();
        f.write(bytes);
        return f.fileName();
    }

    // The lines joined by CR LF (and ended by it), UTF-8 without byte-order mark.
    QString WriteModule(const QString& name, const QStringList& lines) const {
        return WriteBytes(name, (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
    }

    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

// The three header lines of a module.
inline QStringList ModuleHeader() {
    return {QStringLiteral("language=French"), QStringLiteral("country=France"),
            QStringLiteral("author=Test")};
}

// Entry lines "capK=«K»" for K = first..last.
inline QStringList MarkerEntries(int first, int last) {
    QStringList lines;
    for (int k = first; k <= last; ++k)
        lines.append(QStringLiteral("cap%1=«%1»").arg(k));
    return lines;
}
