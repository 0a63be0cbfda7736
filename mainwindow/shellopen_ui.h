#pragma once
// The shell's "open" of a page or file with its default program. Tests replace the handler.

#include <QUrl>
#include <functional>

using TShellOpenHandler = std::function<bool(const QUrl&)>;

// Opens `url` through the desktop (QDesktopServices) unless a handler was set. A page that
// cannot be opened is the desktop's to report; the result only says whether it was handed on.
bool ShellOpen(const QUrl& url);
// An empty handler restores the desktop's.
void SetShellOpenHandler(TShellOpenHandler handler);
