#pragma once
// The print dialog. Tests replace it: a handler sets the printer up (a PDF file) and answers
// as the user would, so no modal dialog opens.

#include <functional>

class QPrinter;
class QWidget;

// Returns true when the user confirmed; the printer then holds the chosen settings.
using TPrintDialogHandler = std::function<bool(QPrinter&)>;

// Shows the platform's print dialog over `parent` unless a handler was set.
bool ExecPrintDialog(QPrinter& printer, QWidget* parent);
// An empty handler restores the dialog.
void SetPrintDialogHandler(TPrintDialogHandler handler);
