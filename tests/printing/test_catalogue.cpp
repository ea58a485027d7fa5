/*
 * Tests of how the printing catalogue turns a loaded mix record into printed text. HeaderValue
 * maps a numbered header field to its text, and HeaderCaption and ComponentCaption give the
 * labels. The default-alignment functions choose left or right placement, and ComponentValue reads
 * cells of the component grid. The fixture clears number settings, the shared mix globals and the
 * SSA table state, then fills one record with a known number, year, load time, combo indices and
 * customer, so each expectation rests only on what the test sets. The conformity cases write
 * record files into a year folder and check how results up to a load's date are summarised.
 */
#include <gtest/gtest.h>

#include "foundation/numbers.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/ssatable.h"
#include "printing/catalogue.h"
#include "mix/mixrecord.h"
#include "support/mixfixtures.h"
#include "support/testenv.h"

namespace {

// Shared fixture. Catalogue output also reads global state: captions come from MixGlobal and the
// custom class names from the current SSA table. Both are reset before every test so values left
// by other tests cannot change the expected texts.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resets come before the record is filled, so the captions, name tables and number
        // format start from their defaults.
        ResetNumberSettings();
        ResetMixGlobal();
        ResetSsaState();
        // With these values field 1 reads "N. 3 / 2015" and field 4 reads "08:30". Index 3 of
        // ComboBox_R15 gives field 6 "R30" while the guaranteed-performance button is on.
        m.number = QStringLiteral("3");
        m.year = 2015;
        m.Edit_Ore = QStringLiteral("08");
        m.Edit_Min = QStringLiteral("30");
        // Indices into the entry window's lists: strength, dosage, consistency and exposure.
        // HeaderValue prints the name at that index, not the number.
        m.ComboBox_R15 = 3;
        m.ComboBox_D150 = 2;
        m.ComboBox_ClsCons = 2;
        m.ComboBox_ClsEspo = 3;
        // Field 16 joins these two as "2 di  3", with two spaces before the second value. Once
        // Edit5 is empty only "2" is printed.
        m.Edit4 = QStringLiteral("2");
        m.Edit5 = QStringLiteral("3");
        // Padded on purpose: field 42 must print the customer trimmed.
        m.Edit_Cli = QStringLiteral("  Impresa Rossi  ");
    }
    LoadedMix m;
};

// Checks one field number against one expected text. Fields 43, 44 and 61 stay empty because their
// test checkbox is off. Fields 87 and 240 print "-". Field 241 and field 0 lie outside the
// catalogue and give an empty string.
TEST_F(CatalogueTest, HeaderValues)
{
    const struct
    {
        int n;
        const char *value;
    } cases[] = {
        {1, "N. 3 / 2015"},
        {2, "2015"},
        {4, "08:30"},
        {5, "a prestazione garantita"},
        {6, "R30"},
        {8, "S3 (10-15)"},
        {9, "XC3"},
        {13, "1"},
        {15, "100"},
        {16, "2 di  3"},
        {27, "DdT"},
        {29, "bar"},
        {32, "Capacità"},
        {34, "°C"},
        {38, "mc"},
        {42, "Impresa Rossi"},
        {43, ""},
        {44, ""},
        {61, ""},
        {87, "-"},
        {240, "-"},
        {241, ""},
        {0, ""},
    };
    m.Edit_6 = QStringLiteral("12"); // not printed while the test is not ticked
    for (const auto &c : cases)
        EXPECT_EQ(HeaderValue(c.n, m), QString::fromUtf8(c.value)) << c.n;

    // Switching to the prescribed-composition button changes field 5's wording. It also makes
    // field 6 read the dosage list, where index 2 of ComboBox_D150 gives "D250".
    m.RadioButton_Pgar = false;
    m.RadioButton_Crich = true;
    m.Edit5.clear();
    EXPECT_EQ(HeaderValue(5, m), QStringLiteral("a composizione richiesta"));
    EXPECT_EQ(HeaderValue(6, m), QStringLiteral("D250"));
    EXPECT_EQ(HeaderValue(16, m), QStringLiteral("2"));
}

// Field 6 takes the strength or dosage name at the same index the entry combo uses. The record's
// own name lists replace the built-in ones only when the current SSA table marks them as custom.
TEST_F(CatalogueTest, ClassCodeAsTheEntryWindowListsIt)
{
    // Pipe-separated lists counted from zero. Strength index 3 is "C25/30" and dosage index 1 is
    // "Q200". Dosage index 2 is the empty entry between the two bars.
    m.strengthNames = QStringLiteral("C12/15|C16/20|C20/25|C25/30|C28/35|C30/37|C32/40|C35/45|C40/50|");
    m.dosageNames = QStringLiteral("Q150|Q200||Q300|");
    const struct
    {
        bool custom, strength;
        int index;
        const char *value;
    } cases[] = {
        {false, true, 3, "R30"},     // names of the record ignored while the table has none
        {true, true, 3, "C25/30"},
        {false, false, 2, "D250"},
        {true, false, 2, "-"},       // an empty name is listed as "-"
        {true, false, 1, "Q200"},
        {true, true, 12, ""},        // index beyond the list
    };
    // Both custom flags move together, and exactly one of the two buttons is on, so each case
    // selects a single list.
    for (const auto &c : cases) {
        CurrentSsaTable().customStrength = c.custom;
        CurrentSsaTable().customDosage = c.custom;
        m.RadioButton_Pgar = c.strength;
        m.RadioButton_Crich = !c.strength;
        // One index serves both combos; only the list chosen by the button matters.
        m.ComboBox_R15 = m.ComboBox_D150 = c.index;
        EXPECT_EQ(HeaderValue(6, m), QString::fromUtf8(c.value)) << c.custom << c.strength << c.index;
    }
}

// Field 4 joins hour and minutes with a colon and trims spaces. A one-digit numeric minute is
// padded to two digits (" 0 " becomes "00"), while a one-digit hour stays as it is. Minutes that
// are not a number are kept as typed, and an empty pair prints nothing.
TEST_F(CatalogueTest, LoadTimeWithTwoDigitMinutes)
{
    const struct
    {
        const char *hour, *minutes, *value;
    } cases[] = {
        {"14", "5", "14:05"}, // the field as the entry window rewrites it
        {"14", "05", "14:05"},
        {"7", "42", "7:42"},
        {" 8 ", " 0 ", "8:00"},
        {"9", "", "9:"},
        {"", "", ""},
        {"10", "x", "10:x"},   // not a number: as typed
    };
    for (const auto &c : cases) {
        m.Edit_Ore = QString::fromUtf8(c.hour);
        m.Edit_Min = QString::fromUtf8(c.minutes);
        EXPECT_EQ(HeaderValue(4, m), QString::fromUtf8(c.value)) << c.hour << ":" << c.minutes;
    }
}

// The captions of fields 1 and 17 and the values of fields 27 and 31 follow the configurable names
// in MixGlobal().shared. Field 31's own caption does not change.
TEST_F(CatalogueTest, LabelsOfTheSystemData)
{
    MixGlobal().shared.captionDeliveryNote = QStringLiteral("Bolla");
    MixGlobal().shared.captionTruck = QStringLiteral("Autobetoniera");
    // The configured name replaces the "DdT" that the default caption shows in
    // CaptionsAndDefaultAlignments.
    EXPECT_EQ(HeaderCaption(1), QStringLiteral("Bolla di riferimento"));
    EXPECT_EQ(HeaderCaption(17), QStringLiteral("Autobetoniera"));
    EXPECT_EQ(HeaderValue(27, m), QStringLiteral("Bolla"));
    EXPECT_EQ(HeaderValue(31, m), QStringLiteral("Autobetoniera"));
    EXPECT_EQ(HeaderCaption(31), QStringLiteral("Nome \"Auto - Betoniera\""));
}

// Test values print only when the checkbox of their test is ticked, even if the record holds them.
// Field 59 is mass over volume, 8,1 / 0,003375 = 2400, printed as "2 400". Field 64 is the mean of
// 30 and 31, giving "30,50". Field 72 is the mean of 40 and 42,5, giving "41,25". Field 69 echoes
// SpinEdit_12v.
TEST_F(CatalogueTest, TestValuesOnlyWhenMade)
{
    m.Edit_6 = QStringLiteral("12");
    m.Edit_8a = QStringLiteral("180");
    m.Edit_8s = QStringLiteral("10");
    m.Edit_8c = QStringLiteral("340");
    m.Edit_11p = QStringLiteral("8,1");
    m.Edit_11v = QStringLiteral("0,003375");
    m.Edit_12s1 = QStringLiteral("30");
    m.Edit_12s2 = QStringLiteral("31");
    m.Edit_12v1 = QStringLiteral("40");
    m.Edit_12v2 = QStringLiteral("42,5");
    m.SpinEdit_12v = 30;
    // Fields from each of the four tests, all empty while the boxes are still off.
    for (int n : {43, 44, 47, 51, 56, 59, 60, 61, 64, 72})
        EXPECT_EQ(HeaderValue(n, m), QString()) << n;
    // A chained assignment ticks all four tests at once; from here the same values print.
    m.CheckBox_6 = m.CheckBox_8 = m.CheckBox_11 = m.CheckBox_12 = true;
    const struct
    {
        int n;
        const char *value;
    } cases[] = {
        {43, "S"}, {44, "12"}, {45, ""}, {47, "S"}, {48, "180"}, {49, "10"}, {50, "340"}, {51, "0,50"},
        {56, "S"}, {59, "2 400"}, {60, "S"}, {61, "7"}, {62, "30"}, {63, "31"}, {64, "30,50"},
        {65, "14"}, {68, ""}, {69, "30"}, {72, "41,25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderValue(c.n, m), QString::fromUtf8(c.value)) << c.n;
}

// Captions are looked up by field number, and field 87 has "-" as its caption. The alignment lists
// cover both ends of the catalogue, including field 240. ComponentCaption(16) lies past the
// component rows and gives an empty string.
TEST_F(CatalogueTest, CaptionsAndDefaultAlignments)
{
    EXPECT_EQ(HeaderCaption(1), QStringLiteral("DdT di riferimento"));
    EXPECT_EQ(HeaderCaption(7), QStringLiteral("Dosaggio"));
    // The trailing space is part of the caption and must be kept.
    EXPECT_EQ(HeaderCaption(22), QString::fromUtf8("Totale acqua dovuta all’umidità "));
    EXPECT_EQ(HeaderCaption(61), QStringLiteral("... (7) N. giorni"));
    EXPECT_EQ(HeaderCaption(66), QStringLiteral("... (14) valore 1"));
    EXPECT_EQ(HeaderCaption(72), QStringLiteral("... (28) Media"));
    EXPECT_EQ(HeaderCaption(73), QStringLiteral("Targa automezzo"));
    EXPECT_EQ(HeaderCaption(87), QStringLiteral("-"));
    const int left[] = {1, 14, 15, 27, 30, 32, 34, 73, 80, 81, 85};
    const int right[] = {16, 26, 31, 35, 41, 42, 72, 82, 84, 87, 240};
    for (int n : left)
        EXPECT_EQ(HeaderDefaultAlignment(n), AlignLeftText) << n;
    for (int n : right)
        EXPECT_EQ(HeaderDefaultAlignment(n), AlignRightText) << n;

    EXPECT_EQ(ComponentCaption(1), QStringLiteral("Componenti"));
    EXPECT_EQ(ComponentCaption(14), QString::fromUtf8("Acqua da umidità"));
    EXPECT_EQ(ComponentCaption(15), QStringLiteral("Fuori tolleranza"));
    EXPECT_EQ(ComponentCaption(16), QString());
    // Of the component columns 1 to 14, only 1, 2 and 4 default to left alignment.
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(ComponentDefaultAlignment(n), (n == 1 || n == 2 || n == 4) ? AlignLeftText : AlignRightText);
}

// ComponentValue(row, column, record) returns the grid cell trimmed, so " 2 450 " becomes "2 450".
// Row 15 is the tolerance row and stays empty while the component is within tolerance. Cells the
// test never sets also give an empty string.
TEST_F(CatalogueTest, ComponentValuesComeFromTheGrid)
{
    m.cell(10, 3) = QStringLiteral(" 2 450 ");
    m.cell(1, 6) = QStringLiteral("Cemento");
    m.cell(14, 1) = QStringLiteral("45");
    EXPECT_EQ(ComponentValue(10, 3, m), QStringLiteral("2 450"));
    EXPECT_EQ(ComponentValue(1, 6, m), QStringLiteral("Cemento"));
    EXPECT_EQ(ComponentValue(14, 1, m), QStringLiteral("45"));
    EXPECT_EQ(ComponentValue(15, 1, m), QString()); // within tolerance
    EXPECT_EQ(ComponentValue(16, 1, m), QString());
    EXPECT_EQ(ComponentValue(1, 11, m), QString());
}

// ExpandLetterheadPlaceholders replaces the first [RigaIndN] for N from 1 to 8 with line N and
// leaves later repeats alone. An empty line removes its placeholder, and a number with no line,
// such as 9, keeps the tag as written. Without a list argument it uses MixGlobal().letterhead.
TEST(Letterhead, PlaceholdersReplacedOnce)
{
    const QStringList lines = {QStringLiteral("Calcestruzzi Srl"), QStringLiteral("Via Roma 1"), QString(),
                               QString(), QString(), QString(), QString(), QStringLiteral("P.IVA 01234567890")};
    EXPECT_EQ(ExpandLetterheadPlaceholders(QStringLiteral("[RigaInd1] - [RigaInd1] / [RigaInd8][RigaInd3]"), lines),
              QStringLiteral("Calcestruzzi Srl - [RigaInd1] / P.IVA 01234567890"));
    EXPECT_EQ(ExpandLetterheadPlaceholders(QStringLiteral("Senza segnaposto"), lines), QStringLiteral("Senza segnaposto"));
    EXPECT_EQ(ExpandLetterheadPlaceholders(QStringLiteral("[RigaInd9]"), lines), QStringLiteral("[RigaInd9]"));
    // Clears the globals so the one-argument form reads only the line set next. Index 1 of the
    // list answers [RigaInd2].
    ResetMixGlobal();
    MixGlobal().letterhead[1] = QStringLiteral("Via Po 2");
    EXPECT_EQ(ExpandLetterheadPlaceholders(QStringLiteral("[RigaInd2]")), QStringLiteral("Via Po 2"));
}

} // namespace

namespace {

// Fields 73 to 80 carry trimmed delivery-note data. Field 79 lists the exposure classes once each,
// so the XC3 chosen in the fixture and in ComboBox_ClsEspo3 appears one time. Fields 82 and 83 add
// the set cells, 1000 + 300 and 1040 + 300. Field 84 is their difference over the first total, 40
// / 1300 ≈ 3,08 %, shown as "3,1%".
TEST_F(CatalogueTest, DeliveryNoteDataTolerancesAndTotals)
{
    m.Edit_Targa = QStringLiteral(" AB 123 CD ");
    m.Edit_Cantiere = QStringLiteral("Via Roma 1, Verona");
    m.Edit_NOrd = QStringLiteral("ORD-77");
    m.ComboBox_ClsClor = QStringLiteral("Cl 0,20");
    m.ComboBox_ClsEspo2 = QStringLiteral("XF1");
    m.ComboBox_ClsEspo3 = QStringLiteral("XC3"); // the listed class again: printed once
    m.ComboBox_ClsRes = QStringLiteral("C25/30");
    m.cell(1, 1) = QStringLiteral("Sabbia");
    m.cell(9, 1) = QStringLiteral("1 000");
    m.cell(11, 1) = QStringLiteral("1 040");
    m.cell(10, 6) = QStringLiteral("300");
    m.cell(11, 6) = QStringLiteral("300");
    // A non-zero error for component 1 puts its name, "Sabbia", in field 81 and marks column 1 of
    // the tolerance row. The zero for column 6 leaves that column's cell empty.
    m.calc.error[0] = 4;
    m.calc.error[5] = 0;
    const struct
    {
        int n;
        const char *value;
    } cases[] = {
        {73, "AB 123 CD"}, {74, "Via Roma 1, Verona"}, {75, "ORD-77"}, {76, "Cl 0,20"},
        {77, "XF1"},       {78, "XC3"},                {79, "XC3, XF1"}, {80, "C25/30"},
        {81, "Sabbia"},    {82, "1300"},               {83, "1340"},     {84, "3,1%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderValue(c.n, m), QString::fromUtf8(c.value)) << c.n;
    EXPECT_EQ(ComponentValue(kComponentToleranceRow, 1, m), QStringLiteral("fuori toll."));
    EXPECT_EQ(ComponentValue(kComponentToleranceRow, 6, m), QString());
    EXPECT_EQ(HeaderCaption(76), QStringLiteral("Classe di contenuto di cloruri"));
    EXPECT_EQ(HeaderCaption(85), QString::fromUtf8("Conformità resistenza della classe"));
}

// store writes record number `number` of 2025 into the mix folder. Each record has strength index
// 3, a date `day` steps after a fixed base, the cube test ticked and one cube value. An ASSERT
// failure inside this void helper ends only the helper, not the test.
class CatalogueConformityTest : public quarztest::MixFolderTest
{
protected:
    void store(int number, int day, const char *cube)
    {
        LoadedMix r;
        r.number = QString::number(number);
        r.year = 2025;
        r.ComboBox_R15 = 3; // R30
        // Every stored date uses the same base, so records are ordered only by `day`.
        r.DateTimePicker1 = 45658 + day;
        r.CheckBox_12 = true;
        r.Edit_12v1 = QString::fromUtf8(cube);
        QString error;
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(r.number, 2025), r, error));
    }
};

// Field 85 summarises results of the same class dated up to the printed load's date. On day 3 it
// sees 36, 35 and 37: mean 36, σ 1, conforming. In field 86, 34 and 26 are the class value 30 plus
// and minus 4.
TEST_F(CatalogueConformityTest, ConformityOfTheLoadsClassAtItsDate)
{
    ASSERT_TRUE(EnsureYearFolder(2025));
    store(1, 1, "36");
    store(2, 2, "35");
    store(3, 3, "37");
    // Dated after day 3, so it counts only once the printed load moves to day 9.
    store(4, 9, "20"); // after the load printed below
    LoadedMix m;
    m.number = QStringLiteral("3");
    m.year = 2025;
    m.ComboBox_R15 = 3;
    m.DateTimePicker1 = 45658 + 3;
    EXPECT_EQ(HeaderValue(85, m), QString::fromUtf8("Conforme - risultati 3, media 36, σ 1 N/mmq"));
    EXPECT_EQ(HeaderValue(86, m), QString::fromUtf8("Produzione iniziale: media minima dei gruppi di 3 36 (richiesta ≥ 34), minimo 35 "
                                                    "(richiesto ≥ 26) N/mmq a 28 giorni"));
    // Now the 20 on day 9 is included: four results, and the summary becomes not conforming.
    m.DateTimePicker1 = 45658 + 9;
    EXPECT_TRUE(HeaderValue(85, m).startsWith(QStringLiteral("Non conforme - risultati 4")));
    // No stored record has strength index 5, so field 85 reports no results and field 86 prints
    // nothing.
    m.ComboBox_R15 = 5; // R40: no results yet
    EXPECT_EQ(HeaderValue(85, m), QStringLiteral("Nessun risultato a 28 giorni"));
    EXPECT_EQ(HeaderValue(86, m), QString());
}

} // namespace
