#pragma once
// The desktop's page opener replaced on PATH by a script that notes the page it was given,
// complains on its error output as the real one does when it finds no program, and ends with
// the given exit status.

#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

struct TFakeOpener {
    QTemporaryDir dir;
    QByteArray oldPath = qgetenv("PATH");

    explicit TFakeOpener(int exitCode) {
        QFile script(dir.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly)) return;
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s' \"$1\" > '%1'\n"
                                    "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                                    "exit %2\n")
                         .arg(dir.filePath(QStringLiteral("opened")))
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir.path().toUtf8() + ':' + oldPath);
    }
    ~TFakeOpener() { qputenv("PATH", oldPath); }

    // Waits until every opener `owner` started has ended and been heard.
    static bool Ended(QObject* owner) {
        return QTest::qWaitFor([owner] { return owner->findChildren<QProcess*>().isEmpty(); });
    }
    QString Opened() const {
        QFile file(dir.filePath(QStringLiteral("opened")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};
