#pragma once
// The desktop's page opener replaced on PATH by a script that notes the page it was given,
// complains on its error output as the real one does when it finds no program, and ends with
// the given exit status.

#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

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

// The rows of a test over the opener's endings: the page shown, no program behind the opener,
// the opener's own failure.
inline void OpenerEndings() {
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("message");
    QTest::newRow("shown") << 0 << false;
    QTest::newRow("no program") << 3 << true;
    QTest::newRow("opener failed") << 4 << true;
}

// With the current row's opener in place: runs `click`, waits until the opener has ended and
// `owner` heard of it, and returns the page the opener was given.
inline QString ClickThroughOpener(QObject* owner, const std::function<void()>& click) {
    QFETCH(int, exitCode);
    TFakeOpener opener(exitCode);
    click();
    return TFakeOpener::Ended(owner) ? opener.Opened() : QStringLiteral("(opener not ended)");
}
