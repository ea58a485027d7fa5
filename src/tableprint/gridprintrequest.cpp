/*
 * Turns a print request into a finished document without any window. It loads the named ".Dst"
 * parameters and applies the request's orientation and its heading and closing modes. It then
 * rebuilds the source grid as a working grid with a row of column numbers above the titles.
 * Finally it hands that grid to BuildPrintTable with an identity column order and the mask's
 * ticks.
 */
#include "tableprint/gridprintrequest.h"

#include "foundation/numbers.h"
#include "foundation/text.h"
#include "tableprint/gridprintconfig.h"
#include "tableprint/notebuffer.h"

int RequestRowCount(const PrintGridRequest &request)
{
    // A grid of 11 rows (titles plus 10 data rows) gives 10 available: a request for 15 prints 10,
    // and a request for 4 prints 4. A count below 1 takes lastNonEmptyRow instead, without this
    // cap.
    const int available = std::max(0, request.grid.rowCount() - 1);
    if (request.rowCount < 1)
        return request.grid.lastNonEmptyRow();
    return std::min(request.rowCount, available);
}

TextGrid BuildWorkingGrid(const PrintGridRequest &request)
{
    const int cols = request.grid.columnCount();
    const int rows = RequestRowCount(request);
    TextGrid w;
    // Two extra rows: with 3 data rows the working grid has 5, and source row r lands on row r +
    // 1.
    w.resize(rows + 2, cols);
    for (int c = 0; c < cols; ++c) {
        w.rows[0][c] = FormatNumber(0, false, c);
        w.rows[1][c] = request.grid.cell(0, c);
    }
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < cols; ++c)
            w.rows[r + 1][c] = request.grid.cell(r, c);
    return w;
}

bool MaskTicks(const QString &mask, int column)
{
    // With mask "SN", column 0 is ticked by IsYes("S") and column 1 by IsYes("N"). Column 5 lies
    // past the mask and is printed.
    if (column < mask.size())
        return IsYes(mask.mid(column, 1));
    return true;
}

QString MaskFromTicks(const QList<bool> &ticks)
{
    QString m;
    for (bool t : ticks)
        m += t ? QLatin1Char('S') : QLatin1Char('N');
    return m;
}

GridPrintDocument DocumentForRequest(const PrintGridRequest &request, int &orientation)
{
    GridPrintDocument doc;
    ReadGridPrintDst(GridPrintDstPath(request.configName), doc.params);
    // Only 0 or 1 overrides; the default 2, or any other value, takes the orientation stored in
    // the ".Dst" file.
    orientation = (request.orientation == 0 || request.orientation == 1) ? request.orientation
                                                                          : doc.params.previewOrientation;
    doc.title = request.title;
    if (request.headingMode > 0)
        doc.heading = ReadNoteFile(1);
    // Mode 3 loads the heading but leaves headingPrint as the configuration set it. Mode 0 neither
    // loads it nor changes the switch.
    if (request.headingMode == 1 || request.headingMode == 2)
        doc.params.headingPrint = request.headingMode == 2;
    if (request.closingMode > 0)
        doc.closing = ReadNoteFile(2);
    if (request.closingMode == 1 || request.closingMode == 2)
        doc.params.closingPrint = request.closingMode == 2;
    const TextGrid working = BuildWorkingGrid(request);
    const int cols = working.columnCount();
    QList<int> order;
    QList<bool> ticks;
    for (int c = 0; c < cols; ++c) {
        order.append(c);
        ticks.append(MaskTicks(request.mask, c));
    }
    doc.table = BuildPrintTable(working, order, ticks, request.leftColumns, working.rowCount() - 1,
                                request.separatorRow);
    return doc;
}
