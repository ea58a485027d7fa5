// Export of a grid to a text file: delimiters, qualifiers, fixed width, the
// names row, the column mask, the code page and line ends, and write failures.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <QFile>

#include "foundation/paths.h"
#include "tools/export.h"
#include "support/testenv.h"

// Lets gtest print a failing QByteArray comparison as quoted text.
inline void PrintTo(const QByteArray &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Row 0 holds the field names and is written only when fieldNames is set. "b;c" has a semicolon
// inside a field, "1 250" a space, and the last cell is empty.
TextGrid Data()
{
    TextGrid g;
    g.rows = {{QStringLiteral("Nome"), QStringLiteral("Peso"), QStringLiteral("Note")},
              {QStringLiteral("a"), QStringLiteral("b;c"), QStringLiteral("d")},
              {QStringLiteral("sabbia"), QStringLiteral("1 250"), QString()}};
    return g;
}

// delimiter and qualifier are indexes into choice lists, as the cases show. Delimiters run 0 none,
// 1 comma, 2 tab, 3 semicolon, 4 colon, 5 space, 6 dollar, 7 hash, 8 at, 9 bar, 10 asterisk, 11
// line break. Qualifiers are 0 none, 1 single quote, 2 double quote.
struct ExportCase
{
    const char *what;
    int delimiter;
    int qualifier;
    bool fixed;
    bool names;
    QString mask;
    QByteArray expected;
};

// Each field, the last included, is followed by the delimiter, and each record ends in CRLF. With
// the semicolon delimiter "b;c" becomes "b c"; with others it stays. In fixed width the fields are
// padded with spaces and the double quote qualifier is not written. With names on, the widths come
// to 6, 5 and 4.
TEST(ExportGridBytes, DelimitersQualifiersAndFixedWidth)
{
    const ExportCase cases[] = {
        {"semicolon and single quote", 3, 1, false, false, QString(),
         "'a';'b c';'d';\r\n'sabbia';'1 250';'';\r\n"},
        {"tab, names row", 2, 0, false, true, QString(), "Nome\tPeso\tNote\t\r\na\tb;c\td\t\r\nsabbia\t1 250\t\t\r\n"},
        {"nothing between fields", 0, 0, false, false, QString(), "ab;cd\r\nsabbia1 250\r\n"},
        {"comma, double quote", 1, 2, false, false, QString(), "\"a\",\"b;c\",\"d\",\r\n\"sabbia\",\"1 250\",\"\",\r\n"},
        {"space: not replaced inside fields", 5, 0, false, false, QString(), "a b;c d \r\nsabbia 1 250  \r\n"},
        {"vertical bar", 9, 0, false, false, QString(), "a|b;c|d|\r\nsabbia|1 250||\r\n"},
        {"line break after every field, none between records", 11, 0, false, false, QString(),
         "a\r\nb;c\r\nd\r\nsabbia\r\n1 250\r\n\r\n"},
        {"fixed width, no delimiter", 0, 2, true, true, QString(),
         "Nome  Peso Note\r\na     b;c  d   \r\nsabbia1 250    \r\n"},
        {"fixed width, semicolon follows each field", 3, 0, true, false, QString(),
         "a     ;b c  ;d  ;\r\nsabbia;1 250;   ;\r\n"},
        {"mask: the middle column left out", 3, 0, false, false, QStringLiteral("SNS"), "a;d;\r\nsabbia;;\r\n"},
        {"mask shorter than the columns", 3, 0, false, false, QStringLiteral("S"), "a;\r\nsabbia;\r\n"},
        {"every other delimiter", 4, 0, false, false, QStringLiteral("S"), "a:\r\nsabbia:\r\n"},
        {"dollar", 6, 0, false, false, QStringLiteral("S"), "a$\r\nsabbia$\r\n"},
        {"hash", 7, 0, false, false, QStringLiteral("S"), "a#\r\nsabbia#\r\n"},
        {"at", 8, 0, false, false, QStringLiteral("S"), "a@\r\nsabbia@\r\n"},
        {"asterisk", 10, 0, false, false, QStringLiteral("S"), "a*\r\nsabbia*\r\n"},
    };
    // 'S' in the mask keeps a column and any other letter drops it. Columns past the mask's end
    // are dropped, so "S" keeps only the first.
    for (const ExportCase &c : cases) {
        ExportChoices ch;
        ch.delimiter = c.delimiter;
        ch.qualifier = c.qualifier;
        ch.fixedWidth = c.fixed;
        ch.fieldNames = c.names;
        ch.columnMask = c.mask;
        EXPECT_EQ(ExportGridBytes(Data(), ch), c.expected) << c.what;
    }
}

// Default choices apply: tab delimiter, and row 0 is skipped as names. Text is encoded in
// Windows-1252, where ù and € get one byte each and ☃, which has none, becomes '?'. An embedded
// newline becomes a space, so each record stays on one line.
TEST(ExportGridBytes, Windows1252AndOneLinePerRecord)
{
    TextGrid g;
    g.rows = {{QStringLiteral("x")}, {QStringLiteral("più € ☃")}, {QStringLiteral("due\nrighe")}};
    ExportChoices ch;
    EXPECT_EQ(ExportGridBytes(g, ch), QByteArray("pi\xf9 \x80 ?\t\r\ndue righe\t\r\n"));
}

// Row 1 holds 150 cells, but only columns 0 to 100 are written: 101 x's. Row 0 is treated as names
// and is skipped.
TEST(ExportGridBytes, AtMostColumnsZeroToHundred)
{
    TextGrid g;
    for (int c = 0; c < 150; ++c)
        g.setCell(1, c, QStringLiteral("x"));
    ExportChoices ch;
    ch.delimiter = 0;
    EXPECT_EQ(ExportGridBytes(g, ch), QByteArray(101, 'x') + "\r\n");
}

// The remembered choices are shared, so they are reset first to make the test independent of the
// others.
TEST(ExportChoices, Defaults)
{
    ResetExportChoices();
    const ExportChoices &c = RememberedExportChoices();
    EXPECT_FALSE(c.fixedWidth);
    EXPECT_EQ(c.qualifier, 0);
    EXPECT_EQ(c.delimiter, 2);
    EXPECT_FALSE(c.fieldNames);
    EXPECT_FALSE(c.sameFileName);
    // An empty mask ticks every column; "SS" does not reach column 2.
    EXPECT_TRUE(ExportColumnTicked(QString(), 7));
    EXPECT_FALSE(ExportColumnTicked(QStringLiteral("SS"), 2));
    // Twelve items match delimiter indexes 0 to 11.
    EXPECT_EQ(ExportDelimiterItems().size(), 12);
    EXPECT_EQ(ExportDelimiterItems()[9], QStringLiteral("|  barra"));
}

class ExportFileTest : public quarztest::ProgramFolderTest
{
};

TEST_F(ExportFileTest, PathWriteAndFailure)
{
    // An empty folder resolves to the fixture's folder. ".txt" is added only when the name has no
    // extension.
    EXPECT_EQ(ExportFilePath(QString(), QStringLiteral("Riepilogo")), path(QStringLiteral("Riepilogo.txt")));
    EXPECT_EQ(ExportFilePath(folder(), QStringLiteral("dati.csv")), path(QStringLiteral("dati.csv")));

    ExportChoices ch;
    ch.delimiter = 3;
    const WriteResult ok = ExportGridToFile(Data(), ch, path(QStringLiteral("dati.csv")));
    EXPECT_TRUE(ok.ok) << ok.error.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("dati.csv")), QByteArray("a;b c;d;\r\nsabbia;1 250;;\r\n"));

    // Writing into a missing folder fails and reports a message.
    const WriteResult bad = ExportGridToFile(Data(), ch, path(QStringLiteral("manca/dati.csv")));
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
}

TEST_F(ExportFileTest, AReadOnlyFileIsNeitherReplacedNorMadeWritable)
{
    // A file somebody marked read-only (a shared folder keeps the attribute
    // as missing write bits) is a failure, not silently swapped for a new one.
    writeFile(QStringLiteral("fisso.txt"), "da tenere\r\n");
    QFile::setPermissions(path(QStringLiteral("fisso.txt")), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const WriteResult r = ExportGridToFile(Data(), ExportChoices(), path(QStringLiteral("fisso.txt")));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("fisso.txt")), QByteArray("da tenere\r\n"));
    // The export must not have changed the permissions either.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("fisso.txt"))).permissions() & QFile::WriteOwner);
    // Gives write permission back, so the file can be removed after the test.
    QFile::setPermissions(path(QStringLiteral("fisso.txt")), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
