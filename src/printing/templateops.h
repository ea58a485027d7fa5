#pragma once
// What the template editor and the template chooser do to a template without
// any window: the editor's grids as texts (filling and reading back), the
// extents of the design, the point pick, the whole-template operations of the
// "Dimensioni" page, the row clipboard file, the picture presets and the
// chooser's names and categories.
#include <QList>
#include <QString>
#include <QStringList>

#include "printing/template.h"

// ---- the editor's grids ------------------------------------------------------

// Grids 1..7: header, the four detail tables, constants, figures.
enum EditorGridId {
    GridNone = 0,
    GridHeader = 1,
    GridAggregati = 2,
    GridCemento = 3,
    GridAcqua = 4,
    GridAdditivo = 5,
    GridConstants = 6,
    GridFigures = 7,
};
constexpr int kEditorGridCount = 7;

// Columns of the placement grids (1..6).
enum PlacementColumn {
    PcNumber = 0, PcField, PcL1, PcX1, PcY1, PcFont1, PcStyle1, PcSize1, PcColour1, PcAlign1, PcOff,
    PcL2, PcX2, PcY2, PcFont2, PcStyle2, PcSize2, PcColour2, PcAlign2, PcBarH, PcBarX, PcBarY, PcBarS,
    PcBarOff, PcPrefix, PcSuffix,
    PcCount
};
// Columns of the figure grid (7).
enum FigureColumn {
    FcNumber = 0, FcNote, FcKind, FcX1, FcY1, FcX2, FcY2, FcLineColour, FcThickness, FcBackColour,
    FcCount
};

// Rows of a grid in the editor: index 0 is template row 1.
using GridCells = QList<QStringList>;

int EditorGridRows(int grid);
int EditorGridColumns(int grid);
QStringList EditorGridHeadings(int grid);
// Whether a column of a grid holds a number (rewritten on Tab/Enter).
bool IsNumericColumn(int grid, int col);
bool IsFlagColumn(int grid, int col);
// Fixed (not editable) columns: "N." everywhere, "Campo" in grids 1..5.
bool IsFixedColumn(int grid, int col);
// Left-aligned columns (texts); all others are numbers, right-aligned.
bool IsTextColumn(int grid, int col);

// The cells of a grid for a template (every row, "N." included).
GridCells TemplateGridCells(const PrintTemplate &t, int grid);
// Reads a grid back into the template. Unreadable numbers become 0 and set
// `badNumbers`; typed values are bounded as the renderer can draw them.
void ReadTemplateGridCells(PrintTemplate &t, int grid, const GridCells &cells, bool &badNumbers);

// Bounds of typed values.
constexpr double kMaxTemplateCoordinate = 1.0e6;
constexpr int kMaxEditorFontSize = 720;
constexpr int kMaxFigureThickness = 1000;

// Tab/Enter on a cell: "+" in row 2 or below copies the cell above, else the
// text is cleaned and trimmed; numbers are reformatted (an unreadable number
// stays as typed and sets `badNumber`): whole-number columns (style, size,
// colour, alignment) as the bounded whole number that will be stored, the
// others with two decimals. "Disattiva"/"Dis cb" become "S", "N" or empty.
// `row` is the template row (1-based).
QString NormaliseEditorCell(int grid, int col, int row, const QString &text, const QString &above, bool &badNumber);

// Row operations on the cells (row = index into `cells`).
void DuplicateGridRow(GridCells &cells, int grid, int row);
void DeleteGridRow(GridCells &cells, int grid, int row);
// Renumbers "N." after rows moved.
void RenumberGridRows(GridCells &cells);

// ---- clipboard file ----------------------------------------------------------

// "AppModPdp.tmp" (grids 1..6) or "AppModPdpSch.tmp" (figures) in `folder`.
QString TemplateClipboardPath(const QString &folder, int grid);
// One line: the cells from column 1 on, each through FieldText.
QString TemplateClipboardLine(const QStringList &row);
// Rewrites (append = false) or extends the clipboard file with one row.
bool WriteTemplateClipboard(const QString &folder, int grid, const QStringList &row, bool append, QString &error);
// The lines of the clipboard file; empty when it cannot be read.
QStringList ReadTemplateClipboard(const QString &folder, int grid);
// Pastes the non-blank lines from `row` on (see the editor's rules).
void PasteGridRows(GridCells &cells, int grid, int row, const QStringList &lines);

// ---- extents, centring, point pick -----------------------------------------

struct TemplateExtents
{
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};
TemplateExtents ComputeExtents(const PrintTemplate &t);
QString ExtentsText(const TemplateExtents &e);
// Left space that centres the design on the sheet.
int CentredLeftSpace(const PrintTemplate &t, const TemplateExtents &e);

struct PickedRow
{
    int grid = GridNone;
    int row = 0; // template row, 1-based
};
// The first row (grids 1..6 in order, then the figures) drawn at the point;
// nothing when the first match is an inactive placement.
PickedRow FindRowAtPoint(const PrintTemplate &t, double x, double y);

// ---- whole-template operations ----------------------------------------------

enum class WholeTemplateMode { Azzera = 0, Trasla = 1, Riduci = 2 };

struct WholeTemplateRequest
{
    WholeTemplateMode mode = WholeTemplateMode::Trasla;
    int xFrom = 0, xTo = 999, yFrom = 0, yTo = 999;
    bool x = false, y = false;
    int amountX = 0; // "Trasla": X amount; "Riduci": the percentage for both axes
    int amountY = 0;
};
// False with "Valori impostati non corretti" in `error` (nothing changed).
bool ApplyWholeTemplateOperation(PrintTemplate &t, const WholeTemplateRequest &r, QString &error);

// ---- pictures ------------------------------------------------------------------

enum class ImagePreset { LogoLeft, LogoRight, Watermark, FullPage };
void ApplyImagePreset(PrintTemplate &t, ImagePreset preset);

// ---- the editor's paths --------------------------------------------------------

struct EditorPaths
{
    QString current;
    QString duplicate; // the PDF duplicate; the current path for a "_PDF" name
};
EditorPaths TemplateEditorPaths(const QString &folder, const QString &name, const QString &extension);

// ---- the chooser -------------------------------------------------------------

struct TemplateCategory
{
    QString code;
    QString description;
};
const QList<TemplateCategory> &TemplateCategories();
// Whether a base name belongs to a category (its name + "-" holds the code).
bool InTemplateCategory(const QString &name, const QString &code);

struct ChooserTemplateEntry
{
    QString name;    // the safe base name, capitalised
    QString display; // what the list shows
};
// The names of the "*.Pmp" files of the folder, in order, blank ones dropped.
QStringList TemplateNamesInFolder(const QString &folder);
// Display name: FirstWord when the name holds "-" and three blanks together.
QString TemplateDisplayName(const QString &name);
// Names kept by the filter: every ticked code present, or with `negate` none of them.
QList<ChooserTemplateEntry> FilterTemplateNames(const QStringList &names, const QStringList &codes, bool negate);
// Descriptions of the categories with at least one name, sorted.
QStringList CategoriesOffered(const QStringList &names);
// The code of a description (empty when unknown).
QString CategoryCode(const QString &description);
