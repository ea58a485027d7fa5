// Strength conformity of a year, class by class.
#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

#include "foundation/numbers.h"
#include "mix/conformity.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "support/mixfixtures.h"

namespace {

// Numbers the results 1, 2, … and dates them 46000 + n, so input order is also date order.
QList<StrengthResult> results(std::initializer_list<double> values)
{
    QList<StrengthResult> out;
    int n = 0;
    for (double v : values) {
        ++n;
        out.append({QString::number(n), 46000.0 + n, v});
    }
    return out;
}

// Collects the load numbers of the failing entries, in the order the assessment lists them.
QStringList failingNumbers(const ClassConformity &c)
{
    QStringList out;
    for (const FailingLoad &f : c.failing)
        out << f.result.number;
    return out;
}

TEST(Conformity, CharacteristicStrengthFromTheClassCode)
{
    const struct
    {
        const char *code;
        bool ok;
        double fck;
    } cases[] = {
        {"R30", true, 30},    {"Rck 35", true, 35}, {"r25", true, 25},     {" R 45 ", true, 45},
        {"C25/30", true, 30}, {"C30/37", true, 37}, {"D300", false, 0},    {"Speciale", false, 0},
        {"", false, 0},       {"R", false, 0},      {"R30 fibre", false, 0}, {"-", false, 0},
    };
    // Case and spaces do not matter. A C code yields its second number (C25/30 gives 30). A
    // dosage, a bare R or trailing text are rejected.
    for (const auto &c : cases) {
        double fck = -1;
        EXPECT_EQ(CharacteristicStrengthOf(QString::fromUtf8(c.code), fck), c.ok) << c.code;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(fck, c.fck) << c.code;
        }
    }
}

TEST(Conformity, InitialProduction)
{
    // fck 30: the mean of three must reach 34, every result 26.
    const struct
    {
        const char *name;
        QList<StrengthResult> results;
        ConformityVerdict verdict;
        const char *failing; // numbers of the failing loads, ","-separated
    } cases[] = {
        {"no results", {}, ConformityVerdict::TooFewResults, ""},
        {"two results", results({20, 21}), ConformityVerdict::TooFewResults, ""},
        {"three passing", results({34, 33, 35}), ConformityVerdict::Conforming, ""},
        {"mean just short", results({34, 33, 34.99}), ConformityVerdict::NotConforming, "1,2,3"},
        {"one result too low", results({40, 40, 25.9}), ConformityVerdict::NotConforming, "3"},
        {"result exactly fck - 4", results({40, 40, 26}), ConformityVerdict::Conforming, ""},
        // Groups of three in date order: the second group fails on its mean;
        // the incomplete last group faces only the single-result rule.
        {"second group short", results({36, 36, 36, 33, 33, 33, 27}), ConformityVerdict::NotConforming,
         "4,5,6"},
        {"last load too low", results({36, 36, 36, 20}), ConformityVerdict::NotConforming, "4"},
    };
    // For fck 30, the required mean is 30 + 4 = 34 and the required single result is 30 − 4 = 26.
    for (const auto &c : cases) {
        const ClassConformity r = AssessClassConformity(QStringLiteral("R30"), c.results);
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
        EXPECT_EQ(failingNumbers(r).join(QLatin1Char(',')), QLatin1String(c.failing)) << c.name;
        EXPECT_EQ(r.stage, ProductionStage::Initial) << c.name;
        EXPECT_DOUBLE_EQ(r.meanRequired, 34) << c.name;
        EXPECT_DOUBLE_EQ(r.individualRequired, 26) << c.name;
    }
    // For 34, 33 and 35: mean 34, minimum 33, and σ with n − 1 equal to sqrt(2 / 2) = 1.
    const ClassConformity r = AssessClassConformity(QStringLiteral("R30"), results({34, 33, 35}));
    EXPECT_EQ(r.count, 3);
    EXPECT_DOUBLE_EQ(r.mean, 34);
    EXPECT_DOUBLE_EQ(r.minimum, 33);
    EXPECT_DOUBLE_EQ(r.sigma, 1);
}

TEST(Conformity, ResultsAreTakenInDateOrder)
{
    // The same results entered out of order make the same groups.
    QList<StrengthResult> rs = results({36, 36, 36, 33, 33, 33});
    // Reversed, load 6 comes first. The assessment still lists load 1 first and fails loads 4 to
    // 6, whose mean of 33 is below 34.
    std::reverse(rs.begin(), rs.end());
    const ClassConformity r = AssessClassConformity(QStringLiteral("R30"), rs);
    EXPECT_EQ(r.results.front().number, QStringLiteral("1"));
    EXPECT_EQ(failingNumbers(r), (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
}

TEST(Conformity, ContinuousProductionUsesSigma)
{
    // 16 results alternating 36 and 40: mean 38, σ (n − 1) = sqrt(16 · 4 / 15).
    QList<StrengthResult> rs;
    // Odd indices get 40 and even ones 36, so there are eight of each.
    for (int i = 0; i < 16; ++i)
        rs.append({QString::number(i + 1), 46000.0 + i, i % 2 ? 40.0 : 36.0});
    ClassConformity r = AssessClassConformity(QStringLiteral("R30"), rs);
    EXPECT_EQ(r.stage, ProductionStage::Continuous);
    EXPECT_NEAR(r.sigma, std::sqrt(64.0 / 15.0), 1e-12);
    EXPECT_DOUBLE_EQ(r.sigmaUsed, 3); // σ below 3 is taken as 3
    // The required mean is 30 + 1.48 × 3 = 34,44, which the mean of 38 passes.
    EXPECT_NEAR(r.meanRequired, 30 + 1.48 * 3, 1e-12);
    EXPECT_EQ(r.verdict, ConformityVerdict::Conforming);

    // A wider spread: σ counts as it is and the mean no longer suffices.
    rs.clear();
    // Five each of 29, 35 and 41 give a mean of 35. The squared deviations total 5 × (36 + 0 + 36)
    // = 360, so σ = sqrt(360 / 14) ≈ 5,07.
    for (int i = 0; i < 15; ++i)
        rs.append({QString::number(i + 1), 46000.0 + i, i % 3 == 0 ? 29.0 : (i % 3 == 1 ? 35.0 : 41.0)});
    r = AssessClassConformity(QStringLiteral("R30"), rs);
    EXPECT_EQ(r.count, 15);
    EXPECT_NEAR(r.sigma, std::sqrt(5 * 72.0 / 14.0), 1e-12);
    // 30 + 1.48 × 5,07 ≈ 37,5 is above 35, so meanOk is false. The lowest result, 29, still clears
    // 26.
    EXPECT_NEAR(r.meanRequired, 30 + 1.48 * r.sigma, 1e-12);
    EXPECT_DOUBLE_EQ(r.meanAssessed, 35);
    EXPECT_FALSE(r.meanOk);
    EXPECT_TRUE(r.individualOk);
    EXPECT_EQ(r.verdict, ConformityVerdict::NotConforming);
    EXPECT_TRUE(r.failing.isEmpty()); // the mean fails the class, not a single load
}

TEST(Conformity, ClassWithoutANumber)
{
    // With no number in the code there is no strength verdict, yet count and mean are still
    // computed.
    const ClassConformity r = AssessClassConformity(QStringLiteral("Speciale"), results({20, 30, 40}));
    EXPECT_EQ(r.verdict, ConformityVerdict::NoStrength);
    EXPECT_FALSE(r.hasFck);
    EXPECT_EQ(r.count, 3);
    EXPECT_DOUBLE_EQ(r.mean, 30);
    EXPECT_TRUE(r.failing.isEmpty());
}

// Fixture that builds 2025 loads with the cube test ticked. Each test changes the returned copy to
// leave out one condition.
class ConformityYearTest : public quarztest::MixFolderTest
{
protected:
    // A load of the year with its cubes; an empty second value means one specimen.
    LoadedMix load(int number, int strengthIndex, int day, const QString &first, const QString &second,
                   int age = 28)
    {
        LoadedMix m;
        m.number = QString::number(number);
        m.year = 2025;
        m.ComboBox_R15 = strengthIndex;
        m.DateTimePicker1 = 45658 + day; // days of 2025
        m.CheckBox_12 = true;
        m.SpinEdit_12v = age;
        m.Edit_12v1 = first;
        m.Edit_12v2 = second;
        return m;
    }
};

TEST_F(ConformityYearTest, LoadsGroupedByClassAtTheAge)
{
    QList<LoadedMix> loads;
    loads << load(1, 3, 1, QStringLiteral("35"), QStringLiteral("37")) // R30: 36
          << load(2, 3, 2, QStringLiteral("34"), QString())           // one specimen: 34
          << load(3, 3, 3, QStringLiteral("38"), QStringLiteral("38"))
          << load(4, 4, 4, QStringLiteral("41"), QStringLiteral("40")) // R35
          << load(5, 3, 5, QStringLiteral("10"), QStringLiteral("10"), 7); // other age: not counted
    LoadedMix unticked = load(6, 3, 6, QStringLiteral("10"), QStringLiteral("10"));
    unticked.CheckBox_12 = false;
    LoadedMix dosage = load(7, 3, 7, QStringLiteral("30"), QStringLiteral("30"));
    dosage.RadioButton_Pgar = false;
    dosage.RadioButton_Crich = true;
    dosage.ComboBox_D150 = 3; // D300
    loads << unticked << dosage;

    // At 28 days, loads 1 to 3 form R30 with 36, 34 and 38 (mean 36), and load 4 alone is R35, too
    // few. The 7-day and unticked loads drop out, and the dosage load forms D300.
    YearConformity y = AssessConformityOf(loads, 2025, 28);
    ASSERT_EQ(y.classes.size(), 3);
    EXPECT_EQ(y.classes[0].code, QStringLiteral("R30"));
    EXPECT_EQ(y.classes[0].count, 3);
    EXPECT_DOUBLE_EQ(y.classes[0].mean, 36);
    EXPECT_EQ(y.classes[0].verdict, ConformityVerdict::Conforming);
    EXPECT_EQ(y.classes[1].code, QStringLiteral("R35"));
    EXPECT_EQ(y.classes[1].verdict, ConformityVerdict::TooFewResults);
    EXPECT_EQ(y.classes[2].code, QStringLiteral("D300")); // no strength in a dosage: listed last
    EXPECT_EQ(y.classes[2].verdict, ConformityVerdict::NoStrength);

    // Up to the second day and for one class only.
    y = AssessConformityOf(loads, 2025, 28, 45658 + 2 + 0.9, QStringLiteral("R30"));
    ASSERT_EQ(y.classes.size(), 1);
    EXPECT_EQ(y.classes[0].count, 2);

    // The 7-day results.
    y = AssessConformityOf(loads, 2025, 7);
    ASSERT_EQ(y.classes.size(), 1);
    EXPECT_DOUBLE_EQ(y.classes[0].mean, 10);
}

TEST_F(ConformityYearTest, YearFolderAndGrids)
{
    // The year folder must exist before record files can be written into it.
    ASSERT_TRUE(EnsureYearFolder(2025));
    const double values[] = {36, 25, 37};
    for (int i = 0; i < 3; ++i) {
        // Load i is dated day i, so load 2 falls on day 1. Each load has a single specimen.
        const LoadedMix m = load(i + 1, 3, i, FormatNumber(10, false, values[i]), QString());
        QString error;
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(m.number, 2025), m, error));
    }
    // The assessment reads the records back from the year folder, so the saved strengths are
    // checked too.
    const YearConformity y = AssessYearConformity(2025, 28);
    EXPECT_EQ(y.records, 3);
    ASSERT_EQ(y.classes.size(), 1);
    const TextGrid classes = ConformityClassGrid(y);
    ASSERT_EQ(classes.rowCount(), 2);
    // The mean (36 + 25 + 37) / 3 = 32,67 with σ ≈ 6,66. Since 32,67 < 34 the group fails, and
    // since 25 < 26 load 2 fails on its own.
    EXPECT_EQ(classes.rows[1], (QStringList{QStringLiteral("R30"), QStringLiteral("30"), QStringLiteral("3"),
                                            QStringLiteral("32,67"), QStringLiteral("6,66"), QStringLiteral("25"),
                                            QStringLiteral("Iniziale"), QStringLiteral("34"), QStringLiteral("32,67"),
                                            QStringLiteral("26"), QStringLiteral("Non conforme")}));
    const TextGrid failing = ConformityFailingGrid(y);
    ASSERT_EQ(failing.rowCount(), 1 + 3 + 1); // the group, and load 2 alone
    // Row 1, after the header, opens the failing group with load 1.
    EXPECT_EQ(failing.rows[1].mid(0, 2), (QStringList{QStringLiteral("R30"), QStringLiteral("1")}));
    EXPECT_TRUE(failing.rows.contains(QStringList{QStringLiteral("R30"), QStringLiteral("2"),
                                                  QStringLiteral("02/01/2025"), QStringLiteral("25"),
                                                  QStringLiteral("risultato 25 < 26")}));
}

} // namespace
