// Number formatting, numeric-field parsing and expression evaluation, each
// beside the standard library's conversion of the same values. The counter
// "allocs" is the number of heap allocations per call (glibc builds only).
#include <benchmark/benchmark.h>

#include <QString>

#include <array>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "foundation/evaluator.h"
#include "foundation/numbers.h"

#if defined(__GLIBC__)
// Counting every allocation of the process, whatever allocates (operator new,
// Qt's containers): forward to the C library's own allocator.
extern "C" {
// These are glibc's own allocator entry points; the replacements below forward to them, so
// counting adds no second allocator.
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
}
namespace {
// Relaxed ordering is enough because only the running total is read; it never orders other memory.
std::atomic<long long> g_allocations{0};
}
// Defining malloc, calloc and realloc in the program replaces the C library's for the whole
// process, so allocations from Qt and operator new are counted too. free is left alone because
// only allocations are counted.
extern "C" void *malloc(size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t m)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
extern "C" void *realloc(void *p, size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
// Defined only on glibc. Elsewhere Allocations() returns 0, and every "allocs" counter reads 0.
#define QUARZ_COUNT_ALLOCATIONS 1
#endif

namespace {

long long Allocations()
{
#ifdef QUARZ_COUNT_ALLOCATIONS
    return g_allocations.load(std::memory_order_relaxed);
#else
    return 0;
#endif
}

// Weights, volumes, percentages and amounts as they appear in the grids.
const std::vector<double> &Values()
{
    // Built once on the first call: 20 base values scaled by 1, 1.37, 1.74 and 2.11, which gives
    // 80 values; for example 12.25 × 1.74 = 21.315.
    static const std::vector<double> v = [] {
        std::vector<double> out;
        const double base[] = {0.0,     1.5,       12.25,     -0.001,   1234.5,    98765.4321, 3.14159,
                               250.0,   1800.75,   0.035,     7.5,      -42.125,   1000000.5,  63.4,
                               2.006,   12345.678, 0.999,     -2500.0,  45.05,     333.333};
        for (int k = 0; k < 4; ++k)
            for (double b : base)
                out.push_back(b * (1 + k * 0.37));
        return out;
    }();
    return v;
}

// Decimals the baseline gives each format code: 12 and 20 take 2, 17 takes 4, and 0, 1 or any
// other code takes 0. So BM_ToChars(12) writes 1234.5 as "1234.50".
int DecimalsOf(int code)
{
    switch (code) {
    case 12:
    case 20:
        return 2;
    case 17:
        return 4;
    default:
        return 0;
    }
}

void BM_FormatNumber(benchmark::State &state)
{
    const int code = int(state.range(0));
    const auto &values = Values();
    // The counter is the process-wide difference over the whole run divided by calls. With 80
    // values and 1,000 iterations, 80,000 calls making 160,000 allocations read as 2.
    const long long before = Allocations();
    long long calls = 0;
    for (auto _ : state) {
        for (double v : values) {
            QString s = FormatNumber(code, false, v);
            benchmark::DoNotOptimize(s);
        }
        calls += static_cast<long long>(values.size());
    }
    state.SetItemsProcessed(calls);
    // The calls ? calls : 1 guard keeps a run of zero iterations from dividing by zero.
    state.counters["allocs"] = double(Allocations() - before) / double(calls ? calls : 1);
}
BENCHMARK(BM_FormatNumber)->Arg(0)->Arg(1)->Arg(12)->Arg(17)->Arg(20);

// Baseline: fixed notation with as many decimals as the code shows.
void BM_ToChars(benchmark::State &state)
{
    const int decimals = DecimalsOf(int(state.range(0)));
    const auto &values = Values();
    long long calls = 0;
    char buf[64];
    for (auto _ : state) {
        for (double v : values) {
            // Fixed notation with the code's decimals. The 64-byte buffer holds the widest value
            // here, 1000000.5 × 2.11 with 4 decimals, "2110001.0550".
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
            benchmark::DoNotOptimize(r.ptr);
            // ClobberMemory makes the writes into buf count as observed, so the conversion cannot
            // be dropped.
            benchmark::ClobberMemory();
        }
        calls += static_cast<long long>(values.size());
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_ToChars)->Arg(0)->Arg(1)->Arg(12)->Arg(17)->Arg(20);

// The baseline plus the one QString every formatted cell needs.
void BM_ToCharsIntoQString(benchmark::State &state)
{
    const int decimals = DecimalsOf(int(state.range(0)));
    const auto &values = Values();
    long long calls = 0;
    char buf[64];
    for (auto _ : state) {
        for (double v : values) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
            // Latin-1 is enough because to_chars writes only ASCII digits, sign and point. The
            // length is r.ptr - buf because to_chars does not null-terminate.
            QString s = QString::fromLatin1(buf, r.ptr - buf);
            benchmark::DoNotOptimize(s);
        }
        calls += static_cast<long long>(values.size());
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_ToCharsIntoQString)->Arg(12);

// Plain numbers as typed into fields, and the same numbers in C notation.
const std::vector<QString> &FieldTexts()
{
    // Texts in field notation, with comma decimals and a space as the thousands separator, for
    // example "1 234,5".
    static const std::vector<QString> t = {
        QStringLiteral("1 234,5"), QStringLiteral("12,25"),  QStringLiteral("987654"),  QStringLiteral("0,035"),
        QStringLiteral("250"),     QStringLiteral("1800,75"), QStringLiteral("-42,125"), QStringLiteral("63,4"),
        QStringLiteral("2,006"),   QStringLiteral("12 345,678"), QStringLiteral("7,5"),  QStringLiteral("45,05"),
    };
    return t;
}

const std::vector<std::string> &CTexts()
{
    // The same twelve values in the same order, with point decimals and no separator, as
    // from_chars expects.
    static const std::vector<std::string> t = {"1234.5", "12.25", "987654", "0.035",    "250",  "1800.75",
                                               "-42.125", "63.4", "2.006",  "12345.678", "7.5",  "45.05"};
    return t;
}

void BM_ParseNumber(benchmark::State &state)
{
    const auto &texts = FieldTexts();
    const long long before = Allocations();
    long long calls = 0;
    for (auto _ : state) {
        for (const QString &t : texts) {
            double v = 0;
            // Parsed with format code 17; the value goes to v, and the return value says whether
            // the text was accepted.
            bool ok = ParseNumber(t, 17, v);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(v);
        }
        calls += static_cast<long long>(texts.size());
    }
    state.SetItemsProcessed(calls);
    state.counters["allocs"] = double(Allocations() - before) / double(calls ? calls : 1);
}
BENCHMARK(BM_ParseNumber);

void BM_FromChars(benchmark::State &state)
{
    const auto &texts = CTexts();
    long long calls = 0;
    for (auto _ : state) {
        for (const std::string &t : texts) {
            double v = 0;
            auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            benchmark::DoNotOptimize(r.ptr);
            benchmark::DoNotOptimize(v);
        }
        calls += static_cast<long long>(texts.size());
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_FromChars);

void BM_EvaluateFieldEntry(benchmark::State &state)
{
    // One entry that mixes a spaced thousand, an addition and a percent, handed to the evaluator
    // whole.
    const QString entry = QStringLiteral("1 500+10%");
    for (auto _ : state) {
        EvalResult r = Evaluate(entry);
        benchmark::DoNotOptimize(r);
    }
    // One item per evaluated entry, so items per second compares directly with the field-parser
    // run below.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateFieldEntry);

// The same entry through the field parser, which hands it to the evaluator.
void BM_ParseNumberFieldEntry(benchmark::State &state)
{
    const QString entry = QStringLiteral("1 500+10%");
    for (auto _ : state) {
        double v = 0;
        // This run uses code 12, while BM_ParseNumber uses 17.
        bool ok = ParseNumber(entry, 12, v);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseNumberFieldEntry);

} // namespace
