#pragma once
// The perpetual calendar and the date arithmetic of the date calculator:
// weekday of the first of a month, the month laid out in weeks, adding days,
// weeks, months or years to a date, and the distance between two dates.
#include <QString>

#include <array>

// Units of the calculator, in the order of its option group.
enum class DateUnit { Days = 0, Weeks = 1, Months = 2, Years = 3 };

// "Giorni", "Settimane", "Mesi", "Anni".
QString DateUnitName(DateUnit unit);
// The unit named by "giorni", "settimane", "mesi", "anni" (any case); false when none.
bool DateUnitFromName(const QString &name, DateUnit &unit);

// Weekday of the first day of month m of year y: 1 Monday … 7 Sunday, or 0
// for October 1582 (the calendar reform: undefined).
int WeekdayOfFirst(int m, int y);

// The month laid out as the calculator's grid: rows Monday … Sunday, columns
// the six weeks; 0 where there is no day. All zero for an undefined month.
struct MonthCalendar
{
    static constexpr int Weekdays = 7;
    static constexpr int Weeks = 6;
    std::array<std::array<int, Weeks>, Weekdays> day{}; // [row][week]
    bool defined = false;
};
MonthCalendar BuildMonthCalendar(int m, int y);

// RoundNearest as the calculator uses it: halves away from zero.
int RoundNearest(double x);

// Adds n units to a date (in/out). Negative counts go backward: months and
// years are subtracted the way adding does it forward (31/03 − 1 month is the
// last day of February).
void AddToDate(int &d, int &m, int &y, double n, DateUnit unit);

// Result of a calculation as the window shows it: the text for the result
// field, or the error message (without "Errore: ").
struct DateCalcResult
{
    bool ok = false;
    QString text;
    QString error;
    int d = 0, m = 0, y = 0; // the date the calendar follows (adding), else 0
};

// "Data" mode: the date text plus the quantity text (read at code 10).
// Errors: "Data errata", "N° di giorni/mesi errato".
DateCalcResult AddToDateText(const QString &dateText, const QString &quantityText, DateUnit unit);

// Days from date 1 to date 2 (negative when date 2 is earlier), by the
// calculator's rule of whole years between.
int DateDistanceDays(int d1, int m1, int y1, int d2, int m2, int y2);
// Distance mode: the result text in the unit (days code 1, the others code 12).
// Error: "Data errata".
DateCalcResult DateDistanceText(const QString &date1, const QString &date2, DateUnit unit);
