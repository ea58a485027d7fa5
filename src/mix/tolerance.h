#pragma once
// Batching tolerances of the components: the one rule behind the colour of the
// error captions and grid column, and the marks printed on the documents.
#include <QString>

struct LoadedMix;

// Tolerance in percent of the target weighing: 3 for aggregates, cement and
// water (components 1–7), 5 for admixtures (8–10). `component` is 1–10.
double ComponentTolerancePercent(int component);
// An error of (practically) zero: |E| ≤ 9e-7.
bool IsZeroError(double error);
// Outside the tolerance: |E| strictly greater than the component's limit.
bool IsOutOfTolerance(int component, double error);

// The mark printed beside a component loaded outside its tolerance (empty when
// it is within); read from the error stored with the record.
extern const QString kOutOfToleranceMark; // "fuori toll."
QString ToleranceMark(int component, const LoadedMix &m);
// The names of the components outside tolerance, ", "-separated.
QString OutOfToleranceComponents(const LoadedMix &m);

struct MixNumberCodes;
// Totals of the weighing sheet, read from the result grid as shown: the target
// is the wet aggregates plus cement, water to add and admixtures; the loaded
// total is the last aggregate scale reading (the readings are progressive)
// plus the other loaded weights.
struct WeighingTotals
{
    double target = 0;
    double loaded = 0;
    double errorPercent = 0; // (loaded − target) × 100 / target, 0 without a target
};
WeighingTotals WeighingTotalsOf(const LoadedMix &m, const MixNumberCodes &codes);
