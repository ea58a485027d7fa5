// The yearly summary built from record files: order, totals, searches, headers.
#include "support/mixfixtures.h"

#include <QDir>
#include <QFile>

#include "foundation/dates.h"
#include "mix/mixcalc.h"
#include "mix/mixrecord.h"
#include "mix/riepil.h"

namespace {

// Builds the yearly summary from record files written into a test year folder, then checks its
// rows, their order, the totals row, searches and headers. SummaryTest::write saves each Load with
// WriteRecordFile. shown() runs BuildSummary and then FinishSummaryGrid, the order the window
// uses, and keeps the unfinished build in m_build. m_build.grid therefore keeps the order the
// files were read in, while the returned grid is sorted, numbered and may gain a totals row.
// Searches start from m_build.grid, and their result must be finished again before it is read.
constexpr int kYear = 2024;

// One record to write: its delivery-note number, which also names the file, a January day of
// kYear, the cubic text and up to ten weighing texts in Edit_Ps order.
struct Load
{
    const char *number;
    int day;           // of January
    const char *cubic; // Edit_TotMc
    // Value-initialised, so entries a case leaves out stay null and are written as empty text.
    std::array<const char *, 10> weighed{};
};

class SummaryTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        // currentYear is set to kYear so the summary treats the written records as the current
        // year.
        MixGlobal().currentYear = kYear;
    }

    void write(const Load &l)
    {
        LoadedMix m;
        PrepareMixGrid(m);
        m.number = QString::fromLatin1(l.number);
        m.year = kYear;
        m.DateTimePicker1 = MakeDate(l.day, 1, kYear) + 0.25;
        m.Edit_TotMc = QString::fromLatin1(l.cubic);
        for (int k = 0; k < 10; ++k)
            m.Edit_Ps[size_t(k)] = QString::fromLatin1(l.weighed[size_t(k)] ? l.weighed[size_t(k)] : "");
        // The customer is "Cliente " plus the number, so each record has its own customer text for
        // searches on that column.
        m.Edit_Cli = QStringLiteral("Cliente ") + m.number;
        QString error;
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(m.number, kYear), m, error)) << error.toStdString();
    }

    // Built and finished as the window shows it after opening.
    TextGrid shown(int *totalsRow = nullptr)
    {
        // SummaryHeaders({}) gives the captions of a default SummaryHeaderInfo. b is copied into
        // m_build before the finish changes b.grid in place, so m_build keeps the rows as built.
        SummaryBuild b = BuildSummary(kYear, SummaryHeaders({}));
        m_build = b;
        // t is the totals row, or 0 when the finish adds none, as with one record or none.
        const int t = FinishSummaryGrid(b.grid, CurrentMixNumberCodes());
        if (totalsRow)
            *totalsRow = t;
        return b.grid;
    }

    // Cells of one column from row from to row to, both included; row 1 is the first below the
    // headers.
    static QStringList column(const TextGrid &g, int col, int from, int to)
    {
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << g.cell(r, col);
        return out;
    }

    // The last build as BuildSummary returned it, in file-read order; searches start from its
    // grid, and tests read fileCount from it.
    SummaryBuild m_build;
};

TEST_F(SummaryTest, OneRecordIsListedWithoutATotalsRow)
{
    write({"7", 3, "2", {"1000"}});
    int totals = -1;
    const TextGrid g = shown(&totals);
    EXPECT_EQ(totals, 0);
    EXPECT_EQ(g.rowCount(), 3); // headers, the record, the spare row
    EXPECT_EQ(g.cell(1, SumColDdt), QStringLiteral("7"));
    // SumColNumber holds the running number 1, while SumColDdt holds the delivery note 7.
    EXPECT_EQ(g.cell(1, SumColNumber), QStringLiteral("1"));
    EXPECT_EQ(g.cell(1, SumColDate), QStringLiteral("03/01/2024"));
    EXPECT_EQ(g.cell(1, SumColFile), QStringLiteral("MixCar_7.Rmc"));
    EXPECT_EQ(g.cell(1, SumColYear), QStringLiteral("2024"));
    EXPECT_FALSE(IsSummaryTotalsRow(g, 2));
    // The count text uses fileCount, the number of record files found for the year.
    EXPECT_EQ(SummaryCountText(m_build.fileCount, kYear), QStringLiteral("1 documenti trovati per l'anno 2024"));
}

TEST_F(SummaryTest, NoRecordsGiveAnEmptyGridAndZeroDocuments)
{
    int totals = -1;
    const TextGrid g = shown(&totals);
    EXPECT_EQ(totals, 0);
    EXPECT_EQ(m_build.fileCount, 0);
    // Even with no files, the grid has the header row and one spare row.
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, SumColDdt), QStringLiteral("DdT N."));
    // 0 here means that no row below the headers holds a record.
    EXPECT_EQ(SummaryLastDataRow(g), 0);
}

// Files are read by name ("MixCar_10" before "MixCar_9"); the sort shows them
// by date and, within a day, by delivery-note number.
TEST_F(SummaryTest, RowsAreShownByDateThenDeliveryNote)
{
    struct Case
    {
        const char *name;
        int day9, day10;
        QStringList order;
    };
    // In the first case the day ties and 9 comes before 10, so delivery notes are compared as
    // numbers, not as text, where "10" sorts first. In the second case 10 is a day earlier and
    // leads whatever its number.
    const Case cases[] = {
        {"same day", 5, 5, {QStringLiteral("9"), QStringLiteral("10")}},
        {"10 earlier", 6, 5, {QStringLiteral("10"), QStringLiteral("9")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case empties the year folder, so only its own two records are read.
        QDir(YearFolder(kYear)).removeRecursively();
        write({"9", c.day9, "1", {"100"}});
        write({"10", c.day10, "1", {"100"}});
        const TextGrid g = shown();
        EXPECT_EQ(m_build.grid.cell(1, SumColDdt), QStringLiteral("10")); // file-name order before the sort
        EXPECT_EQ(column(g, SumColDdt, 1, 2), c.order);
        // The running number follows the file order.
        EXPECT_EQ(g.cell(1, SumColNumber), c.order[0] == QStringLiteral("10") ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

TEST_F(SummaryTest, AggregateColumnsShowEachAggregatesOwnMass)
{
    // Progressive weighings 500, 1300, 1300: the third aggregate was not used.
    write({"1", 2, "1", {"500", "1300", "1300", nullptr, nullptr, "300", "150", "2,5"}});
    const TextGrid g = shown();
    // Each aggregate column shows what that weighing added: 500, then 1300 − 500 = 800, then 1300
    // − 1300 = 0. The zero stays empty, as does the unweighed fourth aggregate.
    EXPECT_EQ(g.cell(1, SumColAggregate1), QStringLiteral("500"));
    EXPECT_EQ(g.cell(1, SumColAggregate1 + 1), QStringLiteral("800"));
    EXPECT_EQ(g.cell(1, SumColAggregate1 + 2), QString());
    EXPECT_EQ(g.cell(1, SumColAggregate1 + 3), QString());
    // Slots 5 to 7 are cement, water and the first admixture, shown as written, except that the
    // admixture gets two decimals: 2,5 becomes 2,50.
    EXPECT_EQ(g.cell(1, SumColCement), QStringLiteral("300"));
    EXPECT_EQ(g.cell(1, SumColWater), QStringLiteral("150"));
    EXPECT_EQ(g.cell(1, SumColAdmixture1), QStringLiteral("2,50"));
}

TEST_F(SummaryTest, TotalsCarryUnitsAndZeroSumsStayEmpty)
{
    // Totals: cubic 2,5 + 3 = 5,50; aggregate 1 is 500 + 600 = 1100; aggregate 2 is (900 − 500) +
    // (1000 − 600) = 800; cement 300 + 350 = 650; water 150 + 170 = 320; admixture 1 is the first
    // record's 2,5 alone.
    write({"1", 2, "2,5", {"500", "900", nullptr, nullptr, nullptr, "300", "150", "2,5"}});
    write({"2", 3, "3", {"600", "1000", nullptr, nullptr, nullptr, "350", "170", nullptr}});
    int totals = 0;
    const TextGrid g = shown(&totals);
    // The records fill rows 1 and 2, so the finish puts the totals at row 3, labelled in the date
    // column.
    ASSERT_EQ(totals, 3);
    EXPECT_TRUE(IsSummaryTotalsRow(g, 3));
    EXPECT_EQ(g.cell(3, SumColDate), QStringLiteral("Totali"));
    // Totals carry their unit: mc for cubic metres, Kg for weights, Lt for water.
    EXPECT_EQ(g.cell(3, SumColCubic), QStringLiteral("5,50 mc"));
    EXPECT_EQ(g.cell(3, SumColAggregate1), QStringLiteral("1100 Kg"));
    EXPECT_EQ(g.cell(3, SumColAggregate1 + 1), QStringLiteral("800 Kg"));
    // A column that sums to zero stays empty instead of showing a zero total.
    EXPECT_EQ(g.cell(3, SumColAggregate1 + 2), QString());
    EXPECT_EQ(g.cell(3, SumColCement), QStringLiteral("650 Kg"));
    EXPECT_EQ(g.cell(3, SumColWater), QStringLiteral("320 Lt"));
    EXPECT_EQ(g.cell(3, SumColAdmixture1), QStringLiteral("2,50 Kg"));
    EXPECT_EQ(g.cell(3, SumColAdmixture1 + 1), QString());
    EXPECT_EQ(g.cell(3, SumColNumber), QString());
}

TEST_F(SummaryTest, ARecordThatCannotBeReadKeepsOnlyItsFileName)
{
    write({"1", 2, "1", {"500"}});
    write({"2", 3, "1", {"700"}});
    // A name in the folder that is no readable file.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), YearFolder(kYear) + QStringLiteral("/MixCar_15.Rmc")));
    int totals = 0;
    const TextGrid g = shown(&totals);
    EXPECT_EQ(m_build.fileCount, 3);
    int broken = 0;
    // Looked up by name in the unfinished grid, since its row depends on where the name falls in
    // file order.
    for (int r = 1; r < m_build.grid.rowCount(); ++r)
        if (m_build.grid.cell(r, SumColFile) == QStringLiteral("MixCar_15.Rmc"))
            broken = r;
    ASSERT_GT(broken, 0);
    // Every column before SumColFile is empty for that file; only its name is kept.
    for (int c = 0; c < SumColFile; ++c)
        EXPECT_EQ(m_build.grid.cell(broken, c), QString()) << c;
    ASSERT_GT(totals, 0);
    // The totals add only the two readable records: 500 + 700 = 1200 Kg.
    EXPECT_EQ(g.cell(totals, SumColAggregate1), QStringLiteral("1200 Kg"));
}

TEST_F(SummaryTest, TheTotalsRowNeverTakesTheRowOfARecordListedAfterTheLastNumber)
{
    write({"1", 2, "1", {"500"}});
    write({"2", 3, "1", {"700"}});
    // Last by name, so its row follows the last delivery note: a damaged
    // record (no readable number) and one that cannot be read at all.
    QFile damaged(YearFolder(kYear) + QStringLiteral("/MixCar_90.Rmc"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.close();
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), YearFolder(kYear) + QStringLiteral("/MixCar_95.Rmc")));
    int totals = 0;
    const TextGrid g = shown(&totals);
    ASSERT_GT(totals, 0);
    // An empty file column shows that the totals row was not written over the row of either
    // damaged file.
    EXPECT_EQ(g.cell(totals, SumColFile), QString());
    EXPECT_EQ(g.cell(totals, SumColAggregate1), QStringLiteral("1200 Kg"));
    QStringList listed;
    for (int r = 1; r < g.rowCount(); ++r)
        if (!g.cell(r, SumColFile).isEmpty())
            listed << g.cell(r, SumColFile);
    // All four files keep a row of their own, listed in this order.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("MixCar_1.Rmc"), QStringLiteral("MixCar_2.Rmc"),
                                   QStringLiteral("MixCar_90.Rmc"), QStringLiteral("MixCar_95.Rmc")}));

    // The same after a search that lets every row through.
    int matches = 0;
    // Every file name contains "MIX" once both sides are upper-cased, so every listed file passes.
    // The result is finished anew, and its totals must again take a row of their own.
    TextGrid found = SearchSummary(m_build.grid, SumColFile, SummarySearch::Contains, QStringLiteral("MIX"), matches);
    totals = FinishSummaryGrid(found, CurrentMixNumberCodes());
    ASSERT_GT(totals, 0);
    EXPECT_EQ(found.cell(totals, SumColFile), QString());
    int listedFound = 0;
    for (int r = 1; r < found.rowCount(); ++r)
        listedFound += found.cell(r, SumColFile).isEmpty() ? 0 : 1;
    EXPECT_EQ(listedFound, 4);
}

TEST_F(SummaryTest, SearchesOnTheDeliveryNote)
{
    for (const char *n : {"5", "12", "120", "125", "129", "212"})
        write({n, 4, "1", {"100"}});
    shown();
    struct Case
    {
        SummarySearch kind;
        QStringList numbers;
    };
    const Case cases[] = {
        {SummarySearch::Equals, {QStringLiteral("12")}},
        {SummarySearch::BeginsWith, {QStringLiteral("12"), QStringLiteral("120"), QStringLiteral("125"), QStringLiteral("129")}},
        {SummarySearch::Contains, {QStringLiteral("12"), QStringLiteral("120"), QStringLiteral("125"), QStringLiteral("129"), QStringLiteral("212")}},
        {SummarySearch::NotBeginsWith, {QStringLiteral("5"), QStringLiteral("212")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        int matches = 0;
        // The blanks around 12 are trimmed before comparing, so this searches for "12".
        TextGrid g = SearchSummary(m_build.grid, SumColDdt, c.kind, QStringLiteral(" 12 "), matches);
        FinishSummaryGrid(g, CurrentMixNumberCodes());
        EXPECT_EQ(matches, c.numbers.size());
        EXPECT_EQ(column(g, SumColDdt, 1, int(c.numbers.size())), c.numbers);
        // Matches are numbered 1, 2, … in file order.
        QStringList numbers = column(g, SumColNumber, 1, int(c.numbers.size()));
        // Both lists are sorted, so only the set of numbers is compared, not which row holds
        // which.
        numbers.sort();
        QStringList expected;
        for (int i = 1; i <= c.numbers.size(); ++i)
            expected << QString::number(i);
        expected.sort();
        EXPECT_EQ(numbers, expected);
    }
    int matches = 0;
    SearchSummary(m_build.grid, SumColDdt, SummarySearch::Equals, QStringLiteral("12"), matches);
    EXPECT_EQ(SummarySearchCountText(matches, m_build.fileCount), QStringLiteral("1/6 documenti trovati"));
}

TEST(SummarySearchRules, EmptyTextAndCase)
{
    struct Case
    {
        SummarySearch kind;
        const char *cell;
        const char *text;
        bool match;
    };
    // Each negative kind is the opposite of its positive one, so with empty text NotContains is
    // true and NotBeginsWith is false. Differs is false on an empty cell. BeginsWith fails when
    // the text is longer than the cell.
    const Case cases[] = {
        // An empty text is contained in nothing, but begins everything.
        {SummarySearch::Contains, "ROSSI", "", false},
        {SummarySearch::Contains, "", "", false},
        {SummarySearch::NotContains, "ROSSI", "", true},
        {SummarySearch::NotContains, "", "", true},
        {SummarySearch::BeginsWith, "ROSSI", "", true},
        {SummarySearch::NotBeginsWith, "ROSSI", "", false},
        {SummarySearch::Equals, "", " ", true},
        {SummarySearch::Equals, "ROSSI", "", false},
        {SummarySearch::Differs, "", "", false},
        {SummarySearch::Differs, "ROSSI", "", true},
        // Cells and text are trimmed and compared in upper case.
        {SummarySearch::Equals, "  Rossi ", "rossi", true},
        {SummarySearch::Contains, "Edilizia Rossi", "ROSS", true},
        {SummarySearch::BeginsWith, "Edilizia", "edil", true},
        {SummarySearch::NotContains, "Edilizia", "ROSS", true},
        {SummarySearch::BeginsWith, "12", "123", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SummaryCellMatches(QString::fromLatin1(c.cell), c.kind, QString::fromLatin1(c.text)), c.match)
            << int(c.kind) << " '" << c.cell << "' '" << c.text << "'";
}

TEST_F(SummaryTest, TheSpareRowMatchesButIsNeitherNumberedNorCounted)
{
    write({"1", 2, "1", {"100"}});
    write({"2", 3, "1", {"100"}});
    shown();
    int matches = 0;
    // Both customers lack XYZ, and so does the empty spare row, yet matches counts only the two
    // records.
    TextGrid g = SearchSummary(m_build.grid, SumColCustomer, SummarySearch::NotContains, QStringLiteral("XYZ"), matches);
    EXPECT_EQ(matches, 2);
    // The finish puts the totals at row 3, after the two records, and leaves that row's running
    // number empty.
    EXPECT_EQ(FinishSummaryGrid(g, CurrentMixNumberCodes()), 3);
    EXPECT_EQ(g.cell(3, SumColNumber), QString());
}

TEST(SummaryLastColumn, StoredValuesAreKeptInRange)
{
    // Pairs of stored and used values: below 5 becomes 20, above 34 becomes 34, and 5 to 34 stay
    // as stored.
    const std::pair<int, int> cases[] = {{0, 20}, {3, 20}, {4, 20}, {5, 5}, {12, 12}, {34, 34}, {40, 34}};
    for (auto [stored, shown] : cases)
        EXPECT_EQ(SummaryLastColumnOf(stored), shown) << stored;
}

TEST(SummaryHeadersTest, SingleTableNamesOrGenericOnes)
{
    SummaryHeaderInfo info;
    info.singleTable = true;
    info.byCement = false;
    for (int k = 0; k < 10; ++k)
        info.names[size_t(k)] = QStringLiteral("C%1").arg(k + 1);
    info.tripCaption = QStringLiteral("Viaggio");
    QStringList h = SummaryHeaders(info);
    ASSERT_EQ(h.size(), SummaryColumnCount);
    EXPECT_EQ(h[SumColAggregate1], QStringLiteral("C1"));
    EXPECT_EQ(h[SumColCement], QStringLiteral("C6"));
    // Water keeps "Acqua" rather than a table name, and the class column is empty while byCement
    // is false.
    EXPECT_EQ(h[SumColWater], QStringLiteral("Acqua"));
    EXPECT_EQ(h[SumColAdmixture1], QStringLiteral("C8"));
    EXPECT_EQ(h[SumColAdmixture3], QStringLiteral("C10"));
    EXPECT_EQ(h[SumColClass], QString());
    EXPECT_EQ(h[SumColTrips], QStringLiteral("Viaggio"));

    // Without a single table, aggregates and admixtures get numbered generic captions and cement
    // its own. byCement brings back the class column.
    info.singleTable = false;
    info.byCement = true;
    h = SummaryHeaders(info);
    EXPECT_EQ(h[SumColAggregate1], QStringLiteral("Aggregato n° 1"));
    EXPECT_EQ(h[SumColAggregate5], QStringLiteral("Aggregato n° 5"));
    EXPECT_EQ(h[SumColCement], QStringLiteral("Cemento"));
    EXPECT_EQ(h[SumColAdmixture1], QStringLiteral("Additivo n° 1"));
    EXPECT_EQ(h[SumColAdmixture3], QStringLiteral("Additivo n° 3"));
    EXPECT_EQ(h[SumColClass], QStringLiteral("Classe"));
}

TEST_F(SummaryTest, HeadersOfTheInstallationComeFromTheSingleTable)
{
    SetSsaPartitioningOverride({false, false, false, false});
    SsaTable t;
    ResetSsaTable(t, 46000, {}, CurrentSsaPartitioning());
    // Component 1 is named Sabbia and given 100 in its percent column before the table is written.
    quarztest::SetR15Component(t, 1, QStringLiteral("Sabbia"), QString());
    t.cell(SsaComponentRow(1), SsaPercentColumn(1, true)) = QStringLiteral("100");
    QString error;
    ASSERT_TRUE(quarztest::WriteSsaTableOf(t, {}, error));
    const SummaryHeaderInfo info = CurrentSummaryHeaderInfo();
    EXPECT_TRUE(info.singleTable);
    EXPECT_EQ(info.names[0], QStringLiteral("Sabbia"));
    // The header of the first aggregate column takes the first component name read from the table.
    EXPECT_EQ(SummaryHeaders(info)[SumColAggregate1], QStringLiteral("Sabbia"));
}

TEST_F(SummaryTest, RowCellsFollowTheRecord)
{
    LoadedMix m;
    PrepareMixGrid(m);
    m.number = QStringLiteral("44");
    m.year = kYear;
    m.DateTimePicker1 = MakeDate(9, 2, kYear);
    m.Edit_Ore = QStringLiteral("8");
    m.Edit_Min = QStringLiteral("05");
    m.Edit_TotMc = QStringLiteral("0");
    m.RadioButton_Pgar = false;
    m.RadioButton_Crich = true;
    m.ComboBox_D150 = 2;
    m.ComboBox_325 = 1;
    m.ComboBox_ClsCons = 3;
    m.Edit_Dim = QStringLiteral("18 mm");
    m.Edit4 = QStringLiteral("2");
    m.Edit5 = QStringLiteral("3");
    m.mixClassR = 1;
    m.Edit_MixMod = QStringLiteral("Mario -> 09/02/2024 08:00:00");
    m.testRatio = 0.456;
    m.testMean = {31.2, 0, 40};
    const QStringList r = SummaryRowOf(m, MixNumberCodes{}, SsaPartitioning{});
    // Hours and minutes are joined by a colon and a blank, with the minutes as typed.
    EXPECT_EQ(r[SumColTime], QStringLiteral("8: 05"));
    EXPECT_EQ(r[SumColCubic], QString());
    EXPECT_EQ(r[SumColCode], QStringLiteral("D250"));
    EXPECT_EQ(r[SumColClass], QStringLiteral("CEM 42,5"));
    EXPECT_EQ(r[SumColConsistency], QStringLiteral("S4 (16-21)"));
    EXPECT_EQ(r[SumColTrips], QStringLiteral("2 di 3"));
    EXPECT_EQ(r[SumColMixModified], QStringLiteral("S"));
    EXPECT_EQ(r[SumColMixModifiedBy], m.Edit_MixMod);
    // Two decimals with a comma: 0.456 becomes 0,46 and 31.2 becomes 31,20; a zero mean stays
    // empty.
    EXPECT_EQ(r[SumColTestRatio], QStringLiteral("0,46"));
    EXPECT_EQ(r[SumColTestStrength7], QStringLiteral("31,20"));
    EXPECT_EQ(r[SumColTestStrength7 + 1], QString());

    m.Edit_Min = QStringLiteral(" ");
    m.mixClassR = -3;
    SsaPartitioning noCement;
    noCement.byCement = false;
    // With a blank minute, a negative mixClassR and byCement off, the time shows only the hour,
    // and the class and both modified columns come out empty.
    const QStringList r2 = SummaryRowOf(m, MixNumberCodes{}, noCement);
    EXPECT_EQ(r2[SumColTime], QStringLiteral("8"));
    EXPECT_EQ(r2[SumColClass], QString());
    EXPECT_EQ(r2[SumColMixModified], QString());
    EXPECT_EQ(r2[SumColMixModifiedBy], QString());
}

} // namespace
