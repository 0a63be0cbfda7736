/*
 * Runs the platform print dialog, or asks the test handler instead when one is set. The handler
 * lives in one function-local static that both functions share.
 */
#include "mainwindow/printdialog_ui.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
TPrintDialogHandler& Handler() {
    static TPrintDialogHandler handler;
    return handler;
}
} // namespace

bool ExecPrintDialog(QPrinter& printer, QWidget* parent) {
    if (Handler()) return Handler()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHandler(TPrintDialogHandler handler) {
    Handler() = std::move(handler);
}
