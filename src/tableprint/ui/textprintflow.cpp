/*
 * Drives the text print and the choice between grid print and text print. PrintGridAsText rebuilds
 * the text and shows it through ShowTextPrint until the preview closes without new parameters.
 * PrintInCurrentMode runs whichever print the current mode names, and runs again when that run
 * switched the mode. PrintGridInChosenMode remembers one letter per caller in a static string. It
 * sets the mode from that letter, runs the print with a mask shared by both modes, and writes back
 * the mode in force at the end.
 */
#include "tableprint/ui/textprintflow.h"

#include <QApplication>

#include "foundation/numbers.h"
#include "tableprint/gridprintrequest.h"
#include "tableprint/notebuffer.h"
#include "tableprint/printmode.h"
#include "tableprint/ui/tformanstparametri.h"
#include "tableprint/ui/tformanteprimast.h"
#include "tableprint/ui/tformantstgrf.h"

namespace {

// One letter per caller, at position callerNumber − 1: 'N' for text print, anything else for grid
// print. It grows on demand and lasts for the run.
QString &modeLetters()
{
    static QString letters;
    return letters;
}

// Points at the stack-allocated preview only while its exec runs; null otherwise.
TFormAnteprimaSt *&openPreview()
{
    static TFormAnteprimaSt *w = nullptr;
    return w;
}

} // namespace

TFormAnteprimaSt *OpenTextPreview()
{
    return openPreview();
}

QString ChosenModeLetters()
{
    return modeLetters();
}

void ResetChosenModes()
{
    modeLetters().clear();
}

bool ShowTextPrint(const TextGrid &grid, bool printAllowed, QString &mask, QWidget *parent)
{
    TFormAnteprimaSt form(parent);
    form.updateCaption();
    form.setLines(TextPrintLines(), TextPrintFontSize());
    form.setStatus(TextPrintStatusLine().text, TextPrintStatusLine().tooWide);
    form.setPrintAllowed(printAllowed);
    form.setSaveButtonShown(false);
    form.setParametersShown(true);
    // Set just before exec and cleared right after, so the pointer never outlives the form.
    openPreview() = &form;
    form.exec();
    openPreview() = nullptr;
    // Closing the preview in any other way ends the text print.
    if (form.outcome() != TFormAnteprimaSt::Outcome::Parameters)
        return true;
    const PrintMode before = CurrentPrintMode();
    // All columns are offered, 0 through the last. A cancelled parameter dialog also ends the text
    // print.
    if (!EditTextPrintParameters(grid, 0, grid.columnCount() - 1, true, mask, parent))
        return true;
    // A switch to the grid print ends the text print at once: the caller runs
    // the other mode instead of showing the text again.
    return CurrentPrintMode() != before;
}

QString PrintGridAsText(const TextGrid &grid, const QString &title, bool heading, bool closing, bool printAllowed,
                        TextPrintRequest request, QWidget *parent)
{
    request.grid = grid;
    // Each pass rebuilds the text from the start, so parameters and a mask confirmed in the last
    // preview take effect. It ends only when ShowTextPrint returns true.
    for (;;) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TextPrintBegin();
        TextPrintLine(title);
        TextPrintLine(QString());
        if (heading)
            for (const QString &line : ReadNoteFile(1))
                TextPrintLine(line);
        TextPrintGrid(request);
        if (closing)
            for (const QString &line : ReadNoteFile(2))
                TextPrintLine(line);
        QApplication::restoreOverrideCursor();
        // request.mask is passed by reference, so a mask confirmed in the parameters carries into
        // the next pass and is what gets returned.
        if (ShowTextPrint(grid, printAllowed, request.mask, parent))
            return request.mask;
    }
}

void PrintInCurrentMode(const std::function<void()> &gridPrint, const std::function<void()> &textPrint)
{
    for (;;) {
        const PrintMode mode = CurrentPrintMode();
        (mode == PrintMode::Table ? gridPrint : textPrint)();
        if (CurrentPrintMode() == mode)
            return;
    }
}

QString PrintGridInChosenMode(const ChosenModeRequest &req, QWidget *parent)
{
    // callerNumber 1 uses the first letter; 0 and negative numbers share it too.
    const int index = std::max(0, req.callerNumber - 1);
    QString &letters = modeLetters();
    // A caller with no letter yet reads as blank, which means grid print.
    const QChar letter = index < letters.size() ? letters[index] : u' ';
    SetPrintMode(letter == u'N' ? PrintMode::Text : PrintMode::Table);

    QString mask = req.mask;
    PrintInCurrentMode(
        [&] {
            PrintGridRequest g;
            g.grid = req.grid;
            g.rowCount = req.rowCount;
            g.separatorRow = req.separatorRow;
            g.title = req.title;
            // Each caller gets its own grid-print configuration, named from its number.
            g.configName = QStringLiteral("Ds_") + TwoDigitInt(req.callerNumber);
            g.mask = mask;
            g.leftColumns = req.leftColumns;
            g.headingMode = 3;
            g.closingMode = 3;
            // Both lambdas capture mask by reference. A mask changed during one mode is therefore
            // used when a mode switch runs the other.
            mask = PrintGrid(g, parent);
        },
        [&] {
            TextPrintRequest t;
            t.mask = mask;
            t.leftColumns = req.leftColumns;
            t.lastTableRow = req.lastTableRow;
            t.lastRow = req.lastRow;
            t.firstRow = req.firstRow;
            mask = PrintGridAsText(req.grid, req.title, true, true, true, t, parent);
        });
    // Pads with 'S' up to the caller's position. With an empty string and caller 3 it becomes
    // "SSS" before the third letter is set.
    while (letters.size() <= index)
        letters.append(u'S');
    letters[index] = CurrentPrintMode() == PrintMode::Text ? u'N' : u'S';
    // The heading and closing notes are removed once the run ends, whichever mode it ended in.
    DeleteNoteFiles();
    return mask;
}
