/*
 * Sorts a range of a TextGrid's rows on one column, first deciding whether that column compares as
 * numbers, dates or text. SortGridRows computes one SortKeyOfCell per row, then runs bubble passes
 * that swap grid rows and keys together, so index r - firstRow always holds the key of grid row r.
 * The two column tests walk the same row range and skip blank cells. ShowWait is called only after
 * the early returns, and CloseWait ends every run that reaches it.
 */
#include "foundation/sortgrid.h"

#include <QStringView>

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace {

bool OnlyNumberChars(const QString &text)
{
    // Only ASCII digits, space, comma, minus and dot pass. This is a shape test only, so "1-2.3"
    // passes and is left to the number parser.
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != u' ' && c != u',' && c != u'-' && c != u'.')
            return false;
    return true;
}

// A "/" followed within the next 10 characters by another "/", nothing but
// digits and "/", and a date that reads.
bool LooksLikeDate(const QString &text)
{
    const QString s = TrimText(text);
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'/')
            return false;
    // For "1/2/2020" the slashes sit at 1 and 3, two apart, so ParseDate makes the final decision.
    const qsizetype first = s.indexOf(u'/');
    if (first < 0)
        return false;
    const qsizetype second = s.indexOf(u'/', first + 1);
    if (second < 0 || second - first > 10)
        return false;
    int d = 0, m = 0, y = 0;
    return ParseDate(s, d, m, y);
}

// What CompareForSort looks at, computed once per row instead of once per comparison.
struct SortKeyOfCell
{
    // Set only when the column sorts numerically and the cell parsed without error.
    bool isNumber = false;
    double number = 0;
    QString text;
};

// The comparison is strict: equal keys give false, which is what keeps the sort stable. Numbers
// compare only when both cells parsed; a pair with a non-number compares by text key instead.
bool KeyBefore(bool numeric, bool ascending, const SortKeyOfCell &a, const SortKeyOfCell &b)
{
    if (numeric && a.isNumber && b.isNumber)
        return ascending ? a.number < b.number : a.number > b.number;
    const int c = QString::compare(a.text, b.text, Qt::CaseSensitive);
    return ascending ? c < 0 : c > 0;
}

} // namespace

bool ColumnLooksNumeric(const TextGrid &grid, int column, int firstRow, int lastRow)
{
    // A range holding only blank cells, or no rows at all, does not count as numeric.
    bool any = false;
    for (int r = std::max(0, firstRow); r <= lastRow && r < grid.rowCount(); ++r) {
        const QString cell = grid.cell(r, column);
        if (IsBlank(cell))
            continue;
        if (!OnlyNumberChars(cell))
            return false;
        any = true;
    }
    return any;
}

bool ColumnLooksDates(const TextGrid &grid, int column, int firstRow, int lastRow)
{
    bool any = false;
    for (int r = std::max(0, firstRow); r <= lastRow && r < grid.rowCount(); ++r) {
        const QString cell = grid.cell(r, column);
        if (IsBlank(cell))
            continue;
        if (!LooksLikeDate(cell))
            return false;
        any = true;
    }
    return any;
}

void SortGridRows(TextGrid &grid, int column, int firstRow, int lastRow, int dateMode, int numberMode, int orderMode)
{
    // lastRow <= 0 leaves at most one row, so there is nothing to sort.
    if (column < 0 || column >= grid.columnCount() || lastRow <= 0)
        return;
    firstRow = std::max(0, firstRow);
    // Only lastRow is cut to the grid, so a firstRow past the end makes lastRow <= firstRow and
    // the call returns.
    lastRow = std::min(lastRow, grid.rowCount() - 1);
    if (lastRow <= firstRow)
        return;

    ShowWait(QStringLiteral("Ordino Tabella"));
    // Number mode is decided first, and a column found numeric is never tested for dates. Date
    // columns then take the numeric path on their key digits.
    bool numeric = numberMode == 1 || (numberMode == 2 && ColumnLooksNumeric(grid, column, firstRow, lastRow));
    const bool dates = !numeric && (dateMode == 1 || (dateMode == 2 && ColumnLooksDates(grid, column, firstRow, lastRow)));
    if (dates)
        numeric = true;
    const bool ascending = orderMode == 1 || (orderMode == 2 && !numeric);

    // Dates compare by their key. The cells themselves are never rewritten, so
    // a sort cannot change or lose a text that does not read as a date.
    QList<SortKeyOfCell> keys(lastRow - firstRow + 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        // For a date column, DateKeyDigits of the cell serves both as the number parsed and as the
        // text key.
        const QString cell = dates ? DateKeyDigits(grid.cell(r, column)) : grid.cell(r, column);
        SortKeyOfCell &k = keys[r - firstRow];
        if (numeric) {
            bool error = false;
            // A cell that does not read sets error and falls back to its text key in KeyBefore.
            k.number = ParseNumberFlag(cell, 17, error);
            k.isNumber = !error;
        }
        k.text = SortKey(cell);
    }

    // Bubble passes from the bottom; equal keys never swap, so the sort is stable.
    int lower = firstRow;
    // Each pass from the bottom carries the smallest key up to the top of the unsorted part, and
    // the next pass stops at the last swap. For ascending keys 3,1,2, the first pass gives 1,3,2
    // with lower 1, the second gives 1,2,3 with lower 2, and the third swaps nothing.
    for (;;) {
        int lastSwap = -1;
        for (int r = lastRow; r > lower; --r) {
            if (KeyBefore(numeric, ascending, keys[r - firstRow], keys[r - 1 - firstRow])) {
                grid.swapRows(r - 1, r);
                keys.swapItemsAt(r - 1 - firstRow, r - firstRow);
                lastSwap = r;
            }
        }
        if (lastSwap < 0)
            break;
        lower = lastSwap;
    }
    CloseWait();
}
