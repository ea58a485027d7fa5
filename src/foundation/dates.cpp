/*
 * Keeps the date setting and a cached today in file-level state, and converts between
 * day/month/year parts, texts, integer keys and day-number date-time values. Text is read by
 * ParseDate, which fills blank parts from today, and then checked and formatted by DateText; keys
 * come from DateKey of the parts. Today is read from the clock once, on first use, unless SetToday
 * fixes it, so every parse in a run sees the same date. DaysBetween and CountDaysUpTo walk the
 * calendar with NextDay, jumping whole years while the day is on or before the 28th.
 */
#include "foundation/dates.h"

#include <QDate>

#include <algorithm>
#include <climits>

#include <cmath>

#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace {

// Read by DateText; written only through SetTwoDigitYear and ResetDateSettings.
bool g_twoDigitYear = false;

// Cleared by ResetToday so that the next Today call reads the clock again.
bool g_todayCaptured = false;
int g_todayD = 0, g_todayM = 0, g_todayY = 0;

void ensureToday()
{
    if (!g_todayCaptured)
        CaptureToday();
}

// Day 0 of date-time values.
const QDate kDayZero(1899, 12, 30);

// Reads a run of digits; false when empty or too large for a date part.
bool digitsToInt(const QString &s, int &out)
{
    // Nine digits at most (999999999) always fit in an int, so toInt cannot overflow.
    if (s.isEmpty() || s.size() > 9 || !AllDigits(s))
        return false;
    out = s.toInt();
    return true;
}

QString zeroPad(int n, int width)
{
    // Example: zeroPad(7, 2) is "07". A longer number is never cut: zeroPad(2008, 2) stays "2008".
    return QString::number(n).rightJustified(width, u'0');
}

} // namespace

bool TwoDigitYear()
{
    return g_twoDigitYear;
}

void SetTwoDigitYear(bool on)
{
    g_twoDigitYear = on;
}

void ResetDateSettings()
{
    g_twoDigitYear = false;
}

void CaptureToday()
{
    // All three parts come from one QDate, so they always belong to the same day.
    const QDate t = QDate::currentDate();
    g_todayD = t.day();
    g_todayM = t.month();
    g_todayY = t.year();
    g_todayCaptured = true;
}

int TodayDay()
{
    ensureToday();
    return g_todayD;
}

int TodayMonth()
{
    ensureToday();
    return g_todayM;
}

int TodayYear()
{
    ensureToday();
    return g_todayY;
}

void SetToday(int d, int m, int y)
{
    g_todayD = d;
    g_todayM = m;
    g_todayY = y;
    g_todayCaptured = true;
}

void ResetToday()
{
    g_todayCaptured = false;
}

int DateKey(int d, int m, int y)
{
    // Parts from a damaged file can be anything: the key saturates instead of overflowing.
    const qint64 k = qint64(d) + 35 * qint64(m) + 500 * qint64(y);
    return int(std::clamp<qint64>(k, INT_MIN, INT_MAX));
}

int DateKeyChecked(int d, int m, int y)
{
    // A zero day or month means no date; a zero year alone still gives a key.
    if (d == 0 || m == 0)
        return 0;
    return DateKey(d, m, y);
}

int DateKeyOf(double dateTime)
{
    if (IsZero(dateTime))
        return 0;
    int d, m, y;
    if (!SplitDateTime(dateTime, d, m, y))
        return 0;
    return DateKey(d, m, y);
}

int DateKeyOfText(const QString &text)
{
    if (IsBlank(text))
        return 0;
    int d, m, y;
    // Readable text that is not a calendar date also gives 0: "31/04/2008" parses, but DateText
    // rejects day 31 of April.
    if (!ParseDate(text, d, m, y) || DateText(d, m, y).isEmpty())
        return 0;
    return DateKey(d, m, y);
}

void SplitDateKey(int key, int &d, int &m, int &y)
{
    // Example: 1004143 gives y = 2008, remainder 143, m = 4, d = 3.
    y = key / 500;
    m = (key % 500) / 35;
    d = (key % 500) % 35;
}

QString DateKeyText(int key)
{
    if (key <= 0)
        return QString();
    int d, m, y;
    SplitDateKey(key, d, m, y);
    return DateText(d, m, y);
}

QString DateKeyDigits(const QString &dateText)
{
    const int key = DateKeyOfText(dateText);
    return key == 0 ? QString() : FormatNumber(0, true, key);
}

QString DateFromKeyDigits(const QString &keyDigits)
{
    return DateKeyText(ParseIntQuiet(keyDigits));
}

bool ParseDate(const QString &text, int &d, int &m, int &y)
{
    QString s = TrimText(text);
    d = m = y = 0;

    // Month names become their number.
    const QString up = UpperText(s);
    // The first month, in calendar order, whose name appears anywhere in the text wins. The text
    // becomes upper case with the name replaced by two digits, so "3 marzo 2008" becomes "3 03
    // 2008".
    for (int i = 1; i <= 12; ++i) {
        const QString name = UpperText(MonthName(i));
        const qsizetype p = up.indexOf(name);
        if (p >= 0) {
            s = up;
            s.replace(p, name.size(), zeroPad(i, 2));
            break;
        }
    }

    // Digits only: the separators are implied by the length.
    if (AllDigits(s)) {
        // Traces: "1204" becomes "1/2/04", "12408" becomes "12/4/08", "120408" becomes "12/04/08"
        // and "12042008" becomes "12/04/2008". Other lengths stay as one part, the day.
        switch (s.size()) {
        case 3:
        case 4:
            s = s.left(1) + u'/' + s.mid(1, 1) + u'/' + s.mid(2);
            break;
        case 5:
            s = s.left(2) + u'/' + s.mid(2, 1) + u'/' + s.mid(3);
            break;
        case 6:
        case 8:
            s = s.left(2) + u'/' + s.mid(2, 2) + u'/' + s.mid(4);
            break;
        default:
            break;
        }
    }

    // Any non-digit becomes a separator, so "3-4.08" reads as "3/4/08".
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(s[i] >= u'0' && s[i] <= u'9'))
            s[i] = u'/';

    const int defaults[3] = {TodayDay(), TodayMonth(), TodayYear()};
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const QString part = SplitAt(s, u'/');
        if (IsBlank(part))
            parts[i] = defaults[i];
        else if (!digitsToInt(part, parts[i]))
            return false;
    }
    d = parts[0];
    m = parts[1];
    // Only the year is expanded: "08" gives 2008 and "45" gives 1945.
    y = ExpandYear(parts[2]);
    return true;
}

QString DateText(int d, int m, int y)
{
    // Uses DaysInMonth, so 29/02/1900 is rejected and 29/02/2000 is accepted.
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(m, y))
        return QString();
    const QString year = TwoDigitYear() ? zeroPad(y % 100, 2) : zeroPad(y, 4);
    return zeroPad(d, 2) + u'/' + zeroPad(m, 2) + u'/' + year;
}

QString NormaliseDateText(const QString &text)
{
    // Skips leading text up to the first space, "-", ".", "/" or digit. For "il 3/4/08", "i" and
    // "l" are skipped and parsing starts at " 3/4/08".
    qsizetype start = 0;
    while (start < text.size()) {
        const QChar c = text[start];
        if (c == u' ' || c == u'-' || c == u'.' || c == u'/' || (c >= u'0' && c <= u'9'))
            break;
        ++start;
    }
    int d, m, y;
    QString out;
    if (ParseDate(text.mid(start), d, m, y))
        out = DateText(d, m, y);
    // A day beyond the month's end is as wrong as an unreadable text.
    if (out.isEmpty()) {
        // The original text is returned untouched, not trimmed, so the caller still shows what was
        // typed.
        ShowError(QStringLiteral("Data \"") + text + QStringLiteral("\" errata"));
        return text;
    }
    return out;
}

QString NormaliseDateTextTrim(const QString &text)
{
    const QString t = TrimText(text);
    if (t.isEmpty())
        return QString();
    return NormaliseDateText(t);
}

bool SplitDateTime(double dateTime, int &d, int &m, int &y)
{
    d = m = y = 0;
    // The 4.0e6-day bound keeps addDays within range. floor sends negative fractions to the
    // earlier day, so -0.5 gives day -1, 29 December 1899.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 4.0e6)
        return false;
    const QDate date = kDayZero.addDays(qint64(std::floor(dateTime)));
    if (!date.isValid() || date.year() < 1)
        return false;
    d = date.day();
    m = date.month();
    y = date.year();
    return true;
}

QString DateToText(double dateTime)
{
    // Written as !(x > 1) so that NaN is caught as well; values up to 1 (30 and 31 December 1899)
    // count as no date.
    if (!(dateTime > 1))
        return QString();
    int d, m, y;
    if (!SplitDateTime(dateTime, d, m, y))
        return QString();
    return DateText(d, m, y);
}

double MakeDate(int d, int m, int y)
{
    // QDate takes year, month, day. Example: MakeDate(1, 1, 1900) returns 2.
    QDate date(y, m, d);
    if (!date.isValid() || y < 1)
        date = QDate(2001, 1, 1);
    return double(kDayZero.daysTo(date));
}

QString MonthName(int m)
{
    static const char *const names[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                        "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    if (m < 1 || m > 12)
        return QString();
    return QString::fromLatin1(names[m - 1]);
}

int ExpandYear(int y)
{
    if (y >= 0 && y <= 30)
        return 2000 + y;
    if (y >= 31 && y <= 99)
        return 1900 + y;
    // Years at or above 2900 are capped to 2899; negative years pass through unchanged.
    if (y >= 2900)
        return 2899;
    return y;
}

bool IsLeapYear(int y)
{
    if (y < 1582)
        return y % 4 == 0;
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int m, int y)
{
    switch (m) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        // February, and any month number outside 1–12, gets 28 or 29 days.
        return IsLeapYear(y) ? 29 : 28;
    }
}

void NextDay(int &d, int &m, int &y)
{
    ++d;
    if (d > DaysInMonth(m, y)) {
        d = 1;
        ++m;
        if (m > 12) {
            m = 1;
            ++y;
        }
    }
}

namespace {

bool onOrBefore28th(int d, int m)
{
    return m >= 1 && m <= 12 && d >= 1 && d <= 28;
}

// Days from a date on or before the 28th to the same date a year later: 366
// when a 29 February lies between.
int daysInYearFrom(int m, int y)
{
    // Example: from 10/01/2008 the year crosses 29/02/2008, so 366. From 10/03/2008 it crosses
    // February 2009, so 365.
    return 365 + ((m <= 2 ? IsLeapYear(y) : IsLeapYear(y + 1)) ? 1 : 0);
}

} // namespace

int DaysBetween(int key1, int key2)
{
    if (key1 <= 0 || key2 <= 0 || key2 < key1)
        return 0;
    int d, m, y;
    SplitDateKey(key1, d, m, y);
    qint64 n = 0;
    // Day by day to a real date on or before the 28th, then whole years while
    // the same date a year later is still before key2, then day by day: keys
    // from damaged files may lie millions of years apart.
    while (DateKey(d, m, y) < key2 && !onOrBefore28th(d, m)) {
        NextDay(d, m, y);
        ++n;
    }
    if (onOrBefore28th(d, m)) {
        // Stops while a year's jump would still land before key2; the last year's days are counted
        // one by one below.
        while (DateKey(d, m, y + 1) < key2) {
            n += daysInYearFrom(m, y);
            ++y;
        }
    }
    while (DateKey(d, m, y) < key2) {
        NextDay(d, m, y);
        ++n;
    }
    return int(std::min<qint64>(n, INT_MAX));
}

int CountDaysUpTo(int startKey, int limitKey, int max)
{
    int d, m, y;
    SplitDateKey(startKey, d, m, y);
    int n = 0;
    // Whole years at a time where they fit, as in DaysBetween.
    for (;;) {
        // Example: start 30/12/2020, limit 01/01/2021, max 10. The day is past the 28th, so no
        // year jump. Steps to 31/12 and 01/01 count n = 2; the step to 02/01 passes the limit, so
        // the result is 2.
        if (onOrBefore28th(d, m) && DateKey(d, m, y + 1) <= limitKey && qint64(n) + daysInYearFrom(m, y) <= max) {
            n += daysInYearFrom(m, y);
            ++y;
            continue;
        }
        // With max 0 or less, the loop stops here at once and returns 0.
        if (n >= max)
            break;
        NextDay(d, m, y);
        if (DateKey(d, m, y) > limitKey)
            break;
        ++n;
    }
    return n;
}
