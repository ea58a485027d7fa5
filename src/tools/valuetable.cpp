/*
 * Reads and writes value tables: files of the working folder with the extension "tab", where each
 * row is two lines, a value and then a comment. Parsing pairs lines in order, and writing trims
 * both fields and drops fully blank rows. The other functions hold the picker's rules for
 * choosing, filtering, searching and normalizing cell text, and the table AppTabTmp serves as a
 * clipboard between tables.
 */
#include "tools/valuetable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "platform/filewrite.h"

namespace {
// A table is a few hundred rows; anything bigger is not a table.
constexpr qint64 MaxTableBytes = 16 * 1024 * 1024;
} // namespace

QString ValueTablePath(const QString &tableName)
{
    return BuildFileName(WorkingFolder(), tableName, QStringLiteral("tab"));
}

QString ValueTableClipboardPath()
{
    return ValueTablePath(QStringLiteral("AppTabTmp"));
}

ValueRows ParseValueTable(const QByteArray &bytes)
{
    ValueRows rows;
    const QList<QByteArray> lines = SplitFileLines(bytes);
    // Lines pair up as value then comment; an odd last line gives a row with an empty comment.
    // E.g. 3 lines give 2 rows.
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        ValueRow r;
        r.value = DecodeAnsi(lines[i]);
        if (i + 1 < lines.size())
            r.comment = DecodeAnsi(lines[i + 1]);
        rows.append(r);
    }
    return rows;
}

QByteArray ValueTableBytes(const ValueRows &rows)
{
    QByteArray out;
    for (const ValueRow &r : rows) {
        const QString value = CleanThenTrim(r.value);
        const QString comment = CleanThenTrim(r.comment);
        // Blank rows are skipped, so a read-then-write round trip closes up gaps in the table.
        if (value.isEmpty() && comment.isEmpty())
            continue;
        out += EncodeAnsi(value) + "\r\n" + EncodeAnsi(comment) + "\r\n";
    }
    return out;
}

bool ReadValueTable(const QString &path, ValueRows &rows, QString &error)
{
    rows.clear();
    const QFileInfo info(path);
    // A missing file returns false and leaves error untouched; callers treat that as an empty
    // table.
    if (!info.exists())
        return false;
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        error = info.isFile() ? f.errorString() : QStringLiteral("non è un file");
        return false;
    }
    // At most MaxTableBytes are read, so a longer file is parsed from its first part only.
    rows = ParseValueTable(f.read(MaxTableBytes));
    return true;
}

bool WriteValueTable(const QString &path, const ValueRows &rows, QString &error)
{
    const WriteResult w = WriteFileWhole(path, ValueTableBytes(rows));
    error = w.error;
    return w.ok;
}

bool ShowsCommentsOnly(const ValueRows &rows)
{
    bool anyComment = false;
    for (const ValueRow &r : rows) {
        if (NotBlank(r.comment))
            anyComment = true;
        // Every filled value must be all digits and have a comment; any other filled value means
        // both columns show. E.g. rows "1"/"Red" and "2"/"Blue" qualify, while "A"/"x" or a "3"
        // with no comment does not. Without any comment the answer is false.
        if (NotBlank(r.value) && (!AllDigits(TrimText(r.value)) || IsBlank(r.comment)))
            return false;
    }
    return anyComment;
}

QString ChosenRowText(const ValueRow &row, bool commentWanted)
{
    QString text = (IsBlank(row.value) || commentWanted) ? row.comment : row.value;
    // A comment or value that is a lone double quote gives back empty text.
    if (text == QStringLiteral("\""))
        text.clear();
    return text;
}

ValueRows FilterValueRows(const ValueRows &rows, const QString &filter)
{
    if (filter.isEmpty())
        return rows;
    const QString needle = UpperText(filter);
    ValueRows out;
    for (const ValueRow &r : rows)
        if (UpperText(r.value).contains(needle) || UpperText(r.comment).contains(needle))
            out.append(r);
    return out;
}

QString CellTextOnLeaving(const QString &text, const QString &above, bool firstRow)
{
    // A lone "+" below the first row copies the cell above; in the first row it is kept as typed.
    if (text == QStringLiteral("+") && !firstRow)
        return above;
    return CleanThenTrim(text);
}

bool FindCell(const QList<QStringList> &columns, const QString &needle, int startColumn, int startRow,
              CellHit &hit)
{
    // Matches are case-insensitive substrings of the trimmed needle; a blank needle never matches.
    const QString n = TrimUpper(needle);
    if (n.isEmpty())
        return false;
    int row = qMax(0, startRow);
    // row goes back to 0 after the first column searched, so only the starting column begins
    // partway down.
    for (int c = qMax(0, startColumn); c < columns.size(); ++c, row = 0) {
        const QStringList &cells = columns[c];
        for (int r = row; r < cells.size(); ++r)
            if (UpperText(cells[r]).contains(n)) {
                hit.row = r;
                hit.column = c;
                return true;
            }
    }
    return false;
}

QStringList ListTableFiles(const QString &folder, const QString &extension)
{
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo &fi :
         dir.entryInfoList({QStringLiteral("*.") + extension}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names.append(BaseNameSafe(fi.fileName()));
    return names;
}
