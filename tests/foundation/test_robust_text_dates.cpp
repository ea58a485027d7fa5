// Dates and text routines fed odd and random input: never a crash, a hang or
// an out-of-range result.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "foundation/dates.h"
#include "foundation/text.h"
#include "support/testenv.h"

using quarztest::Dialogs;

namespace {

// Works like the number tests' generator, with one difference. When the first pick lands on 0, one
// chance in the alphabet's size, the character is any UTF-16 unit, lone surrogates and controls
// included. Otherwise a second pick chooses from alphabet, which must not be empty.
QString randomText(std::mt19937 &rng, int maxLength, const QString &alphabet)
{
    std::uniform_int_distribution<int> len(0, maxLength);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    std::uniform_int_distribution<int> any(0, 0xFFFF);
    QString s;
    for (int i = 0, n = len(rng); i < n; ++i)
        s += pick(rng) == 0 ? QChar(char16_t(any(rng))) : alphabet[pick(rng)];
    return s;
}

class RobustDates : public ::testing::Test
{
protected:
    // Pins today to a fixed day so that results depending on the current date repeat. TearDown
    // restores it along with the date settings and clears captured warnings.
    void SetUp() override { SetToday(15, 6, 2026); }
    void TearDown() override
    {
        ResetToday();
        ResetDateSettings();
        Dialogs().clear();
    }
};

} // namespace

TEST_F(RobustDates, RandomTextsReadAsCalendarDatesOrNothing)
{
    std::mt19937 rng(2026u);
    // Digits, date separators, letters from month names and whitespace, so some of the texts read
    // as dates.
    const QString alphabet = QStringLiteral("0123456789/-. marzoGENNAIOdicembre\t\r\n");
    for (int i = 0; i < 5000; ++i) {
        const QString text = randomText(rng, 40, alphabet);
        int d = 0, m = 0, y = 0;
        // A successful read gives a year in 0..2899.
        if (ParseDate(text, d, m, y)) {
            EXPECT_GE(y, 0) << text.toStdString();
            EXPECT_LE(y, 2899) << text.toStdString();
        }
        // d, m and y stay 0 when the read fails. A nonzero key must render as the same text as the
        // parsed parts, so DateKeyOfText has to agree with ParseDate.
        const QString shown = DateText(d, m, y);
        const int key = DateKeyOfText(text);
        if (key != 0) {
            int kd, km, ky;
            SplitDateKey(key, kd, km, ky);
            EXPECT_EQ(DateText(kd, km, ky), shown) << text.toStdString();
        }
        NormaliseDateTextTrim(text);
    }
}

TEST_F(RobustDates, ExtremeNumbersAsDateParts)
{
    // 14 values per part give 2744 combinations. DateText must be empty or at least 8 characters,
    // and the other calls only have to return.
    const int values[] = {INT_MIN, INT_MIN + 1, -1000000, -1, 0, 1, 12, 13, 31, 32, 2899, 2900, 1000000000, INT_MAX};
    for (int d : values)
        for (int m : values)
            for (int y : values) {
                const QString t = DateText(d, m, y);
                EXPECT_TRUE(t.isEmpty() || t.size() >= 8);
                MonthName(m);
                ExpandYear(y);
                DaysInMonth(m, y);
                DateKeyChecked(d, m, y);
                MakeDate(d, m, y);
            }
    // Extreme, negative and NaN day values: both calls must only return.
    for (double v : {0.0, -1.0, 1e308, -1e308, 4.9e-324, 2958465.99, 1e6, -693594.0, std::nan("")}) {
        DateToText(v);
        DateKeyOf(v);
    }
}

TEST_F(RobustDates, DateKeysOfAbsurdPartsStayInRange)
{
    // Parts beyond any calendar (a damaged file's numbers) give a key without
    // overflowing; the key is never negative for non-negative parts.
    EXPECT_GE(DateKey(INT_MAX, INT_MAX, INT_MAX), 0);
    // Non-negative parts give a non-negative key and negative parts a non-positive one, even at
    // the int limits, so the key arithmetic must not overflow.
    EXPECT_GE(DateKey(1, 1, 5000000), 0);
    EXPECT_LE(DateKey(INT_MIN, INT_MIN, INT_MIN), 0);
    // key = day + 35 × month + 500 × year. The largest day-month part, 31 + 35 × 12 = 451, stays
    // under 500, so keys sort in date order.
    EXPECT_EQ(DateKey(31, 12, 2026), 31 + 35 * 12 + 500 * 2026);
}

TEST_F(RobustDates, CountingDaysBetweenFarKeysFinishes)
{
    // Keys from damaged files: counting days one by one over millions of
    // years must still finish, and give the calendar's count.
    const int today = DateKey(15, 6, 2026);
    // A year span that contains a leap day counts 366; the same span starting after it counts 365.
    EXPECT_EQ(DaysBetween(DateKey(15, 6, 2025), today), 365);
    EXPECT_EQ(DaysBetween(DateKey(1, 3, 2000), DateKey(1, 3, 2001)), 365);
    EXPECT_EQ(DaysBetween(DateKey(28, 2, 2000), DateKey(28, 2, 2001)), 366);
    // The same count as stepping one day at a time, from any key.
    std::mt19937 rng(5u);
    // Random keys run up to the end of 2100. Every third pair is kept within 2000 of each other so
    // short spans are covered; the rest may lie far apart.
    std::uniform_int_distribution<int> key(1, DateKey(31, 12, 2100));
    for (int i = 0; i < 300; ++i) {
        int a = key(rng), b = key(rng);
        if (i % 3 == 0)
            b = a + key(rng) % 2000;
        if (b < a)
            std::swap(a, b);
        int d, m, y;
        SplitDateKey(a, d, m, y);
        int stepped = 0;
        // Reference count: step one day at a time until the key reaches b.
        while (DateKey(d, m, y) < b) {
            NextDay(d, m, y);
            ++stepped;
        }
        ASSERT_EQ(DaysBetween(a, b), stepped) << a << " " << b;
        // Odd rounds leave the count uncapped (INT_MAX) and even ones cap it at 500. CountDaysUpTo
        // counts the days after a up to b, stopping at max.
        const int max = i % 2 ? INT_MAX : 500;
        SplitDateKey(a, d, m, y);
        int counted = 0;
        while (counted < max) {
            NextDay(d, m, y);
            if (DateKey(d, m, y) > b)
                break;
            ++counted;
        }
        ASSERT_EQ(CountDaysUpTo(a, b, max), counted) << a << " " << b << " " << max;
    }
    // Up to INT_MAX the count must finish and be positive. Backwards it is 0, and a cap of 1000
    // returns exactly 1000.
    EXPECT_GT(DaysBetween(1, INT_MAX), 0);
    EXPECT_GT(DaysBetween(today, INT_MAX), 0);
    EXPECT_EQ(DaysBetween(INT_MAX, today), 0);
    EXPECT_EQ(CountDaysUpTo(today, INT_MAX, 1000), 1000);
    EXPECT_GT(CountDaysUpTo(1, INT_MAX, INT_MAX), 0);
}

TEST(RobustText, RoutinesOnOddTexts)
{
    std::mt19937 rng(17u);
    const QString alphabet = QStringLiteral("ab |#&-  \t\x01\r\n0123456789èÀ");
    // Empty, a single space, 100000 bars or spaces, NUL characters, a lone high surrogate and
    // 50000 letters.
    const QList<QString> fixed = {QString(), QStringLiteral(" "), QString(100000, QLatin1Char('|')),
                                  QString(100000, QLatin1Char(' ')), QString(3, QChar(0)),
                                  QString(QChar(0xD800)) + QStringLiteral("x"), QString(50000, QLatin1Char('a'))};
    QList<QString> texts = fixed;
    for (int i = 0; i < 2000; ++i)
        texts << randomText(rng, 60, alphabet);
    for (const QString &t : texts) {
        CleanLine(t);
        TitleCase(t);
        SortKey(t);
        NameWithNumber(t, INT_MIN);
        TextBeforeHash(t);
        // Extreme widths. Only PadRight's result is checked, and it must not exceed the width
        // asked.
        PadLeft(t, INT_MAX);
        PadLeft(t, INT_MIN);
        PadRight(t, INT_MIN);
        EXPECT_LE(PadRight(t, 300).size(), 300);
        Interleave(t.left(1000), QStringLiteral("-"));
        ReplaceAll(t, QStringLiteral(" "), QStringLiteral("  "));
        ReplaceAll(t, QString(), QStringLiteral("x"));
        ReplaceAll(t, QStringLiteral("a"), QString());
        DoubleAmpersand(t);
        CompareForSort(true, true, t, t.left(3));
        CompareForSort(false, false, t, QString());
        QString rest = t;
        // The guard ends the loop after 200000 calls, so a NextIntField that stops consuming fails
        // the isEmpty check instead of hanging. The same guard bounds WrapTake below, whose text
        // must not grow for any width, zero and negatives included.
        for (int guard = 0; !rest.isEmpty() && guard < 200000; ++guard)
            NextIntField(rest);
        EXPECT_TRUE(rest.isEmpty());
        QString wrap = t;
        for (int width : {INT_MIN, -1, 0, 1, 7}) {
            QString w = wrap;
            for (int guard = 0; !TrimText(w).isEmpty() && guard < 200000; ++guard)
                WrapTake(w, width);
            EXPECT_LE(w.size(), t.size());
        }
    }
    for (int c : {INT_MIN, -1, 0, 0xFFFFFF, INT_MAX})
        for (int delta : {-300, -255, 0, 255, 300}) {
            // Any colour and delta must give a 24-bit colour, 0..0xFFFFFF.
            const int s = ShadeColour(c, delta);
            EXPECT_GE(s, 0);
            EXPECT_LE(s, 0xFFFFFF);
        }
    // The full int range leaves INT_MIN as it is.
    EXPECT_EQ(Clamp(INT_MIN, INT_MIN, INT_MAX), INT_MIN);
}
