#pragma once
// Column fitting for the windows' grids (see foundation/gridfit.h).
class QTableWidget;

// Fits the columns of a table to its cell texts, its font and its visible
// width. Rows and columns are the table's own (the header is not a row).
void FitColumnWidths(QTableWidget *table, int firstCol, int lastCol, bool stretch, int charLimit, int stretchUpTo,
                     int lastRow, int firstRow);
