// Value table files and the rules of the table window that need no window.
#include <gtest/gtest.h>

#include <QDir>

#include "support/mixfixtures.h"
#include "tools/valuetable.h"

namespace {

// Builds a value and comment pair from UTF-8 literals.
ValueRow Row(const char *value, const char *comment)
{
    return {QString::fromUtf8(value), QString::fromUtf8(comment)};
}

// Lines alternate between value and comment, split on CRLF or LF. An odd last line becomes a value
// with an empty comment. Empty lines count as fields, so "a", "", "", "solo commento" form two
// rows. The single byte for à is read as "Città". No bytes give no rows.
TEST(ValueTableFile, LinePairsAndAnOddLastLine)
{
    struct Case
    {
        QByteArray bytes;
        ValueRows rows;
    } cases[] = {
        {"1\r\nRettangolo\r\n2", {Row("1", "Rettangolo"), Row("2", "")}},
        {"1\nRettangolo\n2\n", {Row("1", "Rettangolo"), Row("2", "")}},
        {"a\r\n\r\n\r\nsolo commento\r\n", {Row("a", ""), Row("", "solo commento")}},
        {"Citt\xe0\r\n#\r\n", {Row("Città", "#")}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseValueTable(c.bytes), c.rows) << c.bytes.constData();
}

// Spaces and tabs are trimmed from both fields ("  B " → "B", "secondo\t" → "secondo"). Rows that
// are blank in both after trimming are dropped. The rest keep their order (B before A), each
// written as two CRLF lines with ù as a single byte.
TEST(ValueTableFile, WritingCleansAndDropsBlankRowsKeepingTheOrder)
{
    const ValueRows rows = {Row("  B ", "secondo\t"), Row(" ", "  "), Row("", ""), Row("A", ""),
                            Row("", "solo commento"), Row("Perù", "")};
    EXPECT_EQ(ValueTableBytes(rows),
              QByteArray("B\r\nsecondo\r\nA\r\n\r\n\r\nsolo commento\r\nPer\xf9\r\n\r\n"));
}

class ValueTableFolder : public quarztest::MixFolderTest
{
};

// The name is placed under Archivi in the working folder, and ".tab" is added only when it is
// missing.
TEST_F(ValueTableFolder, NamesAddressTheWorkingFolderAndFilesRoundTrip)
{
    const QString expected = QDir(folder()).filePath(QStringLiteral("Archivi/TpFigura.tab"));
    EXPECT_EQ(QDir::cleanPath(ValueTablePath(QStringLiteral("TpFigura"))), expected);
    EXPECT_EQ(QDir::cleanPath(ValueTablePath(QStringLiteral("TpFigura.tab"))), expected);
    EXPECT_EQ(FileNameOf(ValueTableClipboardPath()), QStringLiteral("AppTabTmp.tab"));

    ValueRows rows;
    QString error;
    // Reading a missing table fails and leaves rows empty.
    EXPECT_FALSE(ReadValueTable(ValueTablePath(QStringLiteral("Manca")), rows, error));
    EXPECT_TRUE(rows.isEmpty());

    // The folder is created first, because writing into a missing folder fails, as the end of the
    // test shows.
    QDir().mkpath(WorkingFolder());
    const ValueRows table = {Row("1", "Rettangolo"), Row("2", "Cerchio")};
    ASSERT_TRUE(WriteValueTable(ValueTablePath(QStringLiteral("TpFigura")), table, error)) << error.toStdString();
    ASSERT_TRUE(ReadValueTable(ValueTablePath(QStringLiteral("TpFigura")), rows, error));
    EXPECT_EQ(rows, table);
    writeFile(QStringLiteral("Archivi/Altra.tab"), "x\r\n");
    writeFile(QStringLiteral("Archivi/Note.txt"), "x\r\n");
    // Only .tab files are listed, by base name and in name order: Altra was written later but
    // comes first.
    EXPECT_EQ(ListTableFiles(WorkingFolder(), QStringLiteral("tab")),
              QStringList({QStringLiteral("Altra"), QStringLiteral("TpFigura")}));

    // A table that cannot be written is reported, not lost in silence.
    EXPECT_FALSE(WriteValueTable(path(QStringLiteral("Archivi/no/such/x.tab")), table, error));
    EXPECT_FALSE(error.isEmpty());
}

// True where every row has a comment and each value is a number or empty. A value like "2a", a row
// without a comment, or no rows at all gives false.
TEST(ValueTableRules, CommentsOnlyDisplay)
{
    struct Case
    {
        ValueRows rows;
        bool commentsOnly;
    } cases[] = {
        {{Row("1", "Rettangolo"), Row("2", "Cerchio")}, true},
        {{Row("1", "Rettangolo"), Row("", "intestazione")}, true},
        {{Row("1", "Rettangolo"), Row("2", "")}, false},
        {{Row("1", "Rettangolo"), Row("2a", "Cerchio")}, false},
        {{Row("1", ""), Row("2", "")}, false},
        {{}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ShowsCommentsOnly(cases[i].rows), cases[i].commentsOnly) << i;
}

// The value is returned unless comments are shown, and a blank value falls back to the comment.
TEST(ValueTableRules, ReturnedText)
{
    EXPECT_EQ(ChosenRowText(Row("2", "Cerchio"), false), QStringLiteral("2"));
    EXPECT_EQ(ChosenRowText(Row("2", "Cerchio"), true), QStringLiteral("Cerchio"));
    EXPECT_EQ(ChosenRowText(Row(" ", "Solo commento"), false), QStringLiteral("Solo commento"));
    // A lone double quote, in either field, returns empty text.
    EXPECT_EQ(ChosenRowText(Row("\"", "vuoto"), false), QString());
    EXPECT_EQ(ChosenRowText(Row("x", "\""), true), QString());
    // Two double quotes are returned as they are.
    EXPECT_EQ(ChosenRowText(Row("\"\"", ""), false), QStringLiteral("\"\""));
}

TEST(ValueTableRules, FilterDittoAndSearch)
{
    const ValueRows rows = {Row("1", "Rettangolo"), Row("2", "Cerchio"), Row("3", "rettangolo arrotondato")};
    // Matching ignores case and looks inside both fields. "RETT" finds both rectangles, and "2"
    // finds a value.
    EXPECT_EQ(FilterValueRows(rows, QStringLiteral("RETT")), ValueRows({rows[0], rows[2]}));
    EXPECT_EQ(FilterValueRows(rows, QStringLiteral("2")), ValueRows({rows[1]}));
    EXPECT_EQ(FilterValueRows(rows, QString()), rows);

    // "+" takes the text of the cell above when the third argument is false. With nothing above
    // and the third argument true, it stays "+". Other text loses every space and tab, inner ones
    // too: " a\tb " → "ab".
    EXPECT_EQ(CellTextOnLeaving(QStringLiteral("+"), QStringLiteral("sopra"), false), QStringLiteral("sopra"));
    EXPECT_EQ(CellTextOnLeaving(QStringLiteral("+"), QString(), true), QStringLiteral("+"));
    EXPECT_EQ(CellTextOnLeaving(QStringLiteral(" a\tb "), QStringLiteral("sopra"), false), QStringLiteral("ab"));

    const QList<QStringList> columns = {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                        {QStringLiteral("Rettangolo"), QStringLiteral("Cerchio"),
                                         QStringLiteral("rettangolo arrotondato")}};
    CellHit hit;
    // The search trims the text, ignores case, and scans column by column from the start given.
    // Column 0 holds no "rett", so the first hit is column 1, row 0.
    ASSERT_TRUE(FindCell(columns, QStringLiteral(" rett "), 0, 0, hit));
    EXPECT_EQ(hit.column, 1);
    EXPECT_EQ(hit.row, 0);
    // Resuming one row below finds row 2. After that nothing is left, and the search does not wrap
    // around.
    ASSERT_TRUE(FindCell(columns, QStringLiteral("rett"), hit.column, hit.row + 1, hit)); // continue
    EXPECT_EQ(hit.row, 2);
    EXPECT_FALSE(FindCell(columns, QStringLiteral("rett"), hit.column, hit.row + 1, hit));
    ASSERT_TRUE(FindCell(columns, QStringLiteral("3"), 0, 0, hit));
    EXPECT_EQ(hit.column, 0);
    EXPECT_EQ(hit.row, 2);
    // A search text that is only spaces finds nothing.
    EXPECT_FALSE(FindCell(columns, QStringLiteral("  "), 0, 0, hit));
}

} // namespace
