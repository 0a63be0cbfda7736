/*
 * Declares QtPrompts, the Prompts implementation whose message boxes and file dialogs open modally
 * over one owner widget.
 */
#pragma once
// The windows' Prompts: message boxes with plain text and the file dialogs.

#include "platform/prompts.h"

class QWidget;

class QtPrompts : public Prompts {
public:
    // The owner is only pointed to, never owned; with a null owner the boxes have no parent and no
    // window is reactivated.
    explicit QtPrompts(QWidget* owner) : owner_(owner) {}

    void ShowMessage(TMessageKind kind, const QString& text) override;
    TAnswer Ask(const QString& text, bool withCancel = false) override;
    TAnswer Confirm(const QString& text, bool withCancel) override;
    TAnswer ConfirmOrDiscard(const QString& text, const QString& discard) override;
    QString OpenFileName(const QString& title, const QString& filter) override;
    QString OpenFileNameIn(const QString& title, const QString& filter,
                           const QString& folder) override;
    QString SaveFileName(const QString& title, const QString& filter,
                         const QString& suggested) override;

private:
    // Each box and dialog is parented to this widget, and its window gets the activation back when
    // the box closes.
    QWidget* owner_;
};
