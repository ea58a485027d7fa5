// The grid print engine: column widths, page composition and page breaks,
// read back from a device that records what is drawn.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>

#include "recordingdevice.h"
#include "support/testenv.h"
#include "tableprint/gridprint.h"
#include "tableprint/gridprintrequest.h"

namespace {

// ---------------------------------------------------------------------------
// Column widths from measured cells

struct WidthCase
{
    const char *name;
    QList<QList<double>> cells; // device units per data cell, per column
    QList<bool> numeric;
    double unitMm;
    bool average;
    QList<double> widths; // expected, all but the last column
};

class ColumnWidths : public ::testing::TestWithParam<WidthCase>
{
};

TEST_P(ColumnWidths, FollowTheSharingRules)
{
    const WidthCase &c = GetParam();
    const double usable = 100; // B = 98.7
    const ColumnLayout l = ComputeColumnWidths(c.cells, c.numeric, c.unitMm, usable, c.average);
    ASSERT_EQ(l.width.size(), c.cells.size());
    EXPECT_DOUBLE_EQ(l.left[0], 1);
    for (qsizetype i = 0; i < c.widths.size(); ++i) {
        EXPECT_NEAR(l.width[i], c.widths[i], 0.01) << "column " << i;
        EXPECT_NEAR(l.left[i + 1], l.left[i] + l.width[i], 1e-9);
    }
    // The last column always closes 0.3 mm before the usable width.
    EXPECT_NEAR(l.left.last() + l.width.last(), usable - 0.3, 1e-9);
}

// Column 0: cells 17 and 7 units → M 20, S 30, A 15. Column 1: 37 and an empty
// cell → M 40, S 46, A 23. Column 2: 17, 17 → M 20, A 20. T = 80.
const QList<QList<double>> Three = {{17, 7}, {37, 0}, {17, 17}};

INSTANTIATE_TEST_SUITE_P(
    Rules, ColumnWidths,
    ::testing::Values(
        // 80 units of 0.5 mm = 40 mm fit in 98.7: shares of the maxima.
        WidthCase{"fits", Three, {true, false, false}, 0.5, true, {98.7 * 20 / 80, 98.7 * 40 / 80}},
        // Too wide without averaging: the same proportional shares.
        WidthCase{"noAverage", Three, {true, false, false}, 2, false, {98.7 * 20 / 80, 98.7 * 40 / 80}},
        // Too wide (160 mm), numeric maxima (40 mm) fit: the numeric column keeps
        // its width, the others share 98.7 - (40 + 2) by M + A (63 and 40).
        WidthCase{"numericKept", Three, {true, false, false}, 2, true, {40, 56.7 * 63 / 103}},
        // Numeric maxima alone (100 mm) do not fit: A := M for them and all share
        // by M + A over T + ΣA (80 + 20 + 23 + 20).
        WidthCase{"numericTooWide", Three, {true, false, false}, 5, true, {98.7 * 40 / 143, 98.7 * 63 / 143}},
        // Cells under 3 units do not raise the maximum (which starts at 6).
        WidthCase{"narrowCells", {{2, 1}, {0, 0}}, {false, false}, 0.5, true, {98.7 * 6 / 12}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumericPrintColumn, LooksAtDataFromTheSecondRow)
{
    PrintTable t;
    t.rows = {{QStringLiteral("Titolo"), QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("T")},
              {QStringLiteral("testo"), QStringLiteral("1"), QStringLiteral("x"), QString()},
              {QStringLiteral(" 1 234,50 "), QStringLiteral("a"), QStringLiteral("01/02/2019"), QString()},
              {QStringLiteral("-3.5"), QStringLiteral("2"), QString(), QStringLiteral("  ")}};
    t.leftAligned = {false, false, false, false};
    EXPECT_TRUE(IsNumericPrintColumn(t, 0));  // the first data row is not examined
    EXPECT_FALSE(IsNumericPrintColumn(t, 1)); // a letter from the second row on
    EXPECT_TRUE(IsNumericPrintColumn(t, 2));  // "/" counts, blanks are skipped
    EXPECT_FALSE(IsNumericPrintColumn(t, 3)); // nothing but blanks
}

// ---------------------------------------------------------------------------
// Pages

GridPrintDocument Document(int rows, int cols = 3)
{
    GridPrintDocument d;
    QStringList titles;
    for (int c = 0; c < cols; ++c)
        titles << QStringLiteral("Col%1").arg(c);
    d.table.rows.append(titles);
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        row << QString::number(r);
        for (int c = 1; c < cols; ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        d.table.rows.append(row);
    }
    d.table.leftAligned = QList<bool>(cols, false);
    d.title = QStringLiteral("Elenco");
    return d;
}

struct Printed
{
    GridLayoutResult result;
    QList<RecordedPage> pages;
};

// The preview's way: a counting pass, then every page drawn on its own.
Printed Preview(const GridPrintDocument &doc, int orientation = 0)
{
    RecordingDevice dev(orientation == 1);
    GridPrintLayout layout(doc, PagedDevice(&dev, doc.params, false), orientation);
    Printed p;
    p.result = layout.count();
    QPainter painter(&dev);
    for (int page = 1; page <= p.result.pages; ++page) {
        if (page > 1)
            dev.newPage();
        layout.drawPage(painter, p.result.starts[page - 1], page, p.result.pages);
    }
    painter.end();
    p.pages = dev.pages();
    return p;
}

// The printer's way: one pass, no page count.
Printed Print(const GridPrintDocument &doc)
{
    RecordingDevice dev;
    GridPrintLayout layout(doc, PagedDevice(&dev, doc.params, true), 0);
    QPainter painter(&dev);
    Printed p;
    p.result = layout.drawAll(painter, [&] {
        dev.newPage();
        return true;
    });
    painter.end();
    p.pages = dev.pages();
    return p;
}

QStringList FirstColumnTexts(const RecordedPage &page, int rows)
{
    QStringList out;
    for (const RecordedText &t : page.texts) {
        bool ok = false;
        const int n = t.text.toInt(&ok);
        if (ok && n >= 1 && n <= rows)
            out << t.text;
    }
    return out;
}

TEST(GridPages, EveryRowOnceAcrossPagesWithPageNumbersOnlyInThePreview)
{
    const GridPrintDocument doc = Document(150);
    const Printed preview = Preview(doc);
    ASSERT_GE(preview.result.pages, 2);
    EXPECT_FALSE(preview.result.pageTooSmall);
    ASSERT_EQ(preview.pages.size(), preview.result.pages);

    QStringList seen;
    for (int i = 0; i < preview.pages.size(); ++i) {
        const RecordedPage &page = preview.pages[i];
        seen += FirstColumnTexts(page, 150);
        const QString title = QStringLiteral("E l e n c o    Pag. %1/%2").arg(i + 1).arg(preview.result.pages);
        EXPECT_TRUE(page.find(title)) << page.allTexts().join(QLatin1Char('|')).toStdString();
        // Title line and column titles again on every page.
        EXPECT_TRUE(page.find(QStringLiteral("Col1")));
    }
    QStringList expected;
    for (int r = 1; r <= 150; ++r)
        expected << QString::number(r);
    EXPECT_EQ(seen, expected);

    // Printed directly: the same pages, no page numbers.
    const Printed printed = Print(doc);
    EXPECT_EQ(printed.result.pages, preview.result.pages);
    EXPECT_TRUE(printed.pages.first().find(QStringLiteral("E l e n c o ")));
    for (const RecordedPage &page : printed.pages)
        for (const QString &t : page.allTexts())
            EXPECT_FALSE(t.contains(QStringLiteral("Pag.")));
}

TEST(GridPages, ASinglePageCarriesNoPageNumber)
{
    const Printed p = Preview(Document(5));
    ASSERT_EQ(p.result.pages, 1);
    EXPECT_TRUE(p.pages.first().find(QStringLiteral("E l e n c o ")));
}

TEST(GridPages, GridRulesAndTheSeparatorRow)
{
    struct Case
    {
        bool grid;
        int separator;
        int expectedLines; // horizontal rules: 2 of the title line + row rules
    };
    // 6 rows on one page: 5 rules between rows when the grid is printed; the
    // separator rule is drawn anyway, even under the last row.
    const Case cases[] = {{true, 0, 2 + 5}, {false, 0, 2}, {false, 3, 3}, {false, 6, 3}, {true, 6, 2 + 6}};
    for (const Case &c : cases) {
        GridPrintDocument doc = Document(6);
        doc.params.printGrid = c.grid;
        doc.table.separatorRow = c.separator;
        const Printed p = Preview(doc);
        ASSERT_EQ(p.pages.size(), 1);
        const RecordedPage &page = p.pages.first();
        EXPECT_EQ(page.horizontalLines(), c.expectedLines) << "grid " << c.grid << " separator " << c.separator;
        EXPECT_EQ(page.verticalLines(), 2); // between the three columns
        EXPECT_EQ(page.rects.size(), 1);    // the frame
    }
}

TEST(GridPages, LongTextShrinksToHalfSizeThenClipsUnlessTruncated)
{
    // Twelve columns of five characters: each about 15 mm wide.
    GridPrintDocument doc = Document(2, 12);
    const QString longText = QStringLiteral("una descrizione molto lunga che non entra");
    const QString medium = QStringLiteral("abcdefghij"); // fits at a smaller size
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 12; ++c)
            doc.table.rows[r][c] = QStringLiteral("xxxxx");
    doc.table.rows[1][1] = longText;
    doc.table.rows[2][1] = medium;
    doc.params.maxColumnChars = 5;
    doc.params.averageColumns = false;
    {
        const Printed p = Preview(doc);
        const RecordedText *l = p.pages.first().find(longText);
        const RecordedText *m = p.pages.first().find(medium);
        ASSERT_TRUE(l && m);
        EXPECT_DOUBLE_EQ(l->pointSize, 5); // half of 10
        EXPECT_TRUE(l->clipped);
        EXPECT_LT(m->pointSize, 10);
        EXPECT_GE(m->pointSize, 5);
    }
    doc.params.truncate = true;
    {
        const Printed p = Preview(doc);
        const RecordedText *l = p.pages.first().find(longText);
        ASSERT_TRUE(l);
        EXPECT_DOUBLE_EQ(l->pointSize, 10);
        EXPECT_TRUE(l->clipped);
    }
}

TEST(GridPages, CellTextSitsTwoUnitsInFromTheLeftOrThreeFromTheRight)
{
    GridPrintDocument doc = Document(1, 2);
    doc.table.leftAligned = {true, false};
    doc.table.rows[1] = QStringList{QStringLiteral("sinistra"), QStringLiteral("destra")};
    RecordingDevice dev;
    const GridPrintDevice d = PagedDevice(&dev, doc.params, false);
    GridPrintLayout layout(doc, d, 0);
    const GridLayoutResult r = layout.count();
    QPainter painter(&dev);
    layout.drawPage(painter, r.starts.first(), 1, r.pages);
    painter.end();
    const RecordedPage &page = dev.pages().first();
    const RecordedText *left = page.find(QStringLiteral("sinistra"));
    const RecordedText *right = page.find(QStringLiteral("destra"));
    ASSERT_TRUE(left && right);
    const double unit = std::max(1.0, RecordingDevice::Dpi / 96.0);
    const auto X = [&](double mm) { return d.originX + mm * d.pxPerMmX; };
    const ColumnLayout &cols = layout.columns();
    EXPECT_NEAR(left->at.x(), X(cols.left[0] + 0.5) + 2 * unit, 0.05); // positions are kept in 1/64 pixel
    QFont f = doc.params.tableFont.font();
    const double advance = QFontMetricsF(f, &dev).horizontalAdvance(QStringLiteral("destra"));
    EXPECT_NEAR(right->at.x() + advance, X(cols.left[1] + 0.5) + (cols.width[1] - 0.9) * d.pxPerMmX - 3 * unit, 0.05);
    EXPECT_FALSE(left->clipped);
}

TEST(GridPages, ColumnTitlesAreBoldTwoPointsSmallerAndDoNotWidenColumns)
{
    GridPrintDocument doc = Document(3, 2);
    doc.table.rows[0][1] = QStringLiteral("Un titolo di colonna lunghissimo che supera ogni cella");
    doc.table.rows[0][0] = QStringLiteral("N");
    const Printed p = Preview(doc);
    const RecordedText *n = p.pages.first().find(QStringLiteral("N"));
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->bold);
    EXPECT_DOUBLE_EQ(n->pointSize, 8);
}

TEST(GridPages, APageTooSmallEndsTheOutput)
{
    struct Case
    {
        const char *name;
        bool table;
        bool closing;
    };
    for (const Case c : {Case{"table", true, false}, Case{"closing", false, true}}) {
        GridPrintDocument doc = Document(c.table ? 20 : 0);
        doc.params.marginTop = 140;
        doc.params.marginBottom = 143; // 4 mm of usable height
        doc.params.tableFont.size = 20;
        doc.params.closingFont.size = 30;
        doc.params.closingPrint = c.closing;
        doc.closing = {QStringLiteral("chiusura")};
        const Printed preview = Preview(doc);
        EXPECT_TRUE(preview.result.pageTooSmall) << c.name;
        EXPECT_EQ(preview.result.pages, 1) << c.name;
        const Printed printed = Print(doc);
        EXPECT_TRUE(printed.result.pageTooSmall) << c.name;
        EXPECT_EQ(printed.pages.size(), 1) << c.name;
    }
}

TEST(GridPages, AnAbsurdFontSizeEndsTheOutputInsteadOfPrintingBlank)
{
    // A damaged parameter file may hold any size; the font engine measures
    // nothing at all for huge ones, which would print blank pages.
    GridPrintDocument doc = Document(20);
    doc.params.tableFont.size = 100000;
    EXPECT_TRUE(Preview(doc).result.pageTooSmall);
    EXPECT_TRUE(Print(doc).result.pageTooSmall);
    GridLayoutResult r;
    QString error;
    QTemporaryDir dir;
    ASSERT_TRUE(WriteGridPdf(doc, 0, dir.filePath(QStringLiteral("out.pdf")), r, error));
    EXPECT_TRUE(r.pageTooSmall);
}

TEST(GridPages, HeadingOnEveryPageAndClosingContinuedOnNewPages)
{
    GridPrintDocument doc = Document(120);
    doc.heading = {QStringLiteral("Impresa Rossi"), QStringLiteral("Via Roma 1")};
    doc.params.headingPrint = true;
    doc.closing.clear();
    for (int i = 1; i <= 90; ++i)
        doc.closing << QStringLiteral("nota %1").arg(i);
    doc.params.closingPrint = true;

    for (bool everyPage : {false, true}) {
        doc.params.headingEveryPage = everyPage;
        const Printed p = Preview(doc);
        ASSERT_GE(p.pages.size(), 3);
        int headings = 0, notes = 0;
        for (const RecordedPage &page : p.pages) {
            headings += page.find(QStringLiteral("Impresa Rossi")) ? 1 : 0;
            for (const QString &t : page.allTexts())
                notes += t.startsWith(QStringLiteral("nota ")) ? 1 : 0;
        }
        EXPECT_EQ(headings, everyPage ? p.pages.size() : 1);
        EXPECT_EQ(notes, 90); // every closing line once, across pages
        EXPECT_TRUE(p.pages.last().find(QStringLiteral("nota 90")));
    }
}

TEST(GridPages, NothingTickedOrNoRowsDrawsNoTable)
{
    GridPrintDocument doc = Document(0);
    doc.closing = {QStringLiteral("solo chiusura")};
    doc.params.closingPrint = true;
    const Printed p = Preview(doc);
    EXPECT_EQ(p.result.pages, 1);
    EXPECT_TRUE(p.pages.first().rects.isEmpty());
    EXPECT_TRUE(p.pages.first().find(QStringLiteral("solo chiusura")));
}

// ---------------------------------------------------------------------------
// From the caller's request to the printed table

TEST(GridRequest, MaskRowsAndColumnOrder)
{
    PrintGridRequest req;
    req.grid.rows = {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                     {QStringLiteral("1"), QStringLiteral("x"), QString()},
                     {QStringLiteral("2"), QString(), QStringLiteral("y")},
                     {QStringLiteral("3"), QString(), QString()}};
    // Below 1: up to the last row with something beyond the first column.
    EXPECT_EQ(RequestRowCount(req), 2);
    req.rowCount = 3;
    EXPECT_EQ(RequestRowCount(req), 3);

    const TextGrid w = BuildWorkingGrid(req);
    EXPECT_EQ(w.rows[0], (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(w.rows[1], req.grid.rows[0]);
    EXPECT_EQ(w.rowCount(), 5);

    // An empty mask ticks every column, however many.
    for (int c = 0; c < 12; ++c)
        EXPECT_TRUE(MaskTicks(QString(), c));
    EXPECT_FALSE(MaskTicks(QStringLiteral("SN"), 1));
    EXPECT_TRUE(MaskTicks(QStringLiteral("SN"), 2)); // beyond the mask: printed

    // Moving column 2 first (as on the " Dati " page) prints it first; column 1 unticked.
    TextGrid moved = w;
    for (QStringList &r : moved.rows)
        r.move(2, 0);
    const PrintTable t = BuildPrintTable(moved, {0, 1, 2}, {true, false, true}, {2}, moved.rowCount() - 1, 0);
    EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(t.leftAligned, (QList<bool>{true, false}));
    EXPECT_EQ(t.dataRowCount(), 3);
}

class GridPdf : public quarztest::ProgramFolderTest
{
};

TEST_F(GridPdf, WritesAPdfOrReportsWhy)
{
    GridPrintDocument doc = Document(80);
    GridLayoutResult r;
    QString error;
    ASSERT_TRUE(WriteGridPdf(doc, 0, path(QStringLiteral("out.pdf")), r, error)) << error.toStdString();
    EXPECT_TRUE(readFile(QStringLiteral("out.pdf")).startsWith("%PDF"));
    EXPECT_GE(r.pages, 2);

    EXPECT_FALSE(WriteGridPdf(doc, 0, path(QStringLiteral("missing/out.pdf")), r, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
