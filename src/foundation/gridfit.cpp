#include "foundation/gridfit.h"

#include "foundation/text.h"

#include <climits>

namespace {

bool rowBlank(const GridForFit &g, int row, int firstCol, int lastCol)
{
    for (int c = firstCol; c <= lastCol; ++c)
        if (NotBlank(g.cell(row, c)))
            return false;
    return true;
}

// Scales the columns so that together they take `target` pixels.
void scaleTo(QList<int> &w, int from, int to, int target)
{
    long long sum = 0;
    for (int c = from; c <= to; ++c)
        sum += w[c];
    if (sum <= 0 || target <= 0)
        return;
    int given = 0;
    for (int c = from; c <= to; ++c) {
        w[c] = qMax(1, int(double(w[c]) * target / double(sum)));
        given += w[c];
    }
    // Rounding leftovers go to the last column, so the total is exact.
    w[to] = qMax(1, w[to] + target - given);
}

} // namespace

void FitColumnWidths(GridForFit &grid, const QFontMetrics &metrics, int firstCol, int lastCol, bool stretch,
                     int charLimit, int stretchUpTo, int lastRow, int firstRow)
{
    const int cols = grid.columnCount, rows = grid.rowCount;
    if (cols <= 0)
        return;
    while (grid.widths.size() < cols)
        grid.widths.append(64);

    // 1. Limits.
    if (lastCol < 0 || lastCol >= cols)
        lastCol = cols - 1;
    if (firstCol < 0 || firstCol > lastCol)
        firstCol = 0;
    if (lastRow < 0 || lastRow >= rows)
        lastRow = rows - 1;
    if (firstRow < 0 || firstRow > lastRow)
        firstRow = 0;
    while (lastRow >= firstRow && lastRow >= 0 && rowBlank(grid, lastRow, firstCol, lastCol))
        --lastRow;
    if (lastRow < firstRow && firstRow == 1)
        firstRow = 0;

    // 2. Rows measured: all, or an even sample of about 300.
    const int step = (lastRow - firstRow) > 300 ? (lastRow - firstRow) / 300 : 1;

    // 3. Widths from the contents.
    // A grid not laid out yet has no visible width: no cap and no filling,
    // rather than squeezing every column to nothing.
    const bool hasWidth = grid.clientWidth > 0;
    const int cap = hasWidth ? grid.clientWidth * 8 / 10 : INT_MAX;
    for (int c = firstCol; c <= lastCol; ++c) {
        int widest = -1;
        for (int r = firstRow; r <= lastRow && r >= 0; r += step) {
            QString t = grid.cell(r, c);
            if (charLimit > 0)
                t = t.left(charLimit);
            if (t.isEmpty())
                continue;
            widest = qMax(widest, metrics.horizontalAdvance(t));
        }
        grid.widths[c] = widest < 0 ? 9 : qMin(widest + 10, qMax(cap, 9));
    }
    if (!hasWidth)
        return;

    // 4. Filling the visible width.
    const int h = qMin(stretchUpTo > 2 ? stretchUpTo : lastCol, cols - 1);
    if (h < firstCol)
        return;
    const int fitted = lastCol - firstCol + 1;
    int sum = 0;
    for (int c = firstCol; c <= h; ++c)
        sum += grid.widths[c];
    int rest = 0;
    for (int c = h + 1; c <= lastCol; ++c)
        rest += grid.widths[c];

    if (sum + fitted < grid.clientWidth && (stretch || h >= lastCol)) {
        // Columns after h keep their width; first…h take what is left.
        const int target = grid.clientWidth - fitted - rest;
        if (target > sum)
            scaleTo(grid.widths, firstCol, h, target);
    } else if (stretch && stretchUpTo > firstCol + 1 && grid.clientWidth < sum) {
        int widestCol = firstCol;
        for (int c = firstCol; c <= h; ++c)
            if (grid.widths[c] > grid.widths[widestCol])
                widestCol = c;
        const int widest = grid.widths[widestCol];
        if (grid.clientWidth < sum - widest / 2) {
            grid.widths[widestCol] = widest / 2;
            scaleTo(grid.widths, firstCol, h, grid.clientWidth - fitted);
        } else {
            grid.widths[widestCol] = qMax(9, widest + grid.clientWidth - sum - 1);
        }
    }
}
