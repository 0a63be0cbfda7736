#include "mainwindow/shellopen_ui.h"

#include <QDesktopServices>

namespace {
TShellOpenHandler& Handler() {
    static TShellOpenHandler handler;
    return handler;
}
} // namespace

bool ShellOpen(const QUrl& url) {
    if (Handler()) return Handler()(url);
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHandler(TShellOpenHandler handler) {
    Handler() = std::move(handler);
}
