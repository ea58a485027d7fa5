// Text print of a year-sized grid (10,000 rows × 35 columns) beside the
// baseline of copying the same cells into one QString; the goal is at most 5×.
#include <benchmark/benchmark.h>

#include <QString>

#include "tableprint/textprint.h"
#include "foundation/sortgrid.h"

namespace {

constexpr int Rows = 10000;
constexpr int Columns = 35;

const TextGrid &YearGrid()
{
    // Built once: a title row plus 10,000 rows of 35 cells, each chosen by column mod 5. Row 3
    // gives "3", "04/04/2024", "Cliente 3 S.r.l.", "3,03" and " 21 ".
    static const TextGrid grid = [] {
        TextGrid g;
        g.rows.reserve(Rows + 1);
        QStringList titles;
        for (int c = 0; c < Columns; ++c)
            titles << QStringLiteral("Colonna %1").arg(c);
        g.rows.append(titles);
        for (int r = 1; r <= Rows; ++r) {
            QStringList row;
            row.reserve(Columns);
            for (int c = 0; c < Columns; ++c) {
                switch (c % 5) {
                case 0: row << QString::number(r); break;
                case 1: row << QStringLiteral("%1/%2/2024").arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(1 + r % 12, 2, 10, QLatin1Char('0')); break;
                case 2: row << QStringLiteral("Cliente %1 S.r.l.").arg(r % 97); break;
                case 3: row << QStringLiteral("%1,%2").arg(r % 13).arg(r % 100, 2, 10, QLatin1Char('0')); break;
                default: row << QStringLiteral(" %1 ").arg(r * 7 % 3500); break;
                }
            }
            g.rows.append(row);
        }
        return g;
    }();
    return grid;
}

void BM_CopyCellsBaseline(benchmark::State &state)
{
    const TextGrid &g = YearGrid();
    for (auto _ : state) {
        QString out;
        for (const QStringList &row : g.rows) {
            for (const QString &cell : row) {
                out += cell;
                // One space per cell and one newline per row are added on top of the cell text.
                out += u' ';
            }
            out += u'\n';
        }
        benchmark::DoNotOptimize(out.size());
    }
    // Items are cells: 10,001 rows × 35 = 350,035 per iteration, the same count the print runs
    // report.
    state.SetItemsProcessed(state.iterations() * (Rows + 1) * Columns);
}
BENCHMARK(BM_CopyCellsBaseline)->Unit(benchmark::kMillisecond);

void BM_TextPrintGrid(benchmark::State &state)
{
    TextPrintRequest req;
    // The grid is copied into the request once, outside the timed loop.
    req.grid = YearGrid();
    req.mask = QString(Columns, u'S');
    req.leftColumns = {2, 7, 12};
    // Print parameters are process-wide. The vertical rule and a 2000-wide portrait sheet are set
    // here, before the loop, and ResetTextPrint follows the loop.
    TextPrintParameters().verticalRule = true;
    TextPrintParameters().sheetWidthPortrait = 2000; // every column printed whole
    for (auto _ : state) {
        // Each iteration begins its own print before the grid is laid out.
        TextPrintBegin();
        TextPrintGrid(req);
        benchmark::DoNotOptimize(TextPrintLines().size());
    }
    state.SetItemsProcessed(state.iterations() * (Rows + 1) * Columns);
    ResetTextPrint();
}
BENCHMARK(BM_TextPrintGrid)->Unit(benchmark::kMillisecond);

void BM_TextPrintGridNarrowed(benchmark::State &state)
{
    TextPrintRequest req;
    req.grid = YearGrid();
    req.mask = QString(Columns, u'S');
    // Only a horizontal rule is set; the sheet width is left as it stands, unlike in the run
    // above.
    TextPrintParameters().horizontalRule = true;
    for (auto _ : state) {
        TextPrintBegin();
        TextPrintGrid(req);
        benchmark::DoNotOptimize(TextPrintLines().size());
    }
    state.SetItemsProcessed(state.iterations() * (Rows + 1) * Columns);
    ResetTextPrint();
}
BENCHMARK(BM_TextPrintGridNarrowed)->Unit(benchmark::kMillisecond);

// The shared sort on a 2,000-row numeric column in reverse order (the
// exchange sort's worst case), beside the standard stable sort of the same keys.
TextGrid ReverseGrid(int rows)
{
    TextGrid g;
    // A header row, then rows whose first column counts down from rows − 1 to 0 while the second
    // counts up from 1. For 2000 rows, row 1 is ("1999", "1") and row 2000 is ("0", "2000").
    g.rows.append({QStringLiteral("N"), QStringLiteral("Pos")});
    for (int r = 1; r <= rows; ++r)
        g.rows.append({QString::number(rows - r), QString::number(r)});
    return g;
}

void BM_SortGridRowsReverse2000(benchmark::State &state)
{
    const TextGrid base = ReverseGrid(2000);
    for (auto _ : state) {
        // Each iteration sorts a fresh copy, so every run faces the reverse order.
        TextGrid g = base;
        SortGridRows(g, 0, 1, g.rowCount() - 1, 0, 1, 1);
        benchmark::DoNotOptimize(g.rows.size());
    }
}
BENCHMARK(BM_SortGridRowsReverse2000)->Unit(benchmark::kMillisecond);

void BM_StdStableSortBaseline2000(benchmark::State &state)
{
    const TextGrid base = ReverseGrid(2000);
    for (auto _ : state) {
        TextGrid g = base;
        // Row 0 is the header, so the sort starts at begin() + 1. Keys are compared as integers,
        // so "9" sorts before "10".
        std::stable_sort(g.rows.begin() + 1, g.rows.end(),
                         [](const QStringList &a, const QStringList &b) { return a[0].toInt() < b[0].toInt(); });
        benchmark::DoNotOptimize(g.rows.size());
    }
}
BENCHMARK(BM_StdStableSortBaseline2000)->Unit(benchmark::kMillisecond);

} // namespace
