/*
 * Prints a summary table as a grid print or as a text print, as PrintInCurrentMode decides. The
 * two callbacks share mask, so a text print started after the grid print begins from the mask the
 * grid print returned. The note files are deleted once either print ends.
 */
#include "mix/ui/riepilprint.h"

#include "tableprint/gridprintrequest.h"
#include "tableprint/notebuffer.h"
#include "tableprint/printmode.h"
#include "tableprint/textprint.h"
#include "tableprint/ui/textprintflow.h"
#include "tableprint/ui/tformantstgrf.h"

void PrintMixTable(const MixTablePrint &print, QWidget *parent)
{
    QString mask;
    // Both prints stop at the last non-empty row of the grid.
    const int lastRow = print.grid.lastNonEmptyRow();
    PrintInCurrentMode(
        [&] {
            PrintGridRequest g;
            g.grid = print.grid;
            g.rowCount = lastRow;
            g.title = print.title;
            g.configName = print.configName;
            g.mask = mask;
            g.leftColumns = print.leftColumns;
            // The footer lines reach the grid print through the notes buffer, saved before
            // PrintGrid runs.
            Notes().setLines(print.footer);
            Notes().save(2);
            g.headingMode = 0;
            g.closingMode = 2;
            mask = PrintGrid(g, parent);
        },
        [&] {
            TextPrintRequest t;
            t.grid = print.grid;
            t.leftColumns = print.leftColumns;
            t.lastRow = lastRow;
            // The text is built again with the latest mask until ShowTextPrint returns true.
            for (;;) {
                t.mask = mask;
                TextPrintBegin();
                for (const QString &line : print.textBefore)
                    TextPrintLine(line);
                TextPrintGrid(t);
                for (const QString &line : print.textAfter)
                    TextPrintLine(line);
                // False: new parameters were confirmed, the text is built again.
                if (ShowTextPrint(print.grid, true, mask, parent))
                    break;
            }
        });
    DeleteNoteFiles();
}
