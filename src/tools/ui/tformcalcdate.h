#pragma once
// The date calculator window: a perpetual month calendar, adding days, weeks,
// months or years to a date, and the distance between two dates.
#include <QDialog>

#include <memory>

#include "tools/datecalc.h"

class QButtonGroup;

namespace Ui {
class TFormCalcDate;
}

class TFormCalcDate : public QDialog
{
    Q_OBJECT
public:
    TFormCalcDate(const QString &initialDate, bool returnResult, bool pickMode, QWidget *parent = nullptr);
    ~TFormCalcDate() override;

    bool confirmed() const { return m_confirmed; }
    // What the window hands back when confirmed: the picked date or the result.
    QString confirmedText() const;

    int shownMonth() const { return m_month; }
    int shownYear() const { return m_year; }
    bool distanceMode() const;
    DateUnit unit() const;

    void Button1nClick();   // calculate
    void BitBtn2Click();    // "Calcola e riporta" / "Riporta data"
    void stepMonth(int delta);
    void stepYear(int delta);
    void dayClicked(int row, int column);
    void dayDoubleClicked(int row, int column);
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMode();
    void unitChanged();
    void quickChosen(int index);
    void drawCalendar(int m, int y, int selectedDay = 0);
    void drawFromEdit1();
    void edit1Left();
    void edit2Left();
    void fitCalendar();

    std::unique_ptr<Ui::TFormCalcDate> ui;
    QButtonGroup *m_mode = nullptr;
    QButtonGroup *m_unit = nullptr;
    QButtonGroup *m_quick = nullptr;
    bool m_returnResult;
    bool m_pickMode;
    bool m_confirmed = false;
    bool m_secondDateLast = false; // distance mode: the second date was the last field left
    int m_month = 0;
    int m_year = 0;
    QString m_drawnText;
};

// Opens the date calculator modally. Returns the initial text unless the user
// confirms: in pick mode the chosen date (empty after "Cancella data"), with
// returnResult the result field.
QString OpenDateCalculator(const QString &initialDate, bool returnResult, bool pickMode);
