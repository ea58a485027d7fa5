#include "support/testenv.h"

#include <QFont>
#include <QFontMetrics>

#include "foundation/gridfit.h"

namespace {

// A grid of five columns of texts. With stretchUpTo = 3 and no stretch flag the
// last column lies beyond the filled range, so the measured widths stay.
class GridFit : public ::testing::Test
{
protected:
    GridFit() : fm(QFont(QStringLiteral("Arial"), 10)) {}

    GridForFit grid(const QList<QStringList> &rows, int clientWidth)
    {
        m_rows = rows;
        for (auto &r : m_rows)
            while (r.size() < 5)
                r << QString();
        GridForFit g;
        g.rowCount = int(m_rows.size());
        g.columnCount = 5;
        g.clientWidth = clientWidth;
        g.cell = [this](int r, int c) { return m_rows[r][c]; };
        g.widths = QList<int>(5, 50);
        return g;
    }
    int w(const QString &text) const { return fm.horizontalAdvance(text); }
    int w(const char *text) const { return w(QString::fromUtf8(text)); }
    static int sum(const GridForFit &g, int from, int to)
    {
        int s = 0;
        for (int c = from; c <= to; ++c)
            s += g.widths[c];
        return s;
    }

    QFontMetrics fm;
    QList<QStringList> m_rows;
};

QStringList row(std::initializer_list<const char *> cells)
{
    QStringList r;
    for (const char *c : cells)
        r << QString::fromUtf8(c);
    return r;
}

} // namespace

TEST_F(GridFit, WidestCellPlusTenAndNineForEmptyColumns)
{
    auto g = grid({row({"Codice", "", "x", "y"}), row({"Sabbia di fiume", "", "Ghiaia", "z", "k"})}, 2000);
    FitColumnWidths(g, fm, 0, 4, false, 0, 3, -1, 0);
    EXPECT_EQ(g.widths[0], w("Sabbia di fiume") + 10);
    EXPECT_EQ(g.widths[1], 9);
    EXPECT_EQ(g.widths[2], w("Ghiaia") + 10);
    EXPECT_EQ(g.widths[3], qMax(w("y"), w("z")) + 10);
    EXPECT_EQ(g.widths[4], w("k") + 10);
}

TEST_F(GridFit, FillsTheVisibleWidthUpToTheLastColumn)
{
    auto g = grid({row({"Codice", "", "x", "y", "z"}), row({"Sabbia di fiume", "", "Ghiaia"})}, 2000);
    FitColumnWidths(g, fm, 0, 4, false, 0, 0, -1, 0);
    EXPECT_EQ(sum(g, 0, 4), 2000 - 5);
    EXPECT_GT(g.widths[0], g.widths[2]);
    EXPECT_GT(g.widths[2], g.widths[1]);

    // With the flag, up to column 3 only; column 4 keeps its measured width.
    auto h = grid({row({"Codice", "", "x", "y", "z"})}, 2000);
    FitColumnWidths(h, fm, 0, 4, true, 0, 3, -1, 0);
    EXPECT_EQ(h.widths[4], w("z") + 10);
    EXPECT_EQ(sum(h, 0, 4), 2000 - 5);
}

TEST_F(GridFit, CharacterLimitAndEightyPercentCap)
{
    auto g = grid({row({"abcdefghijklmnopqrstuvwxyz", "a"}), row({"b", "c"})}, 2000);
    FitColumnWidths(g, fm, 0, -1, false, 3, 3, -1, 0);
    EXPECT_EQ(g.widths[0], w("abc") + 10);

    auto narrow = grid({row({"abcdefghijklmnopqrstuvwxyz", "a"})}, 60);
    FitColumnWidths(narrow, fm, 0, -1, false, 0, 3, -1, 0);
    EXPECT_EQ(narrow.widths[0], 48);
}

TEST_F(GridFit, TrailingBlankRowsAreNotMeasuredAndLimitsAreCorrected)
{
    auto g = grid({row({"Intestazione", "Intestazione lunga"}), row({"1", "a"}), row({"", " "}), row({"", ""})}, 2000);
    // Out-of-range limits: first column 5 and last column 99 give 0…4, last row 99 the last row.
    FitColumnWidths(g, fm, 5, 99, false, 0, 3, 99, 1);
    EXPECT_EQ(g.widths[0], w("1") + 10);
    EXPECT_EQ(g.widths[1], w("a") + 10);

    // When no measured row is left and the first row is 1, row 0 counts.
    auto h = grid({row({"Intestazione", "B"}), row({"", ""})}, 2000);
    FitColumnWidths(h, fm, 0, -1, false, 0, 3, -1, 1);
    EXPECT_EQ(h.widths[0], w("Intestazione") + 10);
}

TEST_F(GridFit, StretchNarrowsTheWidestColumn)
{
    const char *cells[] = {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd", "e"};
    auto g = grid({row({cells[0], cells[1], cells[2], cells[3], cells[4]})}, 0);
    int measured = 0;
    for (int c = 0; c <= 3; ++c)
        measured += w(cells[c]) + 10;
    const int a = w(cells[0]) + 10;

    // Slightly too narrow: only the widest column gives way.
    g.clientWidth = measured - 5;
    ASSERT_LT(a, g.clientWidth * 8 / 10);
    FitColumnWidths(g, fm, 0, 4, true, 0, 3, -1, 0);
    EXPECT_EQ(g.widths[0], a + g.clientWidth - measured - 1);
    EXPECT_EQ(g.widths[1], w(cells[1]) + 10);

    // Much too narrow: the widest is halved and columns 0…3 are scaled to fit.
    g.clientWidth = 200;
    FitColumnWidths(g, fm, 0, 4, true, 0, 3, -1, 0);
    EXPECT_EQ(sum(g, 0, 3), 200 - 5);
    EXPECT_EQ(g.widths[4], w("e") + 10);
}

TEST_F(GridFit, NoVisibleWidthKeepsTheMeasuredWidths)
{
    auto g = grid({row({"Sabbia di fiume", "x", "y", "z", "k"})}, 0);
    FitColumnWidths(g, fm, 0, 4, true, 0, 3, -1, 0);
    EXPECT_EQ(g.widths[0], w("Sabbia di fiume") + 10);
    EXPECT_EQ(g.widths[1], w("x") + 10);
}

TEST_F(GridFit, ManyRowsAreSampled)
{
    QList<QStringList> rows;
    for (int i = 0; i < 3001; ++i)
        rows << row({"x"});
    rows[1].first() = QStringLiteral("una cella molto larga che il campione salta");
    rows[10].first() = QStringLiteral("misurata");
    auto g = grid(rows, 100000);
    FitColumnWidths(g, fm, 0, -1, false, 0, 3, -1, 0);
    // 3000 rows apart: every 10th row is measured.
    EXPECT_EQ(g.widths[0], w("misurata") + 10);
}
