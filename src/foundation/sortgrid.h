#pragma once
// The one row sort of the program's grids (value tables, the grid print's
// "Ordina", the yearly summary): a stable exchange sort of whole rows on one
// column, comparing numbers, dates or texts.
#include "foundation/textgrid.h"

// Sorts rows firstRow…lastRow of the grid on `column`.
// dateMode, numberMode: 0 never, 1 always, 2 when every non-blank cell looks so.
// orderMode: 0 descending, 1 ascending, 2 ascending for texts and descending
// for numbers and dates. Does nothing unless 0 <= column < columnCount and lastRow > 0.
void SortGridRows(TextGrid &grid, int column, int firstRow, int lastRow, int dateMode, int numberMode, int orderMode);

// The column tests of modes 2, over rows firstRow…lastRow (exposed for the grid print).
bool ColumnLooksNumeric(const TextGrid &grid, int column, int firstRow, int lastRow);
bool ColumnLooksDates(const TextGrid &grid, int column, int firstRow, int lastRow);
