#pragma once
// Fitting the column widths of a grid of texts to its contents and to the
// visible width. The measuring works on plain texts and font metrics, so the
// windows' grids only adapt their cells and widths.
#include <QFontMetrics>
#include <QList>
#include <QString>

#include <functional>

struct GridForFit
{
    int rowCount = 0;
    int columnCount = 0;
    int clientWidth = 0;                           // visible width in pixels
    std::function<QString(int row, int col)> cell; // text of a cell
    QList<int> widths;                             // current widths, one per column; fitted in place
};

// Fits columns firstCol…lastCol measuring rows firstRow…lastRow (out-of-range
// limits are corrected; trailing blank rows are not measured; at most about 300
// rows are measured). A cell counts only its first `charLimit` characters when
// charLimit > 0. The columns are then widened to fill the visible width, or
// narrowed when `stretch` is set, up to column `stretchUpTo` when it is above 2.
void FitColumnWidths(GridForFit &grid, const QFontMetrics &metrics, int firstCol, int lastCol, bool stretch,
                     int charLimit, int stretchUpTo, int lastRow, int firstRow);
