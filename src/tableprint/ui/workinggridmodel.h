#pragma once
// The working grid of the grid print's " Dati " page as a table model: row 0
// of the grid (the source column numbers) is the horizontal header, row 1 (the
// titles) the first table row, rows 2… the data.
#include <QAbstractTableModel>
#include <QSet>

#include "foundation/textgrid.h"

class WorkingGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit WorkingGridModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setGrid(const TextGrid &grid);
    const TextGrid &grid() const { return m_grid; }
    TextGrid &grid() { return m_grid; }
    // After the grid was changed in place (sorting).
    void refresh();

    // "Mod. dati 1° riga/colonna": the title row and the first column become editable.
    void setEditHeaders(bool on) { m_editHeaders = on; }
    // Source columns shown left-aligned (the others right-aligned, as printed).
    void setLeftColumns(const QSet<int> &columns) { m_left = columns; }
    bool editHeaders() const { return m_editHeaders; }

    // Grid row of a table row and back.
    static int gridRow(int tableRow) { return tableRow + 1; }
    static int tableRow(int gridRow) { return gridRow - 1; }

    // Moves a whole column of the grid (numbers, titles and data).
    void moveGridColumn(int from, int to);
    // Moves a data row (grid rows).
    void moveGridRow(int from, int to);
    // Inserts an empty row before grid row `row`.
    void insertGridRow(int row);
    // Removes grid row `row`: the rows below move up.
    void removeGridRow(int row);
    void clearGridRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    TextGrid m_grid;
    int m_columns = 0;
    bool m_editHeaders = false;
    QSet<int> m_left;
};
