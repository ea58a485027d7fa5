/*
 * A date calculator that either adds a quantity of a unit to a date or measures the distance
 * between two dates, beside a month calendar. The calendar has weekday rows and week columns.
 * m_month and m_year hold the month drawn. m_drawnText is the date text last drawn, which stops
 * redraws and repeated errors. m_secondDateLast sends calendar clicks to the second date in
 * distance mode. In pick mode only a date is chosen, and Panel3 holds it. Closing saves the unit
 * and the quick quantity.
 */
#include "tools/ui/tformcalcdate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>

#include "foundation/colours.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/ui/windowsetup.h"
#include "mix/mixrecord.h"
#include "tools/ui/toolservices.h"
#include "ui_tformcalcdate.h"

namespace {

// Grid columns: the weekday names, then the six weeks.
constexpr int WeekdayColumn = 0;
constexpr int FirstWeekColumn = 1;
// Month and year stepping stops outside years 1 to 2899.
constexpr int LastYearShown = 2899;
// The calendar's size; its cells are (size − 12) / 7 each, the last taking the rest.
constexpr int CalendarWidth = 312;
constexpr int CalendarHeight = 208;

const char *const WeekdayNames[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
constexpr int SaturdayRow = 5;
constexpr int SundayRow = 6;

// Sundays stand out as holidays do in the program's other windows.
QColor HolidayColour()
{
    return GridTotalsRowColour();
}

// The position in this list is the id of the matching radio button in RadioGroup3.
const QStringList QuickQuantities = {
    QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),  QStringLiteral("5"),
    QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
    QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("18"), QStringLiteral("21"), QStringLiteral("24"),
    QStringLiteral("27"), QStringLiteral("30"), QStringLiteral("33"), QStringLiteral("36"), QStringLiteral("39"),
    QStringLiteral("42")};

QString todayText()
{
    return DateText(TodayDay(), TodayMonth(), TodayYear());
}

// Buttons named prefix + i get id i. A missing button is skipped, so the group can have gaps.
QButtonGroup *makeGroup(QWidget *owner, QWidget *box, const QString &prefix, int count)
{
    auto *g = new QButtonGroup(owner);
    for (int i = 0; i < count; ++i)
        if (auto *b = box->findChild<QRadioButton *>(prefix + QString::number(i)))
            g->addButton(b, i);
    return g;
}

} // namespace

TFormCalcDate::TFormCalcDate(const QString &initialDate, bool returnResult, bool pickMode, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormCalcDate>())
    , m_returnResult(returnResult)
    , m_pickMode(pickMode)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormCalcDate"));
    FillBackground(this, WindowColour());
    ShadeButtonPanel(ui->Panel_bar);

    QTableWidget *g = ui->StringGrid1;
    g->setRowCount(MonthCalendar::Weekdays);
    g->setColumnCount(FirstWeekColumn + MonthCalendar::Weeks);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // The 12 pixels are the grid's borders in the calculator's sizing rule.
    g->setFixedSize(CalendarWidth - 12 + 2, CalendarHeight - 12 + 2);
    g->setFrameShape(QFrame::Box);
    g->setShowGrid(true);
    for (int r = 0; r < MonthCalendar::Weekdays; ++r)
        for (int c = 0; c < g->columnCount(); ++c) {
            auto *it = new QTableWidgetItem;
            it->setTextAlignment(c == WeekdayColumn ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                                    : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            QColor fore = Qt::black, back = Qt::white;
            if (r == SaturdayRow) {
                fore = QColor(128, 0, 0);
                back = QColor(255, 241, 234);
            } else if (r == SundayRow) {
                fore = QColor(255, 0, 0);
                back = HolidayColour();
            }
            it->setForeground(fore);
            it->setBackground(back);
            if (c == WeekdayColumn) {
                it->setText(QString::fromLatin1(WeekdayNames[r]));
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            g->setItem(r, c, it);
        }
    connect(g, &QTableWidget::cellClicked, this, &TFormCalcDate::dayClicked);
    connect(g, &QTableWidget::cellDoubleClicked, this, &TFormCalcDate::dayDoubleClicked);

    m_mode = makeGroup(this, ui->RadioGroup1, QStringLiteral("RadioGroup1_"), 2);
    m_unit = makeGroup(this, ui->RadioGroup2, QStringLiteral("RadioGroup2_"), 4);
    m_quick = makeGroup(this, ui->RadioGroup3, QStringLiteral("RadioGroup3_"), int(QuickQuantities.size()));
    // Id 0 is the adding mode, used at every opening.
    m_mode->button(0)->setChecked(true);
    // The fields keep their place when the quick quantities hide.
    QSizePolicy keep = ui->RadioGroup3->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui->RadioGroup3->setSizePolicy(keep);
    m_unit->button(Clamp(LastUsed().dateCalcOption2, 0, 3))->setChecked(true);
    // The quick choice is checked only if its button exists.
    if (QAbstractButton *q = m_quick->button(Clamp(LastUsed().dateCalcOption3, 0, int(QuickQuantities.size()) - 1)))
        q->setChecked(true);
    connect(m_mode, &QButtonGroup::idClicked, this, [this] { setMode(); });
    connect(m_unit, &QButtonGroup::idClicked, this, [this] { unitChanged(); });
    connect(m_quick, &QButtonGroup::idClicked, this, &TFormCalcDate::quickChosen);

    connect(ui->UpDown2Up, &QToolButton::clicked, this, [this] { stepMonth(1); });
    connect(ui->UpDown2Down, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(ui->UpDown1Up, &QToolButton::clicked, this, [this] { stepYear(1); });
    connect(ui->UpDown1Down, &QToolButton::clicked, this, [this] { stepYear(-1); });
    connect(ui->JvXPButton1, &QPushButton::clicked, this, [this] {
        ui->Edit1->setText(todayText());
        edit1Left();
    });
    // Clears only the picked date, so confirming then returns empty text.
    connect(ui->Button_Canc, &QPushButton::clicked, this, [this] { ui->Panel3->clear(); });
    connect(ui->Button1n, &QPushButton::clicked, this, &TFormCalcDate::Button1nClick);
    connect(ui->JvXPButton3, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ui->Edit3->text()); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormCalcDate::BitBtn2Click);
    connect(ui->BitBtn1n, &QPushButton::clicked, this, &QDialog::reject);
    ui->BitBtn2n->setEnabled(bool(Tools().showHelp));
    connect(ui->BitBtn2n, &QPushButton::clicked, this, [] {
        if (Tools().showHelp)
            Tools().showHelp(QStringLiteral("utilita/calcola_date.html"));
    });
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->Edit2),
                       static_cast<QWidget *>(ui->Edit3)})
        w->installEventFilter(this);
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TFormCalcDate::edit1Left);
    connect(ui->Edit2, &QLineEdit::returnPressed, this, &TFormCalcDate::edit2Left);

    // Outside pick mode the confirm button appears only when the caller wants a result.
    ui->BitBtn2->setText(pickMode ? QStringLiteral("Riporta data") : QStringLiteral("Calcola e riporta"));
    ui->BitBtn2->setVisible(pickMode || returnResult);
    ui->Button_Canc->setVisible(pickMode);
    ui->Panel_calc->setVisible(!pickMode);
    ui->JvXPButton3->setVisible(!pickMode);
    // A picker shows the calendar and its own buttons; "Chiudi" stays as the way out.
    ui->BitBtn2n->setVisible(!pickMode);

    const QString start = NotBlank(initialDate) ? initialDate : todayText();
    int d, m, y;
    // A valid start date is shown in its normalised form and anything else as given.
    ui->Edit1->setText(ParseDate(start, d, m, y) && !DateText(d, m, y).isEmpty() ? DateText(d, m, y) : start);
    // A picker opened without a date starts with nothing picked.
    ui->Panel3->setText(NotBlank(initialDate) || !pickMode ? ui->Edit1->text() : QString());
    fitCalendar();
    // setMode resets Edit2 and Edit3 for adding mode before the calendar is drawn from Edit1.
    setMode();
    drawFromEdit1();
    if (pickMode)
        adjustSize();
}

TFormCalcDate::~TFormCalcDate() = default;

bool TFormCalcDate::distanceMode() const
{
    return m_mode->checkedId() == 1;
}

DateUnit TFormCalcDate::unit() const
{
    // With no button checked (−1), the first unit is used.
    return DateUnit(qMax(0, m_unit->checkedId()));
}

QString TFormCalcDate::confirmedText() const
{
    // A picker confirms the date in Panel3, the calculator its result.
    return m_pickMode ? ui->Panel3->text() : ui->Edit3->text();
}

void TFormCalcDate::setMode()
{
    // Distance mode starts the second date at today and adding mode the quantity at 0. Label2 in
    // adding mode gets its text from unitChanged.
    if (distanceMode()) {
        ui->Label2->setText(QStringLiteral("alla Data"));
        ui->Edit2->setText(todayText());
    } else {
        ui->Edit2->setText(QStringLiteral("0"));
    }
    m_secondDateLast = false;
    ui->Edit3->clear(); // a result of the other mode means nothing here
    // Quick quantities are only for adding. Their space stays reserved, so nothing moves when they
    // hide.
    ui->RadioGroup3->setVisible(!distanceMode());
    unitChanged();
}

void TFormCalcDate::unitChanged()
{
    const QString name = DateUnitName(unit());
    if (distanceMode()) {
        ui->Label3->setText(name);
        ui->Button1n->setText(QStringLiteral("Calcola N° ") + name);
    } else {
        ui->Label2->setText(QStringLiteral("+ ") + name);
        ui->Label3->setText(QStringLiteral("Data finale"));
        ui->Button1n->setText(QStringLiteral("Calcola data finale"));
    }
    ui->RadioGroup3->setTitle(QStringLiteral(" Somma ") + name + QStringLiteral(" "));
}

void TFormCalcDate::quickChosen(int index)
{
    if (index >= 0 && index < QuickQuantities.size())
        ui->Edit2->setText(QuickQuantities[index]);
}

void TFormCalcDate::drawCalendar(int m, int y, int selectedDay)
{
    m_month = m;
    m_year = y;
    ui->Panel1->setText(MonthName(m));
    ui->Panel2->setText(QString::number(y));
    // Cells whose day is zero or less are left blank.
    const MonthCalendar cal = BuildMonthCalendar(m, y);
    QTableWidget *g = ui->StringGrid1;
    for (int r = 0; r < MonthCalendar::Weekdays; ++r)
        for (int w = 0; w < MonthCalendar::Weeks; ++w) {
            const int day = cal.day[size_t(r)][size_t(w)];
            g->item(r, FirstWeekColumn + w)->setText(day > 0 ? QString::number(day) : QString());
        }
    g->clearSelection();
    // Clears the current cell, so no day is marked unless selectedDay is above zero and appears in
    // the month.
    g->setCurrentCell(-1, -1);
    for (int r = 0; r < MonthCalendar::Weekdays; ++r)
        for (int w = 0; w < MonthCalendar::Weeks; ++w)
            if (selectedDay > 0 && cal.day[size_t(r)][size_t(w)] == selectedDay)
                g->setCurrentCell(r, FirstWeekColumn + w);
    // The month is drawn even when the calendar reports it undefined.
    if (!cal.defined)
        ShowError(QStringLiteral("Periodo indefinito"));
}

void TFormCalcDate::drawFromEdit1()
{
    const QString text = ui->Edit1->text();
    if (text == m_drawnText)
        return;
    // Recorded before the text is checked, so a bad date is reported once until the text changes.
    m_drawnText = text;
    int d, m, y;
    if (!ParseDate(text, d, m, y) || DateText(d, m, y).isEmpty()) {
        ShowError(QStringLiteral("Data errata"));
        return;
    }
    drawCalendar(m, y, d);
}

void TFormCalcDate::stepMonth(int delta)
{
    // Wraps at year ends: month 1 stepped back gives 12 of the year before. Steps that leave years
    // 1 to 2899 do nothing.
    int m = m_month + delta, y = m_year;
    if (m < 1) {
        m = 12;
        --y;
    } else if (m > 12) {
        m = 1;
        ++y;
    }
    if (y >= 1 && y <= LastYearShown)
        drawCalendar(m, y);
}

void TFormCalcDate::stepYear(int delta)
{
    const int y = m_year + delta;
    if (y >= 1 && y <= LastYearShown)
        drawCalendar(m_month, y);
}

void TFormCalcDate::edit1Left()
{
    const QString text = TrimText(ui->Edit1->text());
    if (text.isEmpty())
        return;
    const QString normal = NormaliseDateText(text);
    ui->Edit1->setText(normal);
    // A typed date also becomes the picked date.
    ui->Panel3->setText(normal);
    int d, m, y;
    // Marking the text as drawn makes drawFromEdit1 return early without a second error.
    if (!ParseDate(normal, d, m, y) || DateText(d, m, y).isEmpty())
        m_drawnText = normal; // already reported by the normalisation
    drawFromEdit1();
}

void TFormCalcDate::edit2Left()
{
    if (distanceMode()) {
        const QString text = TrimText(ui->Edit2->text());
        if (!text.isEmpty())
            ui->Edit2->setText(NormaliseDateText(text));
        // From here on, calendar clicks fill the second date.
        m_secondDateLast = true;
    } else {
        // In adding mode Edit2 holds a number, re-formatted with code 17.
        ui->Edit2->setText(ReformatNumberField(ui->Edit2->text(), 17, false));
    }
}

void TFormCalcDate::Button1nClick()
{
    DateCalcResult r;
    if (distanceMode()) {
        r = DateDistanceText(ui->Edit1->text(), ui->Edit2->text(), unit());
        // A failed distance clears the old result. A failed addition keeps it.
        if (!r.ok)
            ui->Edit3->clear();
    } else {
        r = AddToDateText(ui->Edit1->text(), ui->Edit2->text(), unit());
    }
    if (!r.ok) {
        ShowError(r.error);
        return;
    }
    int d, m, y;
    if (ParseDate(ui->Edit1->text(), d, m, y))
        ui->Edit1->setText(DateText(d, m, y));
    ui->Edit3->setText(r.text);
    // When the result carries a month above zero, the calendar moves to the result date and that
    // text is recorded as drawn.
    if (r.m > 0) {
        drawCalendar(r.m, r.y, r.d);
        m_drawnText = r.text;
    }
}

void TFormCalcDate::BitBtn2Click()
{
    // Outside pick mode, calculating comes first, and the window stays open if no result came out.
    if (!m_pickMode) {
        Button1nClick();
        if (ui->Edit3->text().isEmpty())
            return;
    }
    m_confirmed = true;
    accept();
}

void TFormCalcDate::dayClicked(int row, int column)
{
    if (column < FirstWeekColumn)
        return;
    bool ok = false;
    // Blank cells fail toInt and are ignored, like the weekday column.
    const int day = ui->StringGrid1->item(row, column)->text().toInt(&ok);
    if (!ok || day < 1 || day > 31)
        return;
    const QString text = DateText(day, m_month, m_year);
    if (distanceMode() && m_secondDateLast) {
        ui->Edit2->setText(text);
    } else {
        ui->Edit1->setText(text);
        ui->Panel3->setText(text);
        // Recorded as drawn, because the calendar already shows this month.
        m_drawnText = text;
    }
}

void TFormCalcDate::dayDoubleClicked(int row, int column)
{
    dayClicked(row, column);
    // A double-click confirms only when the confirm button is shown and the cell holds a day.
    if (ui->BitBtn2->isVisibleTo(this) && !ui->StringGrid1->item(row, column)->text().isEmpty() &&
        column >= FirstWeekColumn)
        BitBtn2Click();
}

bool TFormCalcDate::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a field commits it. Entering Edit1 sends calendar clicks back to the first date. In
    // adding mode a click on the result recalculates. Every event still goes on to QDialog.
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui->Edit1)
            edit1Left();
        else if (watched == ui->Edit2)
            edit2Left();
    } else if (event->type() == QEvent::FocusIn && watched == ui->Edit1) {
        m_secondDateLast = false;
    } else if (event->type() == QEvent::MouseButtonRelease && watched == ui->Edit3 && !distanceMode()) {
        Button1nClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCalcDate::fitCalendar()
{
    // Seven equal columns and rows, the last taking what is left.
    QTableWidget *g = ui->StringGrid1;
    const int w = CalendarWidth - 12, h = CalendarHeight - 12;
    const int cw = w / 7, rh = h / 7;
    for (int c = 0; c < 7; ++c)
        g->setColumnWidth(c, c < 6 ? cw : w - 6 * cw);
    for (int r = 0; r < 7; ++r)
        g->setRowHeight(r, r < 6 ? rh : h - 6 * rh);
}

void TFormCalcDate::done(int r)
{
    // An unchecked group (−1) is saved as 0.
    LastUsed().dateCalcOption2 = qMax(0, m_unit->checkedId());
    LastUsed().dateCalcOption3 = qMax(0, m_quick->checkedId());
    QDialog::done(r);
}

QString OpenDateCalculator(const QString &initialDate, bool returnResult, bool pickMode)
{
    TFormCalcDate w(initialDate, returnResult, pickMode, QApplication::activeWindow());
    w.exec();
    // Without a confirmation, the caller gets back its own initial date.
    return w.confirmed() ? w.confirmedText() : initialDate;
}
