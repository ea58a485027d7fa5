/*
 * Keeps a table of texts as a list of rows of cells and converts it to and from the tab-separated
 * UTF-8 grid file. Reads never grow the grid and give the empty text for out-of-range cells, while
 * setCell and resize pad with empty rows and cells. ReadGridFile checks the path and size before
 * ParseGridText builds the rows, and GridFileBytes writes them back in the same layout.
 */
#include "foundation/textgrid.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/text.h"

namespace {
// Larger files are refused, and the read itself is also capped at this size.
constexpr qint64 MaxGridFileBytes = 16 * 1024 * 1024;
}

int TextGrid::columnCount() const
{
    qsizetype n = 0;
    for (const QStringList &r : rows)
        n = std::max(n, r.size());
    return int(n);
}

QString TextGrid::cell(int row, int column) const
{
    // Negative or too-large indexes, and cells past the end of a short row, read as the empty
    // text.
    if (row < 0 || row >= rows.size() || column < 0)
        return QString();
    const QStringList &r = rows[row];
    return column < r.size() ? r[column] : QString();
}

void TextGrid::setCell(int row, int column, const QString &text)
{
    if (row < 0 || column < 0)
        return;
    // For example, setCell(2, 1, t) on an empty grid adds three empty rows, then pads row 2 to two
    // cells.
    while (rows.size() <= row)
        rows.append(QStringList());
    QStringList &r = rows[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = text;
}

void TextGrid::resize(int rowCount, int columns)
{
    rowCount = std::max(0, rowCount);
    columns = std::max(0, columns);
    rows.resize(rowCount);
    for (QStringList &r : rows) {
        while (r.size() < columns)
            r.append(QString());
        if (r.size() > columns)
            r.resize(columns);
    }
}

int TextGrid::lastNonEmptyRow() const
{
    // Row 0 and column 0 are never examined, so a grid holding only titles gives 0.
    for (int r = rowCount() - 1; r > 0; --r) {
        const QStringList &row = rows[r];
        for (qsizetype c = 1; c < row.size(); ++c)
            if (NotBlank(row[c]))
                return r;
    }
    return 0;
}

TextGrid ParseGridText(const QByteArray &utf8)
{
    TextGrid g;
    const QString text = QString::fromUtf8(utf8);
    // For example, "a\tb\r\nc\n" splits into "a\tb\r", "c" and a trailing "", which is dropped.
    // The \r is then chopped, giving rows [a, b] and [c]. Empty input gives no rows, and a blank
    // line gives a row with one empty cell.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    g.rows.reserve(lines.size());
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        g.rows.append(line.split(QLatin1Char('\t')));
    }
    return g;
}

bool ReadGridFile(const QString &path, TextGrid &grid, QString &error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("file inesistente");
        return false;
    }
    if (!info.isFile()) {
        error = QStringLiteral("non è un file");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.size() > MaxGridFileBytes) {
        error = QStringLiteral("file troppo grande");
        return false;
    }
    // grid is assigned only here, so every failure above leaves its contents as they were.
    grid = ParseGridText(f.read(MaxGridFileBytes));
    return true;
}

QByteArray GridFileBytes(const TextGrid &grid)
{
    QByteArray out;
    for (const QStringList &r : grid.rows) {
        out += r.join(QLatin1Char('\t')).toUtf8();
        out += '\n';
    }
    return out;
}
