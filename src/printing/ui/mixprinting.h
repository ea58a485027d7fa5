#pragma once
// Printing a load from the entry window: the preview ("Anteprima") and the
// printer ("Stampa", after the system's print dialog).
#include <QString>

#include <functional>

#include "printing/renderer.h"

class QPrinter;
class QWidget;
struct LoadedMix;

// A print job on a printer: one job per copy, aborted on failure.
class PrinterJobTarget : public PrintJobTarget
{
public:
    explicit PrinterJobTarget(QPrinter &printer) : m_printer(printer) {}
    QPaintDevice *device() override;
    bool end(QPainter &painter) override;
    void abort(QPainter &painter) override;

private:
    QPrinter &m_printer;
};

// Draws the load with a template (name without extension) on the preview
// bitmap and shows it. Returns the preview's result; `editRequested` is set
// when the user asked to change the template from the preview.
struct MixPreviewOutcome
{
    bool shown = false;
    bool editRequested = false;
    int x = 0, y = 0;
};
MixPreviewOutcome PreviewLoadedMix(const LoadedMix &mix, const QString &templateName, QWidget *parent);

// Shows the print dialog and, when confirmed, prints the load with the
// template. Returns whether the load was printed.
bool PrintLoadedMix(const LoadedMix &mix, const QString &templateName, QWidget *parent);

// Replaces the print dialog (tests): set up the printer and return whether confirmed.
void SetPrintDialogHook(std::function<bool(QPrinter &printer)> hook);

// Connects the entry window's "Anteprima" and "Stampa" to the functions above.
void InstallMixEntryPrinting();
