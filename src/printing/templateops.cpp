/*
 * Links the in-memory PrintTemplate to the editor's text grids and carries out the editor's
 * template-wide actions. Rows of cells are built from placements and figures, and edited cells are
 * read back into them. Typed cells are normalised, rows can be duplicated, deleted or pasted, and
 * a row can be copied through a small file. Other routines measure the design, centre it, pick the
 * row under a point, clear, move or reduce a region, and preset picture slots. The rest resolve a
 * template's file and its PDF duplicate and filter template names by category code for the
 * chooser. Every placement grid goes through placementOf, and each reader is handed the stored
 * value so that an untouched cell keeps its precision.
 */
#include "printing/templateops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text.h"
#include "platform/filewrite.h"
#include "printing/catalogue.h"
#include "printing/renderer.h"

namespace {

// The same code is used to show and to parse the real columns, so a cell that was not touched
// compares equal to realText of the stored value.
constexpr int kCellCode = 11; // two decimals, trailing zeros dropped
// Clipboard files larger than 16 MiB (16,777,216 bytes) are not read: ReadTemplateClipboard
// returns an empty list for them.
constexpr qint64 kMaxClipboardBytes = 16 * 1024 * 1024;

// The exact text a real cell shows for a value; readReal compares the cell against it to tell an
// untouched cell from an edited one.
QString realText(double v)
{
    return FormatNumber(kCellCode, true, v);
}

// A cell still showing what the stored value shows keeps the stored value:
// the grids show two decimals, and opening and saving must not round finer ones.
double readReal(const QString &text, double stored, bool &bad)
{
    // For example, a stored 12.345 is shown with two decimals; if the cell still holds that text,
    // 12.345 comes back unrounded instead of being replaced by the shown value.
    if (text == realText(stored))
        return stored;
    // An edited cell is parsed afresh; if the result is infinite or NaN, the cell is flagged and 0
    // is stored.
    const double v = ParseNumberFlag(text, kCellCode, bad);
    if (!std::isfinite(v)) {
        bad = true;
        return 0;
    }
    // A huge typed coordinate is stored as ±kMaxTemplateCoordinate rather than being rejected.
    return std::clamp(v, -kMaxTemplateCoordinate, kMaxTemplateCoordinate);
}

constexpr int kIntCode = 0; // whole numbers

// A whole number as the grids store it: bounded first, then rounded half up, so
// a huge number reads as the bound rather than failing as an integer.
bool boundedInt(const QString &text, int lo, int hi, int &out)
{
    // out is set to 0 first, so a failed parse yields 0. NaN is rejected before clamping, because
    // clamping does not bound it.
    double v = 0;
    out = 0;
    if (!ParseNumber(text, kIntCode, v) || std::isnan(v))
        return false;
    // For example, with lo 0 and hi 15: "1e9" gives 15, "-3" gives 0, and "2.5" rounds half up to
    // 3.
    out = int(RoundHalfUp(std::clamp(v, double(lo), double(hi))));
    return true;
}

// bad is only ever set, never cleared, so one flag collects failures across every cell of a row or
// grid.
int readInt(const QString &text, bool &bad, int lo, int hi)
{
    int n = 0;
    if (!boundedInt(text, lo, hi, n))
        bad = true;
    return n;
}

constexpr int kMaxColour = 0xFFFFFF;
constexpr int kMaxAlignment = 199; // caption flag + code; keeps the file's packing in range

// Bounds of the whole-number columns of the placement grids; false for others.
bool wholeNumberBounds(int grid, int col, int &lo, int &hi)
{
    // Only the placement grids have whole-number bounds. The test assumes their ids run
    // contiguously from GridHeader to GridConstants, with figures outside that range.
    if (grid < GridHeader || grid > GridConstants)
        return false;
    lo = 0;
    switch (col) {
    case PcStyle1: case PcStyle2: hi = 15; return true;
    case PcSize1: case PcSize2: hi = kMaxEditorFontSize; return true;
    case PcColour1: case PcColour2: hi = kMaxColour; return true;
    case PcAlign1: case PcAlign2: hi = kMaxAlignment; return true;
    default: return false;
    }
}

// index is 0-based and is not checked against the array size. Figures and unknown grids give null,
// so callers pass placement grids only.
RecParDoc2 *placementOf(PrintTemplate &t, int grid, int index)
{
    switch (grid) {
    case GridHeader: return &t.header[index];
    case GridAggregati: return &t.detail[DetailAggregati][index];
    case GridCemento: return &t.detail[DetailCemento][index];
    case GridAcqua: return &t.detail[DetailAcqua][index];
    case GridAdditivo: return &t.detail[DetailAdditivo][index];
    case GridConstants: return &t.constants[index].place;
    default: return nullptr;
    }
}

// The const overload reuses the mutable one; the placement it returns is only read through a const
// pointer.
const RecParDoc2 *placementOf(const PrintTemplate &t, int grid, int index)
{
    return placementOf(const_cast<PrintTemplate &>(t), grid, index);
}

// n is 1-based. Header rows past the catalogue show "-", constants show their own editable text,
// and detail rows past the component catalogue show an empty caption.
QString fieldCaption(const PrintTemplate &t, int grid, int n)
{
    if (grid == GridHeader)
        return n <= kHeaderCatalogueRows ? HeaderCaption(n) : QStringLiteral("-");
    if (grid == GridConstants)
        return t.constants[n - 1].text;
    return n <= kComponentCatalogueRows ? ComponentCaption(n) : QString();
}

// Builds one grid row in Pc column order, with the row number first and the caption second;
// readPlacement reads the same columns back.
QStringList placementCells(int n, const QString &field, const RecParDoc2 &p)
{
    QStringList c(PcCount);
    c[PcNumber] = IntText(n);
    c[PcField] = field;
    c[PcL1] = realText(p.Lung1);
    c[PcX1] = realText(p.x1);
    c[PcY1] = realText(p.y1);
    c[PcFont1] = p.Cart1;
    c[PcStyle1] = IntTextBlank(p.Styl1t);
    c[PcSize1] = IntTextBlank(p.Size1);
    c[PcColour1] = IntTextBlank(p.Colr1);
    c[PcAlign1] = IntTextBlank(p.Alln1);
    c[PcOff] = FlagS(p.DisParamOk);
    c[PcL2] = realText(p.Lung2);
    c[PcX2] = realText(p.x2);
    c[PcY2] = realText(p.y2);
    c[PcFont2] = p.Cart2;
    c[PcStyle2] = IntTextBlank(p.Styl2t);
    c[PcSize2] = IntTextBlank(p.Size2);
    c[PcColour2] = IntTextBlank(p.Colr2);
    c[PcAlign2] = IntTextBlank(p.Alln2);
    c[PcBarH] = realText(p.hCodBar);
    c[PcBarX] = realText(p.xCodBar);
    c[PcBarY] = realText(p.yCodBar);
    c[PcBarS] = realText(p.sCodBar);
    c[PcBarOff] = FlagS(p.DisCodBarOk);
    c[PcPrefix] = p.Prefisso;
    c[PcSuffix] = p.Suffisso;
    return c;
}

// Rows shorter than the grid read their missing columns as empty text instead of failing.
QString cellAt(const QStringList &row, int col)
{
    return col < row.size() ? row.at(col) : QString();
}

// Real values are passed with the old value so unedited cells keep full precision. Whole numbers
// are bounded to the same ranges wholeNumberBounds gives the editor. A fresh RecParDoc2 is built,
// so any field not read here takes its default.
RecParDoc2 readPlacement(const QStringList &c, const RecParDoc2 &old, bool &bad)
{
    RecParDoc2 p;
    p.Lung1 = readReal(cellAt(c, PcL1), old.Lung1, bad);
    p.x1 = readReal(cellAt(c, PcX1), old.x1, bad);
    p.y1 = readReal(cellAt(c, PcY1), old.y1, bad);
    p.Cart1 = TrimText(cellAt(c, PcFont1));
    p.Styl1t = readInt(cellAt(c, PcStyle1), bad, 0, 15);
    p.Size1 = readInt(cellAt(c, PcSize1), bad, 0, kMaxEditorFontSize);
    p.Colr1 = readInt(cellAt(c, PcColour1), bad, 0, kMaxColour);
    p.Alln1 = readInt(cellAt(c, PcAlign1), bad, 0, kMaxAlignment);
    p.DisParamOk = IsYes(cellAt(c, PcOff));
    p.Lung2 = readReal(cellAt(c, PcL2), old.Lung2, bad);
    p.x2 = readReal(cellAt(c, PcX2), old.x2, bad);
    p.y2 = readReal(cellAt(c, PcY2), old.y2, bad);
    p.Cart2 = TrimText(cellAt(c, PcFont2));
    p.Styl2t = readInt(cellAt(c, PcStyle2), bad, 0, 15);
    p.Size2 = readInt(cellAt(c, PcSize2), bad, 0, kMaxEditorFontSize);
    p.Colr2 = readInt(cellAt(c, PcColour2), bad, 0, kMaxColour);
    p.Alln2 = readInt(cellAt(c, PcAlign2), bad, 0, kMaxAlignment);
    p.hCodBar = readReal(cellAt(c, PcBarH), old.hCodBar, bad);
    p.xCodBar = readReal(cellAt(c, PcBarX), old.xCodBar, bad);
    p.yCodBar = readReal(cellAt(c, PcBarY), old.yCodBar, bad);
    p.sCodBar = readReal(cellAt(c, PcBarS), old.sCodBar, bad);
    p.DisCodBarOk = IsYes(cellAt(c, PcBarOff));
    // Texts are read as shown: a blank kept around a prefix or a suffix is part of
    // the print, and typed cells are already tidied on leaving them.
    p.Prefisso = RemoveControlChars(cellAt(c, PcPrefix));
    p.Suffisso = RemoveControlChars(cellAt(c, PcSuffix));
    return p;
}

// The kind column shows the editor text for the kind; readFigure recovers the number from that
// text's first character.
QStringList figureCells(int n, const TemplateFigure &f)
{
    QStringList c(FcCount);
    c[FcNumber] = IntText(n);
    c[FcNote] = f.note;
    c[FcKind] = FigureKindText(f.kind);
    c[FcX1] = realText(f.x1);
    c[FcY1] = realText(f.y1);
    c[FcX2] = realText(f.x2);
    c[FcY2] = realText(f.y2);
    c[FcLineColour] = IntTextBlank(f.lineColour);
    c[FcThickness] = IntTextBlank(f.thickness);
    c[FcBackColour] = IntTextBlank(f.backColour);
    return c;
}

TemplateFigure readFigure(const QStringList &c, const TemplateFigure &old, bool &bad)
{
    TemplateFigure f;
    f.note = RemoveControlChars(cellAt(c, FcNote));
    const QString kind = TrimText(cellAt(c, FcKind));
    // The kind is the first digit of the shown text: "3-…" gives 3, while text not starting with a
    // digit gives 0.
    f.kind = !kind.isEmpty() && kind[0].isDigit() ? ParseIntQuiet(kind.left(1)) : 0;
    // The digits 7, 8 and 9 have no figure kind and are stored as FigureNone.
    if (f.kind > FigureFilledRoundRect)
        f.kind = FigureNone;
    f.x1 = readReal(cellAt(c, FcX1), old.x1, bad);
    f.y1 = readReal(cellAt(c, FcY1), old.y1, bad);
    f.x2 = readReal(cellAt(c, FcX2), old.x2, bad);
    f.y2 = readReal(cellAt(c, FcY2), old.y2, bad);
    f.lineColour = readInt(cellAt(c, FcLineColour), bad, 0, kMaxColour);
    // Thickness 0 is allowed and means the row is not drawn; the upper bound is
    // kMaxFigureThickness.
    f.thickness = readInt(cellAt(c, FcThickness), bad, 0, kMaxFigureThickness);
    f.backColour = readInt(cellAt(c, FcBackColour), bad, 0, kMaxColour);
    return f;
}

// All four bounds are inclusive, so a point lying exactly on the region's edge counts as inside.
bool inRegion(const WholeTemplateRequest &r, double x, double y)
{
    return r.xFrom <= x && x <= r.xTo && r.yFrom <= y && y <= r.yTo;
}

// Sheet values are whole numbers, so a scaled value is rounded back with RoundEven; for example,
// 210 × 0.8 gives 168.
int roundedScale(double v, double f)
{
    return RoundEven(v * f);
}

} // namespace

// ---- grids -----------------------------------------------------------------------

int EditorGridRows(int grid)
{
    // An unknown grid has 0 rows, so TemplateGridCells returns no rows for it and never
    // dereferences a null placement.
    switch (grid) {
    case GridHeader: return PrintTemplate::HeaderRows;
    case GridConstants: return PrintTemplate::ConstantRows;
    case GridFigures: return PrintTemplate::FigureRows;
    case GridAggregati:
    case GridCemento:
    case GridAcqua:
    case GridAdditivo: return PrintTemplate::DetailRows;
    default: return 0;
    }
}

int EditorGridColumns(int grid)
{
    if (grid == GridFigures)
        return FcCount;
    return grid >= GridHeader && grid <= GridConstants ? PcCount : 0;
}

QStringList EditorGridHeadings(int grid)
{
    if (grid == GridFigures)
        return {QStringLiteral("N."), QStringLiteral("Note"), QStringLiteral("Disegno"), QStringLiteral("X1"),
                QStringLiteral("Y1"), QStringLiteral("X2"), QStringLiteral("Y2"), QStringLiteral("Col.Linee"),
                QStringLiteral("Spessore"), QStringLiteral("Col.Sfondo.")};
    // The cement grid labels its third coordinate S1 and S2 instead of Y1 and Y2; the column
    // positions stay the same as in the other grids.
    const bool s = grid == GridCemento;
    return {QStringLiteral("N."), QStringLiteral("Campo"), QStringLiteral("L1"), QStringLiteral("X1"),
            s ? QStringLiteral("S1") : QStringLiteral("Y1"), QStringLiteral("Carattere-1"), QStringLiteral("Stile-1"),
            QStringLiteral("Dim-1"), QStringLiteral("Colore-1"), QStringLiteral("Allinea-1"),
            QStringLiteral("Disattiva"), QStringLiteral("L2"), QStringLiteral("X2"),
            s ? QStringLiteral("S2") : QStringLiteral("Y2"), QStringLiteral("Carattere-2"), QStringLiteral("Stile-2"),
            QStringLiteral("Dim-2"), QStringLiteral("Colore-2"), QStringLiteral("Allinea-2"), QStringLiteral("H cb"),
            QStringLiteral("X cb"), QStringLiteral("Y cb"), QStringLiteral("S cb"), QStringLiteral("Dis cb"),
            QStringLiteral("Prefisso"), QStringLiteral("Suffisso")};
}

// For figures only the four coordinate columns count. For placement grids the whole-number columns
// are listed too, but NormaliseEditorCell checks wholeNumberBounds first and handles them there.
bool IsNumericColumn(int grid, int col)
{
    if (grid == GridFigures)
        return col >= FcX1 && col <= FcY2;
    switch (col) {
    case PcL1: case PcX1: case PcY1: case PcStyle1: case PcSize1: case PcColour1: case PcAlign1:
    case PcL2: case PcX2: case PcY2: case PcStyle2: case PcSize2: case PcColour2: case PcAlign2:
    case PcBarH: case PcBarX: case PcBarY: case PcBarS:
        return true;
    default:
        return false;
    }
}

bool IsFlagColumn(int grid, int col)
{
    return grid != GridFigures && (col == PcOff || col == PcBarOff);
}

bool IsFixedColumn(int grid, int col)
{
    // Column 0 (the row number) is fixed in every grid. The caption column is fixed for header and
    // detail rows, whose captions come from the catalogues, but not for constants, whose caption
    // is their text.
    if (col == 0)
        return true;
    return col == PcField && grid >= GridHeader && grid <= GridAdditivo;
}

bool IsTextColumn(int grid, int col)
{
    if (grid == GridFigures)
        return col == FcNote || col == FcKind;
    return col == PcField || col == PcFont1 || col == PcFont2 || col == PcPrefix || col == PcSuffix;
}

// Rows are numbered from 1, and the caption and placement of each row come from the template at
// the same index.
GridCells TemplateGridCells(const PrintTemplate &t, int grid)
{
    GridCells cells;
    const int rows = EditorGridRows(grid);
    cells.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        if (grid == GridFigures)
            cells.append(figureCells(i + 1, t.figures[i]));
        else
            cells.append(placementCells(i + 1, fieldCaption(t, grid, i + 1), *placementOf(t, grid, i)));
    }
    return cells;
}

void ReadTemplateGridCells(PrintTemplate &t, int grid, const GridCells &cells, bool &badNumbers)
{
    // Only as many rows as both the grid and the cells have are read, so a short cell list leaves
    // the later rows of the template unchanged.
    const int rows = std::min<int>(EditorGridRows(grid), cells.size());
    for (int i = 0; i < rows; ++i) {
        if (grid == GridFigures) {
            t.figures[i] = readFigure(cells[i], t.figures[i], badNumbers);
            continue;
        }
        *placementOf(t, grid, i) = readPlacement(cells[i], *placementOf(t, grid, i), badNumbers);
        // The caption column of constants is stored as the constant's text, after control
        // characters are removed.
        if (grid == GridConstants)
            t.constants[i].text = RemoveControlChars(cellAt(cells[i], PcField));
    }
}

QString NormaliseEditorCell(int grid, int col, int row, const QString &text, const QString &above, bool &badNumber)
{
    // A lone "+" in any row that has a row above copies the cell above; any other text is cleaned
    // of control characters and trimmed.
    QString t = row >= 2 && text == QStringLiteral("+") ? above : TrimText(RemoveControlChars(text));
    int lo = 0, hi = 0;
    // Whole-number columns are checked first: for example, "20" typed as Stile-1 is clamped and
    // shown as 15, the same value readPlacement will store.
    if (wholeNumberBounds(grid, col, lo, hi)) {
        // Shown as the whole number that will be stored, as the grid shows it on opening.
        int n = 0;
        if (!boundedInt(t, lo, hi, n)) {
            badNumber = true;
            ShowError(QStringLiteral("Valore numerico errato (") + t + QLatin1Char(')'));
            // On a bad number the cleaned text stays in the cell, badNumber is set, and a message
            // is shown.
            return t;
        }
        return IntTextBlank(n);
    }
    // Real columns are reparsed and reshown with the grid's two-decimal code, so the cell matches
    // what realText will show after reading.
    if (IsNumericColumn(grid, col)) {
        double v = 0;
        if (!ParseNumber(t, kCellCode, v)) {
            badNumber = true;
            ShowError(QStringLiteral("Valore numerico errato (") + t + QLatin1Char(')'));
            return t;
        }
        return FormatNumber(kCellCode, true, v);
    }
    if (IsFlagColumn(grid, col))
        return NormaliseSN(t);
    return t;
}

void RenumberGridRows(GridCells &cells)
{
    // Rows with no cells are skipped, since they have no column 0 to write.
    for (int i = 0; i < cells.size(); ++i)
        if (!cells[i].isEmpty())
            cells[i][0] = IntText(i + 1);
}

void DuplicateGridRow(GridCells &cells, int grid, int row)
{
    if (row < 0 || row >= cells.size())
        return;
    // Header and detail rows are tied to their catalogue entries, so their values from L1 onward
    // are copied over the next row instead of a row being inserted; the last row has no next row
    // and is left alone.
    if (grid >= GridHeader && grid <= GridAdditivo) {
        if (row + 1 >= cells.size())
            return;
        for (int c = PcL1; c < PcCount; ++c)
            cells[row + 1][c] = cellAt(cells[row], c);
        return;
    }
    // Constants and figures: a copy below, the last row is lost.
    cells.insert(row + 1, cells[row]);
    cells.removeLast();
    RenumberGridRows(cells);
}

void DeleteGridRow(GridCells &cells, int grid, int row)
{
    if (row < 0 || row >= cells.size())
        return;
    if (grid >= GridHeader && grid <= GridAdditivo) {
        // Fixed rows keep their number and caption and lose only their values.
        for (int c = PcL1; c < PcCount; ++c)
            cells[row][c].clear();
        return;
    }
    // The removed row is replaced by a blank row at the end, so the grid keeps its row count.
    const int columns = EditorGridColumns(grid);
    cells.removeAt(row);
    QStringList empty(columns);
    if (grid == GridFigures)
        empty[FcThickness] = IntTextBlank(TemplateFigure().thickness);
    cells.append(empty);
    RenumberGridRows(cells);
}

// ---- clipboard -------------------------------------------------------------------

QString TemplateClipboardPath(const QString &folder, int grid)
{
    // Figures and placements use separate files, so a copied figure row is never offered to a
    // placement grid, nor the reverse.
    return CombinePath(folder, grid == GridFigures ? QStringLiteral("AppModPdpSch.tmp") : QStringLiteral("AppModPdp.tmp"));
}

// Column 0 is left out because the target row keeps its own number; each cell goes through
// FieldText, and PasteGridRows takes it back with NextField.
QString TemplateClipboardLine(const QStringList &row)
{
    QString line;
    for (int c = 1; c < row.size(); ++c)
        line += FieldText(row.at(c));
    return line;
}

QStringList ReadTemplateClipboard(const QString &folder, int grid)
{
    const QString path = TemplateClipboardPath(folder, grid);
    const QFileInfo fi(path);
    // A missing path, a path that is not a file, a file over the size cap, and a file that cannot
    // be opened all read as an empty clipboard.
    if (!fi.isFile() || fi.size() > kMaxClipboardBytes)
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &l : SplitFileLines(f.readAll()))
        lines.append(DecodeAnsi(l));
    return lines;
}

bool WriteTemplateClipboard(const QString &folder, int grid, const QStringList &row, bool append, QString &error)
{
    // In append mode the existing lines are kept; trailing blank lines are dropped so the new row
    // follows the last real one, and then the whole file is rewritten.
    QStringList lines = append ? ReadTemplateClipboard(folder, grid) : QStringList();
    while (!lines.isEmpty() && IsBlank(lines.last()))
        lines.removeLast();
    lines.append(TemplateClipboardLine(row));
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += EncodeAnsi(l) + "\r\n";
    const WriteResult w = WriteFileWhole(TemplateClipboardPath(folder, grid), bytes);
    error = w.error;
    return w.ok;
}

void PasteGridRows(GridCells &cells, int grid, int row, const QStringList &lines)
{
    const int columns = EditorGridColumns(grid);
    int target = row;
    // Blank lines are skipped and do not use up a row; pasting stops at the grid's last row.
    for (const QString &line : lines) {
        if (IsBlank(line))
            continue;
        if (target < 0 || target >= cells.size())
            break;
        QString rest = line;
        if (grid >= GridHeader && grid <= GridAdditivo) {
            // For fixed rows the first field (the copied caption) is discarded, and the remaining
            // fields fill the row from L1.
            NextField(rest); // the caption stays the row's own
            for (int c = PcL1; c < columns; ++c)
                cells[target][c] = NextField(rest);
        } else {
            bool used = false;
            for (int c = 1; c < columns; ++c)
                used = used || NotBlank(cellAt(cells[target], c));
            // An occupied constant or figure row is first duplicated downward, so the pasted line
            // takes its place and the old content moves one row down (the grid's last row is
            // dropped). The next line then lands on the moved row and pushes it down again.
            if (used)
                DuplicateGridRow(cells, grid, target);
            for (int c = 1; c < columns; ++c)
                cells[target][c] = NextField(rest);
        }
        ++target;
    }
}

// ---- extents, centring, pick --------------------------------------------------------

TemplateExtents ComputeExtents(const PrintTemplate &t)
{
    TemplateExtents e;
    // The minimums start at the sheet's width and effective height. Zero coordinates never lower
    // them, because 0 means an unused axis.
    e.minX = t.page.sheetWidth;
    e.minY = t.page.effectiveHeight();
    // A position with no length is skipped. maxX includes the box length, while maxY is only the
    // text's centre line: a box of length 50 at x 20, y 100 raises maxX to at least 70 and maxY to
    // at least 100.
    auto position = [&e](double len, double x, double y) {
        if (len <= 0)
            return;
        if (x > 0)
            e.minX = std::min(e.minX, x);
        e.maxX = std::max(e.maxX, x + len);
        if (y > 0)
            e.minY = std::min(e.minY, y);
        e.maxY = std::max(e.maxY, y);
    };
    auto placement = [&position](const RecParDoc2 &p) {
        // Disabled rows are ignored entirely; a disabled row's bar code is never measured here.
        if (p.DisParamOk)
            return;
        position(p.Lung1, p.x1, p.y1);
        position(p.Lung2, p.x2, p.y2);
    };
    for (const RecParDoc2 &p : t.header)
        placement(p);
    for (const auto &table : t.detail)
        for (const RecParDoc2 &p : table)
            placement(p);
    for (const TemplateConstant &c : t.constants)
        placement(c.place);
    // Only figures with a positive thickness count. Their x2 and y2 set the maximums and their
    // positive x1 and y1 set the minimums.
    for (const TemplateFigure &f : t.figures) {
        if (f.thickness <= 0)
            continue;
        if (f.x1 > 0)
            e.minX = std::min(e.minX, f.x1);
        e.maxX = std::max(e.maxX, f.x2);
        if (f.y1 > 0)
            e.minY = std::min(e.minY, f.y1);
        e.maxY = std::max(e.maxY, f.y2);
    }
    return e;
}

QString ExtentsText(const TemplateExtents &e)
{
    auto n = [](double v) { return FormatNumber(kCellCode, false, v); };
    return QStringLiteral("Dimensioni Schema: - Orizzontali Min ") + n(e.minX) + QStringLiteral("   Max ") + n(e.maxX)
           + QStringLiteral("  - Verticali Min ") + n(e.minY) + QStringLiteral("   Max ") + n(e.maxY);
}

int CentredLeftSpace(const PrintTemplate &t, const TemplateExtents &e)
{
    // Half of the unused width on both sides, truncated. For example, with width 210, minX 10 and
    // maxX 180: (210 − 180 − 10 + 1) / 2 = 10.5, which gives 10.
    const double v = std::trunc((t.page.sheetWidth - e.maxX - e.minX + 1) / 2);
    // A non-positive result, or NaN, gives no left space. A positive result is capped at the sheet
    // width, or at 0 when the width is negative.
    if (!(v > 0))
        return 0;
    return int(std::min<double>(v, std::max(0, t.page.sheetWidth)));
}

PickedRow FindRowAtPoint(const PrintTemplate &t, double x, double y)
{
    // A text position is hit when x lies along its box and y lies within a fifth of the font size
    // of the centre line: size 10 gives ±2.
    auto inBox = [x, y](double bx, double by, double len, int size) {
        return bx <= x && x <= bx + len && std::abs(y - by) <= size / 5.0;
    };
    for (int grid = GridHeader; grid <= GridConstants; ++grid) {
        const int rows = EditorGridRows(grid);
        for (int i = 0; i < rows; ++i) {
            const RecParDoc2 &p = *placementOf(t, grid, i);
            // The bar-code area is 30 wide and extends hCodBar below yCodBar.
            const bool hit = inBox(p.x1, p.y1, p.Lung1, p.Size1) || inBox(p.x2, p.y2, p.Lung2, p.Size2)
                             || (p.xCodBar <= x && x <= p.xCodBar + 30 && p.yCodBar <= y
                                 && y <= p.yCodBar + p.hCodBar);
            if (!hit)
                continue;
            // The first row hit ends the search even when it is inactive, and then the result is
            // empty: an active row lower in the order at the same point is not returned.
            if (!p.isActive())
                return {};
            return {grid, i + 1};
        }
    }
    for (int i = 0; i < PrintTemplate::FigureRows; ++i) {
        const TemplateFigure &f = t.figures[i];
        bool hit;
        if (f.kind == FigureLine) {
            // A line is hit anywhere inside its box from (x1, y1) to (x2, y2), widened by 1 on
            // each side.
            hit = f.x1 - 1 <= x && x <= f.x2 + 1 && f.y1 - 1 <= y && y <= f.y2 + 1;
        } else {
            const bool withinX = std::min(f.x1, f.x2) - 1 <= x && x <= std::max(f.x1, f.x2) + 1;
            const bool withinY = std::min(f.y1, f.y2) - 1 <= y && y <= std::max(f.y1, f.y2) + 1;
            // Other kinds are hit only within 1 of an edge of their box, so a click well inside a
            // rectangle does not pick it.
            hit = (withinY && (std::abs(x - f.x1) <= 1 || std::abs(x - f.x2) <= 1))
                  || (withinX && (std::abs(y - f.y1) <= 1 || std::abs(y - f.y2) <= 1));
        }
        if (hit)
            return {GridFigures, i + 1};
    }
    return {};
}

// ---- whole-template operations ----------------------------------------------------------

bool ApplyWholeTemplateOperation(PrintTemplate &t, const WholeTemplateRequest &r, QString &error)
{
    // The region needs from ≤ to on both axes and an end above 0.
    const bool regionOk = r.xFrom <= r.xTo && r.xTo > 0 && r.yFrom <= r.yTo && r.yTo > 0;
    // Moving and reducing need a non-zero amount, while clearing needs none. Reduction reads only
    // amountX as a percentage.
    const bool amountOk = (r.mode == WholeTemplateMode::Azzera || r.amountX != 0 || r.amountY != 0)
                          // A reduction by 100 % or more would fold the whole design onto 0 or past it.
                          && !(r.mode == WholeTemplateMode::Riduci && r.amountX >= 100);
    if (!regionOk || !amountOk) {
        error = QStringLiteral("Valori impostati non corretti");
        return false;
    }
    // Pointers to every placement: the header rows, the four detail tables, then the constants.
    // Figures are walked separately because their fields differ.
    std::vector<RecParDoc2 *> places;
    for (RecParDoc2 &p : t.header)
        places.push_back(&p);
    for (auto &table : t.detail)
        for (RecParDoc2 &p : table)
            places.push_back(&p);
    for (TemplateConstant &c : t.constants)
        places.push_back(&c.place);

    switch (r.mode) {
    case WholeTemplateMode::Azzera: {
        // A position left at 0, 0 is not in use and lies nowhere on the sheet: a
        // region from the top left corner must not clear every row whose second
        // position is unused.
        auto usedIn = [&r](double x, double y) { return (x != 0 || y != 0) && inRegion(r, x, y); };
        // A placement is reset whole when either of its used text positions lies in the region;
        // its bar-code position plays no part in the choice.
        for (RecParDoc2 *p : places)
            if (usedIn(p->x1, p->y1) || usedIn(p->x2, p->y2))
                *p = RecParDoc2();
        for (TemplateFigure &f : t.figures)
            if (usedIn(f.x1, f.y1) || usedIn(f.x2, f.y2)) {
                // The note is kept, so the row still shows what it was for while it becomes a
                // default figure.
                const QString note = f.note;
                f = TemplateFigure();
                f.note = note;
            }
        break;
    }
    case WholeTemplateMode::Trasla: {
        // Whether a point lies in the region is judged before it moves. A zero coordinate stays
        // zero so that an unused position is not placed: with amountX 5, x 20 becomes 25 while x 0
        // stays 0.
        auto move = [&r](double &x, double &y) {
            if (!inRegion(r, x, y))
                return;
            if (r.x && x != 0)
                x += r.amountX;
            if (r.y && y != 0)
                y += r.amountY;
        };
        for (RecParDoc2 *p : places) {
            move(p->x1, p->y1);
            move(p->x2, p->y2);
            move(p->xCodBar, p->yCodBar);
        }
        for (TemplateFigure &f : t.figures) {
            move(f.x1, f.y1);
            move(f.x2, f.y2);
        }
        break;
    }
    case WholeTemplateMode::Riduci: {
        // For example, 20 % gives a factor of 0.8. The same factor scales y as well, because
        // amountY is not read in this mode.
        const double f = 1.0 - r.amountX / 100.0;
        auto scalePoint = [&r, f](double &x, double &y) {
            if (!inRegion(r, x, y))
                return false;
            if (r.x && x != 0)
                x *= f;
            if (r.y && y != 0)
                y *= f;
            return true;
        };
        // Lengths and font sizes change only when x is reduced. The size scales by the square root
        // of the factor: size 10 at factor 0.64 becomes 8, while a length of 50 becomes 32.
        auto scaleText = [&r, f](double &len, int &size) {
            if (!r.x)
                return;
            len *= f;
            size = RoundEven(std::sqrt(std::max(0.0, double(size) * size * f)));
        };
        for (RecParDoc2 *p : places) {
            if (scalePoint(p->x1, p->y1))
                scaleText(p->Lung1, p->Size1);
            if (scalePoint(p->x2, p->y2))
                scaleText(p->Lung2, p->Size2);
            // The bar code's position is scaled, but its height and width are not.
            scalePoint(p->xCodBar, p->yCodBar);
        }
        for (TemplateFigure &fig : t.figures) {
            scalePoint(fig.x1, fig.y1);
            scalePoint(fig.x2, fig.y2);
        }
        TemplatePage &pg = t.page;
        // Both sheet checks use the sheet as it was before the operation.
        const int widthBefore = pg.sheetWidth;
        const int heightBefore = pg.effectiveHeight();
        // The sheet is scaled only when the region covers the whole width from 1: a width of 210
        // at factor 0.8 becomes 168, and the left space, the picture x positions and the imprint X
        // scale with it.
        if (r.x && r.xFrom <= 1 && r.xTo >= widthBefore) {
            pg.sheetWidth = roundedScale(pg.sheetWidth, f);
            pg.leftSpace = roundedScale(pg.leftSpace, f);
            for (TemplateImage &im : t.images) {
                im.x1 = roundedScale(im.x1, f);
                im.x2 = roundedScale(im.x2, f);
            }
            pg.imprintX = roundedScale(pg.imprintX, f);
        }
        if (r.y && r.yFrom <= 1 && r.yTo >= heightBefore) {
            // A sheetHeight of 0 stays 0, so its effective height keeps following the already
            // scaled width.
            pg.sheetHeight = roundedScale(pg.sheetHeight, f);
            pg.topSpace = roundedScale(pg.topSpace, f);
            pg.detailStep = roundedScale(pg.detailStep, f);
            for (TemplateImage &im : t.images) {
                im.y1 = roundedScale(im.y1, f);
                im.y2 = roundedScale(im.y2, f);
            }
            pg.imprintY = roundedScale(pg.imprintY, f);
        }
        break;
    }
    }
    return true;
}

// ---- pictures -------------------------------------------------------------------------

void ApplyImagePreset(PrintTemplate &t, ImagePreset preset)
{
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool any = false;
    // Only figures that draw: every empty row has the default thickness 1.
    for (const TemplateFigure &f : t.figures) {
        if (f.thickness <= 0 || f.kind <= 0)
            continue;
        if (!any) {
            xmin = f.x1, xmax = f.x2, ymin = f.y1, ymax = f.y2;
            any = true;
            continue;
        }
        xmin = std::min(xmin, f.x1);
        xmax = std::max(xmax, f.x2);
        ymin = std::min(ymin, f.y1);
        ymax = std::max(ymax, f.y2);
    }
    const int width = t.page.sheetWidth;
    const int height = t.page.effectiveHeight();
    // With no drawing figure, the bounds default to an inset of the sheet: 3 to width − 6 across
    // and 3 to height − 6 down.
    if (!any) {
        xmin = 3;
        xmax = width - 6;
        ymin = 3;
        ymax = height - 6;
    }
    // The horizontal middle of the bounds: for example, 10 to 200 gives 105.
    const int mid = RoundEven(xmin + (xmax - xmin) / 2);
    switch (preset) {
    case ImagePreset::LogoLeft:
    case ImagePreset::LogoRight: {
        TemplateImage &im = t.images[0];
        im.fileName = QStringLiteral("Logo1.bmp");
        // The left logo takes xmin to the middle, the right logo takes the middle to xmax. Both
        // use picture slot 0 in a fixed band from 1 to 42, centred across only; the insert flag is
        // not changed.
        im.x1 = preset == ImagePreset::LogoLeft ? RoundEven(xmin) : mid;
        im.x2 = preset == ImagePreset::LogoLeft ? mid : RoundEven(xmax);
        im.y1 = 1;
        im.y2 = 42;
        im.centreX = true;
        im.centreY = false;
        break;
    }
    case ImagePreset::Watermark: {
        // The watermark uses slot 1, starts 3 in from the left bound, fills a fixed vertical band
        // and is centred both ways.
        TemplateImage &im = t.images[1];
        im.fileName = QStringLiteral("Logo1-f.bmp");
        im.x1 = RoundEven(xmin + 3);
        im.x2 = RoundEven(xmax);
        im.y1 = 111;
        im.y2 = 180;
        im.centreX = true;
        im.centreY = true;
        break;
    }
    case ImagePreset::FullPage: {
        TemplateImage &im = t.images[0];
        // The full-page picture keeps slot 0's file name and stretches to edges clamped near the
        // sheet's border. With width 210, an xmax of 204 stays 204 and an xmax of 150 is raised to
        // 198.
        im.x1 = Clamp(RoundEven(xmin), 1, 10);
        im.x2 = Clamp(RoundEven(xmax), width - 12, width - 1);
        im.y1 = Clamp(RoundEven(ymin), 1, 6);
        im.y2 = Clamp(RoundEven(ymax), height - 12, height - 3);
        im.centreX = false;
        im.centreY = false;
        break;
    }
    }
}

// ---- paths ------------------------------------------------------------------------------

EditorPaths TemplateEditorPaths(const QString &folder, const QString &name, const QString &extension)
{
    EditorPaths p;
    // The chooser lists names capitalised its own way: the file that exists
    // under another case is the one edited, never a second file beside it.
    p.current = ExistingPathIgnoringCase(BuildFileName(folder, name, extension));
    const QString base = BaseNameSafe(name);
    // A name whose base already ends in "_PDF", in any case, is its own duplicate; any other name
    // looks for base + "_Pdf".
    if (base.right(4).toUpper() == QStringLiteral("_PDF"))
        p.duplicate = p.current;
    else
        p.duplicate = ExistingPathIgnoringCase(BuildFileName(folder, PdfDuplicateBaseName(base), extension));
    return p;
}

// ---- chooser ------------------------------------------------------------------------------

const QList<TemplateCategory> &TemplateCategories()
{
    // Each code is matched as a substring of a template name, hyphens included, so "-im-" marks an
    // immediate invoice.
    static const QList<TemplateCategory> list = {
        {QStringLiteral("-im-"), QStringLiteral("Fattura Immediata")},
        {QStringLiteral("-ca-"), QStringLiteral("Codice Articolo")},
        {QStringLiteral("-pg-"), QStringLiteral("Cond. di Pagamento")},
        {QStringLiteral("-vt-"), QStringLiteral("Vettore")},
        {QStringLiteral("-sz-"), QStringLiteral("Elenco Scadenze")},
        {QStringLiteral("-sf-"), QStringLiteral("Sfondo")},
        {QStringLiteral("-um-"), QStringLiteral("Unità di Misura")},
        {QStringLiteral("-sc-"), QStringLiteral("Sconti")},
        {QStringLiteral("-ft-"), QStringLiteral("Foto Articoli")},
        {QStringLiteral("-cl-"), QStringLiteral("Numero Colli")},
        {QStringLiteral("-cn-"), QStringLiteral("Condizioni di Vendita")},
        {QStringLiteral("-ra-"), QStringLiteral("Ritenuta d'acconto")},
        {QStringLiteral("-ag-"), QStringLiteral("Agente")},
        {QStringLiteral("-sp-"), QStringLiteral("Spese/Trasporto/CONAI")},
        {QStringLiteral("-lt-"), QStringLiteral("Lotti")},
        {QStringLiteral("-pe-"), QStringLiteral("Peso")},
        {QStringLiteral("-cb-"), QStringLiteral("Codice a Barre")},
        {QStringLiteral("-lg-"), QStringLiteral("Logo Azienda")},
        {QStringLiteral("-vs-"), QStringLiteral("Vuoto / Resi")},
        {QStringLiteral("-lo-"), QStringLiteral("Lettura Ottica")},
        {QStringLiteral("-py-"), QStringLiteral("Split Payment")},
    };
    return list;
}

bool InTemplateCategory(const QString &name, const QString &code)
{
    // Names are capitalised and codes lower case: compare without regard to case.
    return (name + QLatin1Char('-')).contains(code, Qt::CaseInsensitive);
}

QStringList TemplateNamesInFolder(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    // Only files ending in .Pmp are listed, and each base name is capitalised before being added;
    // blank names are dropped.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.Pmp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &fi : files) {
        const QString name = CapitaliseFirst(BaseNameSafe(fi.fileName()));
        if (NotBlank(name))
            names.append(name);
    }
    // Sorted as the list shows them, by the cleaned name.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString TemplateDisplayName(const QString &name)
{
    // A name that holds a hyphen and a run of three spaces is shown by its first word only.
    if (name.contains(QLatin1Char('-')) && name.contains(QStringLiteral("   ")))
        return FirstWord(name);
    return name;
}

// Without negate, a name is kept only if it is in every code; with negate, only if it is in none
// of them. An empty code list keeps every name.
QList<ChooserTemplateEntry> FilterTemplateNames(const QStringList &names, const QStringList &codes, bool negate)
{
    QList<ChooserTemplateEntry> out;
    for (const QString &n : names) {
        bool keep = true;
        for (const QString &code : codes) {
            const bool in = InTemplateCategory(n, code);
            if (negate ? in : !in) {
                keep = false;
                break;
            }
        }
        if (keep)
            out.append({n, TemplateDisplayName(n)});
    }
    return out;
}

// Each category appears once, if at least one name belongs to it, and the descriptions are sorted
// without regard to case.
QStringList CategoriesOffered(const QStringList &names)
{
    QStringList out;
    for (const TemplateCategory &c : TemplateCategories())
        for (const QString &n : names)
            if (InTemplateCategory(n, c.code)) {
                out.append(c.description);
                break;
            }
    out.sort(Qt::CaseInsensitive);
    return out;
}

// An exact match on the description gives its code; an unknown description gives an empty code.
QString CategoryCode(const QString &description)
{
    for (const TemplateCategory &c : TemplateCategories())
        if (c.description == description)
            return c.code;
    return QString();
}
