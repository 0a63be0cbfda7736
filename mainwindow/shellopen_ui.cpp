/*
 * Opens a URL or file with the desktop's default program. It prefers the xdg-open executable,
 * whose exit status tells whether a program took the page, and falls back to Qt's desktop services
 * when that executable is not found. A handler set through SetShellOpenHandler lives in one
 * function-local static and replaces both; a false return from it counts as failure. The failed
 * callback runs at once when nothing could start, or later from the opener process's signals.
 */
#include "mainwindow/shellopen_ui.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {
TShellOpenHandler& Handler() {
    static TShellOpenHandler handler;
    return handler;
}

// The desktop's opener says by its exit status whether a program took the page; the desktop
// services only say whether the opener started.
bool StartOpener(const QUrl& url, QObject* context, const std::function<void()>& failed) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    // Parenting the process to the context ends the wait together with that object; without a
    // context, the application keeps the process alive.
    auto* process = new QProcess(context ? context : QCoreApplication::instance());
    process->setProgram(opener);
    // A local file is passed to the opener as a plain path, not as a file URL.
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         // A crash or a nonzero exit code counts as failure. The process is
                         // deleted later because this lambda runs inside its own signal.
                         if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         // Errors other than a failed start are followed by finished, so failed
                         // runs only once for them.
                         if (error != QProcess::FailedToStart) return;
                         if (failed) failed();
                         process->deleteLater();
                     });
    process->start();
    // True only says that the opener was started, not that the page was shown.
    return true;
}
} // namespace

void ShellOpen(const QUrl& url, QObject* context, std::function<void()> failed) {
    if (Handler()) {
        if (!Handler()(url) && failed) failed();
        return;
    }
    if (StartOpener(url, context, failed)) return;
    // openUrl reports only whether it could hand the URL on.
    if (!QDesktopServices::openUrl(url) && failed) failed();
}

void SetShellOpenHandler(TShellOpenHandler handler) {
    Handler() = std::move(handler);
}

QString PageNotShownText(const QString& page, const QString& path) {
    return QStringLiteral(
               "No program to show the %1 was found. Open this file in a web browser:\n%2")
        .arg(page, QDir::toNativeSeparators(path));
}
