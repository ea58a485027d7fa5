/*
 * Tests the editor-side template operations: the grids that show a template and read it back,
 * single-cell normalisation on Tab or Enter, row duplicate, delete and paste through a clipboard
 * file, extents and centring, and picking the row drawn at a point. They also cover the
 * whole-template reduce, move and clear operations, picture presets, editor paths and the
 * chooser's name lists. TemplateOpsTest gives each test a reset template t on a 210 × 297 sheet
 * with detail step 5. Grid cells use comma decimals, blanks for zero and space-grouped thousands.
 * GridCells rows are 0-based, while the number column and PickedRow count from 1.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>

#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "printing/defaulttemplates.h"
#include "printing/templateops.h"
#include "support/testenv.h"

namespace {

using quarztest::Dialogs;

class TemplateOpsTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetMixGlobal();
        // ResetTemplate clears t; the sheet size and step set next are what the extents, centring
        // and reduce tests compute from.
        ResetTemplate(t);
        t.page.sheetWidth = 210;
        t.page.sheetHeight = 297;
        t.page.detailStep = 5;
    }
    PrintTemplate t;
};

// A placement with only its first position, length and font size set; all other fields keep their
// defaults.
RecParDoc2 placed(double x, double y, double len, int size = 10)
{
    RecParDoc2 p;
    p.x1 = x;
    p.y1 = y;
    p.Lung1 = len;
    p.Size1 = size;
    return p;
}

// Takes the first corner and then the second: x1, y1, x2, y2.
TemplateFigure figure(int kind, double x1, double y1, double x2, double y2)
{
    TemplateFigure f;
    f.kind = kind;
    f.x1 = x1, f.y1 = y1, f.x2 = x2, f.y2 = y2;
    return f;
}

// ---- grids --------------------------------------------------------------------------

TEST_F(TemplateOpsTest, EveryGridReadsBackTheTemplateItShows)
{
    // A shipped template with content in every grid. Showing each grid and reading its cells into
    // a copy must leave the copy equal and raise no bad flag.
    const PrintTemplate shipped = BuildDefaultTemplate(1);
    PrintTemplate copy = shipped;
    bool bad = false;
    // The loop relies on the grid kinds running without gaps from GridHeader to GridFigures.
    for (int g = GridHeader; g <= GridFigures; ++g)
        ReadTemplateGridCells(copy, g, TemplateGridCells(shipped, g), bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(copy, shipped);

    // Onto an empty template (no stored value to fall back on) the grids read
    // back to the same texts; values finer than two decimals are rounded.
    PrintTemplate fresh;
    // fresh takes from shipped only the parts no grid covers: page, pictures and description.
    // Every grid value then comes from cell text alone, which rounds to two decimals, so the check
    // compares cells rather than templates.
    ResetTemplate(fresh);
    fresh.page = shipped.page;
    fresh.images = shipped.images;
    fresh.description = shipped.description;
    for (int g = GridHeader; g <= GridFigures; ++g)
        ReadTemplateGridCells(fresh, g, TemplateGridCells(shipped, g), bad);
    EXPECT_FALSE(bad);
    for (int g = GridHeader; g <= GridFigures; ++g)
        EXPECT_EQ(TemplateGridCells(fresh, g), TemplateGridCells(shipped, g)) << g;
}

// Blanks around a prefix or a suffix are printed: showing and reading back keeps them.
TEST_F(TemplateOpsTest, TextsReadBackAsShown)
{
    t.header[0] = placed(100, 50, 40);
    // Blanks around the prefix, the suffix, the constant text and the figure note must all survive
    // showing and reading back.
    t.header[0].Prefisso = QStringLiteral("N.  ");
    t.header[0].Suffisso = QStringLiteral("  kg");
    t.detail[DetailCemento][1].Suffisso = QStringLiteral(" ");
    // Constants take the text first, then the placement.
    t.constants[0] = {QStringLiteral("  Firma"), placed(20, 250, 60)};
    t.figures[0] = figure(FigureLine, 10, 40, 200, 40);
    t.figures[0].note = QStringLiteral(" Orizzontale ");
    PrintTemplate copy = t;
    bool bad = false;
    for (int g = GridHeader; g <= GridFigures; ++g)
        ReadTemplateGridCells(copy, g, TemplateGridCells(t, g), bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(copy, t);
}

TEST_F(TemplateOpsTest, CellTextsAndCaptions)
{
    // 12.5 shows as "12,5", the zero Y1 as an empty cell, and 1234.5 grouped as "1 234,5", unlike
    // the file's "1234,5".
    t.header[0] = placed(12.5, 0, 1234.5);
    // DisParamOk shows as "S" in the PcOff column; the untouched bar-code flag is compared trimmed
    // and must be blank.
    t.header[0].DisParamOk = true;
    t.header[0].Alln1 = 102;
    t.detail[DetailCemento][0].hCodBar = 10;
    t.constants[4].text = QStringLiteral("Firma");
    t.figures[0] = figure(FigureLine, 1, 2, 3, 4);

    const GridCells header = TemplateGridCells(t, GridHeader);
    // One grid row per header placement, 240; the figure grid below has 180.
    ASSERT_EQ(header.size(), 240);
    EXPECT_EQ(header[0][PcNumber], QStringLiteral("1"));
    EXPECT_EQ(header[0][PcX1], QStringLiteral("12,5"));
    EXPECT_EQ(header[0][PcY1], QString()); // zero shows as an empty cell
    EXPECT_EQ(header[0][PcL1], QStringLiteral("1 234,5"));
    EXPECT_EQ(header[0][PcOff], QStringLiteral("S"));
    EXPECT_EQ(header[0][PcBarOff].trimmed(), QString());
    EXPECT_EQ(header[0][PcAlign1], QStringLiteral("102"));
    // The Field column of header and detail grids holds fixed captions per row, not data: index 1
    // is "Anno", index 72 "Targa automezzo", index 86 a dash, and cement index 15 has none.
    EXPECT_EQ(header[1][PcField], QStringLiteral("Anno"));
    EXPECT_EQ(header[72][PcField], QStringLiteral("Targa automezzo"));
    EXPECT_EQ(header[86][PcField], QStringLiteral("-"));

    const GridCells cement = TemplateGridCells(t, GridCemento);
    EXPECT_EQ(cement[0][PcField], QStringLiteral("Componenti"));
    EXPECT_EQ(cement[13][PcField], QStringLiteral("Acqua da umidità"));
    EXPECT_EQ(cement[14][PcField], QStringLiteral("Fuori tolleranza"));
    EXPECT_EQ(cement[15][PcField], QString());
    // Column headings differ by grid: the cement grid heads Y1 as "S1", while the water grid keeps
    // "Y2".
    EXPECT_EQ(EditorGridHeadings(GridCemento)[PcY1], QStringLiteral("S1"));
    EXPECT_EQ(EditorGridHeadings(GridAcqua)[PcY2], QStringLiteral("Y2"));

    // In the constants grid the Field column shows the constant's own text.
    EXPECT_EQ(TemplateGridCells(t, GridConstants)[4][PcField], QStringLiteral("Firma"));
    const GridCells figs = TemplateGridCells(t, GridFigures);
    ASSERT_EQ(figs.size(), 180);
    // A figure's kind shows as its number and name; an untouched figure shows thickness 1.
    EXPECT_EQ(figs[0][FcKind], QStringLiteral("2-Linea"));
    EXPECT_EQ(figs[1][FcThickness], QStringLiteral("1"));
}

TEST_F(TemplateOpsTest, ReadingBackBoundsValuesAndFlagsUnreadableNumbers)
{
    GridCells cells = TemplateGridCells(t, GridHeader);
    // Unreadable text gives 0 and sets bad. Out-of-range numbers are clamped: coordinates to
    // kMaxTemplateCoordinate, font size to kMaxEditorFontSize, style to 15, and alignment to below
    // 200.
    cells[0][PcX1] = QStringLiteral("abc");
    cells[0][PcX2] = QStringLiteral("99999999999");
    cells[0][PcSize1] = QStringLiteral("5000");
    cells[0][PcStyle1] = QStringLiteral("99");
    cells[0][PcAlign1] = QStringLiteral("99999");
    // The yes/no columns accept words: "si" turns DisParamOk on, and "no" leaves DisCodBarOk
    // false.
    cells[0][PcOff] = QStringLiteral("si");
    cells[0][PcBarOff] = QStringLiteral("no");
    bool bad = false;
    ReadTemplateGridCells(t, GridHeader, cells, bad);
    EXPECT_TRUE(bad);
    const RecParDoc2 &p = t.header[0];
    EXPECT_EQ(p.x1, 0);
    EXPECT_EQ(p.x2, kMaxTemplateCoordinate);
    EXPECT_EQ(p.Size1, kMaxEditorFontSize);
    EXPECT_EQ(p.Styl1t, 15);
    EXPECT_LT(p.Alln1, 200);
    EXPECT_TRUE(p.DisParamOk);
    EXPECT_FALSE(p.DisCodBarOk);

    GridCells figs = TemplateGridCells(t, GridFigures);
    // In the figure grid an unreadable kind gives 0, and a kind with trailing text keeps its
    // leading number; neither sets bad. A huge thickness is clamped to kMaxFigureThickness.
    figs[0][FcKind] = QStringLiteral("Linea");
    figs[1][FcKind] = QStringLiteral("5 qualcosa");
    figs[2][FcThickness] = QStringLiteral("100000");
    bad = false;
    ReadTemplateGridCells(t, GridFigures, figs, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(t.figures[0].kind, 0);
    EXPECT_EQ(t.figures[1].kind, 5);
    EXPECT_EQ(t.figures[2].thickness, kMaxFigureThickness);
}

TEST_F(TemplateOpsTest, CellsTheUserDidNotTouchKeepFinerValues)
{
    // 10.0625 shows as "10,06". Reading that unchanged cell keeps the stored 10.0625, while an
    // edited cell stores the typed value.
    t.header[3].x1 = 10.0625;
    GridCells cells = TemplateGridCells(t, GridHeader);
    EXPECT_EQ(cells[3][PcX1], QStringLiteral("10,06"));
    bool bad = false;
    PrintTemplate copy = t;
    ReadTemplateGridCells(copy, GridHeader, cells, bad);
    EXPECT_EQ(copy.header[3].x1, 10.0625);
    cells[3][PcX1] = QStringLiteral("10,07");
    ReadTemplateGridCells(copy, GridHeader, cells, bad);
    EXPECT_DOUBLE_EQ(copy.header[3].x1, 10.07);
}

TEST_F(TemplateOpsTest, TabOrEnterNormalisesTheCell)
{
    // Each case gives the grid, column and row, the typed text, the text of the cell above, the
    // normalised text and whether it is flagged bad.
    struct Case
    {
        int grid, col, row;
        QString text, above, expected;
        bool bad;
    };
    // A "+" takes the cell above (empty if that is empty), except in the font case at row 1, where
    // it stays. Blanks and trailing zeros go ("7,50" → "7,5"), zero becomes empty and "12*3" is
    // worked out to 36. A word in a number column stays and is reported. Yes/no columns give "S",
    // "N" or empty, prefixes are trimmed, and figure coordinates round to two decimals ("20,004" →
    // "20"). An unreadable thickness is left unflagged.
    const Case cases[] = {
        {GridHeader, PcX1, 5, QStringLiteral("+"), QStringLiteral("12,5"), QStringLiteral("12,5"), false},
        {GridHeader, PcX1, 5, QStringLiteral("+"), QString(), QString(), false},
        {GridHeader, PcFont1, 2, QStringLiteral("+"), QStringLiteral("Arial"), QStringLiteral("Arial"), false},
        {GridHeader, PcFont1, 1, QStringLiteral("+"), QStringLiteral("Arial"), QStringLiteral("+"), false},
        {GridHeader, PcL1, 3, QStringLiteral(" 7,50 "), QString(), QStringLiteral("7,5"), false},
        {GridHeader, PcL1, 3, QStringLiteral("0"), QString(), QString(), false},
        {GridHeader, PcL1, 3, QStringLiteral("12*3"), QString(), QStringLiteral("36"), false},
        {GridHeader, PcX1, 3, QStringLiteral("dieci"), QString(), QStringLiteral("dieci"), true},
        {GridHeader, PcOff, 3, QStringLiteral(" si"), QString(), QStringLiteral("S"), false},
        {GridHeader, PcBarOff, 3, QStringLiteral("no"), QString(), QStringLiteral("N"), false},
        {GridHeader, PcOff, 3, QStringLiteral("x"), QString(), QString(), false},
        {GridHeader, PcPrefix, 3, QStringLiteral(" N.\t"), QString(), QStringLiteral("N."), false},
        {GridFigures, FcX2, 3, QStringLiteral("20,004"), QString(), QStringLiteral("20"), false},
        {GridFigures, FcThickness, 3, QStringLiteral("abc"), QString(), QStringLiteral("abc"), false},
    };
    for (const Case &c : cases) {
        // The recorder is cleared per case, so the error check sees only that case's message,
        // which embeds the cell text.
        Dialogs().clear();
        bool bad = false;
        EXPECT_EQ(NormaliseEditorCell(c.grid, c.col, c.row, c.text, c.above, bad), c.expected) << c.text.toStdString();
        EXPECT_EQ(bad, c.bad) << c.text.toStdString();
        if (c.bad) {
            EXPECT_EQ(Dialogs().errorTexts(),
                      QStringList{QStringLiteral("Errore: Valore numerico errato (") + c.expected + QLatin1Char(')')});
        }
    }
}

// Whole-number columns show on Enter the whole number that will be stored, and
// what they show reads back as that number.
TEST_F(TemplateOpsTest, WholeNumberColumnsShowWhatIsStored)
{
    struct Case
    {
        int col;
        QString typed, shown;
        int stored;
        bool bad;
    };
    // Halves round up (10,5 → 11, 2,5 → 3) and 10,49 rounds down. Exponent form is accepted and
    // thousands are grouped with spaces. Zero and a negative colour show empty and store 0, and
    // oversized font sizes show and store kMaxEditorFontSize, 720.
    const Case cases[] = {
        {PcSize1, QStringLiteral("10,5"), QStringLiteral("11"), 11, false},
        {PcSize2, QStringLiteral("10,49"), QStringLiteral("10"), 10, false},
        {PcStyle1, QStringLiteral("7"), QStringLiteral("7"), 7, false},
        {PcColour1, QStringLiteral("1e3"), QStringLiteral("1 000"), 1000, false},
        {PcColour2, QStringLiteral("16777215"), QStringLiteral("16 777 215"), 16777215, false},
        {PcAlign1, QStringLiteral("2,5"), QStringLiteral("3"), 3, false},
        {PcAlign2, QStringLiteral("0"), QString(), 0, false},
        {PcSize1, QStringLiteral("abc"), QStringLiteral("abc"), 0, true},
        {PcSize1, QStringLiteral("5000"), QStringLiteral("720"), kMaxEditorFontSize, false},
        {PcSize2, QStringLiteral("99999999999"), QStringLiteral("720"), kMaxEditorFontSize, false},
        {PcColour1, QStringLiteral("-5"), QString(), 0, false},
    };
    for (const Case &c : cases) {
        const std::string what = c.typed.toStdString();
        Dialogs().clear();
        bool badCell = false;
        // Normalises as on Enter, then puts the shown text into the constants cell at index 2,
        // reads the grid back and checks the stored integer and the bad flag.
        const QString shown = NormaliseEditorCell(GridConstants, c.col, 3, c.typed, QString(), badCell);
        EXPECT_EQ(shown, c.shown) << what;
        EXPECT_EQ(badCell, c.bad) << what;
        EXPECT_EQ(Dialogs().errorTexts().size(), c.bad ? 1 : 0) << what;

        GridCells cells = TemplateGridCells(t, GridConstants);
        cells[2][c.col] = shown;
        PrintTemplate read = t;
        bool badRead = false;
        ReadTemplateGridCells(read, GridConstants, cells, badRead);
        EXPECT_EQ(badRead, c.bad) << what;
        const RecParDoc2 &p = read.constants[2].place;
        // Picks the field behind the column; any column not named earlier in the chain is taken as
        // PcAlign2.
        const int value = c.col == PcSize1 ? p.Size1 : c.col == PcSize2 ? p.Size2 : c.col == PcStyle1 ? p.Styl1t
                        : c.col == PcColour1 ? p.Colr1 : c.col == PcColour2 ? p.Colr2 : c.col == PcAlign1 ? p.Alln1
                        : p.Alln2;
        EXPECT_EQ(value, c.stored) << what;
        // Shown again as stored: opening the template shows the same text.
        if (!c.bad) {
            read.constants[2].text = t.constants[2].text;
            EXPECT_EQ(TemplateGridCells(read, GridConstants)[2][c.col], shown) << what;
        }
    }
}

// A whole number typed without Enter still reads back as the nearest whole number.
TEST_F(TemplateOpsTest, UntidiedWholeNumbersReadBackRounded)
{
    // Typed without Enter, so NormaliseEditorCell never runs: "10,50" still stores 11 and "1,5"
    // stores 2.
    GridCells cells = TemplateGridCells(t, GridHeader);
    cells[0][PcSize1] = QStringLiteral("10,50");
    cells[0][PcStyle1] = QStringLiteral("1,5");
    bool bad = false;
    ReadTemplateGridCells(t, GridHeader, cells, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(t.header[0].Size1, 11);
    EXPECT_EQ(t.header[0].Styl1t, 2);
}

// ---- rows and the clipboard file ----------------------------------------------------------

TEST_F(TemplateOpsTest, DuplicateAndDeleteRowsByGridKind)
{
    t.header[0] = placed(1, 2, 3);
    t.header[1] = placed(7, 8, 9);
    t.constants[0] = {QStringLiteral("A"), placed(1, 1, 1)};
    t.constants[1] = {QStringLiteral("B"), placed(2, 2, 2)};
    t.constants[239] = {QStringLiteral("Ultima"), placed(3, 3, 3)};

    // Detail and header rows: the next row is overwritten, captions stay.
    GridCells h = TemplateGridCells(t, GridHeader);
    // In the header grid, duplicating index 0 overwrites index 1's values while index 1 keeps its
    // caption "Anno". Deleting index 0 empties its values but keeps its number and caption.
    DuplicateGridRow(h, GridHeader, 0);
    EXPECT_EQ(h[1][PcX1], QStringLiteral("1"));
    EXPECT_EQ(h[1][PcField], QStringLiteral("Anno"));
    DeleteGridRow(h, GridHeader, 0);
    EXPECT_EQ(h[0][PcX1], QString());
    EXPECT_EQ(h[0][PcNumber], QStringLiteral("1"));
    EXPECT_EQ(h[0][PcField], TemplateGridCells(t, GridHeader)[0][PcField]);

    // Constants: a copy is inserted and the last row is lost.
    GridCells c = TemplateGridCells(t, GridConstants);
    // In the constants grid, duplicating inserts a copy and shifts later rows down, renumbering
    // them, and the last row ("Ultima") drops off. Deleting shifts rows up and appends an empty
    // row, so the grid stays at 240 rows.
    DuplicateGridRow(c, GridConstants, 0);
    EXPECT_EQ(c[0][PcField], QStringLiteral("A"));
    EXPECT_EQ(c[1][PcField], QStringLiteral("A"));
    EXPECT_EQ(c[2][PcField], QStringLiteral("B"));
    EXPECT_EQ(c[2][PcNumber], QStringLiteral("3"));
    EXPECT_EQ(c[239][PcField], QString());
    DeleteGridRow(c, GridConstants, 0);
    EXPECT_EQ(c[1][PcField], QStringLiteral("B"));
    EXPECT_EQ(c[239][PcField], QString());
    EXPECT_EQ(c.size(), 240);

    GridCells f = TemplateGridCells(t, GridFigures);
    // After a delete in the figure grid, the last row shows a default figure, thickness 1,
    // numbered 180.
    DeleteGridRow(f, GridFigures, 3);
    EXPECT_EQ(f[179][FcThickness], QStringLiteral("1"));
    EXPECT_EQ(f[179][FcNumber], QStringLiteral("180"));
}

TEST_F(TemplateOpsTest, ClipboardFileCarriesRowsBetweenTemplates)
{
    const QString work = folder();
    PrintTemplate a = t;
    a.detail[DetailAggregati][2] = placed(40, 50, 30);
    // A "|" would clash with the clipboard's field separator, so it is carried as a blank, both in
    // the line and in the pasted prefix.
    a.detail[DetailAggregati][2].Prefisso = QStringLiteral("a|b");
    a.detail[DetailAggregati][3] = placed(70, 50, 20);
    const GridCells ca = TemplateGridCells(a, GridAggregati);
    QString error;
    // The first write starts the file; the second, with the append flag true, adds a line.
    ASSERT_TRUE(WriteTemplateClipboard(work, GridAggregati, ca[2], false, error)) << error.toStdString();
    ASSERT_TRUE(WriteTemplateClipboard(work, GridAggregati, ca[3], true, error));
    const QStringList lines = ReadTemplateClipboard(work, GridAggregati);
    ASSERT_EQ(lines.size(), 2);
    // A line holds the row's caption, then L1, X1 and Y1, each followed by "|": placed(40, 50, 30)
    // gives "Assorbimento|30|40|50|".
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Assorbimento|30|40|50|")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("|a b|")));
    EXPECT_TRUE(QFile::exists(QDir(work).filePath(QStringLiteral("AppModPdp.tmp"))));

    // Into another template, from its row 1: the captions stay those of the target.
    PrintTemplate b = t;
    GridCells cb = TemplateGridCells(b, GridAggregati);
    // Pasting from index 0 fills indexes 0 and 1 in line order, while the captions stay the
    // target's own.
    PasteGridRows(cb, GridAggregati, 0, lines);
    bool bad = false;
    ReadTemplateGridCells(b, GridAggregati, cb, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(cb[0][PcField], QStringLiteral("Componenti"));
    EXPECT_EQ(b.detail[DetailAggregati][0].x1, 40);
    EXPECT_EQ(b.detail[DetailAggregati][0].Prefisso, QStringLiteral("a b"));
    EXPECT_EQ(b.detail[DetailAggregati][1].x1, 70);

    // Rewriting starts the file again.
    ASSERT_TRUE(WriteTemplateClipboard(work, GridAggregati, ca[3], false, error));
    EXPECT_EQ(ReadTemplateClipboard(work, GridAggregati).size(), 1);
    // The figure grid has its own file; a missing file pastes nothing.
    EXPECT_TRUE(ReadTemplateClipboard(work, GridFigures).isEmpty());
}

TEST_F(TemplateOpsTest, PastingIntoAUsedConstantsRowInsertsAboveIt)
{
    t.constants[4] = {QStringLiteral("Esistente"), placed(5, 5, 5)};
    // The empty middle line is skipped, so only two rows are inserted.
    const QStringList lines = {QStringLiteral("Uno|10|20|30|"), QString(), QStringLiteral("Due|11|21|31|")};
    GridCells c = TemplateGridCells(t, GridConstants);
    // Pasting at a used constants row inserts above it: "Esistente" moves from index 4 to 6 and is
    // renumbered 7. The second line's fourth field, 31, lands in Y1.
    PasteGridRows(c, GridConstants, 4, lines);
    EXPECT_EQ(c[4][PcField], QStringLiteral("Uno"));
    EXPECT_EQ(c[4][PcL1], QStringLiteral("10"));
    EXPECT_EQ(c[5][PcField], QStringLiteral("Due"));
    EXPECT_EQ(c[5][PcY1], QStringLiteral("31"));
    EXPECT_EQ(c[6][PcField], QStringLiteral("Esistente"));
    EXPECT_EQ(c[6][PcNumber], QStringLiteral("7"));
}

// ---- extents, centring and the point pick -------------------------------------------------------

TEST_F(TemplateOpsTest, ExtentsCoverActivePositionsAndDrawnFigures)
{
    t.header[0] = placed(20, 30, 50);
    // With Y 300 this row would raise maxY, but it is switched off and left out.
    t.header[1] = placed(5, 300, 500);
    t.header[1].DisParamOk = true; // ignored
    t.detail[DetailAcqua][0] = placed(0, 0, 10); // zero point: only the maximum counts
    t.figures[0] = figure(FigureRectangle, 15, 25, 180, 280);
    t.figures[1] = figure(FigureRectangle, 1, 1, 400, 400);
    // A figure with thickness 0 is not drawn, so its corners do not count.
    t.figures[1].thickness = 0; // not drawn
    const TemplateExtents e = ComputeExtents(t);
    // The first figure sets all four limits; header row 1 lies inside it.
    EXPECT_EQ(e.minX, 15);
    EXPECT_EQ(e.maxX, 180);
    EXPECT_EQ(e.minY, 25);
    EXPECT_EQ(e.maxY, 280);
    EXPECT_EQ(ExtentsText(e),
              QStringLiteral("Dimensioni Schema: - Orizzontali Min 15   Max 180  - Verticali Min 25   Max 280"));
    // (210 − 180 − 15 + 1) / 2 = 8
    EXPECT_EQ(CentredLeftSpace(t, e), 8);
    t.figures[0].x2 = 300;
    // Content wider than the sheet gives a left space of 0, not a negative one.
    EXPECT_EQ(CentredLeftSpace(t, ComputeExtents(t)), 0);

    PrintTemplate empty;
    ResetTemplate(empty);
    empty.page.sheetWidth = 210;
    // With nothing placed, the minima stay at the sheet size and the maximum at 0. The 297 is the
    // effective height, since the stored height is 0.
    const TemplateExtents none = ComputeExtents(empty);
    EXPECT_EQ(none.minX, 210);
    EXPECT_EQ(none.minY, 297);
    EXPECT_EQ(none.maxX, 0);
}

TEST_F(TemplateOpsTest, PointPickFindsTheFirstRowDrawnThere)
{
    t.header[0] = placed(10, 10, 20);
    t.detail[DetailAggregati][2] = placed(100, 80, 40, 10);
    // Same placement as index 2; the pick returns the earlier row.
    t.detail[DetailAggregati][4] = placed(100, 80, 40, 10);
    t.constants[0] = {QStringLiteral("x"), placed(150, 150, 20)};
    t.constants[0].place.DisParamOk = true;
    t.figures[0] = figure(FigureLine, 20, 200, 120, 200);
    t.figures[1] = figure(FigureRectangle, 20, 220, 120, 260);
    // Header index 5's bar code is found at 65, 35 although its text lies elsewhere.
    t.header[5].xCodBar = 50;
    t.header[5].yCodBar = 30;
    t.header[5].hCodBar = 10;
    t.header[5].Lung1 = 5; // active, its text elsewhere
    t.header[5].x1 = 190;
    t.header[5].y1 = 290;

    struct Case
    {
        double x, y;
        int grid, row;
    };
    // Rows come back 1-based. The first case hits aggregate index 2 inside its box with |dy| 1.5
    // within size 10 / 5 = 2; 3 below the centre line is outside.
    const Case cases[] = {
        {120, 81.5, GridAggregati, 3},  // inside the box, |dy| within size / 5
        {120, 83, GridNone, 0},         // 3 below the centre line: outside
        {120, 90, GridNone, 0},         // where the second aggregate prints: not searched
        {155, 150, GridNone, 0},        // inactive constant stops the search
        {70, 200.5, GridFigures, 1},
        {120.5, 240, GridFigures, 2},   // on the right edge
        {70, 240, GridNone, 0},         // inside the box, far from its edges
        {65, 35, GridHeader, 6},        // bar-code area
        {15, 10, GridHeader, 1},
    };
    for (const Case &c : cases) {
        // A miss returns GridNone with row 0.
        const PickedRow r = FindRowAtPoint(t, c.x, c.y);
        EXPECT_EQ(r.grid, c.grid) << c.x << "," << c.y;
        EXPECT_EQ(r.row, c.row) << c.x << "," << c.y;
    }
}

// ---- whole-template operations ---------------------------------------------------------

TEST_F(TemplateOpsTest, ReduceTenPercentOfTheWholeSheet)
{
    t.page.topSpace = 10;
    t.page.leftSpace = 20;
    t.page.detailStep = 6;
    t.header[0] = placed(100, 50, 40, 10);
    t.header[0].hCodBar = 12;
    t.header[0].sCodBar = 0.3;
    t.header[0].xCodBar = 30;
    t.header[0].yCodBar = 60;
    t.figures[0] = figure(FigureRectangle, 10, 20, 200, 280);
    t.images[0].x1 = 10;
    t.images[0].y2 = 42;
    WholeTemplateRequest r;
    r.mode = WholeTemplateMode::Riduci;
    // Both axes are ticked but only amountX is set, and Y still shrinks by the same 10%.
    r.x = r.y = true;
    r.amountX = 10;
    QString error;
    // Positions scale from 0 (100 → 90, 50 → 45). Sheet, margins, step and picture corners are
    // rounded to whole numbers: 297 × 0.9 = 267.3 → 267, 6 × 0.9 = 5.4 → 5 and 42 × 0.9 = 37.8 →
    // 38.
    ASSERT_TRUE(ApplyWholeTemplateOperation(t, r, error));
    EXPECT_EQ(t.page.sheetWidth, 189);
    EXPECT_EQ(t.page.sheetHeight, 267);
    EXPECT_EQ(t.page.topSpace, 9);
    EXPECT_EQ(t.page.leftSpace, 18);
    EXPECT_EQ(t.page.detailStep, 5);
    EXPECT_EQ(t.images[0].x1, 9);
    EXPECT_EQ(t.images[0].y2, 38);
    const RecParDoc2 &p = t.header[0];
    EXPECT_DOUBLE_EQ(p.x1, 90);
    EXPECT_DOUBLE_EQ(p.y1, 45);
    EXPECT_DOUBLE_EQ(p.Lung1, 36);
    // Font size scales by the square root of both factors, √(10² × 0.9 × 0.9) = 9, while bar
    // height and module width are kept.
    EXPECT_EQ(p.Size1, 9);
    EXPECT_DOUBLE_EQ(p.xCodBar, 27);
    EXPECT_DOUBLE_EQ(p.yCodBar, 54);
    EXPECT_EQ(p.hCodBar, 12);
    EXPECT_EQ(p.sCodBar, 0.3);
    EXPECT_DOUBLE_EQ(t.figures[0].x2, 180);
    EXPECT_DOUBLE_EQ(t.figures[0].y2, 252);
}

TEST_F(TemplateOpsTest, ReduceOfPartOfTheSheetLeavesTheSheetAlone)
{
    t.header[0] = placed(100, 50, 40, 10);
    t.header[1] = placed(10, 50, 40, 10);
    WholeTemplateRequest r;
    r.mode = WholeTemplateMode::Riduci;
    r.x = true;
    // Only X from 50 on is halved. Header row 1 at X 100 becomes 50, so it is scaled from 0 and
    // not from xFrom; row 2 at X 10 lies outside. The sheet width is unchanged.
    r.xFrom = 50;
    r.amountX = 50;
    QString error;
    ASSERT_TRUE(ApplyWholeTemplateOperation(t, r, error));
    EXPECT_EQ(t.page.sheetWidth, 210);
    EXPECT_DOUBLE_EQ(t.header[0].x1, 50);
    EXPECT_DOUBLE_EQ(t.header[0].y1, 50); // Y not ticked
    EXPECT_EQ(t.header[0].Size1, 7);      // √(100 × 0,5) ≈ 7,07
    EXPECT_DOUBLE_EQ(t.header[1].x1, 10); // outside the region
}

TEST_F(TemplateOpsTest, MoveLeavesUnusedZerosAtZero)
{
    t.header[0] = placed(100, 50, 40);
    t.header[0].x2 = 0;
    t.header[0].y2 = 60;
    t.figures[0] = figure(FigureLine, 0, 20, 200, 20);
    t.constants[0] = {QStringLiteral("Testo"), placed(300, 50, 10)}; // outside x ≤ 250
    WholeTemplateRequest r;
    r.mode = WholeTemplateMode::Trasla;
    r.xTo = 250;
    r.x = r.y = true;
    r.amountX = 5;
    r.amountY = -3;
    QString error;
    // Zero coordinates count as unused and stay 0 (x2, xCodBar, the figure's x1). The empty header
    // row stays empty, and the constant at X 300, outside the region, does not move.
    ASSERT_TRUE(ApplyWholeTemplateOperation(t, r, error));
    EXPECT_EQ(t.header[0].x1, 105);
    EXPECT_EQ(t.header[0].y1, 47);
    EXPECT_EQ(t.header[0].x2, 0);
    EXPECT_EQ(t.header[0].y2, 57);
    EXPECT_EQ(t.header[0].xCodBar, 0);
    EXPECT_EQ(t.header[1], RecParDoc2());
    EXPECT_EQ(t.figures[0].x1, 0);
    EXPECT_EQ(t.figures[0].x2, 205);
    EXPECT_EQ(t.figures[0].y1, 17);
    EXPECT_EQ(t.constants[0].place.x1, 300);
    EXPECT_EQ(t.page.sheetWidth, 210);
}

TEST_F(TemplateOpsTest, ClearEmptiesWhatLiesInTheRegion)
{
    t.header[0] = placed(100, 50, 40);
    t.header[1] = placed(10, 10, 40);
    t.constants[0] = {QStringLiteral("Testo"), placed(120, 60, 10)};
    t.figures[0] = figure(FigureLine, 90, 40, 200, 40);
    t.figures[0].note = QStringLiteral("Orizzontale");
    WholeTemplateRequest r;
    r.mode = WholeTemplateMode::Azzera;
    r.xFrom = 80;
    r.yFrom = 30;
    r.yTo = 100;
    QString error;
    // A placement inside the region is reset whole. A constant keeps its text and a figure its
    // note, while the figure's kind becomes 0.
    ASSERT_TRUE(ApplyWholeTemplateOperation(t, r, error));
    EXPECT_EQ(t.header[0], RecParDoc2());
    EXPECT_EQ(t.header[1].x1, 10);
    EXPECT_EQ(t.constants[0].text, QStringLiteral("Testo"));
    EXPECT_EQ(t.constants[0].place, RecParDoc2());
    EXPECT_EQ(t.figures[0].kind, 0);
    EXPECT_EQ(t.figures[0].note, QStringLiteral("Orizzontale"));
}

// The region's top left corner at 0, 0 is where every unused position lies.
TEST_F(TemplateOpsTest, ClearFromTheTopLeftCornerKeepsRowsWhoseOtherPositionIsUnused)
{
    t.header[0] = placed(150, 200, 40);        // second position unused
    t.header[1] = placed(20, 10, 30);          // inside
    t.header[2] = placed(150, 210, 40);
    t.header[2].x2 = 30, t.header[2].y2 = 20;  // second position inside
    t.detail[DetailAggregati][0] = placed(60, 120, 20);
    t.constants[0] = {QStringLiteral("Testo"), placed(150, 220, 10)};
    t.figures[0] = figure(FigureRectangle, 10, 150, 200, 280);
    t.figures[1] = figure(FigureLine, 5, 30, 90, 30);
    WholeTemplateRequest r;
    r.mode = WholeTemplateMode::Azzera;
    r.xTo = 100;
    r.yTo = 60;
    const PrintTemplate before = t;
    QString error;
    // A row is cleared when any used position lies in the region; a second position left at 0, 0
    // does not count, so header row 1 stays. The rectangle's first corner has X 10 in range but Y
    // 150 outside, so it stays, while the line lies inside and is cleared.
    ASSERT_TRUE(ApplyWholeTemplateOperation(t, r, error));
    EXPECT_EQ(t.header[0], before.header[0]);
    EXPECT_EQ(t.header[1], RecParDoc2());
    EXPECT_EQ(t.header[2], RecParDoc2());
    EXPECT_EQ(t.detail[DetailAggregati][0], before.detail[DetailAggregati][0]);
    EXPECT_EQ(t.constants[0].place, before.constants[0].place);
    EXPECT_EQ(t.figures[0], before.figures[0]);
    EXPECT_EQ(t.figures[1].kind, 0);
}

TEST_F(TemplateOpsTest, BadRegionsAndMissingAmountsAreRefused)
{
    // The lambda sets header row 1 on t itself and returns a copy, so before and t start equal.
    const PrintTemplate before = [this] {
        t.header[0] = placed(100, 50, 40);
        return t;
    }();
    struct Case
    {
        WholeTemplateMode mode;
        int xFrom, xTo, yFrom, yTo, ax, ay;
        bool ok;
    };
    // Refused: xFrom above xTo, an X or Y range of 0..0, yFrom above yTo, a move with both amounts
    // 0, and a reduction of 100% or more. Accepted: a reduction given only in Y, a reduction of
    // 99%, and a clear with no amounts.
    const Case cases[] = {
        {WholeTemplateMode::Trasla, 10, 5, 0, 999, 5, 0, false},
        {WholeTemplateMode::Trasla, 0, 0, 0, 999, 5, 0, false},
        {WholeTemplateMode::Trasla, 0, 999, 50, 10, 5, 0, false},
        {WholeTemplateMode::Trasla, 0, 999, 0, 0, 5, 0, false},
        {WholeTemplateMode::Trasla, 0, 999, 0, 999, 0, 0, false},
        {WholeTemplateMode::Riduci, 0, 999, 0, 999, 0, 7, true}, // the Y amount counts as an amount
        {WholeTemplateMode::Riduci, 0, 999, 0, 999, 100, 0, false}, // nothing would be left
        {WholeTemplateMode::Riduci, 0, 999, 0, 999, 150, 0, false},
        {WholeTemplateMode::Riduci, 0, 999, 0, 999, 99, 0, true},
        {WholeTemplateMode::Azzera, 0, 999, 0, 999, 0, 0, true},
    };
    for (const Case &c : cases) {
        PrintTemplate copy = before;
        WholeTemplateRequest r;
        r.mode = c.mode;
        r.xFrom = c.xFrom, r.xTo = c.xTo, r.yFrom = c.yFrom, r.yTo = c.yTo;
        r.amountX = c.ax, r.amountY = c.ay;
        QString error;
        EXPECT_EQ(ApplyWholeTemplateOperation(copy, r, error), c.ok) << c.xFrom << " " << c.xTo;
        // A refusal reports the message below and leaves the template untouched.
        if (!c.ok) {
            EXPECT_EQ(error, QStringLiteral("Valori impostati non corretti"));
            EXPECT_EQ(copy, before);
        }
    }
}

// ---- pictures and paths ----------------------------------------------------------------------------

TEST_F(TemplateOpsTest, PicturePresetsFollowTheFigures)
{
    // Without figures, LogoLeft puts Logo1.bmp into picture 1 at X 3..104 and Y 1..42, centred in
    // X only.
    ApplyImagePreset(t, ImagePreset::LogoLeft);
    EXPECT_EQ(t.images[0].fileName, QStringLiteral("Logo1.bmp"));
    EXPECT_EQ(t.images[0].x1, 3);
    EXPECT_EQ(t.images[0].x2, 104); // 3 + 201 / 2 = 103,5 → 104
    EXPECT_EQ(t.images[0].y1, 1);
    EXPECT_EQ(t.images[0].y2, 42);
    EXPECT_TRUE(t.images[0].centreX);
    EXPECT_FALSE(t.images[0].centreY);

    // With a frame rectangle from 20, 30 to 190, 270, LogoRight ends at the frame's right edge
    // 190, and Watermark fills picture 2 with Logo1-f.bmp, centred in Y.
    t.figures[0] = figure(FigureRectangle, 20, 30, 190, 270);
    ApplyImagePreset(t, ImagePreset::LogoRight);
    EXPECT_EQ(t.images[0].x1, 105);
    EXPECT_EQ(t.images[0].x2, 190);
    ApplyImagePreset(t, ImagePreset::Watermark);
    EXPECT_EQ(t.images[1].fileName, QStringLiteral("Logo1-f.bmp"));
    EXPECT_EQ(t.images[1].x1, 23);
    EXPECT_EQ(t.images[1].y1, 111);
    EXPECT_EQ(t.images[1].y2, 180);
    EXPECT_TRUE(t.images[1].centreY);

    t.images[0].fileName = QStringLiteral("Carta.bmp");
    // FullPage keeps the picture's file name and moves each edge into the bounds noted below.
    ApplyImagePreset(t, ImagePreset::FullPage);
    EXPECT_EQ(t.images[0].fileName, QStringLiteral("Carta.bmp"));
    EXPECT_EQ(t.images[0].x1, 10);  // 20 within 1..10
    EXPECT_EQ(t.images[0].x2, 198); // 190 within 198..209
    EXPECT_EQ(t.images[0].y1, 6);   // 30 within 1..6
    EXPECT_EQ(t.images[0].y2, 285); // 270 within 285..294
    EXPECT_FALSE(t.images[0].centreX);
}

TEST_F(TemplateOpsTest, EditorPathsAndThePdfDuplicate)
{
    // current joins folder, name and extension; duplicate inserts "_Pdf" before the extension.
    const EditorPaths p = TemplateEditorPaths(QStringLiteral("/w"), QStringLiteral("Mix bolla"), QStringLiteral("Pmp"));
    EXPECT_EQ(p.current, QStringLiteral("/w/Mix bolla.Pmp"));
    EXPECT_EQ(p.duplicate, QStringLiteral("/w/Mix bolla_Pdf.Pmp"));
    // A name already ending in "_pdf" is its own duplicate.
    const EditorPaths q = TemplateEditorPaths(QStringLiteral("/w"), QStringLiteral("Mix_pdf"), QStringLiteral("Pmp"));
    EXPECT_EQ(q.duplicate, q.current);
}

// ---- the chooser's names ---------------------------------------------------------------------------

TEST_F(TemplateOpsTest, ChooserNamesCategoriesAndFilter)
{
    // Only .Pmp files are listed, without the extension, with the first letter capitalised and
    // parentheses dropped, in the order shown.
    for (const char *n : {"mix-lg.Pmp", "Mix standard.Pmp", "Mix (2).Pmp", "Ddt-cb   prova.Pmp", "altro.txt"})
        writeFile(QString::fromLatin1(n), "x");
    const QStringList names = TemplateNamesInFolder(folder());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ddt-cb   prova"), QStringLiteral("Mix 2"), QStringLiteral("Mix standard"),
                                  QStringLiteral("Mix-lg")}));
    EXPECT_EQ(TemplateDisplayName(QStringLiteral("Ddt-cb   prova")), QStringLiteral("Ddt-cb"));
    EXPECT_EQ(TemplateDisplayName(QStringLiteral("Mix   prova")), QStringLiteral("Mix   prova"));

    const QStringList two = {QStringLiteral("Mix-lg"), QStringLiteral("Mix standard")};
    // Only categories whose code occurs in some name are offered; "Mix-lg" matches "-lg-" although
    // the name ends right after "lg".
    EXPECT_EQ(CategoriesOffered(two), QStringList{QStringLiteral("Logo Azienda")});
    const QString code = CategoryCode(QStringLiteral("Logo Azienda"));
    EXPECT_EQ(code, QStringLiteral("-lg-"));
    auto shown = [](const QList<ChooserTemplateEntry> &l) {
        QStringList out;
        for (const ChooserTemplateEntry &e : l)
            out.append(e.name);
        return out;
    };
    // With no code ticked every name is kept. With a code, the names that carry it are kept, or,
    // with the last argument true, those that do not.
    EXPECT_EQ(shown(FilterTemplateNames(two, {}, false)), two);
    EXPECT_EQ(shown(FilterTemplateNames(two, {code}, false)), QStringList{QStringLiteral("Mix-lg")});
    EXPECT_EQ(shown(FilterTemplateNames(two, {code}, true)), QStringList{QStringLiteral("Mix standard")});
    // Every ticked code must be there (or, with "Non ...", none of them).
    const QStringList many = {QStringLiteral("Ddt-lg-cb"), QStringLiteral("Ddt-lg"), QStringLiteral("Ddt-cb")};
    EXPECT_EQ(shown(FilterTemplateNames(many, {QStringLiteral("-lg-"), QStringLiteral("-cb-")}, false)),
              QStringList{QStringLiteral("Ddt-lg-cb")});
    EXPECT_TRUE(FilterTemplateNames(many, {QStringLiteral("-lg-"), QStringLiteral("-cb-")}, true).isEmpty());
    EXPECT_EQ(CategoriesOffered(many), (QStringList{QStringLiteral("Codice a Barre"), QStringLiteral("Logo Azienda")}));
    // 21 categories exist in all.
    EXPECT_EQ(TemplateCategories().size(), 21);
}

} // namespace
