#pragma once
// The grid print engine: a table of texts laid out as a ruled table on A4
// pages, with a heading above and a closing text below. One routine lays out
// and draws the pages on any paint device (printer, PDF, preview image), so
// the preview, the paper and a PDF never differ.
#include <QFont>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

#include "foundation/textgrid.h"

class QPainter;
class QPaintDevice;

// A font as the configuration files keep it.
struct PrintFont
{
    QString name = QStringLiteral("Arial");
    int style = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    int size = 10; // points
    int colour = 0; // 24-bit, red in the low byte

    QFont font(int sizeChange = 0) const;
    static PrintFont fromFont(const QFont &font, int colour);
    bool operator==(const PrintFont &) const = default;
};

// The parameters of the grid print (the window's fields, kept in the ".Dst" file).
struct GridPrintParams
{
    int copies = 1;
    int marginLeft = 10; // millimetres
    int marginRight = 10;
    int marginTop = 10;
    int marginBottom = 10;
    int lineColour = 0;
    double lineSpacing = 1.0;
    int blockSpacing = 3;   // millimetres
    int fontSizeChange = 0; // points added on the printer
    int previewZoom = 0;    // slider position, PreviewZoomMin … PreviewZoomMax
    int previewOrientation = 0; // 0 portrait, 1 landscape
    PrintFont tableFont;
    PrintFont headingFont;
    PrintFont closingFont;
    bool closingPrint = false;     // "Stampare" (closing)
    bool headingPrint = false;     // "Stampare " (heading)
    bool headingEveryPage = false; // "su ogni inizio pagina"
    bool headingBorder = false;    // "con bordo" (heading)
    bool closingBorder = false;    // "con bordo" (closing)
    bool printGrid = true;         // "Stampare griglia"
    bool averageColumns = true;    // "Media colonne"
    int maxColumnChars = 75;       // "Max car. colonna"; below 1 means 75
    bool truncate = false;         // "Tronca dati"

    bool operator==(const GridPrintParams &) const = default;
};

// Larger sizes print no more than a letter a page anyway.
inline constexpr int MaxPrintFontSize = 1000;
inline constexpr int PreviewZoomMin = 0;
inline constexpr int PreviewZoomMax = 20;
inline constexpr int DefaultMaxColumnChars = 75;
int EffectiveMaxColumnChars(int maxColumnChars);

// The table handed to the layout: row 0 the column titles, rows 1… the data.
struct PrintTable
{
    QList<QStringList> rows;
    QList<bool> leftAligned; // one per column
    int separatorRow = 0;    // the data row (1…) followed by a full-width rule; 0 none

    int columnCount() const { return int(leftAligned.size()); }
    int dataRowCount() const { return rows.isEmpty() ? 0 : int(rows.size()) - 1; }
};

struct GridPrintDocument
{
    GridPrintParams params;
    PrintTable table;
    QString title;
    QStringList heading; // lines
    QStringList closing;
};

// The sheet: A4 in the given orientation, in millimetres.
QSizeF SheetSizeMm(int orientation);

// Column positions of the print table in millimetres from the left margin.
struct ColumnLayout
{
    QList<double> left;  // start of each column
    QList<double> width; // its width
};

// What the layout needs of the output device.
struct GridPrintDevice
{
    QPaintDevice *device = nullptr; // fonts are measured on it
    bool printer = false;           // the font size change applies
    double pxPerMmX = 1;
    double pxPerMmY = 1;
    double originX = 0; // device position of the top-left margin corner
    double originY = 0;
};

// The state at the start of a page; the counting pass records one per page so
// that any page can later be drawn on its own.
struct GridPageStart
{
    int phase = 0;        // 0 heading, 1 table, 2 closing, 3 done
    int nextRow = 1;      // next data row of the table
    int nextClosing = 0;  // next closing line
};

struct GridLayoutResult
{
    int pages = 0;
    bool pageTooSmall = false; // output ended: a row or a closing line did not fit on an empty page
    QList<GridPageStart> starts;
};

class GridPrintLayout
{
public:
    GridPrintLayout(const GridPrintDocument &doc, const GridPrintDevice &device, int orientation);

    // Lays out every page without drawing: the page count and each page's start.
    GridLayoutResult count();
    // Draws the page `page` (1…) of a document of `pages` pages (page numbers
    // are printed when pages is 2 or more), starting from its recorded start.
    void drawPage(QPainter &painter, const GridPageStart &start, int page, int pages);
    // Draws every page in one go; newPage is called between pages and returns
    // false to stop. Pages carry no page numbers (no counting pass is made).
    GridLayoutResult drawAll(QPainter &painter, const std::function<bool()> &newPage);

    const ColumnLayout &columns() const { return m_columns; }
    double usableWidth() const { return m_usableW; }
    double usableHeight() const { return m_usableH; }

private:
    struct Run;
    GridLayoutResult run(QPainter *painter, GridPageStart start, int firstPage, int onlyPage, int pages,
                         const std::function<bool()> &newPage);

    double textHeightMm(const QFont &font) const;
    // Device pixels of one unit of the width rules.
    double unitPx() const;
    QFont deviceFont(const PrintFont &pf) const;
    void computeColumns();
    void drawCellText(QPainter &p, const QString &text, const QFont &font, int colour, double leftMm,
                      double widthMm, double centreYmm, int align) const;
    void drawHeading(QPainter *p, double y);

    const GridPrintDocument &m_doc;
    GridPrintDevice m_dev;
    double m_usableW = 0;
    double m_usableH = 0;
    QFont m_tableFont, m_headingFont, m_closingFont;
    double m_h = 0, m_R = 0, m_T = 0;           // table text height, row and title-line heights
    double m_headingL = 0, m_closingL = 0, m_closingH = 0;
    ColumnLayout m_columns;
};

// Column widths (millimetres) from per-column measurements in units of 1/96
// inch (a device pixel on a coarser device); exposed for tests. `cellWidths[c]`
// holds the width of every data cell of column c (cut to the maximum
// characters), numeric[c] whether the column is numeric, unitMm the
// millimetres of one unit.
ColumnLayout ComputeColumnWidths(const QList<QList<double>> &cellWidths, const QList<bool> &numeric,
                                 double unitMm, double usableWidthMm, bool averageColumns);
// A column is numeric when some data cell from the second on is not blank and
// every such cell, trimmed, holds only blanks, digits, "," "-" "." "/".
bool IsNumericPrintColumn(const PrintTable &table, int column);

// The print table of a working grid (row 0 source column numbers, row 1 the
// titles, rows 2… data): the columns in `order` whose source number is ticked,
// rows 1…lastRow of the working grid.
PrintTable BuildPrintTable(const TextGrid &working, const QList<int> &order, const QList<bool> &ticked,
                           const QSet<int> &leftColumns, int lastRow, int separatorRow);

// ---------------------------------------------------------------------------
// Devices

// A page of the preview: an image `widthPx` wide with the sheet's proportions,
// its resolution set so that point sizes keep their size relative to the sheet.
QImage NewPreviewPage(int widthPx, int orientation);
GridPrintDevice PreviewPageDevice(QImage &page, const GridPrintParams &params, int orientation);
// A paged device (printer, PDF) laid out on the whole sheet, no device margins.
GridPrintDevice PagedDevice(QPaintDevice *device, const GridPrintParams &params, bool printer);

// The on-screen width of a preview page for a zoom position.
int PreviewPageWidth(int zoom);

// The document as a PDF written through the whole-file writer, laid out as the
// printer gets it (no counting pass, no page numbers). False with the reason.
bool WriteGridPdf(const GridPrintDocument &doc, int orientation, const QString &path, GridLayoutResult &result,
                  QString &error);
