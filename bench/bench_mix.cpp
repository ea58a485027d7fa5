// Mix records: loading and calculating one record, and reading a whole year
// folder of 10 000 records, each beside reading the same bytes unparsed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mix_records_gen.h"

namespace {

constexpr int kYearRecords = 10000;

struct YearFolder
{
    QTemporaryDir dir;
    QString folder;
    QStringList files;
    YearFolder()
    {
        folder = dir.path() + QStringLiteral("/Archivi/2026");
        mixbench::WriteYearFolder(folder, kYearRecords);
        for (const QString &name : QDir(folder).entryList({QStringLiteral("MixCar_*.Rmc")}, QDir::Files))
            files << folder + QLatin1Char('/') + name;
    }
};

YearFolder &Year()
{
    static YearFolder y;
    return y;
}

QByteArray ReadRaw(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// One record: read, parse, calculate.
void BM_LoadRecordAndCalculate(benchmark::State &state)
{
    const QString path = Year().files.value(0);
    SsaTable table;
    mixbench::FillSampleTable(table);
    MixCalcContext ctx;
    ctx.table = &table;
    for (auto _ : state) {
        LoadedMix m;
        LoadRecord(path, m);
        CalculateMix(m, ctx, true, true, false);
        benchmark::DoNotOptimize(m.grid);
    }
}
BENCHMARK(BM_LoadRecordAndCalculate);

// Baseline: the same file's bytes, read and not parsed.
void BM_ReadRecordBytesRaw(benchmark::State &state)
{
    const QString path = Year().files.value(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRaw(path));
}
BENCHMARK(BM_ReadRecordBytesRaw);

// Every record of the year folder read into the model (one model reused for
// the whole scan, as a summary of the year reads them).
void BM_ReadYearFolder(benchmark::State &state)
{
    const QStringList &files = Year().files;
    for (auto _ : state) {
        qint64 seen = 0;
        LoadedMix m;
        for (const QString &path : files) {
            bool bad = false;
            ParseRecordBytes(ReadRaw(path), m, bad);
            seen += m.year;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.counters["records"] = double(files.size());
}
BENCHMARK(BM_ReadYearFolder)->Unit(benchmark::kMillisecond);

// The same with a fresh model for every record.
void BM_ReadYearFolderFreshModel(benchmark::State &state)
{
    const QStringList &files = Year().files;
    for (auto _ : state) {
        qint64 seen = 0;
        for (const QString &path : files) {
            LoadedMix m;
            bool bad = false;
            ParseRecordBytes(ReadRaw(path), m, bad);
            seen += m.year;
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_ReadYearFolderFreshModel)->Unit(benchmark::kMillisecond);

// Baseline: the same files read whole, without parsing.
void BM_ReadYearFolderRaw(benchmark::State &state)
{
    const QStringList &files = Year().files;
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString &path : files)
            bytes += ReadRaw(path).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["records"] = double(files.size());
}
BENCHMARK(BM_ReadYearFolderRaw)->Unit(benchmark::kMillisecond);

} // namespace
