#pragma once
// The log viewer's data: the non-blank lines of a log file numbered from 1,
// shown in a two-column grid ("N.", "Riferimento") and searched by up to three
// texts with "and" or "or"; and the text-file editing of a log.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

enum LogGridColumn { LogColNumber = 0, LogColText, LogColumnCount };
// The grid starts with this many rows and always keeps spare empty rows below the last.
inline constexpr int LogInitialRows = 300;
inline constexpr int LogSpareRows = 30;
inline constexpr int LogSearchFields = 3;

struct LogRow
{
    QString number; // format code 1
    QString text;
    bool isEmpty() const { return number.isEmpty() && text.isEmpty(); }
};

// Every line of the file that is not blank, numbered from 1. False (and no
// rows) when the file cannot be read; only regular files, at most 16 MB.
bool ReadLogRows(const QString &path, QList<LogRow> &rows);

enum class LogSearchMode { And, Or };
// The rows that match: "and" when one cell, upper-cased, contains every
// non-blank search text; "or" when one cell contains at least one. The texts
// are upper-cased here; no non-blank text matches every row.
QList<LogRow> SearchLogRows(const QList<LogRow> &rows, const QStringList &texts, LogSearchMode mode);

// The row the cursor goes to (0-based): three above the last filled one, the
// first at least, so that the end of the log is in view.
int LogCursorRow(int lastFilledRow);

// The visible grid over the hidden full copy. Cells can be edited on screen;
// nothing is written back to the file.
class LogViewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LogViewModel(QObject *parent = nullptr);

    // Reads the file (an unreadable or missing one gives an empty list).
    bool load(const QString &path);
    void setRows(const QList<LogRow> &rows);
    // Empties the grid and shows the matching rows from the first; every row
    // when all texts are blank.
    void search(const QStringList &texts, LogSearchMode mode);
    void showAll();

    const QList<LogRow> &allRows() const { return m_all; }
    // The visible rows up to the last filled one.
    QList<LogRow> visibleRows() const;
    // Index of the last row holding text, -1 when none does.
    int lastFilledRow() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void show(const QList<LogRow> &rows);

    QList<LogRow> m_all;
    QList<LogRow> m_visible; // always rowCount() rows
};

// The lines the text-file window shows: the file's lines, or the single line
// "<Vuoto> " + caption when it cannot be read.
// `read` (optional) tells which of the two it is.
QStringList TextFileLinesForEditing(const QString &path, const QString &caption, bool *read = nullptr);
// The file as the text-file window saves it: every run of blanks in a line
// reduced to one, Windows-1252, CR LF after every line.
QByteArray EditedTextFileBytes(const QStringList &lines);
