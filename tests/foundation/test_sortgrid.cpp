// The shared row sort: number, date and text modes, the order modes and stability.
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "foundation/text.h"
#include "foundation/sortgrid.h"
#include "support/testenv.h"

// Lets gtest print QString values in failure messages as quoted text; gtest finds a PrintTo
// overload for the argument's type by argument-dependent lookup.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Column 0 holds the key, column 1 the row's original position.
TextGrid KeyGrid(const QStringList &keys)
{
    TextGrid g;
    // Row 0 is a header, so data rows start at 1 and positions are 1-based: keys {"b","a"} give
    // rows 1 and 2 with positions "1" and "2".
    g.setCell(0, 0, QStringLiteral("Chiave"));
    g.setCell(0, 1, QStringLiteral("Pos"));
    for (int i = 0; i < keys.size(); ++i) {
        g.setCell(i + 1, 0, keys[i]);
        g.setCell(i + 1, 1, QString::number(i + 1));
    }
    return g;
}

// Joins one column from row 1 down with single spaces, leaving out the header, so a sorted grid
// reads like "3 2 1".
QString Column(const TextGrid &g, int column)
{
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r)
        out << g.cell(r, column);
    return out.join(u' ');
}

// The three mode numbers go to SortGridRows unchanged. The cases use dates 0 for none, 1 for
// forced and 2 for detected, and numbers the same way. Order 1 is ascending and 0 descending; 2
// runs from the largest or latest for numbers and dates, but ascending for texts.
struct SortCase
{
    const char *what;
    QStringList keys;
    int dateMode, numberMode, orderMode;
    const char *expectedPositions;
};

TEST(SortGridRows, Modes)
{
    // Worked example, detected numbers: "1 200,5" reads as 1200.5, "-3" as -3 and "15,25" as
    // 15.25, so ascending gives -3, 15.25, 1200.5, positions "2 3 1". In the detected dates case
    // the empty cell comes first, then 15/01/2019 and 01/02/2019, read day first.
    const SortCase cases[] = {
        {"texts ascending", {QStringLiteral("pera"), QStringLiteral("Mela"), QStringLiteral("banana")}, 0, 0, 1, "3 2 1"},
        {"texts descending", {QStringLiteral("pera"), QStringLiteral("Mela"), QStringLiteral("banana")}, 0, 0, 0, "1 2 3"},
        {"numbers as texts", {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")}, 0, 0, 1, "1 3 2"},
        {"numbers forced", {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")}, 0, 1, 1, "2 1 3"},
        {"numbers detected, decimal comma and grouping",
         {QStringLiteral("1 200,5"), QStringLiteral("-3"), QStringLiteral("15,25")}, 0, 2, 1, "2 3 1"},
        {"order 2: numbers from the largest", {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")}, 0, 2, 2,
         "3 1 2"},
        {"order 2: texts ascending", {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}, 0, 2, 2, "2 1 3"},
        {"not numeric when a cell has a letter", {QStringLiteral("10"), QStringLiteral("9a"), QStringLiteral("100")}, 0, 2, 1,
         "1 3 2"},
        {"dates forced", {QStringLiteral("02/01/2009"), QStringLiteral("31/12/2008")}, 1, 0, 1, "2 1"},
        {"dates detected", {QStringLiteral("01/02/2019"), QStringLiteral("15/01/2019"), QString()}, 2, 0, 1, "3 2 1"},
        {"dates detected, order 2 from the latest", {QStringLiteral("01/02/2019"), QStringLiteral("15/01/2019")}, 2, 0, 2,
         "1 2"},
        {"not dates when one does not read", {QStringLiteral("01/02/2019"), QStringLiteral("15/01")}, 2, 0, 1, "1 2"},
        {"stable: equal keys keep their order",
         {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}, 0, 0, 1,
         "2 4 1 3 5"},
        {"stable descending", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}, 0, 1, 0,
         "2 4 1 3"},
    };
    for (const SortCase &c : cases) {
        TextGrid g = KeyGrid(c.keys);
        // Sorts every row from 1 to the last, leaving the header out; the case's name goes out
        // with any failure.
        SortGridRows(g, 0, 1, g.rowCount() - 1, c.dateMode, c.numberMode, c.orderMode);
        EXPECT_EQ(Column(g, 1), QString::fromLatin1(c.expectedPositions)) << c.what;
    }
}

TEST(SortGridRows, RangeAndBadArguments)
{
    const QStringList keys = {QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")};
    TextGrid g = KeyGrid(keys);
    // Only the keys "c" and "b" are reordered, so rows 1 and 4 keep "d" and "a".
    SortGridRows(g, 0, 2, 3, 0, 0, 1); // only rows 2 and 3
    EXPECT_EQ(Column(g, 1), QStringLiteral("1 3 2 4"));

    // A column before the first, or one past the two that KeyGrid fills, leaves every row where it
    // was.
    for (int column : {-1, 2}) {
        TextGrid h = KeyGrid(keys);
        SortGridRows(h, column, 1, 4, 0, 0, 1);
        EXPECT_EQ(Column(h, 1), QStringLiteral("1 2 3 4")) << column;
    }
    TextGrid h = KeyGrid(keys);
    // A last row before the first row sorts nothing.
    SortGridRows(h, 0, 1, 0, 0, 0, 1);
    EXPECT_EQ(Column(h, 1), QStringLiteral("1 2 3 4"));
    // A last row beyond the grid sorts up to the grid's end.
    SortGridRows(h, 0, 1, 99, 0, 0, 1);
    // Keys d, c, b, a sorted ascending reverse the positions.
    EXPECT_EQ(Column(h, 1), QStringLiteral("4 3 2 1"));
}

TEST(SortGridRows, CellsKeepTheirTextsAndTheWaitIsShown)
{
    // A forced date sort must not rewrite or lose what is not a date ("n.d."
    // reads as today, all its parts being blank).
    SetToday(1, 6, 2030);
    // With today fixed at 1/6/2030, "n.d." reads as later than both 2019 dates and so ends last.
    TextGrid g = KeyGrid({QStringLiteral("1/2/2019"), QStringLiteral("n.d."), QStringLiteral("15/1/19")});
    // Cleared so that the first and last recorded messages are the wait notice this sort opens and
    // closes.
    quarztest::Dialogs().clear();
    SortGridRows(g, 0, 1, 3, 1, 0, 1);
    // Today is reset before any check, so an ASSERT that ends the test early cannot carry the
    // fixed date into later tests.
    ResetToday();
    EXPECT_EQ(Column(g, 0), QStringLiteral("15/1/19 1/2/2019 n.d."));
    const auto &msgs = quarztest::Dialogs().all();
    ASSERT_GE(msgs.size(), 2);
    EXPECT_EQ(msgs.first().kind, quarztest::RecordedMessage::Wait);
    EXPECT_EQ(msgs.first().text, QStringLiteral("Ordino Tabella"));
    EXPECT_EQ(msgs.last().kind, quarztest::RecordedMessage::WaitClose);
}

TEST(SortGridRows, SameOrderAsTheSharedComparison)
{
    // The keys computed once per row compare as CompareForSort does.
    const QStringList texts = {QStringLiteral("10"), QStringLiteral("9,5"), QStringLiteral("abc"), QString(),
                               QStringLiteral("-2"), QStringLiteral("Abc"), QStringLiteral("1 000")};
    // In text mode and in forced number mode alike, no row may compare as coming before the row
    // above it, so the order built from keys computed once per row must agree with CompareForSort
    // pair by pair.
    for (int numeric = 0; numeric < 2; ++numeric) {
        TextGrid g = KeyGrid(texts);
        SortGridRows(g, 0, 1, g.rowCount() - 1, 0, numeric, 1);
        for (int r = 2; r < g.rowCount(); ++r)
            EXPECT_FALSE(CompareForSort(numeric, true, g.cell(r, 0), g.cell(r - 1, 0)))
                << g.cell(r - 1, 0).toStdString() << " before " << g.cell(r, 0).toStdString();
    }
}

} // namespace
