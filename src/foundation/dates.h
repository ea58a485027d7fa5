#pragma once
// Dates written day/month/year, the integer date key (d + 35·m + 500·y, 0 for
// no date) used for comparisons, Italian month names, and today's date
// captured at start-up. Date-time values are day numbers counted from
// 30 December 1899 (day 0), the fraction being the time of day.
#include <QString>

// --- setting read here, edited in the system data window ------------------
// Dates written with two-digit years ("DD/MM/YY"); default off.
bool TwoDigitYear();
void SetTwoDigitYear(bool on);
// Restores the default; for tests.
void ResetDateSettings();

// --- today ----------------------------------------------------------------
// Stores today's day, month and year from the machine's clock.
void CaptureToday();
// Today as captured (captured on first use when CaptureToday was never called).
int TodayDay();
int TodayMonth();
int TodayYear();
// Fixes today to a given date; for tests.
void SetToday(int d, int m, int y);
// Forgets the captured date (the next use captures it again); for tests.
void ResetToday();

// --- keys -----------------------------------------------------------------
int DateKey(int d, int m, int y);
// 0 when d or m is 0, else DateKey.
int DateKeyChecked(int d, int m, int y);
// Key of a date-time value; 0 when the value is zero.
int DateKeyOf(double dateTime);
// Key of ParseDate(text); 0 when blank, unreadable or not a calendar date.
int DateKeyOfText(const QString &text);
void SplitDateKey(int key, int &d, int &m, int &y);
// DateText of the key's parts, empty for key <= 0.
QString DateKeyText(int key);
// Date text → its key written as digits, empty for no date (sorts date columns as numbers).
QString DateKeyDigits(const QString &dateText);
// Digits of a key → DateKeyText of it.
QString DateFromKeyDigits(const QString &keyDigits);

// --- texts ----------------------------------------------------------------
// Reads a date: month names, digit-only forms ("1204", "120408", "12042008"),
// any non-digit as separator, blank parts from today. The day is not checked
// against the month (DateText does that).
bool ParseDate(const QString &text, int &d, int &m, int &y);
// "DD/MM/YYYY" (or "DD/MM/YY"); empty when the month or day is out of range.
QString DateText(int d, int m, int y);
// DateText of ParseDate after skipping leading words ("il 3/4/08"); on failure
// shows an error and returns the text unchanged.
QString NormaliseDateText(const QString &text);
// Trimmed; empty stays empty; else NormaliseDateText.
QString NormaliseDateTextTrim(const QString &text);
// Date-time value → "DD/MM/YYYY", empty for values <= 1.
QString DateToText(double dateTime);
// Date-time value of a date; an invalid date gives 1 January 2001.
double MakeDate(int d, int m, int y);
// Day number → day, month, year; false for values before year 1.
bool SplitDateTime(double dateTime, int &d, int &m, int &y);
// 1–12 → "Gennaio" … "Dicembre"; other numbers → empty.
QString MonthName(int m);

// --- calendar -------------------------------------------------------------
// 0–30 → 2000–2030; 31–99 → 1931–1999; 100–2899 unchanged; 2900 and above → 2899.
int ExpandYear(int y);
// Julian rule before 1582, Gregorian from 1582.
bool IsLeapYear(int y);
int DaysInMonth(int m, int y);
void NextDay(int &d, int &m, int &y);
// Days stepped from key1 until key2 is reached; 0 when key2 is earlier or either is no date.
int DaysBetween(int key1, int key2);
// How many days, at most `max`, can be stepped from the start while the date
// stays at or before the limit.
int CountDaysUpTo(int startKey, int limitKey, int max);
