// Editing of an SSA table: cell entry, recalculation, buffers, custom headers.
#include "support/mixfixtures.h"

#include "mix/mixdatsys.h"

namespace {

// Fixture for the SSA edit tests: each test starts from a table emptied by ResetSsaTable with an
// empty selection and a default SsaPartitioning, and shares one MixNumberCodes value passed to the
// entry, recalculation and paste calls.
class SsaEditTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        ResetSsaTable(t, 46000, {}, SsaPartitioning{});
    }
    void TearDown() override
    {
        MixFolderTest::TearDown();
    }
    SsaTable t;
    MixNumberCodes codes;
};

// Typing "+" copies the value above: row 4 holds 1200, so row 5 becomes 1200, and the totals row
// of column 4, recomputed on entry, reads 1200 + 1200 = 2400. Enter then steps one row down in the
// same column.
TEST_F(SsaEditTest, PlusTakesTheValueAboveAndEnterMovesDown)
{
    t.cell(4, 4) = QStringLiteral("1200");
    t.cell(5, 4) = QStringLiteral("+");
    EXPECT_TRUE(SsaCellEntered(t, 5, 4, codes));
    EXPECT_EQ(t.cell(5, 4), QStringLiteral("1200"));
    EXPECT_EQ(t.cell(kSsaTotalsRow, 4), QStringLiteral("2400"));
    int row = 5, col = 4;
    SsaCellAfterEnter(row, col);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(col, 4);
}

TEST_F(SsaEditTest, EnterFromTheLastRowWrapsToTheNextColumn)
{
    struct Case
    {
        int row, col, nextRow, nextCol;
    };
    // Enter on row 13 wraps to row 2 of the next column, except at column 38, where the column
    // stays the same; rows 2 and 12 simply step down.
    const Case cases[] = {{13, 20, 2, 21}, {13, 38, 2, 38}, {2, 1, 3, 1}, {12, 5, 13, 5}};
    for (const Case &c : cases) {
        int row = c.row, col = c.col;
        SsaCellAfterEnter(row, col);
        EXPECT_EQ(row, c.nextRow) << c.row << "," << c.col;
        EXPECT_EQ(col, c.nextCol) << c.row << "," << c.col;
    }
}

TEST_F(SsaEditTest, CellsAreCleanedAndReformattedByTheirColumn)
{
    struct Case
    {
        int row, col;
        const char *typed, *shown;
        bool reformatted;
    };
    // The bool is what SsaCellEntered returns: true when the cell was read as a number and
    // rewritten in its column's format. Outer spaces and tabs are dropped, a tab inside a name is
    // dropped too, and a numeric zero is written back as an empty cell.
    const Case cases[] = {
        {2, 1, "  Sabbia\t0/4 ", "Sabbia0/4", false}, // names stay text
        {2, 2, "1,5", "1,5", true},                    // absorption: percentages
        {2, 3, "35", "35,0", true},                    // "Mix": percentages
        {3, 4, " 812,4 ", "812", true},                 // mass: weights
        {10, 4, "3,456", "3,46", true},                 // admixture mass: admixture weights
        {8, 4, "0", "", true},                          // zero shows empty
        {0, 4, " R15x ", "R15x", false},                // header rows stay text
    };
    for (const Case &c : cases) {
        t.cell(c.row, c.col) = QString::fromUtf8(c.typed);
        EXPECT_EQ(SsaCellEntered(t, c.row, c.col, codes), c.reformatted) << c.typed;
        EXPECT_EQ(t.cell(c.row, c.col), QString::fromUtf8(c.shown)) << c.typed;
    }
    // None of these inputs, the text ones included, raises an error dialog.
    EXPECT_TRUE(quarztest::Dialogs().errorTexts().isEmpty());
}

TEST_F(SsaEditTest, TextThatIsNoNumberStaysWithAMessage)
{
    t.cell(3, 6) = QStringLiteral("abc");
    SsaCellEntered(t, 3, 6, codes);
    // Text in a numeric cell is left as typed, and the error message quotes it in parentheses.
    EXPECT_EQ(t.cell(3, 6), QStringLiteral("abc"));
    const QStringList errors = quarztest::Dialogs().errorTexts();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Valore numerico errato (abc)"))) << errors[0].toStdString();
}

TEST_F(SsaEditTest, RecalculationSharesTheTotalByThePercentages)
{
    struct Case
    {
        const char *name;
        std::array<const char *, 3> percent;
        std::array<const char *, 3> masses;
        bool warned;
    };
    // Each mass becomes its percentage of the column total T: 30% of 1800 is 540 and 40% is 720.
    // Percentages that do not add up to 100 are still applied (30/30/30 gives 540 three times) and
    // one warning names the column. When no percentage is filled in, no warning is given and the
    // masses are emptied.
    const Case cases[] = {
        {"30/30/40", {"30", "30", "40"}, {"540", "540", "720"}, false},
        {"30/30/30", {"30", "30", "30"}, {"540", "540", "540"}, true},
        {"none", {"", "", ""}, {"", "", ""}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetSsaTable(t, 46000, {}, SsaPartitioning{});
        // Class R30 (percentages in column 9, masses in column 10): T = 1800.
        const std::array<const char *, 3> before = {"600", "600", "600"};
        for (int i = 0; i < 3; ++i) {
            t.cell(2 + i, 9) = QString::fromLatin1(c.percent[size_t(i)]);
            t.cell(2 + i, 10) = QString::fromLatin1(before[size_t(i)]);
        }
        // Row 8 counts only in the grand total: 1800 in the totals row, 1800 + 300 = 2100 in the
        // grand total.
        t.cell(8, 10) = QStringLiteral("300");
        bool bad = false;
        const QStringList warnings = RecalculateSsaOf(t, codes, bad);
        EXPECT_FALSE(bad);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.cell(2 + i, 10), QString::fromLatin1(c.masses[size_t(i)])) << i;
        EXPECT_EQ(warnings, c.warned ? QStringList{QStringLiteral("Percentuale non pari a 100 nella colonna R30")}
                                     : QStringList{});
        // The totals keep the values from before the recalculation.
        EXPECT_EQ(t.cell(kSsaTotalsRow, 10), QStringLiteral("1800"));
        // In the 30/30/30 case the masses now add up to 1620, yet the totals still read 1800 and
        // 2100.
        EXPECT_EQ(t.cell(kSsaGrandTotalRow, 10), QStringLiteral("2100"));
    }
}

// RecalculateSsa works on CurrentSsaTable and shows each warning as a message box prefixed
// "Attenzione: ". Column 3 holds only 50, so the R15 percentages do not reach 100.
TEST_F(SsaEditTest, RecalculationOfTheCurrentTableWarnsThroughTheDialogs)
{
    SsaTable &cur = CurrentSsaTable();
    ResetSsaTable(cur, 46000, {}, SsaPartitioning{});
    cur.cell(2, 3) = QStringLiteral("50");
    cur.cell(2, 4) = QStringLiteral("1000");
    cur.cell(3, 5) = QStringLiteral("abc");
    RecalculateSsa();
    const auto &all = quarztest::Dialogs().all();
    QStringList texts;
    for (const auto &m : all)
        if (m.kind == quarztest::RecordedMessage::Box)
            texts << m.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Attenzione: Percentuale non pari a 100 nella colonna R15")))
        << texts.join(QLatin1Char('#')).toStdString();
    // Cells that are not numbers count 0, reported once by the totals and
    // once by the recalculation.
    EXPECT_EQ(quarztest::Dialogs().errorTexts(),
              (QStringList{QStringLiteral("Errore: Dati numerici errati -> nel calcolo dei totali "),
                           QStringLiteral("Errore: Dati numerici errati -> nel ricalcolo del Pesato SSA")}));
    // The only mass in column 4 is 1000, so T = 1000 and 50% of it gives 500.
    EXPECT_EQ(cur.cell(2, 4), QStringLiteral("500"));
}

// A row buffer holds one field per column, each ended by '|', so columns 1 to 38 give 38
// separators. The '|' typed in the name must therefore turn into a space on copying.
TEST_F(SsaEditTest, RowBufferCarriesNamesAndEveryColumn)
{
    t.cell(2, 1) = QStringLiteral("Sabbia|fine");
    t.cell(2, 3) = QStringLiteral("40");
    t.cell(2, 38) = QStringLiteral("777");
    ASSERT_TRUE(CanCopySsaRow(2));
    EXPECT_FALSE(CanCopySsaRow(7));
    EXPECT_FALSE(CanCopySsaRow(13));
    const QString buffer = CopySsaRow(t, 2);
    EXPECT_EQ(buffer.count(QLatin1Char('|')), 38);
    PasteSsaRow(t, 8, buffer, codes);
    EXPECT_EQ(t.cell(8, 1), QStringLiteral("Sabbia fine")); // the name reaches the cement row too
    EXPECT_EQ(t.cell(8, 3), QStringLiteral("40"));
    EXPECT_EQ(t.cell(8, 38), QStringLiteral("777"));
    // Pasting recomputes the totals: 777 in row 2 plus 777 in row 8 gives 1554.
    EXPECT_EQ(t.cell(kSsaGrandTotalRow, 38), QStringLiteral("1554")); // totals recomputed
}

// Column 6 starts with 9 in rows 2 to 13. The pasted buffer has two fields, so rows 2 and 3 get
// 100 and 200 and the later rows up to 12 are emptied, leaving the totals row at 100 + 200 = 300.
TEST_F(SsaEditTest, ColumnBufferFillsMissingFieldsWithEmptyCells)
{
    for (int r = 2; r <= 13; ++r)
        t.cell(r, 6) = QStringLiteral("9");
    // Column 1, which holds the names, cannot be copied as a column, while column 2 can; a blank
    // buffer is refused for pasting.
    EXPECT_FALSE(CanCopySsaColumn(1));
    EXPECT_TRUE(CanCopySsaColumn(2));
    EXPECT_FALSE(CanPasteSsaBuffer(QStringLiteral(" ")));
    PasteSsaColumn(t, 6, QStringLiteral("100|200|"), codes);
    EXPECT_EQ(t.cell(2, 6), QStringLiteral("100"));
    EXPECT_EQ(t.cell(3, 6), QStringLiteral("200"));
    for (int r = 4; r <= 12; ++r) {
        if (r != kSsaTotalsRow) {
            EXPECT_EQ(t.cell(r, 6), QString()) << r;
        }
    }
    EXPECT_EQ(t.cell(kSsaTotalsRow, 6), QStringLiteral("300"));
    // One field per row from 2 to 13 gives 12 separators.
    EXPECT_EQ(CopySsaColumn(t, 6).count(QLatin1Char('|')), 12);
    EXPECT_EQ(SsaColumnLogText(false, t, 6), QStringLiteral("Copia Colonna 6-R20"));
    EXPECT_EQ(SsaColumnLogText(true, t, 6), QStringLiteral("Incolla in Colonna 6-R20"));
    EXPECT_EQ(SsaRowLogText(false, t, 8), QStringLiteral("Copia Riga 8-Cemento"));
    EXPECT_EQ(SsaRowLogText(true, t, 8), QStringLiteral("Incolla nella Riga N. 8-Cemento"));
}

// The first bool switches on the strength list. A '|' inside a name becomes a space, and the
// stored list ends each name with '|'.
TEST_F(SsaEditTest, CustomHeadersNameTheMassColumns)
{
    SetSsaCustomHeaders(t, true, {QStringLiteral("C25/30"), QStringLiteral("C28|35")}, false,
                        {QStringLiteral("X1")});
    EXPECT_EQ(t.strengthList, QStringLiteral("C25/30|C28 35|"));
    EXPECT_EQ(t.cell(0, 4), QStringLiteral("C25/30"));
    EXPECT_EQ(t.cell(0, 6), QStringLiteral("C28 35"));
    // Class k has its percentages in SsaPercentColumn(k, true) and its masses one column to the
    // right. Strength slots 2 to 8, for which no name was given, show "-".
    for (int k = 2; k < 9; ++k)
        EXPECT_EQ(t.cell(0, SsaPercentColumn(k, true) + 1), QStringLiteral("-")) << k;
    // The dosage list is kept but its switch is off: default names.
    EXPECT_EQ(t.dosageList, QStringLiteral("X1|"));
    EXPECT_EQ(t.cell(0, 22), QStringLiteral("D150"));
    EXPECT_EQ(DefaultSsaClassNames(false).last(), QStringLiteral("D550"));
}

} // namespace
