#pragma once
// Editor of the five aggregate percentages of one load ("Percentuali Mix Inerti").
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

struct MixPercentEdit
{
    std::array<QString, 5> names;     // aggregate names
    std::array<QString, 5> texts;     // percentage fields as shown
    std::array<bool, 5> visible{};    // lines shown in the entry window
    std::array<double, 5> design{};   // the table's percentages of the class
    int percentCode = 22;
    // Outcome.
    bool confirmed = false;
    bool designChosen = false;
};

class TForm_LegMix : public QDialog
{
    Q_OBJECT
public:
    TForm_LegMix(MixPercentEdit &edit, QWidget *parent = nullptr);

    // Shows the total, green at 100 %, red (and with `message` the error) otherwise.
    void showSum(bool message);

    void BitBtn_OkClick();
    void BitBtn_ProgettoClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MixPercentEdit &m_edit;
    std::array<QLineEdit *, 5> m_fields{};
    QLabel *m_total = nullptr;
};

// Runs the editor; on confirmation `edit.texts` hold the new percentages.
bool EditMixPercentages(MixPercentEdit &edit, QWidget *parent = nullptr);
