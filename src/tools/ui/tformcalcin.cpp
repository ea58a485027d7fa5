/*
 * Runs the interest calculator window. The constructor seeds the two date pickers from dates kept
 * for the run, the capital from the caller, and the rate and compound flag from the last used
 * values. Button36Click packs the fields into an InterestInput, calls ComputeInterest and shows
 * the labels and totals. done writes the dates, rate and flag back however the window closes.
 * OpenInterestCalculator hands back capital plus interest only after the return button.
 * ResetInterestDates clears the kept dates, so the next window starts on today again.
 */
#include "tools/ui/tformcalcin.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>

#include "foundation/colours.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/programstate.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "tools/interest.h"
#include "tools/ui/toolservices.h"
#include "ui_tformcalcin.h"

namespace {
// The two dates are kept for the rest of the run (today at first use).
QDate g_from, g_to;

// Built from TodayYear, TodayMonth and TodayDay, so the pickers start on whatever date those
// report.
QDate today()
{
    return QDate(TodayYear(), TodayMonth(), TodayDay());
}

// Turns a picker date into the integer key that ComputeInterest takes as fromKey and toKey.
// DateKey takes day, month and year in that order.
int keyOf(const QDate &d)
{
    return DateKey(d.day(), d.month(), d.year());
}

// Leaving a field reformats it as the calculation reads it.
class ReformatOnLeave : public QObject
{
public:
    // The filter is parented to the edit, so it is deleted with it, and the bare new calls in the
    // constructor need no other owner.
    ReformatOnLeave(QLineEdit *edit, int code)
        : QObject(edit)
        , m_edit(edit)
        , m_code(code)
    {
        edit->installEventFilter(this);
    }
    // Returning false lets the focus-out reach the edit as usual; only its text is rewritten.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_edit->setText(ReformatNumberField(m_edit->text(), m_code, false));
        return false;
    }

private:
    QLineEdit *m_edit;
    int m_code;
};
} // namespace

void ResetInterestDates()
{
    g_from = g_to = QDate();
}
// Registering during static initialisation makes every program state reset clear the dates, with
// no call from this window.
[[maybe_unused]] static const bool resetInterestDatesRegistered = RegisterStateReset(&ResetInterestDates);

TFormCalcIn::TFormCalcIn(const QString &capital, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormCalcIn>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormCalcIn"));
    FillBackground(this, WindowColour());
    ShadeButtonPanel(ui->Panel_bar);
    for (QDateEdit *d : {ui->DateTimePicker1, ui->DateTimePicker2})
        d->setDateRange(QDate(1601, 1, 1), QDate(2899, 12, 31));
    // An invalid date means the date has not been used yet in this run, either at the start or
    // after ResetInterestDates. Only then does the picker start on today.
    if (!g_from.isValid())
        g_from = today();
    if (!g_to.isValid())
        g_to = today();
    ui->DateTimePicker1->setDate(g_from);
    ui->DateTimePicker2->setDate(g_to);
    ui->Edit1_Cap->setText(capital);
    // Format code 17 is also used by the rate's ReformatOnLeave and by ParseNumber in done, so the
    // three must stay in step.
    ui->Edit2_Int->setText(FormatNumber(17, false, LastUsed().interestRate));
    ui->CheckBox1->setChecked(LastUsed().interestCheck);
    new ReformatOnLeave(ui->Edit1_Cap, MixGlobal().shared.amountsCode);
    new ReformatOnLeave(ui->Edit2_Int, 17);

    connect(ui->Button36, &QPushButton::clicked, this, &TFormCalcIn::Button36Click);
    // Calculates first so Edit4_TotCap holds a fresh result, then sets m_returned before accept.
    // done still runs and saves the settings.
    connect(ui->JvXPButton1, &QPushButton::clicked, this, [this] {
        Button36Click();
        m_returned = true;
        accept();
    });
    connect(ui->JvXPButton2, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ui->Edit3_TotInt->text()); });
    connect(ui->JvXPButton3, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ui->Edit4_TotCap->text()); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui->Button36->setDefault(true);
    ui->Edit1_Cap->setFocus();
    // Keeps the days label one text line tall even while it is empty.
    ui->Label5_NumGG->setMinimumHeight(ui->Label5_NumGG->fontMetrics().height());
    adjustSize();
}

TFormCalcIn::~TFormCalcIn() = default;

QString TFormCalcIn::capitalPlusInterest() const
{
    return ui->Edit4_TotCap->text();
}

void TFormCalcIn::Button36Click()
{
    InterestInput in;
    in.capital = ui->Edit1_Cap->text();
    in.rate = ui->Edit2_Int->text();
    in.fromKey = keyOf(ui->DateTimePicker1->date());
    in.toKey = keyOf(ui->DateTimePicker2->date());
    in.compound = ui->CheckBox1->isChecked();
    in.amountCode = MixGlobal().shared.amountsCode;
    // Fields go in as raw text. Unreadable numbers come back in badNumbers and are reported after
    // the results are shown.
    const InterestResult r = ComputeInterest(in);
    ui->Label5_NumGG->setText(r.daysLabel);
    ui->Label5_NumAA->setText(r.yearsLabel);
    ui->Edit3_TotInt->setText(r.totalInterest);
    ui->Edit4_TotCap->setText(r.capitalPlusInterest);
    ReportBadNumbers(r.badNumbers);
}

// Saves on OK, return and cancel alike. The rate is stored only if it parses, so unreadable text
// leaves the last good rate.
void TFormCalcIn::done(int r)
{
    g_from = ui->DateTimePicker1->date();
    g_to = ui->DateTimePicker2->date();
    double rate = 0;
    if (ParseNumber(ui->Edit2_Int->text(), 17, rate))
        LastUsed().interestRate = rate;
    LastUsed().interestCheck = ui->CheckBox1->isChecked();
    QDialog::done(r);
}

InterestOutcome OpenInterestCalculator(const QString &capital)
{
    TFormCalcIn w(capital, QApplication::activeWindow());
    w.exec();
    InterestOutcome o;
    o.returned = w.returned();
    // Without the return button the caller gets its own capital back unchanged, even if a result
    // was calculated.
    o.text = o.returned ? w.capitalPlusInterest() : capital;
    return o;
}
