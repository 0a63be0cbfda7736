#pragma once
// What core code asks of the user. The windows implement it with message boxes and file
// dialogs; tests with a script of answers and a log of what was shown.

#include <QString>
#include <QStringList>

enum class TMessageKind { Plain, Error, Warning, Information };
enum class TAnswer { Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void ShowMessage(TMessageKind kind, const QString& text) = 0;
    // A yes/no question (yes/no/cancel when withCancel).
    virtual TAnswer Ask(const QString& text, bool withCancel = false) = 0;
    // A confirmation with OK and Cancel (OK alone without `withCancel`): OK answers Yes;
    // Cancel, or closing the box any other way, answers Cancel.
    virtual TAnswer Confirm(const QString& text, bool /*withCancel*/) {
        return Ask(text, false) == TAnswer::Yes ? TAnswer::Yes : TAnswer::Cancel;
    }
    // A confirmation with OK, a third answer captioned `discard` and Cancel: OK answers Yes, the
    // third answer No; Cancel, or closing the box any other way, answers Cancel. Without a
    // box of its own, nothing is thrown away: OK or Cancel.
    virtual TAnswer ConfirmOrDiscard(const QString& text, const QString& /*discard*/) {
        return Confirm(text, true);
    }
    // The chosen path, or the empty text when the user cancels.
    virtual QString OpenFileName(const QString& title, const QString& filter) = 0;
    // As OpenFileName, the dialog starting in `folder`.
    virtual QString OpenFileNameIn(const QString& title, const QString& filter,
                                   const QString& /*folder*/) {
        return OpenFileName(title, filter);
    }
    virtual QString SaveFileName(const QString& title, const QString& filter,
                                 const QString& suggested) = 0;
};

// Shows nothing, answers No and chooses no file, keeping the texts it was given: the stand-in
// for callers with no one to ask (the benchmarks, the fuzz targets).
class TSilentPrompts : public Prompts {
public:
    QStringList log;
    void ShowMessage(TMessageKind, const QString& text) override { log.append(text); }
    TAnswer Ask(const QString&, bool) override { return TAnswer::No; }
    QString OpenFileName(const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};
