// Batching tolerances: the error colours and the printed marks share one rule.
#include <gtest/gtest.h>

#include "mix/loadedmix.h"
#include "mix/mixcalc.h"
#include "mix/ssatable.h"
#include "mix/tolerance.h"
#include "support/mixfixtures.h"

namespace {

// Limits are inclusive: ±3 % for components 1, 6 and 7, and ±5 % for 8, 9 and 10. For example,
// cement at 309 kg on 300 is (309 − 300) × 100 / 300 = 3 % and still within. Each case also checks
// the red colour and the printed mark, which is read from calc.error[component − 1].
TEST(Tolerance, LimitsAndTheColourAgree)
{
    const struct
    {
        int component;
        double error;
        bool out;
    } cases[] = {
        {1, 3.0, false},   {1, -3.0, false},  {1, 3.0001, true},  {1, -3.01, true},
        {6, (309.0 - 300.0) * 100.0 / 300.0, false}, // cement 309 kg on 300: exactly 3 %
        {7, -4.76, true},  {7, 2.99, false},  {8, 4.0, false},    {8, 5.0, false},
        {10, -5.0, false}, {9, 5.001, true},  {10, -5.2, true},   {3, 0.0, false},
        {8, 5e-7, false},
    };
    LoadedMix m;
    for (const auto &c : cases) {
        EXPECT_EQ(IsOutOfTolerance(c.component, c.error), c.out) << c.component << " " << c.error;
        const MixErrorColour colour = MixErrorColourOf(c.component, c.error);
        EXPECT_EQ(colour == MixErrorColour::Red, c.out) << c.component << " " << c.error;
        m.calc.error[size_t(c.component - 1)] = c.error;
        EXPECT_EQ(ToleranceMark(c.component, m), c.out ? kOutOfToleranceMark : QString());
    }
    // Components 0 and 11 give no mark.
    EXPECT_EQ(ToleranceMark(0, m), QString());
    EXPECT_EQ(ToleranceMark(11, m), QString());
}

// The errors at indexes 1, 6 and 9 are out, so components 2, 7 and 10 are named. The first two
// take their names from row 1 of their grid column and component 10 from the table's name list,
// all joined with ", ".
TEST(Tolerance, ComponentsOutOfToleranceByName)
{
    LoadedMix m;
    m.cell(1, 2) = QStringLiteral("Ghiaia");
    m.cell(1, 7) = QStringLiteral("Acqua");
    m.calc.ssa.name[9] = QStringLiteral("Fluidificante");
    m.calc.error[1] = -3.5;
    m.calc.error[5] = 2.5;  // cement within
    m.calc.error[6] = 3.2;
    m.calc.error[9] = 5.5;  // named only by the table
    EXPECT_EQ(OutOfToleranceComponents(m), QStringLiteral("Ghiaia, Acqua, Fluidificante"));
    m.calc.error = {};
    EXPECT_EQ(OutOfToleranceComponents(m), QString());
}

// Row 9 holds the aggregate targets, row 10 the other targets and row 11 the loaded amounts. The
// aggregate readings are progressive, so only the last one, 2 010, counts: target 2 906, loaded 2
// 916.5, error about 0.361 %. An empty mix gives an error of 0.
TEST(Tolerance, WeighingTotalsFromTheShownGrid)
{
    // Two aggregates (progressive readings), cement, water, one admixture.
    LoadedMix m;
    m.cell(9, 1) = QStringLiteral("900");
    m.cell(9, 2) = QStringLiteral("1 100");
    m.cell(11, 1) = QStringLiteral("905");
    m.cell(11, 2) = QStringLiteral("2 010"); // scale after both aggregates
    m.cell(10, 6) = QStringLiteral("600");
    m.cell(11, 6) = QStringLiteral("606");
    m.cell(10, 7) = QStringLiteral("300");
    m.cell(11, 7) = QStringLiteral("294");
    m.cell(10, 8) = QStringLiteral("6,00");
    m.cell(11, 8) = QStringLiteral("6,50");
    const WeighingTotals t = WeighingTotalsOf(m, MixNumberCodes{});
    EXPECT_DOUBLE_EQ(t.target, 900 + 1100 + 600 + 300 + 6);
    EXPECT_DOUBLE_EQ(t.loaded, 2010 + 606 + 294 + 6.5);
    EXPECT_NEAR(t.errorPercent, (2916.5 - 2906) * 100 / 2906, 1e-9);
    EXPECT_EQ(WeighingTotalsOf(LoadedMix(), MixNumberCodes{}).errorPercent, 0);
}

} // namespace
