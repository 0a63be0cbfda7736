#pragma once
// Prompts for tests: answers and file names come from queues, everything shown is logged.

#include "platform/prompts.h"

#include <QList>
#include <QStringList>
#include <functional>

class ScriptedPrompts : public Prompts {
public:
    QStringList log;        // "kind: text" for every message and question
    QList<TAnswer> answers; // taken in order; No when empty
    QStringList fileNames;  // taken in order; "" (cancel) when empty
    QStringList buttons;    // the buttons of every question: "yes/no", "ok/cancel", ...
    QStringList filters;    // the filter of every file dialog, in order
    QStringList suggested;  // the name every save dialog suggested, in order
    // Run while each message is up: a test can do there what a modal box does to the focus.
    std::function<void()> whileShown;

    void ShowMessage(TMessageKind kind, const QString& text) override {
        log.append(KindName(kind) + QStringLiteral(": ") + text);
        if (whileShown) whileShown();
    }
    TAnswer Ask(const QString& text, bool withCancel) override {
        buttons.append(withCancel ? QStringLiteral("yes/no/cancel") : QStringLiteral("yes/no"));
        return Answer(text);
    }
    // Yes stands for OK; any other scripted answer for Cancel or closing the box.
    TAnswer Confirm(const QString& text, bool withCancel) override {
        buttons.append(withCancel ? QStringLiteral("ok/cancel") : QStringLiteral("ok"));
        return Answer(text) == TAnswer::Yes ? TAnswer::Yes : TAnswer::Cancel;
    }
    // Yes stands for OK, No for the discarding answer; any other, or none scripted, for Cancel.
    TAnswer ConfirmOrDiscard(const QString& text, const QString& discard) override {
        buttons.append(QStringLiteral("ok/") + discard + QStringLiteral("/cancel"));
        log.append(QStringLiteral("ask: ") + text);
        const TAnswer answer = answers.isEmpty() ? TAnswer::Cancel : answers.takeFirst();
        return answer == TAnswer::Yes || answer == TAnswer::No ? answer : TAnswer::Cancel;
    }
    QString OpenFileName(const QString& title, const QString& filter) override {
        log.append(QStringLiteral("open: ") + title);
        filters.append(filter);
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString OpenFileNameIn(const QString& title, const QString& filter,
                           const QString& folder) override {
        log.append(QStringLiteral("open in ") + folder + QStringLiteral(": ") + filter);
        return OpenFileName(title, filter);
    }
    QString SaveFileName(const QString& title, const QString& filter,
                         const QString& suggestedName) override {
        log.append(QStringLiteral("save: ") + title);
        filters.append(filter);
        suggested.append(suggestedName);
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }

    TAnswer Answer(const QString& text) {
        log.append(QStringLiteral("ask: ") + text);
        return answers.isEmpty() ? TAnswer::No : answers.takeFirst();
    }

    static QString KindName(TMessageKind kind) {
        switch (kind) {
        case TMessageKind::Plain:
            return QStringLiteral("plain");
        case TMessageKind::Error:
            return QStringLiteral("error");
        case TMessageKind::Warning:
            return QStringLiteral("warning");
        case TMessageKind::Information:
            return QStringLiteral("information");
        }
        return QString();
    }
};
