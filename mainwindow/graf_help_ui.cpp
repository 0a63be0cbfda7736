// The about box and the help page of the title strip.
#include "mainwindow/forminfo_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/shellopen_ui.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace {
// The help page ships inside the program; the browser needs it as a file.
QString HelpPageFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || QDir(folder).isRoot())
        folder = QDir::temp().filePath(QStringLiteral("velmora"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("velmora-help.html"));
    QFile source(QStringLiteral(":/help/velmora-help.html"));
    if (!source.open(QIODevice::ReadOnly)) return QString();
    const QByteArray page = source.readAll();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == page) return path;
    current.close();
    return WriteFileAtomic(path, page) ? path : QString();
}
} // namespace

void TGraf::Info1Click(QObject*) {
    if (!FormInfo) return;
    FormInfo->move(FormInfo->screen()->availableGeometry().center() - FormInfo->rect().center());
    FormInfo->exec();
}

void TGraf::AsHyperBtnHelpClick(QObject*) {
    const QString page = HelpPageFile();
    if (page.isEmpty()) {
        prompts().ShowMessage(TMessageKind::Error,
                              QStringLiteral("The help page could not be written."));
        return;
    }
    // Without a program that shows pages the click must still lead somewhere: the page's path.
    ShellOpen(QUrl::fromLocalFile(page), this, [this, page] {
        prompts().ShowMessage(TMessageKind::Information,
                              PageNotShownText(QStringLiteral("help page"), page));
    });
}
