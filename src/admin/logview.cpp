/*
 * Reads a log file into numbered rows, filters them by search texts and shows them in an editable
 * two-column table model padded with blank rows. The model keeps every row read in m_all and the
 * rows on screen in m_visible. Each search filters m_all afresh, so a search never narrows the
 * results of an earlier one. The last two functions load any text file as lines for editing and
 * turn edited lines back into file bytes.
 */
#include "admin/logview.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/paramfile.h"

namespace {

bool readFileLines(const QString &path, QList<QByteArray> &lines)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines = SplitFileLines(f.read(MaxReadBytes));
    return true;
}

} // namespace

bool ReadLogRows(const QString &path, QList<LogRow> &rows)
{
    rows.clear();
    QList<QByteArray> lines;
    if (!readFileLines(path, lines))
        return false;
    for (const QByteArray &raw : lines) {
        const QString text = DecodeAnsi(raw);
        // Blank lines get no number, so the lines "a", "" and "b" become rows numbered 1 and 2.
        if (IsBlank(text))
            continue;
        rows.append({FormatNumber(1, false, double(rows.size() + 1)), text});
    }
    return true;
}

QList<LogRow> SearchLogRows(const QList<LogRow> &rows, const QStringList &texts, LogSearchMode mode)
{
    QStringList wanted;
    for (const QString &t : texts)
        if (!IsBlank(t))
            wanted << UpperText(t);
    // When every search text is blank, or there are none, every row is shown.
    if (wanted.isEmpty())
        return rows;
    auto cellMatches = [&](const QString &cell) {
        const QString c = UpperText(cell);
        auto in = [&c](const QString &w) { return c.contains(w); };
        // With And, every text must occur in the same cell; matching ignores case because both
        // sides are upper-cased.
        return mode == LogSearchMode::And ? std::all_of(wanted.begin(), wanted.end(), in)
                                          : std::any_of(wanted.begin(), wanted.end(), in);
    };
    QList<LogRow> out;
    for (const LogRow &r : rows)
        if (cellMatches(r.number) || cellMatches(r.text))
            out.append(r);
    return out;
}

int LogCursorRow(int lastFilledRow)
{
    // Three rows above the last filled one, never below row 0: 10 gives 7, and 2 gives 0.
    return std::max(0, lastFilledRow - 3);
}

// ---------------------------------------------------------------------------

LogViewModel::LogViewModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Starts with only blank padding rows, as nothing has been read yet.
    show({});
}

bool LogViewModel::load(const QString &path)
{
    QList<LogRow> rows;
    const bool ok = ReadLogRows(path, rows);
    setRows(rows);
    return ok;
}

void LogViewModel::setRows(const QList<LogRow> &rows)
{
    m_all = rows;
    show(m_all);
}

void LogViewModel::search(const QStringList &texts, LogSearchMode mode)
{
    show(SearchLogRows(m_all, texts, mode));
}

void LogViewModel::showAll()
{
    show(m_all);
}

void LogViewModel::show(const QList<LogRow> &rows)
{
    beginResetModel();
    m_visible = rows;
    // Padding follows the full row count rather than the filtered one, and the shown rows are
    // never cut.
    const qsizetype size = std::max<qsizetype>(LogInitialRows, m_all.size() + LogSpareRows);
    m_visible.resize(std::max(size, rows.size()));
    endResetModel();
}

QList<LogRow> LogViewModel::visibleRows() const
{
    // Drops the trailing padding but keeps any blank rows that lie between filled ones.
    return m_visible.mid(0, lastFilledRow() + 1);
}

int LogViewModel::lastFilledRow() const
{
    for (qsizetype i = m_visible.size() - 1; i >= 0; --i)
        if (!m_visible[i].isEmpty())
            return int(i);
    return -1;
}

int LogViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

int LogViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LogColumnCount;
}

QVariant LogViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_visible.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const LogRow &r = m_visible[index.row()];
    return index.column() == LogColNumber ? r.number : r.text;
}

bool LogViewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_visible.size())
        return false;
    // Edits change m_visible only; showAll or a new search rebuilds it from m_all, and the edits
    // are lost.
    LogRow &r = m_visible[index.row()];
    (index.column() == LogColNumber ? r.number : r.text) = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

QVariant LogViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == LogColNumber ? QStringLiteral("N.") : QStringLiteral("Riferimento");
}

Qt::ItemFlags LogViewModel::flags(const QModelIndex &index) const
{
    // Every cell is editable, padding rows included.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// ---------------------------------------------------------------------------

QStringList TextFileLinesForEditing(const QString &path, const QString &caption, bool *read)
{
    QList<QByteArray> raw;
    const bool ok = readFileLines(path, raw);
    if (read)
        *read = ok;
    // An unreadable file still yields one line naming the caption, so the result is never empty;
    // `read` tells the caller which case it got.
    if (!ok)
        return {QStringLiteral("<Vuoto> ") + caption};
    QStringList lines;
    lines.reserve(raw.size());
    for (const QByteArray &b : raw)
        lines << DecodeAnsi(b);
    return lines;
}

QByteArray EditedTextFileBytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        out += EncodeAnsi(CollapseDoubleSpaces(l));
        // Every line ends with CR LF, the last one too.
        out += "\r\n";
    }
    return out;
}
