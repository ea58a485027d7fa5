/*
 * Implements the date calculator's logic. It supplies the unit names, a formula for the weekday of
 * the first of a month that treats 1582 between the Julian and Gregorian rules, and a month grid
 * built from that weekday. It also adds days, weeks, months or years to a date and measures the
 * distance between two dates. The text entry points read the date fields, keep years within
 * 1…2899, compute, and return either the result text or an Italian error message. Day arithmetic
 * relies on the dates helpers NextDay, DaysInMonth, DateKey and DaysBetween.
 */
#include "tools/datecalc.h"

#include <cfenv>
#include <cmath>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace {

// The calendar ends where the program's years end.
constexpr int FirstYear = 1;
constexpr int LastYear = 2899;

bool validDate(int d, int m, int y)
{
    // A non-empty DateText result serves as the check of day against month.
    return y >= FirstYear && y <= LastYear && !DateText(d, m, y).isEmpty();
}

void previousDay(int &d, int &m, int &y)
{
    // Crossing the first of a month lands on the last day of the month before, and crossing
    // January lands on December of the year before.
    if (--d >= 1)
        return;
    if (--m < 1) {
        m = 12;
        --y;
    }
    d = DaysInMonth(m, y);
}

// Day + 31·month + 372·year: orders dates like the date key.
int dayKey(int d, int m, int y)
{
    // A zero day or month gives key 0, before any real date; 15/03/2020 gives 15 + 93 + 751440 =
    // 751548.
    return (d == 0 || m == 0) ? 0 : d + 31 * m + 372 * y;
}

// Reads a date as the calculator's fields hold it: leading words skipped, the
// day checked against the month.
bool readDate(const QString &text, int &d, int &m, int &y)
{
    qsizetype start = 0;
    // Skips leading characters until a space, '-', '.', '/' or digit, so "lun 15/03/2024" is read
    // from its space.
    while (start < text.size()) {
        const QChar c = text[start];
        if (c == u' ' || c == u'-' || c == u'.' || c == u'/' || (c >= u'0' && c <= u'9'))
            break;
        ++start;
    }
    return ParseDate(text.mid(start), d, m, y) && validDate(d, m, y);
}

} // namespace

QString DateUnitName(DateUnit unit)
{
    switch (unit) {
    case DateUnit::Days:
        return QStringLiteral("Giorni");
    case DateUnit::Weeks:
        return QStringLiteral("Settimane");
    case DateUnit::Months:
        return QStringLiteral("Mesi");
    case DateUnit::Years:
        return QStringLiteral("Anni");
    }
    return QString();
}

bool DateUnitFromName(const QString &name, DateUnit &unit)
{
    // The name is trimmed and upper-cased before comparing, and the first matching unit wins.
    for (DateUnit u : {DateUnit::Days, DateUnit::Weeks, DateUnit::Months, DateUnit::Years})
        if (TrimUpper(name) == UpperText(DateUnitName(u))) {
            unit = u;
            return true;
        }
    return false;
}

int WeekdayOfFirst(int m, int y)
{
    // 0 only here, and BuildMonthCalendar then leaves the month undefined.
    if (m == 10 && y == 1582)
        return 0;
    const int c = y / 100;
    const int dd = y % 100;
    // The year's last two digits plus their leap years; the century's term is added by the switch.
    int e = (dd + dd / 4) % 7;
    // The years of the 1500s after the reform are Gregorian: their century
    // takes the Gregorian correction (that of 19, 23, 27), not the Julian one.
    const bool gregorianFifteen = c == 15 && (y > 1582 || m > 10);
    switch (gregorianFifteen ? 19 : c) {
    case 0: case 7: case 14: case 17: case 21: case 25:
        e += 6;
        break;
    case 1: case 8: case 15:
        e += 5;
        break;
    case 2: case 9: case 18: case 22: case 26:
        e += 4;
        break;
    case 3: case 10:
        e += 3;
        break;
    case 4: case 11: case 19: case 23: case 27:
        e += 2;
        break;
    case 6: case 13:
        break;
    default:
        e += 1;
        break;
    }
    // January and February of a leap year come before the leap day, so they step one weekday back.
    if ((m == 1 || m == 2) && IsLeapYear(y))
        e -= 1;
    int f = 0;
    // Offset of each month's first day within the year.
    switch (m) {
    case 1: case 10:
        f = 1;
        break;
    case 2: case 3: case 11:
        f = 4;
        break;
    case 4: case 7:
        f = 7;
        break;
    case 5:
        f = 2;
        break;
    case 6:
        f = 5;
        break;
    case 8:
        f = 3;
        break;
    default:
        f = 6;
        break;
    }
    // Maps 0…6 to 1…7. For January 2024, e = (24+6)%7 = 2, +1 for century 20 gives 3, −1 for a
    // leap January gives 2, f = 1, and (1+2+5)%7 = 1, Monday.
    const int r = (f + e % 7 + 5) % 7;
    return r == 0 ? 7 : r;
}

MonthCalendar BuildMonthCalendar(int m, int y)
{
    MonthCalendar cal;
    const int r = WeekdayOfFirst(m, y);
    // Months outside 1…12 are undefined too, and stay all zero.
    if (r == 0 || m < 1 || m > 12)
        return cal;
    cal.defined = true;
    const int days = DaysInMonth(m, y);
    for (int k = 1; k <= days; ++k) {
        // i counts cells from the Monday of the first week. With the first on a Wednesday (r=3),
        // day 1 gets i=3 (week 0, row 2), day 5 gets i=7 (Sunday, row 6), and day 6 gets i=8 (week
        // 1, row 0).
        const int i = r + k - 1;
        const int week = (i - 1) / 7;
        const int row = (i % 7 == 0) ? 6 : (i % 7) - 1;
        if (week < MonthCalendar::Weeks)
            cal.day[size_t(row)][size_t(week)] = k;
    }
    return cal;
}

int RoundNearest(double x)
{
    // Halves to the even neighbour: 10,5 days are 10.
    const int saved = std::fegetround();
    // Forces round-to-nearest for this call and restores the caller's mode afterwards.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(saved);
    // Clamped so the conversion to int cannot overflow.
    if (r > 2e9)
        return 2000000000;
    if (r < -2e9)
        return -2000000000;
    return int(r);
}

void AddToDate(int &d, int &m, int &y, double n, DateUnit unit)
{
    switch (unit) {
    case DateUnit::Days:
    case DateUnit::Weeks: {
        // Weeks become days before rounding: 1,5 weeks is 10,5 days, which gives 10. The loops
        // stop once the year leaves the range, and the caller's check then rejects the date.
        int steps = RoundNearest(unit == DateUnit::Weeks ? n * 7 : n);
        for (; steps > 0 && y <= LastYear; --steps)
            NextDay(d, m, y);
        for (; steps < 0 && y >= FirstYear; ++steps)
            previousDay(d, m, y);
        break;
    }
    case DateUnit::Months: {
        // Whole months by truncation: the fraction is added as days below, so
        // rounding the months as well would count it twice (1,5 months is one
        // month and 16 days, not two months and 16 days).
        const int months = int(std::trunc(std::fmax(std::fmin(n, 1e6), -1e6)));
        // Months are counted from year 0. For 15/11/2023 plus 3, total = 2023·12 + 10 + 3 = 24289,
        // which gives February 2024.
        const int total = (y * 12 + (m - 1)) + months;
        y = total / 12;
        m = total % 12 + 1;
        // A total before year 0 becomes year −1, which validDate rejects.
        if (total < 0) {
            y = -1;
            m = 1;
        }
        // The fraction is taken as days of 31: 0,5 month gives 15,5, which rounds to 16.
        d += RoundNearest(FracPart(n) * 31);
        if (n >= 0) {
            // Spilling past the month's end moves on one month: 31/01/2023 plus 1 month is 31 in
            // February, which becomes 3/03/2023.
            if (d > DaysInMonth(m, y)) {
                d -= DaysInMonth(m, y);
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        } else {
            // Backward a day past the month's end stays on its last day
            // (31/03 − 1 month is the end of February).
            if (d > DaysInMonth(m, y))
                d = DaysInMonth(m, y);
            // A negative fraction can push the day below 1, so the days are borrowed from the
            // month before.
            if (d < 1) {
                if (--m < 1) {
                    m = 12;
                    --y;
                }
                d += DaysInMonth(m, y);
            }
        }
        break;
    }
    case DateUnit::Years:
        // 29 February becomes 28 first, so the result exists in any year.
        if (d == 29 && m == 2)
            d = 28;
        y += RoundNearest(std::fmax(std::fmin(n, 1e6), -1e6));
        break;
    }
}

DateCalcResult AddToDateText(const QString &dateText, const QString &quantityText, DateUnit unit)
{
    DateCalcResult r;
    int d, m, y;
    if (!readDate(dateText, d, m, y)) {
        r.error = QStringLiteral("Data errata");
        return r;
    }
    double n = 0;
    // The quantity is read at code 10, and infinities and NaN are refused.
    if (!ParseNumber(quantityText, 10, n) || !std::isfinite(n)) {
        r.error = QStringLiteral("N° di giorni/mesi errato");
        return r;
    }
    // A count that leaves the calendar's years is as wrong as an unreadable one.
    const double limitDays = 1.1e6;
    // Months count as 31 days and years as 366, so the limit allows about 35483 months or 3005
    // years.
    const double perUnit = unit == DateUnit::Days ? 1 : unit == DateUnit::Weeks ? 7 : unit == DateUnit::Months ? 31 : 366;
    if (std::fabs(n) * perUnit > limitDays) {
        r.error = QStringLiteral("N° di giorni/mesi errato");
        return r;
    }
    AddToDate(d, m, y, n, unit);
    // Rejects a result that left years 1…2899.
    if (!validDate(d, m, y)) {
        r.error = QStringLiteral("N° di giorni/mesi errato");
        return r;
    }
    r.ok = true;
    r.d = d;
    r.m = m;
    r.y = y;
    r.text = DateText(d, m, y);
    return r;
}

int DateDistanceDays(int d1, int m1, int y1, int d2, int m2, int y2)
{
    int sign = 1;
    // Orders the dates by dayKey so the earlier comes first, and keeps the sign for the result.
    if (dayKey(d2, m2, y2) < dayKey(d1, m1, y1)) {
        std::swap(d1, d2);
        std::swap(m1, m2);
        std::swap(y1, y2);
        sign = -1;
    }
    int days = 0;
    // Within the same or the next year the keys are compared directly. Otherwise the count runs to
    // 31/12 of the first year plus one day, then whole years by leap rule, then from 1/01 of the
    // last year.
    if (y2 - y1 < 2) {
        days = DaysBetween(DateKey(d1, m1, y1), DateKey(d2, m2, y2));
    } else {
        days = DaysBetween(DateKey(d1, m1, y1), DateKey(31, 12, y1)) + 1;
        for (int y = y1 + 1; y < y2; ++y)
            days += IsLeapYear(y) ? 366 : 365;
        days += DaysBetween(DateKey(1, 1, y2), DateKey(d2, m2, y2));
    }
    return sign * days;
}

DateCalcResult DateDistanceText(const QString &date1, const QString &date2, DateUnit unit)
{
    DateCalcResult r;
    int d1, m1, y1, d2, m2, y2;
    if (!readDate(date1, d1, m1, y1) || !readDate(date2, d2, m2, y2)) {
        r.error = QStringLiteral("Data errata");
        return r;
    }
    r.ok = true;
    const int days = DateDistanceDays(d1, m1, y1, d2, m2, y2);
    // Months and years come from the fields, with the dates in their given order, so 15/01 to
    // 15/03 is exactly 2 months; only weeks derive from the day count.
    switch (unit) {
    case DateUnit::Days:
        r.text = FormatNumber(1, false, days);
        break;
    case DateUnit::Weeks:
        r.text = FormatNumber(12, false, days / 7.0);
        break;
    case DateUnit::Months:
        r.text = FormatNumber(12, false, 12.0 * (y2 - y1) + (m2 - m1) + (d2 - d1) / 31.0);
        break;
    case DateUnit::Years:
        r.text = FormatNumber(12, false, double(y2 - y1) + (m2 - m1) / 12.0 + (d2 - d1) / 365.0);
        break;
    }
    return r;
}
