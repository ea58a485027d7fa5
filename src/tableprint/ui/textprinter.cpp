/*
 * One QPrinter serves the whole run for the text print. It is built on first use and shared by the
 * page set-up and the print dialog, so the set-up chosen stays in effect for later prints. Each
 * dialog can be replaced by a test hook, which stays until it is changed or ResetTextPrinter
 * clears it. Dropping the printer there makes the next call build a fresh A4 portrait one.
 */
#include "tableprint/ui/textprinter.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPageSize>
#include <QPrinter>

#include <memory>

namespace {

struct PrinterState
{
    std::unique_ptr<QPrinter> printer;
    std::function<bool(QPrinter &)> hook;
    std::function<bool(QPrinter &)> printHook;
};

PrinterState &state()
{
    static PrinterState s;
    return s;
}

} // namespace

QPrinter &TextPrintPrinter()
{
    if (!state().printer) {
        // High resolution, A4 portrait; these settings hold only until the user's page set-up
        // changes them.
        state().printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        state().printer->setPageSize(QPageSize(QPageSize::A4));
        state().printer->setPageOrientation(QPageLayout::Portrait);
    }
    return *state().printer;
}

bool RunTextPrinterSetup(QWidget *parent)
{
    QPrinter &printer = TextPrintPrinter();
    if (state().hook)
        return state().hook(printer);
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetTextPrinterSetupHook(std::function<bool(QPrinter &)> hook)
{
    state().hook = std::move(hook);
}

bool AskTextPrintDialog(QWidget *parent, int pageCount)
{
    QPrinter &printer = TextPrintPrinter();
    // Clears the range left by any earlier print, so each print dialog opens on all pages.
    printer.setFromTo(0, 0);
    printer.setPrintRange(QPrinter::AllPages);
    if (state().printHook)
        return state().printHook(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // A page range is offered only when the page count is known, limited to 1 through pageCount.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageCount > 0);
    if (pageCount > 0)
        dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

void SetTextPrintDialogHook(std::function<bool(QPrinter &)> hook)
{
    state().printHook = std::move(hook);
}

void ResetTextPrinter()
{
    // Dropped rather than reset in place, so the next TextPrintPrinter call builds it again with
    // the defaults.
    state().printer.reset();
    state().hook = nullptr;
    state().printHook = nullptr;
}
