#pragma once
// Readers that take a path get the input as a file: one scratch folder per process, in memory
// where the machine has one, removed at exit.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline const QDir& FuzzFolder()
{
    static const QTemporaryDir dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        return QDir(shm).exists() ? QTemporaryDir(shm + QStringLiteral("/velmora-fuzz-XXXXXX"))
                                  : QTemporaryDir();
    }();
    static const QDir folder(dir.path());
    return folder;
}

inline QString FuzzPath(const QString& name)
{
    return FuzzFolder().filePath(name);
}

inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Writes `bytes` as the file `name` of the scratch folder and returns its path.
inline QString WriteFuzzFile(const QString& name, const QByteArray& bytes)
{
    const QString path = FuzzPath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort(); // the scratch folder itself failed: no input can be judged
    return path;
}

inline QByteArray ReadFuzzFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
