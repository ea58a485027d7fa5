/*
 * Adapts a QTableWidget to the generic column fitter. It copies the counts, the viewport width,
 * the current widths and a cell reader into a GridForFit, lets the fitter adjust those widths,
 * then applies the changed ones to the table.
 */
#include "foundation/ui/tablefit.h"

#include <QHeaderView>
#include <QTableWidget>

#include "foundation/gridfit.h"

void FitColumnWidths(QTableWidget *table, int firstCol, int lastCol, bool stretch, int charLimit, int stretchUpTo,
                     int lastRow, int firstRow)
{
    if (!table)
        return;
    GridForFit grid;
    grid.rowCount = table->rowCount();
    grid.columnCount = table->columnCount();
    grid.clientWidth = table->viewport()->width();
    // The reader reads the live table and is used only during the fitting call; a cell without an
    // item reads as empty.
    grid.cell = [table](int r, int c) {
        const QTableWidgetItem *item = table->item(r, c);
        return item ? item->text() : QString();
    };
    for (int c = 0; c < grid.columnCount; ++c)
        grid.widths.append(table->columnWidth(c));
    FitColumnWidths(grid, QFontMetrics(table->font()), firstCol, lastCol, stretch, charLimit, stretchUpTo, lastRow,
                    firstRow);
    // The header's style minimum would widen the narrow empty columns.
    int narrowest = table->horizontalHeader()->minimumSectionSize();
    for (int w : grid.widths)
        narrowest = qMin(narrowest, w);
    // Lowered to the narrowest fitted width, never below 1, so the header minimum does not widen a
    // column set by setColumnWidth below.
    table->horizontalHeader()->setMinimumSectionSize(qMax(1, narrowest));
    for (int c = 0; c < grid.columnCount; ++c)
        if (table->columnWidth(c) != grid.widths[c])
            table->setColumnWidth(c, grid.widths[c]);
}
