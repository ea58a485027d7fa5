// Marking a record in "InfoMuCf.dat" (lock, scan, write, read back, unlock)
// beside the scan alone and the lock alone, for files of 0, 1 000 and 15 000
// entries (a year of a busy plant without a reset).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include "admin/multiuser.h"

namespace {

struct MarkerFolder
{
    QTemporaryDir dir;
    MarkerWorkstation station{[this] {
        WorkstationIdentity id;
        id.multiUser = true;
        id.number = 2;
        id.count = 3;
        id.name = QStringLiteral("Pesa");
        id.folder = dir.path();
        return id;
    }};

    // A file of `entries` entries; the last one's key is returned.
    QString fill(int entries)
    {
        QByteArray bytes;
        for (int i = 1; i <= entries; ++i)
            bytes += EncodeOccupationEntry({false, 3, QStringLiteral("Ufficio"), QString::number(i) + QStringLiteral("-2026")});
        QFile f(OccupationFilePath(dir.path()));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return entries > 0 ? QString::number(entries) + QStringLiteral("-2026") : QStringLiteral("1-2026");
    }
};

// The whole marking of the last entry (the longest scan), occupy and release in turn.
void BM_MarkRecord(benchmark::State &state)
{
    MarkerFolder m;
    const QString key = m.fill(int(state.range(0)));
    bool occupy = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.station.markRecord(key, occupy));
        occupy = !occupy;
    }
}
BENCHMARK(BM_MarkRecord)->Arg(0)->Arg(1000)->Arg(15000)->Unit(benchmark::kMicrosecond);

// Baseline: reading and decoding the same file, without lock or write.
void BM_ScanOnly(benchmark::State &state)
{
    MarkerFolder m;
    m.fill(int(state.range(0)));
    for (auto _ : state) {
        QFile f(OccupationFilePath(m.dir.path()));
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(DecodeOccupationFile(f.readAll()));
    }
}
BENCHMARK(BM_ScanOnly)->Arg(0)->Arg(1000)->Arg(15000)->Unit(benchmark::kMicrosecond);

// Baseline: taking and giving back the lock file alone.
void BM_LockOnly(benchmark::State &state)
{
    MarkerFolder m;
    for (auto _ : state) {
        QLockFile lock(m.dir.path() + QStringLiteral("/InfoMu.lck"));
        benchmark::DoNotOptimize(lock.tryLock(0));
    }
}
BENCHMARK(BM_LockOnly)->Unit(benchmark::kMicrosecond);

} // namespace
