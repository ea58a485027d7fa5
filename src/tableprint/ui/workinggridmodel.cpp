/*
 * Shows a TextGrid as a flat table model. Grid row 0 supplies the horizontal header, and table row
 * t shows grid row t+1, so the titles in grid row 1 become the first table row. Moving a column or
 * a row resets the whole model, inserting and removing send row notifications, and clearing sends
 * dataChanged. m_columns caches the grid's column count, so setGrid or refresh must follow any
 * change made to the grid from outside. All row edits and moves refuse grid rows 0 and 1.
 */
#include "tableprint/ui/workinggridmodel.h"

#include <QFont>

#include "foundation/colours.h"
#include "foundation/numbers.h"

void WorkingGridModel::setGrid(const TextGrid &grid)
{
    beginResetModel();
    m_grid = grid;
    m_columns = m_grid.columnCount();
    // Pads to two rows so the number row and the title row exist, which gives at least one table
    // row.
    if (m_grid.rowCount() < 2)
        m_grid.resize(2, m_columns);
    endResetModel();
}

void WorkingGridModel::refresh()
{
    beginResetModel();
    // Changes made in place through grid() may alter the column count, so it is read again.
    m_columns = m_grid.columnCount();
    endResetModel();
}

void WorkingGridModel::moveGridColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= m_columns || to >= m_columns)
        return;
    beginResetModel();
    for (QStringList &r : m_grid.rows) {
        // Short rows are padded to the cached width first, because QList::move needs both `from`
        // and `to` inside each row.
        while (r.size() < m_columns)
            r.append(QString());
        r.move(from, to);
    }
    endResetModel();
}

void WorkingGridModel::moveGridRow(int from, int to)
{
    // Rows 0 (numbers) and 1 (titles) stay fixed: only data rows from grid row 2 on move.
    if (from == to || from < 2 || to < 2 || from >= m_grid.rowCount() || to >= m_grid.rowCount())
        return;
    beginResetModel();
    m_grid.rows.move(from, to);
    endResetModel();
}

void WorkingGridModel::insertGridRow(int row)
{
    // `row` may equal rowCount, which appends after the last row.
    if (row < 2 || row > m_grid.rowCount())
        return;
    // Notifications use table rows: inserting at grid row 2 announces table row 1.
    beginInsertRows(QModelIndex(), tableRow(row), tableRow(row));
    m_grid.rows.insert(row, QStringList(m_columns, QString()));
    endInsertRows();
}

void WorkingGridModel::removeGridRow(int row)
{
    if (row < 2 || row >= m_grid.rowCount())
        return;
    beginRemoveRows(QModelIndex(), tableRow(row), tableRow(row));
    m_grid.rows.removeAt(row);
    endRemoveRows();
}

void WorkingGridModel::clearGridRow(int row)
{
    if (row < 2 || row >= m_grid.rowCount())
        return;
    m_grid.rows[row] = QStringList(m_columns, QString());
    // max keeps the right edge at column 0 when the grid has no columns.
    emit dataChanged(index(tableRow(row), 0), index(tableRow(row), std::max(0, m_columns - 1)));
}

int WorkingGridModel::rowCount(const QModelIndex &parent) const
{
    // Grid row 0 is the header, not a table row: a grid of 5 rows gives 4 table rows.
    return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
}

int WorkingGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant WorkingGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = gridRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_grid.cell(r, index.column());
    case Qt::BackgroundRole:
        // The title row is shaded, the first column is lighter, and the other cells alternate by
        // grid row, with odd grid rows taking the odd-row colour.
        if (r == 1)
            return QColor(236, 233, 216);
        if (index.column() == 0)
            return QColor(245, 243, 230);
        return (r % 2 == 1) ? GridOddRowColour() : QColor(Qt::white);
    case Qt::TextAlignmentRole: {
        // Alignment follows the source column number kept in row 0 of this column, so it stays
        // with a column after it is moved; the title row is always left-aligned.
        const int source = ParseIntQuiet(m_grid.cell(0, index.column()));
        return QVariant::fromValue(Qt::AlignVCenter | (m_left.contains(source) || r == 1 ? Qt::AlignLeft : Qt::AlignRight));
    }
    case Qt::FontRole:
        if (r == 1) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

bool WorkingGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Any cell is written here; whether the view may edit it is decided by flags.
    m_grid.setCell(gridRow(index.row()), index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

QVariant WorkingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return m_grid.cell(0, section);
    // The title row's vertical header is blank and data rows count from 1: table section 1 (grid
    // row 2) shows "1".
    return section == 0 ? QString() : IntText(section);
}

Qt::ItemFlags WorkingGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int r = gridRow(index.row());
    // Data cells outside column 0 are always editable; with m_editHeaders on, every cell is, the
    // title row and first column included.
    if ((r >= 2 && index.column() >= 1) || m_editHeaders)
        f |= Qt::ItemIsEditable;
    return f;
}
