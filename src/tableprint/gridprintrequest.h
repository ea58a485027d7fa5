#pragma once
// What a caller gives the grid print, and the working grid built from it.
#include <QList>
#include <QSet>
#include <QString>

#include "foundation/textgrid.h"
#include "tableprint/gridprint.h"

struct PrintGridRequest
{
    TextGrid grid;        // row 0 the column titles
    int rowCount = 0;     // data rows to print; below 1: up to the last non-empty row
    int separatorRow = 0; // data row followed by a full-width rule; 0 none
    QString title;
    QString configName;   // blank: "Default"
    QString mask;         // "S"/"N" per source column; empty: all
    QSet<int> leftColumns;
    int orientation = 2;  // 0 portrait, 1 landscape, else the configuration's
    int headingMode = 0;  // 0 empty, 1 load (printing off), 2 load (on), 3 load (keep the switch)
    int closingMode = 0;
};

// The data rows a request prints.
int RequestRowCount(const PrintGridRequest &request);
// Row 0 the source column numbers, row 1 the titles, rows 2… the data rows.
TextGrid BuildWorkingGrid(const PrintGridRequest &request);
// Whether source column c is ticked by the mask (an empty mask ticks all;
// columns beyond the mask are printed).
bool MaskTicks(const QString &mask, int column);
QString MaskFromTicks(const QList<bool> &ticks);

// The whole document without any window: the configuration's parameters, the
// working grid in its own order, every ticked column. Heading and closing
// follow the modes (note files of the program folder).
GridPrintDocument DocumentForRequest(const PrintGridRequest &request, int &orientation);
