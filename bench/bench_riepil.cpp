// The yearly summary of a folder of 10 000 records (read, formatted, sorted
// and totalled) beside reading the same files unparsed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/paths.h"
#include "mix/riepil.h"
#include "mix_records_gen.h"

namespace {

constexpr int kYearRecords = 10000;
constexpr int kYear = 2026;

// Built once by Folder(). The program folder is pointed at the temporary directory first, so
// YearFolder(kYear) resolves inside it; then 10,000 records are written and their paths listed.
struct SummaryFolder
{
    QTemporaryDir dir;
    QStringList files;
    SummaryFolder()
    {
        SetProgramFolder(dir.path());
        ResetMixGlobal();
        const QString folder = YearFolder(kYear);
        mixbench::WriteYearFolder(folder, kYearRecords);
        for (const QString &name : QDir(folder).entryList({QStringLiteral("MixCar_*.Rmc")}, QDir::Files))
            files << folder + QLatin1Char('/') + name;
    }
};

SummaryFolder &Folder()
{
    static SummaryFolder f;
    return f;
}

void BM_BuildSummary(benchmark::State &state)
{
    // Called only for its side effect: the folder is written before the first timed iteration, not
    // inside it.
    Folder();
    const QStringList headers = SummaryHeaders({});
    for (auto _ : state) {
        SummaryBuild b = BuildSummary(kYear, headers);
        FinishSummaryGrid(b.grid, MixNumberCodes());
        benchmark::DoNotOptimize(b.grid.rows.data());
    }
    // The records counter is the number of files found, not kYearRecords.
    state.counters["records"] = double(Folder().files.size());
}
BENCHMARK(BM_BuildSummary)->Unit(benchmark::kMillisecond);

// The sort and the totals alone, on a built grid.
void BM_FinishSummary(benchmark::State &state)
{
    Folder();
    // Built once outside the loop. Each iteration copies the grid, so every finish starts from the
    // unsorted, untotalled rows.
    const SummaryBuild built = BuildSummary(kYear, SummaryHeaders({}));
    for (auto _ : state) {
        TextGrid g = built.grid;
        FinishSummaryGrid(g, MixNumberCodes());
        benchmark::DoNotOptimize(g.rows.data());
    }
}
BENCHMARK(BM_FinishSummary)->Unit(benchmark::kMillisecond);

// Baseline: the same files read whole, without parsing.
void BM_SummaryFilesRaw(benchmark::State &state)
{
    const QStringList &files = Folder().files;
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString &path : files) {
            QFile f(path);
            // A file that fails to open adds nothing to the byte count.
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["records"] = double(files.size());
}
BENCHMARK(BM_SummaryFilesRaw)->Unit(benchmark::kMillisecond);

} // namespace
