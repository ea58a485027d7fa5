#pragma once
// "Conformità resistenze": the strength conformity of a year's loads, class by
// class, with the failing loads and a chart of the chosen class's results over
// time against fck and fck + 4. Prints and exports like every other grid.
#include <QDialog>

#include <memory>

#include "foundation/textgrid.h"
#include "mix/conformity.h"

namespace Ui {
class TFormConformita;
}
class QChart;
class QChartView;

class TFormConformita : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConformita(int year, QWidget *parent = nullptr);
    ~TFormConformita() override;

    // Reads the year again at the age shown and fills tables and chart.
    void BitBtn_CalcolaClick();
    void BitBtn_StampaClick();
    void BitBtn_EsportaClick();
    // Shows class `index` (row of the class table) in the chart.
    void showClassInChart(int index);

    const YearConformity &result() const { return m_result; }
    QChart *chart() const;
    // What "Stampa" prints: the class table, an empty row, the failing loads.
    TextGrid printGrid() const;

private:
    void fillTables();

    std::unique_ptr<Ui::TFormConformita> ui;
    QChartView *m_chartView = nullptr;
    YearConformity m_result;
    QString m_printMask;
};

// Opens the window on a year (modal).
void OpenConformityWindow(int year, QWidget *parent = nullptr);
