/*
 * Connects the entry window's print hooks to the renderer. A preview draws the load onto the
 * preview bitmap with PrintDocument and then shows that bitmap in the preview window. Printing
 * first gets a printer, either from the system dialog or from a hook set by SetPrintDialogHook,
 * and then renders onto it through a PrinterJobTarget. Template names arrive without extension and
 * gain "Pmp" before rendering. Until InstallMixEntryPrinting fills MixPrintHooks and calls
 * SetTemplateEditingAvailable, the preview's "Modifica Modulo" item stays disabled.
 */
#include "printing/ui/mixprinting.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "foundation/paths.h"
#include "mix/loadedmix.h"
#include "mix/ui/eddati.h"
#include "printing/ui/tformantpst.h"
#include "printing/ui/tformleggipdp.h"
#include "printing/ui/tformmodpdp.h"

namespace {

std::function<bool(QPrinter &)> &dialogHook()
{
    // A function-local static holds one hook for the whole process. While it is empty, the real
    // print dialog is used.
    static std::function<bool(QPrinter &)> hook;
    return hook;
}

QString templateFile(const QString &name)
{
    return ReplaceExtension(name, QStringLiteral("Pmp"));
}

} // namespace

QPaintDevice *PrinterJobTarget::device()
{
    return &m_printer;
}

bool PrinterJobTarget::end(QPainter &painter)
{
    const bool ok = painter.end();
    // A job counts as printed only when the painter closed and the printer ended in neither the
    // Error nor the Aborted state.
    return ok && m_printer.printerState() != QPrinter::Error && m_printer.printerState() != QPrinter::Aborted;
}

void PrinterJobTarget::abort(QPainter &painter)
{
    // Runs only while painting is still active. The printer run is aborted before the painter
    // closes, so the run is cancelled rather than finished normally.
    if (painter.isActive()) {
        m_printer.abort();
        painter.end();
    }
}

void SetPrintDialogHook(std::function<bool(QPrinter &printer)> hook)
{
    dialogHook() = std::move(hook);
}

MixPreviewOutcome PreviewLoadedMix(const LoadedMix &mix, const QString &templateName, QWidget *parent)
{
    MixPreviewOutcome out;
    // When rendering fails, the outcome keeps its defaults (shown false) and no window opens.
    if (!PrintDocument(templateFile(templateName), true, false, true, mix))
        return out;
    // With an empty caption the preview window keeps its default title.
    const PreviewResult r = ShowPreview(true, QString(), PreviewBitmapMapping(), parent);
    out.shown = true;
    out.editRequested = r.editRequested;
    out.x = r.x;
    out.y = r.y;
    return out;
}

bool PrintLoadedMix(const LoadedMix &mix, const QString &templateName, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    bool confirmed;
    // When a hook is installed, it stands in for the dialog and decides alone whether printing
    // goes ahead.
    if (dialogHook()) {
        confirmed = dialogHook()(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (!confirmed)
        return false;
    // The job target lives on the stack and refers to the printer, so it is used only during this
    // one PrintDocument call.
    PrinterJobTarget job(printer);
    return PrintDocument(templateFile(templateName), false, false, true, mix, &job, 1);
}

void InstallMixEntryPrinting()
{
    MixEntryPrintHooks &hooks = MixPrintHooks();
    hooks.preview = [](TForm_EdDati &window, const QString &name) {
        const MixPreviewOutcome r = PreviewLoadedMix(window.mix(), name, &window);
        // Asked from the preview: the template editor opens on the template.
        if (r.editRequested) {
            EditTemplate(name, QStringLiteral("Pmp"), r.x, r.y, &window);
            window.addLog(QStringLiteral("Modifica Modello di Stampa Mix: ") + name);
        }
    };
    hooks.print = [](TForm_EdDati &window, const QString &name) {
        return PrintLoadedMix(window.mix(), name, &window);
    };
    hooks.chooseTemplate = [](const QString &start) {
        // The chooser previews the load of the entry window that asks.
        TForm_EdDati *entry = MixEntryWindow();
        // A static empty load outlives every call, so the chooser gets a valid load even when no
        // entry window is open.
        static const LoadedMix noLoad;
        return ChooseTemplate(start, entry ? entry->mix() : noLoad, entry);
    };
    hooks.editTemplate = [](const QString &name) { EditTemplate(name, QStringLiteral("Pmp")); };
    SetTemplateEditingAvailable(true);
}
