/*
 * Tolerance checks read the error percent stored in the record's calculation data. The limit is 3%
 * for components 1–7 and 5% for 8–10, and errors within 9e-7 of zero never count as outside.
 * WeighingTotalsOf rebuilds totals from the grid cells as shown.
 */
#include "mix/tolerance.h"

#include <cmath>

#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/loadedmix.h"
#include "mix/ssatable.h"

const QString kOutOfToleranceMark = QStringLiteral("fuori toll.");

double ComponentTolerancePercent(int component)
{
    return component <= 7 ? 3.0 : 5.0;
}

bool IsZeroError(double error)
{
    return std::fabs(error) <= 9e-7;
}

bool IsOutOfTolerance(int component, double error)
{
    return !IsZeroError(error) && std::fabs(error) > ComponentTolerancePercent(component);
}

QString ToleranceMark(int component, const LoadedMix &m)
{
    if (component < 1 || component > kMixComponents)
        return QString();
    // Components are 1-based while the error array is 0-based.
    return IsOutOfTolerance(component, m.calc.error[size_t(component - 1)]) ? kOutOfToleranceMark : QString();
}

QString OutOfToleranceComponents(const LoadedMix &m)
{
    QStringList names;
    for (int k = 1; k <= kMixComponents; ++k) {
        if (ToleranceMark(k, m).isEmpty())
            continue;
        // The name falls back from the grid's name cell to the SSA name, then to "componente k".
        QString name = TrimText(m.cell(1, k));
        if (name.isEmpty())
            name = TrimText(m.calc.ssa.name[size_t(k - 1)]);
        if (name.isEmpty())
            name = QStringLiteral("componente ") + QString::number(k);
        names.append(name);
    }
    return names.join(QStringLiteral(", "));
}

// The aggregate scale is progressive, so the last non-zero reading is the loaded total. For
// example, readings 500, 1200, 0, 0, 0 give 1200, while targets add up per row. Rows 1–7 use the
// weights code, and admixture rows use their own.
WeighingTotals WeighingTotalsOf(const LoadedMix &m, const MixNumberCodes &codes)
{
    constexpr int colWet = 9, colTarget = 10, colLoaded = 11;
    auto value = [&](int col, int row) {
        const int code = row <= 7 ? codes.weights : codes.admixWeights;
        return ParseNumberQuiet(m.cell(col, row), code);
    };
    WeighingTotals t;
    double lastReading = 0;
    for (int row = 1; row <= kMixAggregates; ++row) {
        t.target += value(colWet, row);
        const double reading = value(colLoaded, row);
        if (!IsZeroError(reading))
            lastReading = reading;
    }
    t.loaded = lastReading;
    for (int row = kMixAggregates + 1; row <= kMixComponents; ++row) {
        t.target += value(colTarget, row);
        t.loaded += value(colLoaded, row);
    }
    // For example, a target of 2000 with 2050 loaded gives 2.5.
    t.errorPercent = IsZeroError(t.target) ? 0 : (t.loaded - t.target) * 100.0 / t.target;
    return t;
}
