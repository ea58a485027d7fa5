#pragma once
// The printer of the text print for the whole run: its page set-up decides the
// landscape state of the text-print parameters, the pages of the page preview
// and the printing of rich text.
#include <functional>

class QPrinter;
class QWidget;

QPrinter &TextPrintPrinter();
// The platform's printer set-up on that printer (or the test hook); false when cancelled.
bool RunTextPrinterSetup(QWidget *parent);
// Hook for tests: called instead of the dialog (empty: the real dialog).
void SetTextPrinterSetupHook(std::function<bool(QPrinter &)> hook);
// The platform's print dialog on the text printer, offering pages 1…pageCount
// (printing to a file allowed); false when cancelled.
bool AskTextPrintDialog(QWidget *parent, int pageCount);
// Hook for tests: called instead of the print dialog.
void SetTextPrintDialogHook(std::function<bool(QPrinter &)> hook);
// Back to A4 portrait and no hooks; for tests.
void ResetTextPrinter();
