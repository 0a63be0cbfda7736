#pragma once
// The shell's "open" of a page or file with its default program. Tests replace the handler.

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

using TShellOpenHandler = std::function<bool(const QUrl&)>;

// Opens `url` with the desktop's program for it unless a handler was set. `failed` runs when the
// page cannot be shown: at once when nothing could be started, or later when the desktop's
// opener ends with an error (it finds no program behind it, such as no web browser). The wait
// for that ends with `context`.
void ShellOpen(const QUrl& url, QObject* context = nullptr, std::function<void()> failed = {});
// An empty handler restores the desktop's.
void SetShellOpenHandler(TShellOpenHandler handler);

// The message of a page no program could show; `page` names it ("help page").
QString PageNotShownText(const QString& page, const QString& path);
