// The grid print engine on a year of loads (10,000 rows × 35 columns): the
// counting pass that lays out every page, and page 1 drawn on a preview page,
// beside copying the same cells into one QString.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "tableprint/gridprint.h"

namespace {

void ensureApp()
{
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_gridprint";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// Texts of the widths a yearly summary holds: numbers, dates, names, classes.
const GridPrintDocument &Year(int rows)
{
    static std::map<int, GridPrintDocument> docs;
    auto it = docs.find(rows);
    if (it != docs.end())
        return it->second;
    GridPrintDocument d;
    constexpr int Cols = 35;
    QStringList titles;
    for (int c = 0; c < Cols; ++c)
        titles << QStringLiteral("Colonna %1").arg(c);
    d.table.rows.append(titles);
    const QStringList names = {QStringLiteral("Rossi S.r.l."), QStringLiteral("Bianchi Costruzioni"),
                               QStringLiteral("Edil Verdi"), QStringLiteral("Impresa Neri & C.")};
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        row.reserve(Cols);
        for (int c = 0; c < Cols; ++c) {
            switch (c % 5) {
            case 0: row << QString::number(r); break;
            case 1: row << QStringLiteral("%1/%2/2019").arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(1 + r % 12, 2, 10, QLatin1Char('0')); break;
            case 2: row << names[(r + c) % names.size()]; break;
            case 3: row << QStringLiteral("C%1/%2").arg(20 + r % 3 * 5).arg(25 + r % 3 * 5); break;
            default: row << QStringLiteral("%1,%2").arg(r % 1000).arg(r % 100, 2, 10, QLatin1Char('0'));
            }
        }
        d.table.rows.append(row);
    }
    d.table.leftAligned = QList<bool>(Cols, false);
    d.title = QStringLiteral("Riepilogo");
    d.params.previewOrientation = 1;
    return docs.emplace(rows, d).first->second;
}

void BM_CopyCellsIntoOneString(benchmark::State &state)
{
    ensureApp();
    const GridPrintDocument &doc = Year(int(state.range(0)));
    for (auto _ : state) {
        QString all;
        for (const QStringList &row : doc.table.rows)
            for (const QString &cell : row)
                all += cell;
        benchmark::DoNotOptimize(all.size());
    }
}
BENCHMARK(BM_CopyCellsIntoOneString)->Arg(10000)->Unit(benchmark::kMillisecond);

// The preview's work before anything is shown: column widths (every cell
// measured) and the counting pass over all pages.
void BM_GridPrintCountingPass(benchmark::State &state)
{
    ensureApp();
    const GridPrintDocument &doc = Year(int(state.range(0)));
    const int width = PreviewPageWidth(doc.params.previewZoom);
    QImage page = NewPreviewPage(width, 1);
    int pages = 0;
    for (auto _ : state) {
        GridPrintLayout layout(doc, PreviewPageDevice(page, doc.params, 1), 1);
        pages = layout.count().pages;
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GridPrintCountingPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the user waits for: the counting pass and page 1 drawn. Memory is one
// page image whatever the page count.
void BM_GridPrintPreviewFirstPage(benchmark::State &state)
{
    ensureApp();
    const GridPrintDocument &doc = Year(int(state.range(0)));
    const int width = PreviewPageWidth(doc.params.previewZoom);
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QImage page = NewPreviewPage(width, 1);
        GridPrintLayout layout(doc, PreviewPageDevice(page, doc.params, 1), 1);
        const GridLayoutResult r = layout.count();
        QPainter p(&page);
        layout.drawPage(p, r.starts.first(), 1, r.pages);
        p.end();
        pages = r.pages;
        bytes = page.sizeInBytes();
    }
    state.counters["pages"] = pages;
    state.counters["page_image_bytes"] = double(bytes);
}
BENCHMARK(BM_GridPrintPreviewFirstPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
