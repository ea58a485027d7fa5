// The perpetual calendar and the date arithmetic of the date calculator.
#include <gtest/gtest.h>

#include <QDate>

#include "foundation/dates.h"
#include "tools/datecalc.h"

namespace {

// Weekdays run from 1 for Monday to 7 for Sunday, as in QDate::dayOfWeek. October 1582 gives 0,
// and the months before it follow the Julian calendar.
TEST(WeekdayOfFirst, KnownMonthsAndTheReform)
{
    struct Case
    {
        int m, y, weekday;
    } cases[] = {
        {1, 2024, 1},  // Monday
        {3, 2024, 5},  // Friday
        {10, 2023, 7}, // Sunday
        {2, 2024, 4},  // leap-year February: Thursday
        {1, 2000, 6},  // a leap century: Saturday
        {3, 1900, 4},  // not leap: Thursday
        {10, 1582, 0}, // the calendar reform: undefined
        {9, 1582, 6},  // before it, Julian: Saturday
        {11, 1582, 1}, // after it, Gregorian: Monday
        {1, 1500, 3},  // Julian: Wednesday
    };
    for (const Case &c : cases)
        EXPECT_EQ(WeekdayOfFirst(c.m, c.y), c.weekday) << c.m << "/" << c.y;
}

// Checks every month of 1583–2899 (1317 years × 12 = 15 804 months) against QDate. ASSERT stops at
// the first mismatch, so one error does not repeat thousands of times.
TEST(WeekdayOfFirst, AgreesWithTheGregorianCalendarFrom1583To2899)
{
    for (int y = 1583; y <= 2899; ++y)
        for (int m = 1; m <= 12; ++m)
            ASSERT_EQ(WeekdayOfFirst(m, y), QDate(y, m, 1).dayOfWeek()) << m << "/" << y;
}

// day is indexed [weekday][week], with 0 for Monday and 6 for Sunday, and 0 marks an empty cell.
// March 2024 starts on a Friday, so 1 is at [4][0], the Sunday is 3 and the next Monday, 4, opens
// week 1.
TEST(MonthCalendar, DaysSitUnderTheirWeekdays)
{
    // March 2024 starts on Friday: row 4 (Friday) of the first week.
    const MonthCalendar march = BuildMonthCalendar(3, 2024);
    ASSERT_TRUE(march.defined);
    EXPECT_EQ(march.day[4][0], 1);
    EXPECT_EQ(march.day[6][0], 3);  // Sunday 3
    EXPECT_EQ(march.day[0][1], 4);  // Monday 4, second week
    EXPECT_EQ(march.day[6][4], 31); // Sunday 31, fifth week
    EXPECT_EQ(march.day[0][0], 0);
    // A 31-day month that starts on Sunday needs the sixth week.
    const MonthCalendar october = BuildMonthCalendar(10, 2023);
    // 1 October 2023 is a Sunday in week 0. Days 30 and 31 then fall on the Monday and Tuesday of
    // week 5, the sixth row.
    EXPECT_EQ(october.day[6][0], 1);
    EXPECT_EQ(october.day[0][5], 30);
    EXPECT_EQ(october.day[1][5], 31);
    // The reform month has no calendar; defined is false.
    EXPECT_FALSE(BuildMonthCalendar(10, 1582).defined);
}

// Months added forward overflow into the next month. 31/01 + 1 month is "31 February", which is 2
// days past 29 in 2024 (02/03) and 3 days past 28 in 2023 (03/03). 29/02 moved by whole years
// lands on 28/02, both +1 into 2025 and −4 into 2020. Fractional days round halves to even: 2,5 →
// 2, 3,5 → 4, and 1,5 weeks = 10,5 → 10. 1,5 months from 15/01/2024 is 15/02 + 16 days = 02/03.
TEST(AddToDate, EveryUnitForwardAndBackward)
{
    struct Case
    {
        const char *date;
        const char *quantity;
        DateUnit unit;
        const char *result;
    } cases[] = {
        {"31/01/2024", "1", DateUnit::Months, "02/03/2024"},
        {"31/01/2023", "1", DateUnit::Months, "03/03/2023"},
        {"29/02/2024", "1", DateUnit::Years, "28/02/2025"},
        {"10/03/2024", "1,5", DateUnit::Weeks, "20/03/2024"}, // 10,5 days round to 10
        {"10/03/2024", "2,5", DateUnit::Days, "12/03/2024"},
        {"10/03/2024", "3,5", DateUnit::Days, "14/03/2024"},
        {"28/02/2023", "1", DateUnit::Days, "01/03/2023"},
        {"01/01/2024", "-1", DateUnit::Days, "31/12/2023"},
        {"15/01/2024", "1,5", DateUnit::Months, "02/03/2024"}, // one month and 16 days
        {"15/11/2024", "3", DateUnit::Months, "15/02/2025"},
        // Backward months and years: a day past the month's end stays on its last day.
        {"31/03/2024", "-1", DateUnit::Months, "29/02/2024"},
        {"31/03/2023", "-1", DateUnit::Months, "28/02/2023"},
        {"15/01/2024", "-2", DateUnit::Months, "15/11/2023"},
        {"10/03/2024", "-0,5", DateUnit::Months, "23/02/2024"}, // 16 days back
        {"29/02/2024", "-4", DateUnit::Years, "28/02/2020"},
    };
    // Dates are dd/mm/yyyy text and quantities use a decimal comma. The result comes back as text
    // in the same form.
    for (const Case &c : cases) {
        const DateCalcResult r =
            AddToDateText(QString::fromUtf8(c.date), QString::fromUtf8(c.quantity), c.unit);
        EXPECT_TRUE(r.ok) << c.date << " + " << c.quantity << ": " << r.error.toStdString();
        EXPECT_EQ(r.text, QString::fromUtf8(c.result)) << c.date << " + " << c.quantity;
    }
}

// An impossible day (31/02) or month (13) gives "Data errata". Any quantity that cannot be read or
// is out of range gives "N° di giorni/mesi errato", even for years.
TEST(AddToDate, BadDatesAndQuantities)
{
    struct Case
    {
        const char *date;
        const char *quantity;
        DateUnit unit;
        const char *error;
    } cases[] = {
        {"31/02/2024", "1", DateUnit::Days, "Data errata"},
        {"10/13/2024", "1", DateUnit::Days, "Data errata"},
        {"01/01/2024", "tre", DateUnit::Days, "N° di giorni/mesi errato"},
        // Beyond the calendar's years rather than a loop of billions of days.
        {"01/01/2024", "1E12", DateUnit::Days, "N° di giorni/mesi errato"},
        {"01/01/2024", "900", DateUnit::Years, "N° di giorni/mesi errato"},
        {"01/01/2024", "-800000", DateUnit::Days, "N° di giorni/mesi errato"},
    };
    for (const Case &c : cases) {
        const DateCalcResult r =
            AddToDateText(QString::fromUtf8(c.date), QString::fromUtf8(c.quantity), c.unit);
        EXPECT_FALSE(r.ok) << c.date << " + " << c.quantity;
        EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << c.date << " + " << c.quantity;
    }
}

// The distance is signed: a "to" date before "from" gives a negative value. Days are whole and
// grouped with spaces, other units have two decimals. 31/12/2020 → 01/01/2023 is 1 + 365 + 365 =
// 731. 1900 is not a leap year, so 1900–2000 is 36 524 days. 10 days are 10/7 = 1,43 weeks.
TEST(DateDistance, InEveryUnit)
{
    struct Case
    {
        const char *from;
        const char *to;
        DateUnit unit;
        const char *result;
    } cases[] = {
        {"31/12/2020", "01/01/2023", DateUnit::Days, "731"},
        {"01/03/2024", "01/02/2024", DateUnit::Days, "-29"},
        {"01/01/2024", "01/01/2024", DateUnit::Days, "0"},
        {"01/01/1900", "01/01/2000", DateUnit::Days, "36 524"},
        {"01/01/2024", "15/01/2024", DateUnit::Weeks, "2,00"},
        {"01/01/2024", "11/01/2024", DateUnit::Weeks, "1,43"},
        {"15/01/2024", "15/03/2024", DateUnit::Months, "2,00"},
        {"15/03/2024", "15/01/2024", DateUnit::Months, "-2,00"},
        {"01/01/2020", "01/07/2024", DateUnit::Years, "4,50"},
    };
    for (const Case &c : cases) {
        const DateCalcResult r = DateDistanceText(QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.unit);
        EXPECT_TRUE(r.ok) << c.from << " → " << c.to;
        EXPECT_EQ(r.text, QString::fromUtf8(c.result)) << c.from << " → " << c.to;
    }
    // A bad date leaves ok false, and the message goes to error.
    EXPECT_EQ(DateDistanceText(QStringLiteral("32/01/2024"), QStringLiteral("01/01/2024"), DateUnit::Days).error,
              QStringLiteral("Data errata"));
}

// Takes 17 sample years from 1700 to 2292, with an end year 5 to 7 years later depending on y % 3.
// DateDistanceDays takes day, month and year in that order and must match QDate::daysTo.
TEST(DateDistance, AgreesWithDayNumbersOverManyYears)
{
    for (int y = 1700; y < 2300; y += 37) {
        const QDate a(y, 3, 5), b(y + 5 + y % 3, 11, 27);
        EXPECT_EQ(DateDistanceDays(5, 3, y, b.day(), b.month(), b.year()), a.daysTo(b)) << y;
        // Swapping the two dates negates the count.
        EXPECT_EQ(DateDistanceDays(b.day(), b.month(), b.year(), 5, 3, y), -a.daysTo(b)) << y;
    }
}

} // namespace
