// Mix Design SSA tables: file names, loading, saving, totals, column reads.
#include <gtest/gtest.h>

#include <QFile>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/paramfile.h"
#include "mix/ssatable.h"
#include "support/mixfixtures.h"

using quarztest::Dialogs;

namespace {

// Each test gets the folder from MixFolderTest, a fixed today of 12/12/2026, and SSA table names
// that point inside that folder. This lets file names and fallback dates be compared exactly.
class SsaTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        // SetToday and today() must name the same day, because tests decide whether a header date
        // was kept or replaced by comparing revisionDate with today().
        SetToday(12, 12, 2026);
        // Points the current table's file name at the test folder, as SsaTableFileName shows in
        // CurrentSsaTableByPartitioningAndColumnRead; a test can change or clear it again.
        SetSsaFolderOverride(folder());
    }

    double today() const { return MakeDate(12, 12, 2026); }

    // A table file written line by line, as an older or foreign writer would.
    void writeScrambled(const QString &name, const QStringList &lines)
    {
        // EncodeLines is called with true and its bytes go to disk unchanged, so the reader gets
        // exactly these lines in that form.
        writeFile(name, EncodeLines(lines, true));
    }

    // Header lines 1–9, the reserved lines and the marker.
    static QStringList header(const QString &date = QStringLiteral("46000"), const QString &custom = QStringLiteral("0"))
    {
        QStringList l = {date, QStringLiteral("7"), custom, QStringLiteral("0"),
                         QStringLiteral("C25/30|C28/35|"), QString(), QStringLiteral("nota 1"), QString(), QString()};
        // The 9 header lines plus 120 empty ones put the marker at index 129, so the row count of
        // the blocks sits at index 130, the line BadBlockCountsAreReportedWithThePath overwrites.
        for (int i = 0; i < 120; ++i)
            l << QString();
        l << QStringLiteral("ScNfilVx9Ukj");
        return l;
    }

    // Column blocks for columns 1..cols: cell i of column c is "c.i" (column 1 names).
    static QStringList blocks(int rows, int cols)
    {
        // The layout is row count, column count, then for each column its cells, ten empty lines
        // and a marker. For example, blocks(11, 38) gives 2 + 38 × 22 = 838 lines.
        QStringList l = {QString::number(rows), QString::number(cols)};
        for (int c = 1; c <= cols; ++c) {
            for (int i = 1; i <= rows; ++i)
                l << (c == 1 ? QStringLiteral("Nome %1").arg(i) : QString::number(c * 100 + i));
            for (int i = 0; i < 10; ++i)
                l << QString();
            l << QStringLiteral("ScNfilVx9Ukj");
        }
        return l;
    }

    // bad receives the flag that ReadSsaTableFile sets for unreadable numbers, but only when a
    // pointer is given. The table is returned whatever the outcome, and its date fallback uses the
    // fixed today.
    SsaTable load(const QString &name, bool *bad = nullptr)
    {
        SsaTable t;
        bool b = false;
        ReadSsaTableFile(path(name), t, {}, {}, MixNumberCodes(), today(), b);
        if (bad)
            *bad = b;
        return t;
    }
};

// From the cases, the first index picks 325, 425 or 525 (for 0, 1, 2), the second and third become
// S and D numbers counted from 1, and a fourth index of 1 adds "_N". A switch that is off sends
// its part back to the first value: {2, 4, 3, 1} with all switches off gives 325_S1_D1, and an off
// fourth switch drops "_N".
TEST(SsaFileName, SelectionAndSwitches)
{
    struct Case
    {
        SsaSelection sel;
        SsaPartitioning parts;
        const char *name;
    } cases[] = {
        {{1, 3, 1, 1}, {}, "TabellaSSA_425_S4_D2_N.TbS"},
        {{0, 0, 0, 0}, {}, "TabellaSSA_325_S1_D1.TbS"},
        {{2, 4, 4, 0}, {}, "TabellaSSA_525_S5_D5.TbS"},
        {{2, 4, 3, 1}, {false, false, false, false}, "TabellaSSA_325_S1_D1.TbS"},
        {{1, 3, 1, 1}, {true, true, true, false}, "TabellaSSA_425_S4_D2.TbS"},
        {{1, 3, 1, 1}, {false, true, false, true}, "TabellaSSA_325_S4_D1_N.TbS"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SsaFileNameOf(c.sel, c.parts), QLatin1String(c.name));
}

// The description joins four parts with " - ": the cement, the S class, the third index as "D.max"
// plus its label or as the label alone (index 3 gives "Speciali"), and "senza" or "con" Additivo
// for 1 or 0. Parts whose switch is off become empty and leave only blanks, three of them when all
// four are off.
TEST(SsaDescription, PartsJoinedWithBlanks)
{
    const QStringList labels = {QStringLiteral("4 mm"), QStringLiteral("18 mm"), QStringLiteral("30 mm"),
                                QStringLiteral("Speciali"), QStringLiteral("Alleggeriti")};
    EXPECT_EQ(SsaTableDescriptionOf({1, 3, 1, 1}, {}, labels), QStringLiteral("CEM 42,5 - S4 - D.max 18 mm - senza Additivo"));
    EXPECT_EQ(SsaTableDescriptionOf({0, 0, 3, 0}, {}, labels), QStringLiteral("CEM 32,5 - S1 - Speciali - con Additivo"));
    EXPECT_EQ(SsaTableDescriptionOf({1, 3, 1, 1}, {false, false, false, false}, labels), QStringLiteral("   "));
    EXPECT_EQ(SsaTableDescriptionOf({1, 3, 1, 1}, {true, false, true, false}, labels),
              QStringLiteral("CEM 42,5  - D.max 18 mm "));
}

// With the admixture switch on, index 1 ("senza") makes row 10 read "-"; with the switch off the
// same row is labelled "Additivo 1". The header labels checked after it are the same either way.
TEST(SsaGrid, RowLabelsFollowTheAdmixtureChoice)
{
    SsaTable t;
    ResetSsaGrid(t, {0, 0, 0, 1}, {});
    EXPECT_EQ(t.cell(10, 0), QStringLiteral("-"));
    ResetSsaGrid(t, {0, 0, 0, 1}, {true, true, true, false}); // switch off: "senza" means nothing
    EXPECT_EQ(t.cell(10, 0), QStringLiteral("Additivo 1"));
    EXPECT_EQ(t.cell(0, 4), QStringLiteral("R15"));
    EXPECT_EQ(t.cell(0, 38), QStringLiteral("D550"));
    EXPECT_EQ(t.cell(0, 21), QStringLiteral("Mix"));
    EXPECT_EQ(t.cell(1, 2), QStringLiteral("  %"));
    EXPECT_EQ(t.cell(13, 0), QStringLiteral("Totale CLS Kg/mc"));
}

// One full write and read, with each cell edit chosen to show one rule: trimming, text kept in a
// number cell, a tab removed, cement-row values dropped and totals recomputed.
TEST_F(SsaTest, SaveAndLoadKeepEveryCell)
{
    SsaTable t;
    ResetSsaTable(t, 46123.5, {}, {});
    t.revisionNumber = QStringLiteral("3/b");
    t.customStrength = true;
    t.strengthList = QStringLiteral("C25/30|C28/35|");
    t.notes = {QStringLiteral("prima"), QStringLiteral("seconda"), QStringLiteral("terza")};
    t.cell(2, 1) = QStringLiteral("Sabbia 0/4");
    t.cell(2, 2) = QStringLiteral("1,5");
    t.cell(2, 3) = QStringLiteral("45,0");
    t.cell(2, 4) = QStringLiteral("  850 ");    // blanks around a number
    t.cell(3, 4) = QStringLiteral("abc");       // not a number: survives
    t.cell(8, 4) = QStringLiteral("320");
    t.cell(8, 3) = QStringLiteral("12");        // percentage on the cement row: dropped
    t.cell(8, 2) = QStringLiteral("1");
    t.cell(10, 38) = QStringLiteral("3,20");
    t.cell(6, 37) = QStringLiteral("a\tb");     // a tab inside a cell is removed
    t.cell(4, 1) = QStringLiteral("Ghiaietto 4/10 «à»");
    QString error;
    ASSERT_TRUE(WriteSsaTableFile(path(QStringLiteral("t.TbS")), t, error)) << error.toStdString();

    const QByteArray bytes = readFile(QStringLiteral("t.TbS"));
    // 968 = 130 header lines + 2 counts + 38 blocks of 22 lines (11 cells, 10 empty lines, a
    // marker), each line ending in CRLF.
    EXPECT_EQ(bytes.count("\r\n"), 968);

    bool bad = false;
    SsaTable r = load(QStringLiteral("t.TbS"), &bad);
    EXPECT_FALSE(bad);
    EXPECT_DOUBLE_EQ(r.revisionDate, 46123.5);
    EXPECT_EQ(r.revisionNumber, QStringLiteral("3/b"));
    EXPECT_TRUE(r.customStrength);
    EXPECT_FALSE(r.customDosage);
    EXPECT_EQ(r.strengthList, QStringLiteral("C25/30|C28/35|"));
    EXPECT_EQ(r.notes[2], QStringLiteral("terza"));
    EXPECT_EQ(r.cell(2, 1), QStringLiteral("Sabbia 0/4"));
    EXPECT_EQ(r.cell(4, 1), QStringLiteral("Ghiaietto 4/10 «à»"));
    EXPECT_EQ(r.cell(2, 4), QStringLiteral("850"));
    EXPECT_EQ(r.cell(3, 4), QStringLiteral("abc"));
    EXPECT_EQ(r.cell(6, 37), QStringLiteral("ab"));
    // The values set in row 8, columns 2 and 3, do not come back, while column 4 of that row does.
    EXPECT_EQ(r.cell(8, 3), QString());
    EXPECT_EQ(r.cell(8, 2), QString());
    EXPECT_EQ(r.cell(8, 4), QStringLiteral("320"));
    EXPECT_EQ(r.cell(10, 38), QStringLiteral("3,20"));
    // Custom headers: the two names, then "-".
    EXPECT_EQ(r.cell(0, 4), QStringLiteral("C25/30"));
    EXPECT_EQ(r.cell(0, 6), QStringLiteral("C28/35"));
    EXPECT_EQ(r.cell(0, 8), QStringLiteral("-"));
    EXPECT_EQ(r.cell(0, 22), QStringLiteral("D150"));
    // Totals recomputed on load; the bad cell warned once.
    EXPECT_EQ(r.cell(7, 4), QStringLiteral("850"));
    EXPECT_EQ(r.cell(13, 4), QStringLiteral("1170"));
    // Column 3 is summed the same way, and its only value 45,0 gives the total.
    EXPECT_EQ(r.cell(7, 3), QStringLiteral("45,0"));
    EXPECT_EQ(r.cell(13, 6), QString()); // zero total shows empty
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList{QStringLiteral("Errore: Dati numerici errati -> nel calcolo dei totali ")});
}

// A missing file makes the read return false and puts a fresh table in place of what the object
// held: today's date, revision "1", custom dosage off, empty cells and default row labels, all
// without a dialog.
TEST_F(SsaTest, MissingFileGivesAnEmptyTableSilently)
{
    SsaTable t;
    t.cell(2, 4) = QStringLiteral("x");
    t.customDosage = true;
    bool bad = false;
    EXPECT_FALSE(ReadSsaTableFile(path(QStringLiteral("none.TbS")), t, {}, {}, MixNumberCodes(), today(), bad));
    EXPECT_DOUBLE_EQ(t.revisionDate, today());
    EXPECT_EQ(t.revisionNumber, QStringLiteral("1"));
    EXPECT_FALSE(t.customDosage);
    EXPECT_EQ(t.cell(2, 4), QString());
    EXPECT_EQ(t.cell(2, 0), QStringLiteral("Aggregato n° 1"));
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

// Twenty blocks fill columns 1–20 (cell 1 of column 20 is 2001). Columns 21 and up stay empty
// except rows 7 and 13, which hold computed totals, and nothing is reported.
TEST_F(SsaTest, OlderLayoutWithTwentyBlocks)
{
    writeScrambled(QStringLiteral("old.TbS"), header() + blocks(11, 20));
    SsaTable t = load(QStringLiteral("old.TbS"));
    EXPECT_EQ(t.cell(2, 1), QStringLiteral("Nome 1"));
    // File cells go to rows 2–6 and then to rows 8 onward, skipping total row 7, so the sixth name
    // lands in row 8.
    EXPECT_EQ(t.cell(8, 1), QStringLiteral("Nome 6"));
    EXPECT_EQ(t.cell(2, 20), QStringLiteral("2001"));
    for (int c = 21; c < kSsaCols; ++c)
        for (int r = 2; r < kSsaRows; ++r)
            if (r != 7 && r != 13) {
                EXPECT_TRUE(t.cell(r, c).isEmpty()) << r << "," << c;
            }
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

TEST_F(SsaTest, ExtraAndMissingCellLinesInBlocks)
{
    // 13 cell lines per block: the two beyond the grid are skipped, the next
    // column still starts at its own block.
    writeScrambled(QStringLiteral("long.TbS"), header() + blocks(13, 38));
    SsaTable t = load(QStringLiteral("long.TbS"));
    // Cell 10 lands in row 12, since cells 6–10 fill rows 8–12. Column 5 still comes from the
    // fifth block although the fourth block carried two extra lines.
    EXPECT_EQ(t.cell(12, 4), QStringLiteral("410"));
    EXPECT_EQ(t.cell(2, 5), QStringLiteral("501"));
    EXPECT_EQ(t.cell(2, 38), QStringLiteral("3801"));

    // 5 cell lines per block: only the aggregates come.
    writeScrambled(QStringLiteral("short.TbS"), header() + blocks(5, 38));
    t = load(QStringLiteral("short.TbS"));
    // Cell 5 fills row 6; with no sixth cell, row 8 stays empty, and the later blocks still line
    // up.
    EXPECT_EQ(t.cell(6, 4), QStringLiteral("405"));
    EXPECT_EQ(t.cell(8, 4), QString());
    EXPECT_EQ(t.cell(2, 38), QStringLiteral("3801"));
}

// Dates "0", "5", empty and "abc" all end as today, but only "abc" is reported and sets bad;
// "46000" and "46 000,25" are kept. Among these switch values only "0" reads as off, while "00",
// empty, "S" and "yes" read as on.
TEST_F(SsaTest, HeaderLinesReadingRules)
{
    struct Case
    {
        const char *date;
        const char *customSwitch;
        bool dateIsToday;
        bool custom;
        bool bad;
    } cases[] = {
        {"0", "1", true, true, false},     {"5", "S", true, true, false},   {"", "yes", true, true, false},
        {"abc", "0", true, false, true},   {"46000", "0", false, false, false},
        {"46000", "", false, true, false}, {"46 000,25", "00", false, true, false},
    };
    for (const Case &c : cases) {
        // The dialogs and message state are cleared each round, so the error check sees only this
        // case's message.
        Dialogs().clear();
        ResetMessageState();
        writeScrambled(QStringLiteral("h.TbS"),
                       header(QLatin1String(c.date), QLatin1String(c.customSwitch)) + blocks(11, 38));
        bool bad = false;
        SsaTable t = load(QStringLiteral("h.TbS"), &bad);
        EXPECT_EQ(t.revisionDate == today(), c.dateIsToday) << c.date;
        EXPECT_EQ(t.customStrength, c.custom) << c.customSwitch;
        EXPECT_EQ(bad, c.bad) << c.date;
        if (c.bad) {
            EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Dati numerici errati -> ")
                                                          + path(QStringLiteral("h.TbS"))});
        }
    }
}

TEST_F(SsaTest, BadBlockCountsAreReportedWithThePath)
{
    QStringList lines = header() + blocks(11, 38);
    // Index 130 holds the row count (see header()); a word there sets bad and the error names the
    // file.
    lines[130] = QStringLiteral("undici");
    writeScrambled(QStringLiteral("b.TbS"), lines);
    bool bad = false;
    load(QStringLiteral("b.TbS"), &bad);
    EXPECT_TRUE(bad);
    EXPECT_EQ(Dialogs().errorTexts().value(0),
              QStringLiteral("Errore: Dati numerici errati -> ") + path(QStringLiteral("b.TbS")));
}

TEST_F(SsaTest, MarkerSearchGivesUpAfter1001Lines)
{
    // No marker after the header: 1001 lines are skipped, then the counts are
    // read from whatever follows.
    QStringList lines = header().mid(0, 9);
    for (int i = 0; i < 1001; ++i)
        lines << QStringLiteral("x");
    lines << blocks(11, 38);
    writeScrambled(QStringLiteral("m.TbS"), lines);
    SsaTable t = load(QStringLiteral("m.TbS"));
    // "401" shows that the counts and blocks after the skipped lines are read as in a normal file.
    EXPECT_EQ(t.cell(2, 4), QStringLiteral("401"));
}

TEST_F(SsaTest, CurrentTableByPartitioningAndColumnRead)
{
    // With every switch off, LoadSsaTable(2, 4, 3, 1) selects {0, 0, 0, 0} and the 325_S1_D1 file.
    SetSsaPartitioningOverride({false, false, false, false});
    LoadSsaTable(2, 4, 3, 1);
    EXPECT_EQ(CurrentSsaSelection(), (SsaSelection{0, 0, 0, 0}));
    EXPECT_EQ(SsaTableFileName(), folder() + QStringLiteral("/TabellaSSA_325_S1_D1.TbS"));
    SsaTable &t = CurrentSsaTable();
    t.cell(2, 1) = QStringLiteral("Sabbia");
    t.cell(2, 2) = QStringLiteral("1,25");
    t.cell(2, 21) = QStringLiteral("55");
    t.cell(2, 22) = QStringLiteral("1000");
    // Row 8 maps to mass index 5 and holds no number, so it reads as 0 and raises the "nei dati
    // inseriti" error once.
    t.cell(8, 22) = QStringLiteral("abc");
    t.cell(10, 22) = QStringLiteral("3,456");
    ASSERT_TRUE(SaveSsaTable());
    LoadSsaTable(0, 0, 0, 0);
    Dialogs().clear();
    ResetMessageState();

    // Column index 0 takes its name from column 1, its absorption from column 2 and its masses
    // from column 22, where rows 2–6 give indexes 0–4 and rows 8–12 give 5–9. The 55 in column 21
    // shows up as both percentage and design percentage.
    SsaColumnData d = ReadSsaColumn(0, false, 0, 0, 0, 0);
    EXPECT_EQ(d.name[0], QStringLiteral("Sabbia"));
    EXPECT_DOUBLE_EQ(d.absorption[0], 1.3); // read at the percentage code (one decimal)
    EXPECT_DOUBLE_EQ(d.percentage[0], 55);
    EXPECT_DOUBLE_EQ(d.designPercentage[0], 55);
    EXPECT_DOUBLE_EQ(d.mass[0], 1000);
    EXPECT_DOUBLE_EQ(d.mass[5], 0);
    // "3,456" in row 10 comes back as 3.46, with two decimals, while absorption is read at the
    // one-decimal percentage code.
    EXPECT_DOUBLE_EQ(d.mass[7], 3.46);
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Dati numerici errati -> nei dati inseriti")});

    Dialogs().clear();
    ResetMessageState();
    // Index 9 is out of range: one range error is shown and the result stays all zero and empty.
    d = ReadSsaColumn(9, false, 0, 0, 0, 0);
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Indice fuori intervallo")});
    EXPECT_DOUBLE_EQ(d.mass[0], 0);
    EXPECT_TRUE(d.name[0].isEmpty());
    // All parts are switched off, so the current description is three blanks.
    EXPECT_EQ(SsaTableDescription(), QStringLiteral("   "));
}

TEST_F(SsaTest, SaveFailureIsReported)
{
    // The folder two levels down does not exist, so saving fails with exactly one error dialog.
    SetSsaFolderOverride(folder() + QStringLiteral("/missing/deeper"));
    EXPECT_FALSE(SaveSsaTable());
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Tabella SSA non salvata -> ")));
}

TEST_F(SsaTest, MigrationCopiesOldFilesOnlyOnce)
{
    writeFile(QStringLiteral("MixDatiSSA.Dat"), QByteArray("uno\r\n"));
    writeFile(QStringLiteral("MixDatiSSA_325.Dat"), QByteArray("due\r\n"));
    // MixDatiSSA.Dat becomes the 42,5 table and MixDatiSSA_325.Dat the 32,5 one, byte for byte,
    // and the old files stay in place.
    MigrateSsaFiles(folder());
    EXPECT_EQ(readFile(QStringLiteral("TabellaSSA_425_S1_D1.TbS")), QByteArray("uno\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("TabellaSSA_325_S1_D1.TbS")), QByteArray("due\r\n"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("MixDatiSSA.Dat"))));

    // The 42,5 table exists: nothing more is copied, even when the 32,5 one is missing.
    QFile::remove(path(QStringLiteral("TabellaSSA_325_S1_D1.TbS")));
    MigrateSsaFiles(folder());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("TabellaSSA_325_S1_D1.TbS"))));
}

TEST_F(SsaTest, StartupCopiesTheOldTablesIntoTheWorkingFolder)
{
    // With the override cleared, the startup steps work in the Archivi folder under the test
    // folder. Since there is no MixDatiSSA_325.Dat there, only the 42,5 table is made.
    SetSsaFolderOverride(QString());
    writeFile(QStringLiteral("Archivi/MixDatiSSA.Dat"), QByteArray("uno\r\n"));
    RunGlobalStartup(MixDataStartupSteps());
    EXPECT_EQ(readFile(QStringLiteral("Archivi/TabellaSSA_425_S1_D1.TbS")), QByteArray("uno\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Archivi/TabellaSSA_325_S1_D1.TbS"))));
}

} // namespace
