#pragma once
// A table of texts as the printing, sorting and export routines see it: rows
// of cells, row 0 holding the column titles. Rows may have different lengths;
// a missing cell reads as the empty text.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TextGrid
{
    QList<QStringList> rows;

    int rowCount() const { return int(rows.size()); }
    // The length of the longest row.
    int columnCount() const;
    QString cell(int row, int column) const;
    // Grows the grid as needed.
    void setCell(int row, int column, const QString &text);
    // Every row padded (or cut) to `columns` cells, `rowCount` rows.
    void resize(int rowCount, int columns);
    // The last row that has a non-blank cell beyond column 0 (0 when none).
    int lastNonEmptyRow() const;
    void swapRows(int a, int b) { rows.swapItemsAt(a, b); }
};

// The grid file of the command-line companion: UTF-8 text, one row per line
// (LF or CR LF), cells separated by TAB. Only a regular file of at most 16 MB
// is read. False with the reason when it cannot be read.
bool ReadGridFile(const QString &path, TextGrid &grid, QString &error);
TextGrid ParseGridText(const QByteArray &utf8);
// The same format, LF after every row.
QByteArray GridFileBytes(const TextGrid &grid);
