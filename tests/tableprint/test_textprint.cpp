// Text print of a grid: line length, column widths and narrowing, the three
// layouts, rules, separators and the status line.
#include <gtest/gtest.h>

#include "tableprint/textprint.h"
#include "support/testenv.h"

// Readable failures: texts printed as texts, lines one per line.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// Prints each line of a list on its own line, so differing lines are easy to spot.
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    for (const QString &s : l)
        *os << "\n  \"" << s.toStdString() << '"';
}

namespace {

// Builds a grid whose rows are the given lists in order, row 0 holding the titles.
TextGrid Grid(std::initializer_list<QStringList> rows)
{
    TextGrid g;
    for (const QStringList &r : rows)
        g.rows.append(r);
    return g;
}

// Text print keeps its parameters and output in shared state, reset before and after each test so
// no setting carries over.
class TextPrintTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetTextPrint(); }
    void TearDown() override { ResetTextPrint(); }
    TextPrintParams &params() { return TextPrintParameters(); }
    // Begin comes first: it applies the limits to the parameters and starts the output afresh; the
    // grid is then printed and the collected lines returned.
    QStringList run(const TextPrintRequest &req)
    {
        TextPrintBegin();
        TextPrintGrid(req);
        return TextPrintLines();
    }
};

TEST(TextPrintLineChars, SheetWidthAndFontSize)
{
    // The count grows with the sheet width and falls with the font size: 210 mm gives 100
    // characters at 9 points, 75 at 12 and 227 at 4, and 297 mm gives 142 at 9.
    struct Case { int width, size, chars; } cases[] = {
        {210, 9, 100}, // 191.1 / 1.89 = 101.1
        {297, 9, 142},
        {210, 12, 75},
        {210, 4, 227},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextPrintLineChars(c.width, c.size), c.chars) << c.width << " mm at " << c.size;
}

TEST_F(TextPrintTest, LimitsAppliedByBegin)
{
    // Each value set here is out of range: Begin puts back 210 and 297 mm, font size 9 and line
    // spacing 1, and TextPrintFontSize reports the corrected size.
    params().sheetWidthPortrait = 10;
    params().sheetWidthLandscape = 0;
    params().fontSize = 3;
    params().lineSpacing = 301;
    TextPrintBegin();
    EXPECT_EQ(params().sheetWidthPortrait, 210);
    EXPECT_EQ(params().sheetWidthLandscape, 297);
    EXPECT_EQ(params().fontSize, 9);
    EXPECT_EQ(params().lineSpacing, 1);
    EXPECT_EQ(TextPrintFontSize(), 9);
}

TEST_F(TextPrintTest, WidestColumnGivesUpTheExcess)
{
    // Cells of at most 10, 40 and 60 characters on a 100-character line.
    TextPrintRequest req;
    // Widths 10, 40 and 60 plus one separator each make 113 characters on a 100-character line;
    // the 13 in excess come off the widest column only, 60 - 13 = 47.
    req.grid = Grid({{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                     {QString(10, u'a'), QString(40, u'b'), QString(60, u'c')}});
    const QStringList lines = run(req);
    // Rule, titles, rule, data row, rule.
    ASSERT_EQ(lines.size(), 5);
    // The narrowed widths 10 + 40 + 47 plus three separators take 100; the rule is one character
    // longer.
    EXPECT_EQ(lines[0], QStringLiteral(" ") + QString(101, u'_'));
    // Right-aligned, cut to 10, 40, 47; every line starts with one blank, the
    // separator (a blank) in front of the first cell.
    EXPECT_EQ(lines[3], QStringLiteral("  ") + QString(10, u'a') + u' ' + QString(40, u'b') + u' ' + QString(47, u'c') + u' ');
    EXPECT_EQ(lines[1], QStringLiteral("  ") + QString(9, u' ') + u'A' + u' ' + QString(39, u' ') + u'B' + u' '
                            + QString(46, u' ') + u'C' + u' ');
    // The status reports the width before narrowing against the line length and adds the too-wide
    // warning.
    EXPECT_EQ(TextPrintStatusLine().text, QStringLiteral("Larghezza stampa car. 113 / 100 (Attenzione st. troppo larga)"));
    EXPECT_TRUE(TextPrintStatusLine().tooWide);
}

TEST_F(TextPrintTest, VerticalRuleAndLinesAfterTheTable)
{
    // With verticalRule, '|' takes the separator's place inside the table and closes each row;
    // leftColumns {1} aligns the names left while column 0 stays right-aligned; lastTableRow 2
    // ends the table after row 2, so the total row follows the closing rule.
    params().verticalRule = true;
    TextPrintRequest req;
    req.grid = Grid({{QStringLiteral("N"), QStringLiteral("Nome")},
                     {QStringLiteral("1"), QStringLiteral("Sabbia")},
                     {QStringLiteral("2"), QStringLiteral("Ghiaia")},
                     {QStringLiteral("Tot"), QStringLiteral("2 righe")}});
    req.leftColumns = {1};
    req.lastTableRow = 2;
    TextPrintBegin();
    // Lines printed with TextPrintLine before and after the grid go into the same output, each
    // behind the leading blank.
    TextPrintLine(QStringLiteral("Titolo"));
    TextPrintGrid(req);
    TextPrintLine(QStringLiteral("Fine"));
    const QStringList expected = {
        QStringLiteral(" Titolo"),
        QStringLiteral(" _____________"),
        QStringLiteral(" |  N|Nome   |"),
        QStringLiteral(" _____________"),
        QStringLiteral(" |  1|Sabbia |"),
        QStringLiteral(" |  2|Ghiaia |"),
        QStringLiteral(" _____________"),
        // After the table the separator is a blank.
        QStringLiteral("  Tot 2 righe "),
        QStringLiteral(" Fine"),
    };
    EXPECT_EQ(TextPrintLines(), expected);
    // The widths 3 and 7 set by "Tot" and "2 righe", plus two separators, make 12.
    EXPECT_EQ(TextPrintStatusLine().text, QStringLiteral("Larghezza stampa car. 12 / 100"));
    EXPECT_FALSE(TextPrintStatusLine().tooWide);
}

TEST_F(TextPrintTest, LineSpacingAndRulesBetweenRows)
{
    // Spacing 3 puts two blank lines between rows. With lastTableRow 0 the titles get a rule under
    // them and the blanks fall only between data rows; with -3 the titles get no rule and blanks
    // follow them too. A horizontal rule draws '-' between data rows inside the table; when
    // lastTableRow 1 ends the table after "a", the closing '_' rule takes that place and "b"
    // follows with none.
    struct Case
    {
        const char *what;
        int spacing;
        bool horizontal;
        int lastTableRow;
        QStringList expected;
    } cases[] = {
        {"spacing 3, titles separated", 3, false, 0,
         {QStringLiteral(" ___"), QStringLiteral("  t "), QStringLiteral(" ___"), QStringLiteral("  a "),
          QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("  b "), QStringLiteral(" ___")}},
        {"spacing 3, titles not separated", 3, false, -3,
         {QStringLiteral(" ___"), QStringLiteral("  t "), QStringLiteral(" "), QStringLiteral(" "),
          QStringLiteral("  a "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("  b "),
          QStringLiteral(" ___")}},
        {"dashed rule up to the last table row", 1, true, 1,
         {QStringLiteral(" ___"), QStringLiteral("  t "), QStringLiteral(" ___"), QStringLiteral("  a "),
          QStringLiteral(" ___"), QStringLiteral("  b ")}},
        {"dashed rule between data rows", 1, true, 0,
         {QStringLiteral(" ___"), QStringLiteral("  t "), QStringLiteral(" ___"), QStringLiteral("  a "),
          QStringLiteral(" ---"), QStringLiteral("  b "), QStringLiteral(" ___")}},
    };
    for (const Case &c : cases) {
        // Reset per case so the spacing and rule of an earlier case do not remain.
        ResetTextPrint();
        params().lineSpacing = c.spacing;
        params().horizontalRule = c.horizontal;
        TextPrintRequest req;
        req.grid = Grid({{QStringLiteral("t")}, {QStringLiteral("a")}, {QStringLiteral("b")}});
        req.lastTableRow = c.lastTableRow;
        EXPECT_EQ(run(req), c.expected) << c.what;
    }
}

TEST_F(TextPrintTest, MaskChoosesTheColumns)
{
    TextGrid g;
    // One title row of twelve one-letter columns, "a" to "l".
    for (int c = 0; c < 12; ++c)
        g.setCell(0, c, QString(QChar(u'a' + c)));
    // An 'S' in the mask prints that column; an empty mask prints the first nine columns; columns
    // past the end of the mask are left out; a mask with no 'S' prints nothing, not even rules.
    struct Case { QString mask; QString titles; } cases[] = {
        {QString(), QStringLiteral("  a b c d e f g h i ")},          // empty: columns 0…8
        {QStringLiteral("NSNS"), QStringLiteral("  b d ")},          // beyond the mask: not printed
        {QStringLiteral("NNNNNNNNNNNS"), QStringLiteral("  l ")},
    };
    for (const Case &c : cases) {
        TextPrintRequest req;
        req.grid = g;
        req.mask = c.mask;
        const QStringList lines = run(req);
        ASSERT_GE(lines.size(), 2) << c.mask.toStdString();
        EXPECT_EQ(lines[1], c.titles) << c.mask.toStdString();
    }
    TextPrintRequest none;
    none.grid = g;
    none.mask = QStringLiteral("NNN");
    EXPECT_TRUE(run(none).isEmpty());
}

TEST_F(TextPrintTest, TitlesStopWideningWhenTheTableIsTooWide)
{
    // A title of 120 characters over short data: measured again from row 1.
    TextPrintRequest req;
    // 120 + 1 plus two separators exceeds 100, so the titles stop counting: the widths become 2
    // for "12" and 1 for "y", the title is cut to "TT", and the status shows 2 + 1 plus two
    // separators as "05", with at least two digits.
    req.grid = Grid({{QString(120, u'T'), QStringLiteral("x")}, {QStringLiteral("12"), QStringLiteral("y")}});
    const QStringList lines = run(req);
    EXPECT_EQ(lines[1], QStringLiteral("  TT x "));
    EXPECT_EQ(lines[3], QStringLiteral("  12 y "));
    EXPECT_EQ(TextPrintStatusLine().text, QStringLiteral("Larghezza stampa car. 05 / 100"));
}

TEST_F(TextPrintTest, SplitLayoutPutsLongCellsOnContinuationLines)
{
    params().sheetWidthPortrait = 40; // 18 characters, 16 available
    // Two extra lines let a row use three lines in all, each continuation line leaving the first
    // column blank.
    params().extraLines = 2;
    TextPrintRequest req;
    req.grid = Grid({{QStringLiteral("N"), QStringLiteral("Descrizione")},
                     {QStringLiteral("1"), QStringLiteral("sabbia lavata di fiume fine 0/4")},
                     {QStringLiteral("2"), QStringLiteral("ghiaia")}});
    req.leftColumns = {1};
    // 1 + 31 > 16: the description gives up 15, then 1 more in the second pass.
    EXPECT_EQ(run(req), (QStringList{
                            QStringLiteral(" ___________________"),
                            QStringLiteral("  N Descrizione     "),
                            QStringLiteral(" ___________________"),
                            QStringLiteral("  1 sabbia lavata   "),
                            QStringLiteral("    di fiume fine   "),
                            QStringLiteral("    0/4             "),
                            QStringLiteral("  2 ghiaia          "),
                            QStringLiteral(" ___________________"),
                        }));
    EXPECT_EQ(TextPrintStatusLine().text, QStringLiteral("Larghezza stampa car. 34 / 18 (Dati divisi su più righe)"));

    // Cutting words fills each continuation line to exactly 15 characters, so "sabbia lavata d"
    // breaks the word.
    params().truncateWords = true;
    const QStringList cut = run(req);
    EXPECT_EQ(cut.mid(3, 3), (QStringList{QStringLiteral("  1 sabbia lavata d "), QStringLiteral("    i fiume fine 0/ "),
                                          QStringLiteral("    4               ")}));

    // One extra line: the rest of the text is cut.
    params().truncateWords = false;
    params().extraLines = 1;
    // With one extra line the description takes two lines, "0/4" is dropped and the next row
    // follows at once.
    EXPECT_EQ(run(req).mid(3, 3), (QStringList{QStringLiteral("  1 sabbia lavata   "),
                                               QStringLiteral("    di fiume fine   "),
                                               QStringLiteral("  2 ghiaia          ")}));
}

TEST_F(TextPrintTest, StackedLayoutKeepsWidthsAndWrapsCells)
{
    // Twelve columns of 8 characters on a 100-character line: 96 > 88 available.
    params().stacked = true;
    TextPrintRequest req;
    TextGrid g;
    for (int c = 0; c < 12; ++c) {
        g.setCell(0, c, QStringLiteral("t%1").arg(c));
        g.setCell(1, c, QStringLiteral("abcdefgh"));
    }
    req.grid = g;
    req.mask = QString(12, u'S');
    req.leftColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Widths stay 8 and the line stays 108 wide. Cells of 14 characters wrap six to a line, since
    // after six of them 84 + 8 + 6 = 98 exceeds 88, so titles and data each take two lines: rule,
    // two title lines, rule, two data lines, rule.
    const QStringList lines = run(req);
    // Cells padded to width + 5; a line closes before a cell when used + width + 6 > 88.
    const QString cells = QStringLiteral("abcdefgh      ").repeated(6);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral(" ") + QString(1 + 12 * 9, u'_')); // widths unchanged
    QString titles = QStringLiteral("  ");
    for (int c = 0; c < 6; ++c)
        titles += QStringLiteral("t%1").arg(c) + QString(12, u' ');
    EXPECT_EQ(lines[1], titles);
    EXPECT_EQ(lines[4], QStringLiteral("  ") + cells);
    EXPECT_EQ(lines[5], QStringLiteral("  ") + cells);
    EXPECT_EQ(TextPrintStatusLine().text, QStringLiteral("Larghezza stampa car. 108 / 100 (Dati divisi su più righe)"));
}

TEST_F(TextPrintTest, HopelessWidthEndsInProportionalWidths)
{
    params().sheetWidthPortrait = 11; // 49 characters
    TextPrintRequest req;
    TextGrid g;
    for (int c = 0; c < 60; ++c) {
        g.setCell(0, c, QStringLiteral("t"));
        g.setCell(1, c, QStringLiteral("x"));
    }
    req.grid = g;
    req.mask = QString(60, u'S');
    const QStringList lines = run(req);
    // 60 columns cannot fit in 49 - 60 characters: no column is wider than
    // nothing, and the layout still ends.
    ASSERT_EQ(lines.size(), 5);
    // The data line is the leading blank and 61 blanks: every column ends with no width, so no
    // cell text is printed.
    EXPECT_EQ(lines[3], QStringLiteral(" ") + QString(61, u' '));
    EXPECT_TRUE(TextPrintStatusLine().tooWide);
}

} // namespace
