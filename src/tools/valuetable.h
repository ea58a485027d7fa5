#pragma once
// Value tables: small lists of values with an optional comment each, kept in
// ".tab" files of the working folder (line pairs: value, comment) and used by
// other windows as pickers.
#include <QList>
#include <QString>
#include <QStringList>

struct ValueRow
{
    QString value;
    QString comment;
    bool operator==(const ValueRow &) const = default;
};
using ValueRows = QList<ValueRow>;

// The file of a table name: the safe base name with extension "tab" in the
// working folder ("TpFigura" and "TpFigura.tab" are the same file).
QString ValueTablePath(const QString &tableName);
// The table used for copy and paste between tables ("AppTabTmp.tab").
QString ValueTableClipboardPath();

// Line pairs read into rows; an odd last line is a row with no comment.
ValueRows ParseValueTable(const QByteArray &bytes);
// The rows as written: cleaned (control characters removed, trimmed), rows
// with value and comment both blank left out, order kept.
QByteArray ValueTableBytes(const ValueRows &rows);
// A missing or unreadable file reads as an empty table (false, with the
// reason for an existing file that could not be read).
bool ReadValueTable(const QString &path, ValueRows &rows, QString &error);
bool WriteValueTable(const QString &path, const ValueRows &rows, QString &error);

// Whether the table is shown with its comments only: some comment exists and
// every row with a value has a value of digits and a comment.
bool ShowsCommentsOnly(const ValueRows &rows);

// What a confirmed row gives back: its value, or its comment when the value
// is blank or the comment is asked for; a lone double quote stands for the
// empty text.
QString ChosenRowText(const ValueRow &row, bool commentWanted);

// Rows of which any cell, upper-cased, contains the upper-cased filter text,
// in order; all rows for an empty filter.
ValueRows FilterValueRows(const ValueRows &rows, const QString &filter);

// Text of a cell left with Enter or Tab: exactly "+" outside the first row
// takes the cell above ("ditto"); otherwise the text is cleaned.
QString CellTextOnLeaving(const QString &text, const QString &above, bool firstRow);

// Search through a grid of cells column by column, each column row by row,
// starting at (startColumn, startRow). The needle is trimmed and upper-cased;
// blank needles find nothing. Returns false when nothing contains it.
struct CellHit
{
    int row = -1;
    int column = -1;
};
bool FindCell(const QList<QStringList> &columns, const QString &needle, int startColumn, int startRow,
              CellHit &hit);

// Safe base names of the files "*.extension" of a folder, sorted.
QStringList ListTableFiles(const QString &folder, const QString &extension);
