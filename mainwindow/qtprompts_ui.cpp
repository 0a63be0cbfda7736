/*
 * Implements Prompts with modal message boxes and file dialogs parented to the owner widget. Each
 * method builds its box on the stack, sets plain text so the message is never read as rich text,
 * runs it with exec and maps the clicked button to a TAnswer. A TGiveBack is created first in
 * every method, so it is destroyed last, after the box has closed, and then reactivates the
 * owner's window if that window is still visible.
 */
#include "mainwindow/qtprompts_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Gives the owner's window back its activation when a box or dialog closes: with no window
// manager to hand it back, the window would take keys with no caret shown and wait for a click.
class TGiveBack {
public:
    explicit TGiveBack(QWidget* owner) : owner_(owner) {}
    // A null owner, or one that is no longer visible, is left alone.
    ~TGiveBack() {
        if (owner_ && owner_->isVisible()) owner_->window()->activateWindow();
    }
    TGiveBack(const TGiveBack&) = delete;
    TGiveBack& operator=(const TGiveBack&) = delete;

private:
    QWidget* owner_;
};

// Plain, and any value the switch does not name, gets no icon.
QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Error:
        return QMessageBox::Critical;
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Information:
        return QMessageBox::Information;
    case TMessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtPrompts::ShowMessage(TMessageKind kind, const QString& text) {
    const TGiveBack giveBack(owner_);
    QMessageBox box(IconOf(kind), QApplication::applicationName(), text, QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

TAnswer QtPrompts::Ask(const QString& text, bool withCancel) {
    const TGiveBack giveBack(owner_);
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    // The Cancel button is offered only when asked for; without it, Escape and the close box reach
    // the default branch below.
    if (withCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, buttons, owner_);
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    default:
        // Closing the box counts as the gentlest answer.
        return withCancel ? TAnswer::Cancel : TAnswer::No;
    }
}

TAnswer QtPrompts::Confirm(const QString& text, bool withCancel) {
    const TGiveBack giveBack(owner_);
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Ok,
                    owner_);
    box.setTextFormat(Qt::PlainText);
    // A lone OK would also answer Escape and the close box; they must count as Cancel.
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    // The hidden Cancel button still serves as the escape button, so Escape and the close box
    // answer Cancel even when no Cancel button is shown.
    if (!withCancel) cancel->hide();
    box.setEscapeButton(cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Only a click on OK gives Yes; every other way of closing the box gives Cancel.
    return box.clickedButton() == box.button(QMessageBox::Ok) ? TAnswer::Yes : TAnswer::Cancel;
}

TAnswer QtPrompts::ConfirmOrDiscard(const QString& text, const QString& discard) {
    const TGiveBack giveBack(owner_);
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Ok,
                    owner_);
    box.setTextFormat(Qt::PlainText);
    // The destructive-role button carries the caller's own label and maps to No.
    QPushButton* discardButton = box.addButton(discard, QMessageBox::DestructiveRole);
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Ok)) return TAnswer::Yes;
    if (box.clickedButton() == discardButton) return TAnswer::No;
    // Escape, the close box and Cancel all end here.
    return TAnswer::Cancel;
}

QString QtPrompts::OpenFileName(const QString& title, const QString& filter) {
    const TGiveBack giveBack(owner_);
    // An empty folder lets the dialog pick where it starts; cancelling the dialog returns an empty
    // string.
    return QFileDialog::getOpenFileName(owner_, title, QString(), filter);
}

QString QtPrompts::OpenFileNameIn(const QString& title, const QString& filter,
                                  const QString& folder) {
    const TGiveBack giveBack(owner_);
    return QFileDialog::getOpenFileName(owner_, title, folder, filter);
}

QString QtPrompts::SaveFileName(const QString& title, const QString& filter,
                                const QString& suggested) {
    const TGiveBack giveBack(owner_);
    // The core asks about overwriting once the default extension completes the name.
    return QFileDialog::getSaveFileName(owner_, title, suggested, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
