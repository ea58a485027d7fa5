#pragma once
// The interest calculator window: simple or annually compounded interest on a
// capital between two dates.
#include <QDialog>

#include <memory>

namespace Ui {
class TFormCalcIn;
}

class TFormCalcIn : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCalcIn(const QString &capital, QWidget *parent = nullptr);
    ~TFormCalcIn() override;

    bool returned() const { return m_returned; }
    QString capitalPlusInterest() const;

    void Button36Click(); // "C a l c o l a"
    void done(int r) override;

private:
    std::unique_ptr<Ui::TFormCalcIn> ui;
    bool m_returned = false;
};

struct InterestOutcome
{
    QString text;          // the capital, or "Capitale più interessi" after "Riporta"
    bool returned = false;
};
InterestOutcome OpenInterestCalculator(const QString &capital);
// Forgets the dates remembered for the run; for tests.
void ResetInterestDates();
