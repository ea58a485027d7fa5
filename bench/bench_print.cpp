// Drawing a load through a template onto the preview bitmap, every header
// row, detail row and constant active, beside the bare QPainter text drawing
// of the same number of texts.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "foundation/numbers.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "printing/renderer.h"
#include "printing/template.h"

namespace {

void ensureApp()
{
    // Created once and never destroyed. The offscreen platform is set before construction so no
    // display is needed, and argc/argv are static because QGuiApplication keeps references to
    // them.
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_print";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A placement at (x, y) with an 8-point Arial font and length len; every template field below is
// built with it.
RecParDoc2 place(double x, double y, double len)
{
    RecParDoc2 p;
    p.Cart1 = QStringLiteral("Arial");
    p.Size1 = 8;
    p.Lung1 = len;
    p.x1 = x;
    p.y1 = y;
    return p;
}

PrintTemplate fullTemplate()
{
    PrintTemplate t;
    t.page.sheetWidth = 210;
    t.page.sheetHeight = 297;
    t.page.detailStep = 4;
    // Header fields sit four per line, 50 apart across and 4.5 down; for example field 5 is at
    // (55, 9.5).
    for (int n = 0; n < PrintTemplate::HeaderRows; ++n)
        t.header[size_t(n)] = place(5 + (n % 4) * 50, 5 + (n / 4) * 4.5, 48);
    for (int table = 0; table < 4; ++table)
        for (int n = 0; n < PrintTemplate::DetailRows; ++n)
            t.detail[size_t(table)][size_t(n)] = place(5 + (n % 6) * 33, 60 + table * 50 + (n / 6) * 2, 32);
    for (int n = 0; n < PrintTemplate::ConstantRows; ++n) {
        // Each constant text is the same bracketed field token plus its index, placed four per
        // line, 50 apart.
        t.constants[size_t(n)].text = QStringLiteral("Costante [RigaInd1] ") + QString::number(n);
        t.constants[size_t(n)].place = place(5 + (n % 4) * 50, 250 + (n / 4) * 0.7, 48);
    }
    for (int n = 0; n < 40; ++n)
        t.figures[size_t(n)] = {1 + n % 6, 0, 0xE0E0E0, 1, 5.0 + n, 200.0 - n, 5.0 + n, 290.0 - n, QString()};
    return t;
}

LoadedMix sampleLoad()
{
    LoadedMix m;
    m.number = QStringLiteral("1287");
    m.year = 2026;
    m.Edit_Cli = QStringLiteral("Costruzioni Bianchi & Figli S.p.A.");
    m.Edit2 = QStringLiteral("CEM II/A-LL");
    // Grid cells from 1 upward hold 1000 × row + column, formatted with code 0; for example row 2,
    // column 3 gives 2003.
    for (int r = 1; r < kMixGridRows; ++r)
        for (int c = 1; c < kMixGridCols; ++c)
            m.cell(c, r) = FormatNumber(0, true, 1000.0 * r + c);
    return m;
}

void BM_RenderTemplatePreview(benchmark::State &state)
{
    ensureApp();
    // Global state is reset, the letterhead is set and the preview screen width is overridden to
    // 1024, all before the timed loop.
    ResetMixGlobal();
    MixGlobal().letterhead[0] = QStringLiteral("Calcestruzzi Valle Verde S.r.l.");
    SetPreviewScreenWidthOverride(1024);
    const PrintTemplate t = fullTemplate();
    const LoadedMix m = sampleLoad();
    for (auto _ : state) {
        // Renders into the shared preview bitmap that PreviewBitmap() returns.
        RenderPreviewBitmap(t, m);
        benchmark::DoNotOptimize(PreviewBitmap());
    }
}
BENCHMARK(BM_RenderTemplatePreview)->Unit(benchmark::kMillisecond);

// Baseline: the same bitmap and the same number of texts drawn directly.
void BM_PlainTextOnBitmap(benchmark::State &state)
{
    ensureApp();
    // 240 + 480 + 240 = 960 texts, drawn four per line, 230 px apart across and 11 px down.
    const int texts = 240 + 4 * 60 * 2 + 240; // header, detail rows that hold values, constants
    for (auto _ : state) {
        QImage img(961, 1359, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        p.setFont(f);
        for (int i = 0; i < texts; ++i)
            p.drawText(QPoint(10 + (i % 4) * 230, 20 + (i / 4) * 11), QStringLiteral("Valore ") + QString::number(i));
        p.end();
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_PlainTextOnBitmap)->Unit(benchmark::kMillisecond);

} // namespace
