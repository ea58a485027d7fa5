// Load calculation on the LoadedMix model.
#include <gtest/gtest.h>

#include "mix/mixcalc.h"
#include "support/mixfixtures.h"

using quarztest::Dialogs;

namespace {

// Fixture for the load tests: SetUp gives each test a blank SSA table wired into the calculation
// context. The helpers fill the table and the load before calc() runs the whole calculation.
class CalcTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        // The table is reset before ctx points at it, so each test starts from a blank table
        // whatever the folder fixture left behind.
        ResetSsaTable(table, 46000, {}, {});
        ctx.table = &table;
        ctx.tableDescription = QStringLiteral("CEM 32,5 - S1 - D.max 4 mm - con Additivo");
        // Tests that apply their own percentages set both class fields to 0. The -3 set here is
        // the value used when the table's percentages apply.
        mix.mixClassR = mix.mixClassD = -3;
    }

    void setComponent(int component, const QString &name, const QString &mass, const QString &pct = QString())
    {
        quarztest::SetR15Component(table, component, name, mass, pct);
    }

    // Fills the table and the load from the same worked example; the expected numbers in the tests
    // below are traced from it.
    void workedExample()
    {
        quarztest::SetWorkedExample(table);
        quarztest::SetWorkedExampleLoad(mix);
    }

    // Runs the full calculation with the flags most tests use. A false last argument lets the grid
    // be rebuilt, as SummaryOnlyForARecalculationOfAStoredRecord shows.
    void calc() { CalculateMix(mix, ctx, true, true, false); }

    SsaTable table;
    MixCalcContext ctx;
    LoadedMix mix;
};

TEST_F(CalcTest, WorkedExampleRoundedToShownDecimals)
{
    workedExample();
    calc();
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty()) << Dialogs().errorTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mix.calc.used, 1);
    // 900 / 1.015 (absorption 1,5 %) is 886.70. It is rounded to 887 before the next steps because
    // hidden decimals are not considered here.
    EXPECT_DOUBLE_EQ(mix.calc.dry[0], 887);
    EXPECT_DOUBLE_EQ(mix.calc.dry[6], 193);
    // 887 × 2 gives 1774 for the load; × 1.04 for the 4 % moisture gives 1844.96, kept as 1845.
    EXPECT_DOUBLE_EQ(mix.calc.wet[0], 1845);
    // The water target is the 360 of SSA water less the 45 brought in by the sand (1845 − 1800),
    // which gives 315.
    EXPECT_DOUBLE_EQ(mix.calc.target[6], 315);
    // Row 1 of the grid: the aggregate.
    const QStringList row1 = {QStringLiteral("Aggregato n° 1"), QStringLiteral("Sabbia"), QStringLiteral("100,0%"),
                              QStringLiteral("1,5%"), QStringLiteral("900"), QStringLiteral("887"),
                              QStringLiteral("1774"), QStringLiteral("1800"), QStringLiteral("4,0%"),
                              QStringLiteral("1845"), QStringLiteral("1845"), QStringLiteral("1850"),
                              QStringLiteral("0,3%"), QStringLiteral("100,0%"), QStringLiteral("45")};
    // Each column of the aggregate row is compared, so a format change in any column is reported
    // with its index.
    for (int c = 0; c < kMixGridCols; ++c)
        EXPECT_EQ(mix.cell(c, 1), row1[c]) << "column " << c;
    EXPECT_EQ(mix.cell(6, 6), QStringLiteral("600"));
    EXPECT_EQ(mix.cell(6, 7), QStringLiteral("386"));
    EXPECT_EQ(mix.cell(6, 8), QStringLiteral("6"));
    EXPECT_EQ(mix.cell(10, 6), QStringLiteral("600"));
    EXPECT_EQ(mix.cell(10, 7), QStringLiteral("315"));
    EXPECT_EQ(mix.cell(10, 8), QStringLiteral("6"));
    EXPECT_EQ(mix.cell(12, 6), QString());
    // The error cell shows the −4,76 % below with one decimal; −4,76 % of 315 means the loaded
    // water is 15 short of its target.
    EXPECT_EQ(mix.cell(12, 7), QStringLiteral("-4,8%"));
    EXPECT_EQ(mix.cell(12, 8), QString());
    // (1850 − 1845) / 1845 = 0,271 %, inside the 3 % band, hence Green below.
    EXPECT_NEAR(mix.calc.error[0], 0.271, 0.001);
    EXPECT_NEAR(mix.calc.error[6], -4.76, 0.01);
    EXPECT_EQ(mix.errorColour[0], MixErrorColour::Green);
    EXPECT_EQ(mix.errorColour[5], MixErrorColour::Normal);
    // The water is more than 3 % off its target, so its colour is Red.
    EXPECT_EQ(mix.errorColour[6], MixErrorColour::Red);
    EXPECT_EQ(mix.errorColour[7], MixErrorColour::Normal);
    // Rows beyond the aggregates in use are empty.
    for (int c = 1; c < kMixGridCols; ++c)
        EXPECT_TRUE(mix.cell(c, 2).isEmpty());
    // Summary.
    EXPECT_EQ(mix.Label_Acqua, QStringLiteral("45"));
    EXPECT_EQ(mix.Label49, QStringLiteral("0,60"));
    EXPECT_EQ(mix.Label_Pp[6], QStringLiteral("315"));
    EXPECT_EQ(mix.Label_Er[6], QStringLiteral("-4,8%"));
    EXPECT_EQ(mix.Label_Cp[0], QStringLiteral("Sabbia"));
    EXPECT_EQ(mix.Edit_Mix[0], QStringLiteral("100,0"));
    // The caption joins a fixed prefix with ctx.tableDescription. Label1Red stays false while the
    // table file counts as existing.
    EXPECT_EQ(mix.Label1, QStringLiteral("Tabella SSA: CEM 32,5 - S1 - D.max 4 mm - con Additivo"));
    EXPECT_FALSE(mix.Label1Red);
}

TEST_F(CalcTest, WorkedExampleWithHiddenDecimalsConsidered)
{
    workedExample();
    ctx.considerHiddenDecimals = true;
    calc();
    // 886.6995 is 900 / 1.015 kept unrounded; the wet weight is 886.6995 × 2 × 1.04 = 1844.335.
    EXPECT_NEAR(mix.calc.dry[0], 886.6995, 0.0001);
    EXPECT_NEAR(mix.calc.wet[0], 1844.335, 0.001);
    EXPECT_NEAR(mix.calc.target[0], 1844.335, 0.001);
    // 360 − (1844.335 − 1800) = 315.665, shown as 316.
    EXPECT_NEAR(mix.calc.target[6], 315.665, 0.001);
    EXPECT_EQ(mix.cell(5, 1), QStringLiteral("887"));  // shown rounded, kept exact
    EXPECT_EQ(mix.cell(10, 1), QStringLiteral("1844"));
    EXPECT_EQ(mix.cell(10, 7), QStringLiteral("316"));
    EXPECT_EQ(mix.cell(6, 7), QStringLiteral("387"));
    // (1850 − 1844.335) / 1844.335 = 0,307 %.
    EXPECT_NEAR(mix.calc.error[0], 0.307, 0.001);
}

TEST_F(CalcTest, TruncationOffKeepsFullPrecisionToo)
{
    workedExample();
    // With truncation off and considerHiddenDecimals left unset, the result is the same exact wet
    // weight as in the previous test.
    SetTruncateHiddenDecimals(false);
    calc();
    EXPECT_NEAR(mix.calc.wet[0], 1844.335, 0.001);
    EXPECT_EQ(mix.cell(10, 7), QStringLiteral("316"));
}

TEST_F(CalcTest, MoistureEqualToAbsorptionBringsNoWater)
{
    workedExample();
    // With moisture equal to absorption, 886.6995 × 2 × 1.015 = 1800 exactly, the SSA weight.
    mix.Edit_Um[0] = QStringLiteral("1,5");
    ctx.considerHiddenDecimals = true; // exact arithmetic: the dry weight is not rounded to 887
    calc();
    // Wet weight is the SSA weight for the load: nothing to correct.
    EXPECT_NEAR(mix.calc.wet[0], 1800, 1e-9);
    // With no free water, the water cell and the summary stay empty instead of showing 0, and the
    // water target keeps its full 360.
    EXPECT_EQ(mix.cell(14, 1), QString());
    EXPECT_EQ(mix.Label_Acqua, QString());
    EXPECT_EQ(mix.cell(10, 7), QStringLiteral("360"));
}

TEST_F(CalcTest, GapInAggregatesRestartsTheRunningSum)
{
    // The two aggregates get 50 % each of the table, with component 2 left empty between them; the
    // load is 1, so targets equal the table masses.
    setComponent(1, QStringLiteral("Sabbia"), QStringLiteral("800"), QStringLiteral("50"));
    setComponent(3, QStringLiteral("Ghiaia"), QStringLiteral("800"), QStringLiteral("50"));
    setComponent(6, QStringLiteral("Cemento"), QStringLiteral("300"));
    setComponent(7, QStringLiteral("Acqua"), QStringLiteral("180"));
    mix.Edit_TotMc = QStringLiteral("1");
    calc();
    EXPECT_EQ(mix.calc.used, 3);
    EXPECT_DOUBLE_EQ(mix.calc.target[0], 800);
    EXPECT_DOUBLE_EQ(mix.calc.target[1], 0);
    EXPECT_DOUBLE_EQ(mix.calc.target[2], 800); // T3 = U3, not T1 + U3
    EXPECT_EQ(mix.cell(10, 3), QStringLiteral("800"));
    EXPECT_EQ(mix.cell(1, 2), QString()); // row 2 takes part with its empty values
    // The empty row counts among the used rows, so its moisture column still shows 0,0%.
    EXPECT_EQ(mix.cell(8, 2), QStringLiteral("0,0%"));
    // used is 3, so row 4 and every later row stay blank.
    for (int c = 1; c < kMixGridCols; ++c)
        EXPECT_TRUE(mix.cell(c, 4).isEmpty());
}

TEST_F(CalcTest, UserPercentagesTotalling90RedistributeAndWarn)
{
    setComponent(1, QStringLiteral("Sabbia"), QStringLiteral("1000"), QStringLiteral("50"));
    setComponent(2, QStringLiteral("Ghiaia"), QStringLiteral("800"), QStringLiteral("50"));
    setComponent(6, QStringLiteral("Cemento"), QStringLiteral("300"));
    // Class index 0 with both mix classes at 0 makes the Edit_Mix percentages apply instead of the
    // table's.
    mix.ComboBox_R15 = 0;
    mix.ComboBox_D150 = 0;
    mix.mixClassR = 0;
    mix.mixClassD = 0;
    mix.Edit_Mix[0] = QStringLiteral("60");
    mix.Edit_Mix[1] = QStringLiteral("30");
    calc();
    // The table aggregates total 1000 + 800 = 1800; 60 % and 30 % of that give 1080 and 540.
    EXPECT_DOUBLE_EQ(mix.calc.ssa.mass[0], 1080);
    EXPECT_DOUBLE_EQ(mix.calc.ssa.mass[1], 540);
    // The design percentage keeps the table's 50; only the masses follow the user's figures.
    EXPECT_DOUBLE_EQ(mix.calc.ssa.designPercentage[0], 50);
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Totali percentuali Mix non pari a 100%")});
    EXPECT_EQ(mix.Edit_Mix[0], QStringLiteral("60")); // left as the user set them

    // Another class: the table's percentages apply again.
    Dialogs().clear();
    // Both the dialog list and the message state are cleared, so an empty error list after the
    // next calc means no error was raised.
    ResetMessageState();
    // Class 1, with new table values in row 2, puts the table's percentages back: Edit_Mix[0]
    // becomes the table's 40 with one decimal.
    mix.ComboBox_R15 = 1;
    table.cell(2, 5) = QStringLiteral("40");
    table.cell(2, 6) = QStringLiteral("700");
    calc();
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
    EXPECT_EQ(mix.Edit_Mix[0], QStringLiteral("40,0"));
}

TEST_F(CalcTest, ZeroLoadedReadingsLeaveSharesEmpty)
{
    workedExample();
    // Once every loaded weight is cleared, the share column (13) stays blank in rows 1 to 5, and
    // each row with a target gets −100 %.
    for (auto &p : mix.Edit_Ps)
        p.clear();
    calc();
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(mix.cell(13, r).isEmpty());
    // Every error is -100 % where a target exists.
    EXPECT_EQ(mix.errorColour[0], MixErrorColour::Red);
}

// Bands by component: 1 and 7 are Green up to ±3 % inclusive, 8 and 10 up to ±5 %, and 6 is Green
// at 0,5 %. Errors of 0 and 8e-7 stay Normal.
TEST(MixErrorColour, LimitsAtThreeAndFivePercent)
{
    struct Case
    {
        int component;
        double error;
        MixErrorColour colour;
    } cases[] = {
        {1, 0.0, MixErrorColour::Normal},   {1, 8e-7, MixErrorColour::Normal}, {1, 3.0, MixErrorColour::Green},
        {1, -3.0, MixErrorColour::Green},   {1, 3.01, MixErrorColour::Red},    {7, -3.2, MixErrorColour::Red},
        {8, 4.0, MixErrorColour::Green},    {8, -5.0, MixErrorColour::Green},  {10, 5.01, MixErrorColour::Red},
        {6, 0.5, MixErrorColour::Green},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MixErrorColourOf(c.component, c.error), c.colour) << c.component << " " << c.error;
}

TEST_F(CalcTest, WaterShortByMoreThanThreePercentIsRedAdmixtureFourPercentGreen)
{
    workedExample();
    mix.Edit_Ps[6] = QStringLiteral("305"); // 315 target: -3,2 %
    mix.Edit_Ps[7] = QStringLiteral("6,24"); // 6 target: +4 %
    calc();
    // (305 − 315) / 315 = −3,17 % is past the 3 % water band. The admixture's +4 % is still inside
    // its 5 % band.
    EXPECT_EQ(mix.errorColour[6], MixErrorColour::Red);
    EXPECT_EQ(mix.errorColour[7], MixErrorColour::Green);
    EXPECT_EQ(mix.cell(12, 8), QStringLiteral("4,0%"));
}

TEST_F(CalcTest, BadInputsAndClassBeyondTheGrid)
{
    const QString badNumbers = QStringLiteral("Errore: Dati numerici errati -> nei dati inseriti");
    const QString beyond = QStringLiteral("Errore: Indice fuori intervallo");
    const QString not100 = QStringLiteral("Errore: Totali percentuali Mix non pari a 100%");
    struct Case
    {
        const char *moisture;
        int dosageClass;        // -1: strength class R15
        const char *userPercent; // nullptr: the table's percentages
        const char *tableMass;
        QStringList messages;
    } cases[] = {
        {"abc", -1, nullptr, "900", {badNumbers}},
        {"4", 9, nullptr, "900", {beyond}},
        // An input that does not read is reported where it is met, before the class check.
        {"abc", 9, nullptr, "900", {badNumbers, beyond}},
        // Inputs, table and user percentages together: one message.
        {"abc", -1, "abc", "9a0", {badNumbers, not100}},
        {"4", -1, "abc", "900", {badNumbers, not100}},
    };
    // Each case starts from fresh dialogs, a fresh message state and the worked example, so one
    // case's messages do not carry into the next.
    for (const Case &c : cases) {
        Dialogs().clear();
        ResetMessageState();
        workedExample();
        // Holds the worked example's 900 unless the case puts a mass in that cannot be read.
        table.cell(2, 4) = QLatin1String(c.tableMass);
        mix.Edit_Um[0] = QLatin1String(c.moisture);
        // A negative class selects the strength button. Any other value selects the dosage button,
        // with ComboBox_D150 set to that class.
        mix.RadioButton_Pgar = c.dosageClass < 0;
        mix.RadioButton_Crich = c.dosageClass >= 0;
        mix.ComboBox_D150 = qMax(0, c.dosageClass);
        mix.mixClassR = mix.mixClassD = c.userPercent ? 0 : -3;
        mix.Edit_Mix[0] = c.userPercent ? QLatin1String(c.userPercent) : QString();
        calc();
        EXPECT_EQ(Dialogs().errorTexts(), c.messages) << c.moisture << " " << c.dosageClass;
        // Class 9 lies beyond the table's grid: the SSA mass stays 0 and row 1 of the grid stays
        // empty.
        if (c.dosageClass > 8) {
            EXPECT_DOUBLE_EQ(mix.calc.ssa.mass[0], 0);
            EXPECT_TRUE(mix.cell(1, 1).isEmpty());
        }
    }
}

TEST_F(CalcTest, SummaryOnlyForARecalculationOfAStoredRecord)
{
    workedExample();
    calc();
    mix.Edit_Ps[0] = QStringLiteral("2000");
    // With the last argument true, the grid keeps the 1850 from the earlier calculation. With
    // false, the new reading 2000 is taken up.
    CalculateMix(mix, ctx, true, false, true);
    EXPECT_EQ(mix.cell(11, 1), QStringLiteral("1850")); // grid kept
    CalculateMix(mix, ctx, true, false, false);
    EXPECT_EQ(mix.cell(11, 1), QStringLiteral("2000"));
}

TEST_F(CalcTest, TableCaptionMarksAMissingTable)
{
    // A missing table file adds "(DA DEFINIRE)" to the caption and turns it red.
    ctx.tableFileExists = false;
    calc();
    EXPECT_EQ(mix.Label1, QStringLiteral("Tabella SSA: CEM 32,5 - S1 - D.max 4 mm - con Additivo (DA DEFINIRE)"));
    EXPECT_TRUE(mix.Label1Red);
    // With no partitioning criterion at all, the caption is hidden.
    ctx.partitioning = {false, false, false, false};
    calc();
    EXPECT_FALSE(mix.Label1Visible);
}

TEST_F(CalcTest, RowVisibilityAndPercentageTotal)
{
    setComponent(1, QStringLiteral("Sabbia"), QStringLiteral("1000"), QStringLiteral("60"));
    setComponent(2, QStringLiteral("Ghiaia"), QStringLiteral("700"), QStringLiteral("40"));
    setComponent(8, QStringLiteral("Fluidificante"), QStringLiteral("3"));
    mix.Edit_Um[3] = QStringLiteral("2"); // a moisture alone shows its line
    mix.Edit_Ps[9] = QStringLiteral("1,5"); // a loaded weight alone shows its line
    calc();
    const MixNumberCodes codes;
    // Rows 1, 2 and 8 have table data, row 4 has only a moisture and row 10 only a loaded weight.
    // Rows 6 and 7 show, while rows 3, 5 and 9 are hidden.
    const bool expected[] = {true, true, false, true, false, true, true, true, false, true};
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(MixRowVisible(mix, k, codes, ctx.partitioning), expected[k - 1]) << k;
    // 60 + 40 = 100, formatted with one decimal and a percent sign.
    EXPECT_EQ(mix.Label_Mix03, QStringLiteral("100,0%"));
    EXPECT_TRUE(mix.percentTotalOk);

    // "senza" with tables told apart by admixture hides the admixture lines.
    mix.RadioButton_TsAcon = false;
    mix.RadioButton_TsAsenza = true;
    EXPECT_FALSE(MixRowVisible(mix, 8, codes, ctx.partitioning));
    EXPECT_FALSE(MixRowVisible(mix, 10, codes, ctx.partitioning));
    // Once tables are no longer told apart by admixture, the admixture line shows again despite
    // "senza".
    ctx.partitioning.byAdmixture = false;
    EXPECT_TRUE(MixRowVisible(mix, 8, codes, ctx.partitioning));

    mix.Edit_Mix[1] = QStringLiteral("30");
    // RefreshPercentTotal recomputes only the total, without a full calculation: 60 + 30 = 90
    // marks it not ok.
    RefreshPercentTotal(mix, ctx.partitioning);
    EXPECT_EQ(mix.Label_Mix03, QStringLiteral("90,0%"));
    EXPECT_FALSE(mix.percentTotalOk);
}

TEST_F(CalcTest, TestsOnConcrete)
{
    mix.CheckBox_8 = true;
    mix.Edit_8a = QStringLiteral("180");
    mix.Edit_8s = QStringLiteral("10");
    mix.Edit_8c = QStringLiteral("340");
    mix.CheckBox_11 = true;
    mix.Edit_11p = QStringLiteral("8,1");
    mix.Edit_11v = QStringLiteral("3375000");
    mix.CheckBox_12 = true;
    mix.Edit_12s1 = QStringLiteral("30");
    mix.Edit_12s2 = QStringLiteral("31");
    mix.Edit_12v1 = QStringLiteral("40,5");
    // ComputeMixTests fills the captions of the ticked tests. ConvertTestVolume, called below,
    // rewrites the volume field.
    ComputeMixTests(mix);
    EXPECT_EQ(mix.Label_8rp, QStringLiteral("Rapporto Acqua/Cemento 0,50"));
    // 30 and 31 average to 30,50. The second age has no values and shows its zero mean.
    EXPECT_EQ(mix.Label_12r1, QStringLiteral("30,50 N/mmq"));
    EXPECT_EQ(mix.Label_12r2, QStringLiteral("0 N/mmq")); // an age not yet tested shows its zero mean
    // 40,5 over two specimens gives 20,25, so the empty second value counts as zero in this mean.
    EXPECT_DOUBLE_EQ(mix.testMean[2], 20.25);

    ConvertTestVolume(mix);
    // 3375000 divided by 1 000 000 gives 3,375; the density 8,1 / 3,375 = 2,4 is shown as 2.
    EXPECT_EQ(mix.Edit_11v, QStringLiteral("3,375"));
    EXPECT_EQ(mix.Label_11d, QStringLiteral("Densità 2 Kg/mc"));
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());

    // An empty volume is rewritten as its zero, like any converted value.
    mix.Edit_11v.clear();
    ConvertTestVolume(mix);
    EXPECT_EQ(mix.Edit_11v, QStringLiteral("0"));
    EXPECT_EQ(mix.Label_11d, QStringLiteral("Densità 0 Kg/mc"));

    // A volume that does not read is left as typed. Two errors are raised, one naming the volume
    // and one the test data.
    mix.Edit_11v = QStringLiteral("abc");
    ConvertTestVolume(mix);
    EXPECT_EQ(mix.Edit_11v, QStringLiteral("abc"));
    EXPECT_TRUE(Dialogs().errorTexts().contains(
        QStringLiteral("Errore: Dati numerici errati -> nel volume del calcestruzzo")));
    EXPECT_TRUE(Dialogs().errorTexts().contains(
        QStringLiteral("Errore: Dati numerici errati -> nei dati relativi alle prove sul calcestruzzo")));
}

// Zero results: only the water/cement ratio leaves its value empty; density
// and strengths show their zero; an unticked test shows nothing.
TEST_F(CalcTest, TestCaptionsWithZeroResults)
{
    struct Case
    {
        bool ticked;
        QString LoadedMix::*label;
        const char *caption;
    } cases[] = {
        {true, &LoadedMix::Label_8rp, "Rapporto Acqua/Cemento "},
        {true, &LoadedMix::Label_11d, "Densità 0 Kg/mc"},
        {true, &LoadedMix::Label_12r1, "0 N/mmq"},
        {true, &LoadedMix::Label_12r3, "0 N/mmq"},
        {false, &LoadedMix::Label_8rp, ""},
        {false, &LoadedMix::Label_11d, ""},
        {false, &LoadedMix::Label_12r2, ""},
    };
    for (const Case &c : cases) {
        // A fresh LoadedMix for each case, so only the tick and the two edits set here drive the
        // caption.
        LoadedMix m;
        m.CheckBox_8 = m.CheckBox_11 = m.CheckBox_12 = c.ticked;
        m.Edit_8a = QStringLiteral("180"); // no cement: ratio 0
        m.Edit_11p = QStringLiteral("8,1"); // no volume: density 0
        ComputeMixTests(m);
        EXPECT_EQ(m.*c.label, QString::fromUtf8(c.caption)) << c.caption;
    }
    // The zero divisors raise no error message.
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
}

} // namespace
