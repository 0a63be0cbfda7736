#include "mainwindow/qtprompts_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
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
    QMessageBox box(IconOf(kind), QApplication::applicationName(), text, QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

TAnswer QtPrompts::Ask(const QString& text, bool withCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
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
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Ok,
                    owner_);
    box.setTextFormat(Qt::PlainText);
    // A lone OK would also answer Escape and the close box; they must count as Cancel.
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    if (!withCancel) cancel->hide();
    box.setEscapeButton(cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok) ? TAnswer::Yes : TAnswer::Cancel;
}

TAnswer QtPrompts::ConfirmOrDiscard(const QString& text, const QString& discard) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Ok,
                    owner_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* discardButton = box.addButton(discard, QMessageBox::DestructiveRole);
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Ok)) return TAnswer::Yes;
    if (box.clickedButton() == discardButton) return TAnswer::No;
    return TAnswer::Cancel;
}

QString QtPrompts::OpenFileName(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(owner_, title, QString(), filter);
}

QString QtPrompts::OpenFileNameIn(const QString& title, const QString& filter,
                                  const QString& folder) {
    return QFileDialog::getOpenFileName(owner_, title, folder, filter);
}

QString QtPrompts::SaveFileName(const QString& title, const QString& filter,
                                const QString& suggested) {
    // The core asks about overwriting once the default extension completes the name.
    return QFileDialog::getSaveFileName(owner_, title, suggested, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
