/*
 * Checks the date helpers: parsing free text into day, month and year, expanding two-digit years,
 * leap years across the Julian and Gregorian rules, sortable date keys, and serial day numbers and
 * their text. The fixture sets today to 15 June 2026 before each test, so blank or partial dates
 * are completed from that date. The test that changes date settings calls ResetDateSettings at its
 * end. NormaliseDateText reports bad dates through quarztest::Dialogs, which the test inspects.
 */
#include "support/testenv.h"

#include "foundation/dates.h"

using quarztest::Dialogs;

namespace {

class Dates : public ::testing::Test
{
protected:
    // Without a fixed today, the values filled in for missing parts would change with the clock.
    void SetUp() override { SetToday(15, 6, 2026); }
};

struct ParseCase
{
    const char *text;
    bool ok;
    int d, m, y;
};

} // namespace

TEST_F(Dates, ParseDateForms)
{
    // Digit runs are split by length: "1204" as 1, 2, 04; "123" as 1, 2, 3; "12345" as 12, 3, 45.
    // Two-digit years then follow ExpandYear, so 45 gives 1945 and 30 gives 2030. An empty middle
    // part takes the current month and a fourth part is ignored. ParseDate does not check that the
    // day exists in its month, as 31/02/2008 shows.
    const ParseCase cases[] = {
        {"3/4", true, 3, 4, 2026},
        {"", true, 15, 6, 2026},
        {"  ", true, 15, 6, 2026},
        {"3 marzo 08", true, 3, 3, 2008},
        {"1 DICEMBRE", true, 1, 12, 2026},
        {"Settembre 2001", true, 9, 2001, 2026}, // the month name becomes the first part
        {"31/02/2008", true, 31, 2, 2008},
        {"1204", true, 1, 2, 2004},
        {"123", true, 1, 2, 2003},
        {"12345", true, 12, 3, 1945},
        {"120408", true, 12, 4, 2008},
        {"12042008", true, 12, 4, 2008},
        {"1234567", true, 1234567, 6, 2026}, // seven digits get no separators
        {"3-4-99", true, 3, 4, 1999},
        {"3.4.1850", true, 3, 4, 1850},
        {"3//08", true, 3, 6, 2008},
        {"5/6/7/8", true, 5, 6, 2007},
        {"3/4/31", true, 3, 4, 1931},
        {"3/4/30", true, 3, 4, 2030},
        {"3/4/5000", true, 3, 4, 2899},
        {"99999999999/1/1", false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        int d = -1, m = -1, y = -1;
        const bool ok = ParseDate(QString::fromUtf8(c.text), d, m, y);
        EXPECT_EQ(ok, c.ok) << c.text;
        // The fields are compared only when both results succeed; a mismatch in ok alone is
        // already reported above.
        if (ok && c.ok) {
            EXPECT_EQ(d, c.d) << c.text;
            EXPECT_EQ(m, c.m) << c.text;
            EXPECT_EQ(y, c.y) << c.text;
        }
    }
}

TEST_F(Dates, ExpandYearLimits)
{
    // From these pairs: 0 to 30 map into the 2000s, 31 to 99 into the 1900s, years from 100 up
    // stay as they are, and any year above 2899 becomes 2899.
    const int cases[][2] = {{0, 2000}, {30, 2030}, {31, 1931}, {99, 1999}, {100, 100},
                            {2899, 2899}, {2900, 2899}, {9999, 2899}};
    for (const auto &c : cases)
        EXPECT_EQ(ExpandYear(c[0]), c[1]) << c[0];
}

TEST_F(Dates, LeapYearsJulianThenGregorian)
{
    // 1500 is a leap year under the Julian rule of every fourth year; under the Gregorian rule,
    // 1700 is not and 1600 is.
    EXPECT_TRUE(IsLeapYear(1500));  // Julian rule
    EXPECT_FALSE(IsLeapYear(1700));
    EXPECT_TRUE(IsLeapYear(1600));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInMonth(2, 1500), 29);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(4, 2001), 30);
    EXPECT_EQ(DaysInMonth(13, 2000), 29); // any other number counts as February
}

TEST_F(Dates, DateTextChecksTheDayAndHonoursTwoDigitYears)
{
    EXPECT_EQ(DateText(5, 3, 2008), QStringLiteral("05/03/2008"));
    // An impossible date gives an empty string rather than a rolled-over date.
    EXPECT_EQ(DateText(31, 2, 2008), QString());
    EXPECT_EQ(DateText(29, 2, 2008), QStringLiteral("29/02/2008"));
    EXPECT_EQ(DateText(29, 2, 2009), QString());
    EXPECT_EQ(DateText(1, 13, 2008), QString());
    EXPECT_EQ(DateText(0, 1, 2008), QString());
    // This is a global setting, reset at the end so that later tests print four-digit years.
    SetTwoDigitYear(true);
    EXPECT_EQ(DateText(5, 3, 2008), QStringLiteral("05/03/08"));
    ResetDateSettings();
}

TEST_F(Dates, KeysOrderAndRoundTrip)
{
    // Keys sort in date order across month and year boundaries.
    EXPECT_LT(DateKey(31, 12, 2008), DateKey(1, 1, 2009));
    EXPECT_LT(DateKey(30, 4, 2008), DateKey(1, 5, 2008));
    int d, m, y;
    SplitDateKey(DateKey(31, 12, 2008), d, m, y);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(y, 2008);
    // 0 is the key of an invalid or empty date, and it prints as empty text.
    EXPECT_EQ(DateKeyChecked(0, 3, 2008), 0);
    EXPECT_EQ(DateKeyText(DateKey(1, 2, 2003)), QStringLiteral("01/02/2003"));
    EXPECT_EQ(DateKeyText(0), QString());
    EXPECT_EQ(DateKeyOfText(QStringLiteral("")), 0);
    EXPECT_EQ(DateKeyOfText(QStringLiteral("31/02/2008")), 0);
    EXPECT_EQ(DateKeyOfText(QStringLiteral("1/2/03")), DateKey(1, 2, 2003));
    EXPECT_EQ(DateKeyDigits(QStringLiteral("3/40/08")), QString());
    EXPECT_EQ(DateFromKeyDigits(DateKeyDigits(QStringLiteral("7/8/2009"))), QStringLiteral("07/08/2009"));
}

TEST_F(Dates, DayNumbers)
{
    EXPECT_EQ(MakeDate(1, 1, 1900), 2.0);
    EXPECT_EQ(MakeDate(31, 12, 1899), 1.0);
    // An impossible date gives the same day number as 1/1/2001.
    EXPECT_EQ(MakeDate(31, 2, 2008), MakeDate(1, 1, 2001));
    // The fraction of a day is dropped when a day number becomes text or a key, and day number 1
    // (31/12/1899) prints as empty.
    EXPECT_EQ(DateToText(MakeDate(5, 3, 2008) + 0.75), QStringLiteral("05/03/2008"));
    EXPECT_EQ(DateToText(1.0), QString());
    EXPECT_EQ(DateKeyOf(MakeDate(5, 3, 2008) + 0.5), DateKey(5, 3, 2008));
    EXPECT_EQ(DateKeyOf(0.0), 0);
}

TEST_F(Dates, StepsBetweenDays)
{
    int d = 28, m = 2, y = 2008;
    NextDay(d, m, y);
    EXPECT_EQ(DateKey(d, m, y), DateKey(29, 2, 2008));
    d = 31, m = 12, y = 2008;
    NextDay(d, m, y);
    EXPECT_EQ(DateKey(d, m, y), DateKey(1, 1, 2009));

    EXPECT_EQ(DaysBetween(DateKey(1, 1, 2008), DateKey(1, 1, 2009)), 366);
    // A reversed range or a zero key gives 0 rather than a negative count.
    EXPECT_EQ(DaysBetween(DateKey(1, 1, 2009), DateKey(1, 1, 2008)), 0);
    EXPECT_EQ(DaysBetween(DateKey(1, 1, 2009), 0), 0);
    // 25 to 31 December is 6 days, capped at the third argument when that is smaller.
    EXPECT_EQ(CountDaysUpTo(DateKey(25, 12, 2008), DateKey(31, 12, 2008), 100), 6);
    EXPECT_EQ(CountDaysUpTo(DateKey(25, 12, 2008), DateKey(31, 12, 2008), 3), 3);
}

TEST_F(Dates, MonthNames)
{
    EXPECT_EQ(MonthName(1), QStringLiteral("Gennaio"));
    EXPECT_EQ(MonthName(12), QStringLiteral("Dicembre"));
    // Outside 1 to 12 the name is empty.
    EXPECT_EQ(MonthName(0), QString());
    EXPECT_EQ(MonthName(13), QString());
}

TEST_F(Dates, NormaliseSkipsLeadingWordsAndReportsFailures)
{
    EXPECT_EQ(NormaliseDateText(QStringLiteral("il 3/4/08")), QStringLiteral("03/04/2008"));
    EXPECT_EQ(NormaliseDateText(QStringLiteral("Data: 3-4-2008")), QStringLiteral("03/04/2008"));
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());

    // An invalid date is returned unchanged, and exactly one error text is recorded.
    EXPECT_EQ(NormaliseDateText(QStringLiteral("31/02/2008")), QStringLiteral("31/02/2008"));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Data \"31/02/2008\" errata")});

    EXPECT_EQ(NormaliseDateTextTrim(QStringLiteral("   ")), QString());
    EXPECT_EQ(NormaliseDateTextTrim(QStringLiteral(" 1/2/3 ")), QStringLiteral("01/02/2003"));
}
