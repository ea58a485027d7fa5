#pragma once
// The yearly summary window: every load of a year in one table, with totals,
// searches, printing and the opening of a load in the entry window.
#include <QAbstractTableModel>
#include <QDialog>

#include "foundation/textgrid.h"
#include "mix/riepil.h"

namespace Ui {
class TFormRiepil;
}

// The visible grid: texts, colours and alignments of the summary.
class SummaryGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setGrid(const TextGrid &grid);
    const TextGrid &grid() const { return m_grid; }
    void setCurrentRow(int row);
    void setHighlightCurrent(bool on) { m_highlight = on; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Colours of a grid cell (grid rows: 0 the headers).
    QColor textColour(int col) const;
    QColor backgroundColour(int gridRow, int col) const;
    static bool leftAligned(int col);

private:
    TextGrid m_grid;
    int m_current = -1; // grid row
    bool m_highlight = true;
};

class TFormRiepil : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRiepil(QWidget *parent = nullptr);
    ~TFormRiepil() override;

    // Builds the summary of a year (the caption, the headers, the rows).
    void prepare(int year);

    const TextGrid &fullGrid() const { return m_full; }
    const TextGrid &visibleGrid() const { return m_model->grid(); }
    QString countText() const;
    int lastColumnShown() const;

    // Buttons.
    void BitBtn_RicClick();
    void BitBtn_VisTuttiClick();
    void BitBtn_StampaClick();
    void BitBtn_EsportaClick();
    void BitBtn_VisClick();
    void BitBtn_ModClick();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void finishVisible(const TextGrid &grid);
    void fitColumns();
    void openCurrent(int mode);

    Ui::TFormRiepil *ui;
    SummaryGridModel *m_model = nullptr;
    TextGrid m_full;
    QStringList m_headers;
    int m_year = 0;
    int m_fileCount = 0;
    bool m_rebuildPending = false;
    bool m_sized = false;
};

// Opens the summary of the current year (the main window's "Riepilogo").
void OpenYearlySummary(QWidget *parent = nullptr);
// Installs the summary and the SSA editor in the main window's commands.
void InstallYearlySummary();
