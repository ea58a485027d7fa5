// The log viewer's rows, search and cursor, and the text-file window's saving.
#include <gtest/gtest.h>

#include "admin/logview.h"
#include "support/mixfixtures.h"

namespace {

class LogViewTest : public quarztest::ProgramFolderTest
{
protected:
    // Writes the lines with CR LF endings to MixLog.dat in the fixture folder and returns its
    // path, for ReadLogRows or load.
    QString writeLog(const QStringList &lines)
    {
        writeFile(QStringLiteral("MixLog.dat"), quarztest::CrLfLines(lines));
        return path(QStringLiteral("MixLog.dat"));
    }
    // Joins each row's number and text with '|', so that a whole row is compared as one string.
    static QStringList texts(const QList<LogRow> &rows)
    {
        QStringList out;
        for (const LogRow &r : rows)
            out << r.number + QLatin1Char('|') + r.text;
        return out;
    }
};

// Seven lines, two of them blank (one only spaces, one empty), so five rows are expected.
const QStringList SampleLog = {
    QStringLiteral("01/03/2026 07:58 - [1] Inizio: ROSSI"),
    QStringLiteral("   "),
    QStringLiteral("01/03/2026 12:02 - [1] Pausa: BIANCHI"),
    QStringLiteral("01/03/2026 12:05 - [1] ERRORE: ROSSI"),
    QString(),
    QStringLiteral("02/03/2026 08:00 - [2] Inizio: BIANCHI"),
    QStringLiteral("02/03/2026 17:30 - [2] Fine:  BIANCHI Quarzandiro1-01/02/2026 città"),
};

TEST_F(LogViewTest, NonBlankLinesAreNumberedFromOne)
{
    QList<LogRow> rows;
    ASSERT_TRUE(ReadLogRows(writeLog(SampleLog), rows));
    ASSERT_EQ(rows.size(), 5);
    // Numbers count only the non-blank lines: the file's seventh line is row 5.
    EXPECT_EQ(texts(rows).first(), QStringLiteral("1|01/03/2026 07:58 - [1] Inizio: ROSSI"));
    EXPECT_EQ(texts(rows).last(), QStringLiteral("5|02/03/2026 17:30 - [2] Fine:  BIANCHI Quarzandiro1-01/02/2026 città"));
    // A missing file returns false and empties rows, even though rows held five entries before.
    EXPECT_FALSE(ReadLogRows(path(QStringLiteral("manca.dat")), rows));
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(LogViewTest, SearchWithAndOr)
{
    QList<LogRow> rows;
    ASSERT_TRUE(ReadLogRows(writeLog(SampleLog), rows));
    struct Case
    {
        QStringList texts;
        LogSearchMode mode;
        QStringList numbers;
    };
    // Matching ignores case, accented letters included. And needs every text, Or needs any one,
    // blank texts are skipped, and an empty list keeps every row.
    const QList<Case> cases = {
        {{QStringLiteral("inizio"), QStringLiteral("rossi")}, LogSearchMode::And, {QStringLiteral("1")}},
        {{QStringLiteral("INIZIO"), QStringLiteral("ROSSI")}, LogSearchMode::Or,
         {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}},
        {{QString(), QStringLiteral("  "), QStringLiteral("bianchi")}, LogSearchMode::And,
         {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}},
        {{QStringLiteral("CITTÀ")}, LogSearchMode::And, {QStringLiteral("5")}},
        // Every text in one cell: "5" is only in the number of the last row, "FINE" only in its text.
        {{QStringLiteral("5"), QStringLiteral("FINE")}, LogSearchMode::And, {}},
        {{QStringLiteral("NESSUNO")}, LogSearchMode::Or, {}},
        {{}, LogSearchMode::And,
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
    };
    for (const Case &c : cases) {
        QStringList numbers;
        for (const LogRow &r : SearchLogRows(rows, c.texts, c.mode))
            numbers << r.number;
        EXPECT_EQ(numbers, c.numbers) << c.texts.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(LogViewTest, GridKeepsSpareRowsAndTheCursorNearTheEnd)
{
    LogViewModel m;
    // A missing file still leaves a grid of LogInitialRows empty rows, with no filled row and the
    // cursor on row 0.
    EXPECT_FALSE(m.load(path(QStringLiteral("manca.dat"))));
    EXPECT_EQ(m.rowCount(), LogInitialRows);
    EXPECT_EQ(m.lastFilledRow(), -1);
    EXPECT_EQ(LogCursorRow(m.lastFilledRow()), 0);

    QStringList many;
    for (int i = 0; i < 400; ++i)
        many << QStringLiteral("riga %1").arg(i);
    ASSERT_TRUE(m.load(writeLog(many)));
    // 400 log lines give 430 grid rows: 30 spare empty rows follow the last line.
    EXPECT_EQ(m.rowCount(), 430);
    EXPECT_EQ(m.data(m.index(399, LogColNumber), Qt::DisplayRole).toString(), QStringLiteral("400"));
    // The cursor opens three rows above the last filled one, 399 - 3 = 396. For a last filled row
    // of 1 or -1, the result is raised to 0.
    EXPECT_EQ(LogCursorRow(m.lastFilledRow()), 396);
    EXPECT_EQ(m.headerData(LogColText, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Riferimento"));

    // A search empties the grid and lists the matches from the top; show-all puts every row back.
    m.search({QStringLiteral("riga 39")}, LogSearchMode::And);
    EXPECT_EQ(m.rowCount(), 430);
    EXPECT_EQ(m.visibleRows().size(), 11); // "riga 39" and "riga 390" … "riga 399"
    EXPECT_EQ(m.data(m.index(0, LogColText), Qt::DisplayRole).toString(), QStringLiteral("riga 39"));
    // Row 11, just past the eleven matches, is empty, although the grid keeps its 430 rows.
    EXPECT_TRUE(m.data(m.index(11, LogColText), Qt::DisplayRole).toString().isEmpty());
    m.showAll();
    EXPECT_EQ(m.visibleRows().size(), 400);

    // A log whose last line is line 2 opens on line 1.
    ASSERT_TRUE(m.load(writeLog({QStringLiteral("a"), QStringLiteral("b")})));
    EXPECT_EQ(LogCursorRow(m.lastFilledRow()), 0);
    // Edits stay on screen and never reach the file.
    EXPECT_TRUE(m.setData(m.index(0, LogColText), QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(m.visibleRows().first().text, QStringLiteral("x"));
    EXPECT_EQ(readFile(QStringLiteral("MixLog.dat")), QByteArray("a\r\nb\r\n"));
}

TEST_F(LogViewTest, TextFileEditing)
{
    // A missing file opens as a single line made of the empty marker followed by the given title.
    EXPECT_EQ(TextFileLinesForEditing(path(QStringLiteral("manca.dat")), QStringLiteral("File Accessi")),
              QStringList(QStringLiteral("<Vuoto> File Accessi")));
    EXPECT_EQ(TextFileLinesForEditing(writeLog({QStringLiteral("uno  due"), QStringLiteral("però")}), QString()),
              QStringList({QStringLiteral("uno  due"), QStringLiteral("però")}));
    // Saving collapses each run of spaces to one space, keeps empty lines, ends every line with CR
    // LF, and writes "ò" as a single byte; reading, above, kept the double space.
    EXPECT_EQ(EditedTextFileBytes({QStringLiteral("a   b  c "), QString(), QStringLiteral("però")}),
              QByteArray("a b c \r\n\r\nper\xf2\r\n"));
}

} // namespace
