// Rounding and the formatter: format codes, grouping, blank-if-zero, time code.
#include "support/testenv.h"

#include <cmath>
#include <limits>

#include "foundation/numbers.h"

namespace {

// Resets the grouping and hidden-decimal settings before and after each test, so a test that
// switches them cannot affect the next one.
class NumberSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetNumberSettings(); }
    void TearDown() override { ResetNumberSettings(); }
};

struct FormatCase
{
    int code;
    bool blank;
    double value;
    const char *expected;
};

// Each mismatch reports the code, the blank flag and the value, so a failing case in a long list
// can be found.
void CheckFormats(std::initializer_list<FormatCase> cases)
{
    for (const FormatCase &c : cases)
        EXPECT_EQ(FormatNumber(c.code, c.blank, c.value), QString::fromUtf8(c.expected))
            << "code " << c.code << (c.blank ? " blank " : " ") << c.value;
}

} // namespace

using Rounding = NumberSettingsTest;

// Halves go up toward positive infinity, so -2.5 gives -2. A value a few millionths below a half
// counts as the half: 2.499995 gives 3, while 2.4999 gives 2.
TEST_F(Rounding, HalfUpWithNudgeInsideIntRange)
{
    const struct { double x, expected; } cases[] = {
        {2.5, 3},  {3.5, 4},   {0.5, 1},     {2.499995, 3}, {2.4999, 2}, {-2.5, -2},
        {-2.6, -3}, {-0.4, 0}, {1234.0, 1234}, {2147483647.2, 2147483647},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

// Beyond the int range exact halves go toward zero: 3000000000.5 gives 3000000000 and
// -3000000000.5 gives -3000000000. Anything above the half, such as .6 or 1e15 + 0.625, goes away
// from zero. Infinity and NaN come back unchanged.
TEST_F(Rounding, OutsideIntRangeExactHalvesGoTowardZero)
{
    EXPECT_EQ(RoundHalfUp(3000000000.5), 3000000000.0);
    EXPECT_EQ(RoundHalfUp(3000000000.6), 3000000001.0);
    EXPECT_EQ(RoundHalfUp(-3000000000.5), -3000000000.0);
    EXPECT_EQ(RoundHalfUp(-3000000000.6), -3000000001.0);
    EXPECT_EQ(RoundHalfUp(1e300), 1e300);
    EXPECT_EQ(RoundHalfUp(1e15 + 0.5), 1e15);
    EXPECT_EQ(RoundHalfUp(-(1e15 + 0.5)), -1e15);
    EXPECT_EQ(RoundHalfUp(1e15 + 0.625), 1e15 + 1);
    EXPECT_EQ(RoundHalfUp(562949953421311.5), 562949953421311.0);
    EXPECT_TRUE(std::isinf(RoundHalfUp(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(RoundHalfUp(std::numeric_limits<double>::quiet_NaN())));
}

// The cases show the precision of each code. Codes 0, 1 and 5 round to units; 2 and 6 to tens; 3
// and 7 to hundreds; 4 and 8 to thousands. Codes 21 and 22 keep one decimal; 10, 12 and 20 two; 13
// and 23 three; 17 and 24 four; 25 and 28 six. Codes 9 and 30 leave the value as it is. A negative
// code -n rounds to a multiple of n, so -50 takes 1234 to 1250.
TEST_F(Rounding, ToFormatFollowsTheCodesPrecision)
{
    const struct { int code; double x, expected; } cases[] = {
        {0, 2.5, 3},          {1, 1234.4, 1234},     {5, 7.5, 8},         {2, 1234.5, 1230},
        {6, 1235, 1240},      {3, 1249.99, 1200},    {7, 1250, 1300},     {4, 1500, 2000},
        {8, 1499, 1000},      {10, 1.005, 1.01},     {12, 2.344, 2.34},   {20, 1.555, 1.56},
        {13, 1.2345, 1.235},  {23, 1.0004, 1.0},     {17, 1.23456, 1.2346}, {24, 0.00005, 0.0001},
        {21, 0.25, 0.3},      {22, 0.24, 0.2},       {25, 1.0000005, 1.000001}, {28, 2.1234564, 2.123456},
        {-50, 1234, 1250},    {-5, 12.4, 10},        {9, 1.23456789, 1.23456789}, {30, 2.5, 2.5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundToFormat(c.code, c.x), c.expected) << "code " << c.code << " x " << c.x;
}

// Decimal codes return the extreme value itself. The EXPECT_DOUBLE_EQ checks below allow the few
// units in the last place that rounding to a multiple of ten may move.
TEST_F(Rounding, ToFormatNearTheTopOfTheRangeKeepsTheValue)
{
    const double max = std::numeric_limits<double>::max();
    for (int code : {12, 17, 22, 25, 28}) {
        EXPECT_EQ(RoundToFormat(code, max), max) << code;
        EXPECT_EQ(RoundToFormat(code, -max), -max) << code;
    }
    // A multiple of ten or more: the nearest one the arithmetic reaches.
    for (int code : {2, 4, 8, -3, -1000}) {
        EXPECT_DOUBLE_EQ(RoundToFormat(code, max), max) << code;
        EXPECT_DOUBLE_EQ(RoundToFormat(code, -max), -max) << code;
    }
    // Rounding 1e305 to six decimals neither overflows nor changes the value.
    EXPECT_EQ(RoundToFormat(25, 1e305), 1e305);
    EXPECT_EQ(RoundToFormat(17, 6.10990695848304e38), 6.10990695848304e38); // whole already: unchanged
    // An 18-digit whole value is far coarser than two decimals, so it stays as it is.
    EXPECT_EQ(RoundToFormat(12, -881833564832060800.0), -881833564832060800.0);
    EXPECT_TRUE(std::isinf(RoundToFormat(12, std::numeric_limits<double>::infinity())));
}

// With truncation off, every listed code returns 1234.56789 unchanged: integer, decimal, time and
// multiple codes alike.
TEST_F(Rounding, ToFormatIsIdentityWhenHiddenDecimalsAreKept)
{
    SetTruncateHiddenDecimals(false);
    for (int code : {0, 1, 4, 12, 17, 20, 28, -50})
        EXPECT_EQ(RoundToFormat(code, 1234.56789), 1234.56789) << code;
}

// IsZero holds up to 9e-7 in magnitude, and FracPart keeps the sign. Both divisions give 0 for a
// zero divisor. Integer division truncates toward zero, so -7 / 2 is -3. INT_MIN / -1 yields
// INT_MAX, where plain int division would overflow.
TEST_F(Rounding, SmallHelpers)
{
    EXPECT_TRUE(IsZero(9e-7));
    EXPECT_TRUE(IsZero(-9e-7));
    EXPECT_FALSE(IsZero(9.1e-7));
    EXPECT_TRUE(IsNonZero(-1e-6));
    EXPECT_DOUBLE_EQ(FracPart(2.75), 0.75);
    EXPECT_DOUBLE_EQ(FracPart(-2.75), -0.75);
    EXPECT_EQ(FracPart(2.99999999), 0.0); // above 0.9999999 counts as whole
    EXPECT_EQ(SafeDivide(5, 0), 0.0);
    EXPECT_EQ(SafeDivide(5, 2), 2.5);
    EXPECT_EQ(SafeIntDivide(7, 2), 3);
    EXPECT_EQ(SafeIntDivide(-7, 2), -3);
    EXPECT_EQ(SafeIntDivide(7, 0), 0);
    EXPECT_EQ(SafeIntDivide(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::max());
}

using Format = NumberSettingsTest;

// Code 0 never groups, while codes 1 to 4 and 9, 19, 29 and 100 group with spaces. Rounding comes
// before grouping, so 999.5 becomes 1 000. -0.4 rounds to a zero that is printed without a sign.
TEST_F(Format, IntegerCodesRoundAndGroup)
{
    CheckFormats({
        {0, false, 1234567, "1234567"},
        {0, false, 2.5, "3"},
        {1, false, 1234567, "1 234 567"},
        {1, false, 2.5, "3"},
        {1, false, 3.5, "4"},
        {1, false, -2.5, "-3"},
        {1, false, 999.5, "1 000"},
        {1, false, 0.4, "0"},
        {1, false, -0.4, "0"},
        {2, false, 1234.5, "1 230"},
        {2, false, 1235, "1 240"},
        {3, false, 1249.99, "1 200"},
        {4, false, 1500, "2 000"},
        {9, false, 1234.6, "1 235"},
        {19, false, 1234.6, "1 235"},
        {29, false, 1234.6, "1 235"},
        {100, false, 1234.6, "1 235"},
    });
}

TEST_F(Format, DecimalCodes)
{
    // Codes 10, 11, 13, 14, 17, 21, 25 and 26 drop trailing zeros, and the comma with them, so
    // 2.004 at code 10 gives 2. Codes 12, 15, 18, 22 and 27 keep all their decimals. Codes 23, 24
    // and 28 keep at least two, so 2 at code 23 gives 2,00. In the carry cases, 1.99499 at code 12
    // already reaches 2,00 while 1.99498 stays 1,99, and 9.9994995 at code 23 carries into the
    // integer part as 10,00.
    CheckFormats({
        // two decimals
        {10, false, 2.004, "2"},
        {10, false, 2.006, "2,01"},
        {10, false, 1.999, "2"},
        {10, false, 0.994, "0,99"},
        {11, false, 2.5, "2,5"},
        {11, false, 2.004, "2"},
        {12, false, 1234.5, "1 234,50"},
        {12, false, 2.004, "2,00"},
        {12, false, 0.285, "0,29"},
        // three decimals
        {13, false, 1.2345, "1,235"},
        {13, false, 1.0004, "1"},
        {14, false, 1.25, "1,25"},
        {15, false, 3, "3,000"},
        {15, false, 1.5, "1,500"},
        {23, false, 2.5, "2,50"},
        {23, false, 2.125, "2,125"},
        {23, false, 2, "2,00"},
        // four decimals
        {16, false, 1.23456, "1,2346"},
        {17, false, 1.5, "1,5"},
        {17, false, 0.00004, "0"},
        {18, false, 2, "2,0000"},
        {24, false, 1.5, "1,50"},
        {24, false, 1.0625, "1,0625"},
        // one decimal
        {21, false, 1.25, "1,3"},
        {21, false, 1.04, "1"},
        {22, false, 1.04, "1,0"},
        {22, false, 12.34, "12,3"},
        // six decimals
        {25, false, 1.0000004, "1"},
        {25, false, 1.234567, "1,234567"},
        {26, false, 1.5, "1,5"},
        {27, false, 1.5, "1,500000"},
        {27, false, 1, "1,000000"},
        {28, false, 0, "0,00"},
        {28, false, 1.2345, "1,2345"},
        // decimals that round up to a whole unit carry into the integer
        {12, false, 1.99499, "2,00"},
        {10, false, 1.99499, "2"},
        {11, false, 0.994995, "1"},
        {21, false, 1.94995, "2"},
        {22, false, 1.94995, "2,0"},
        {13, false, 1.9994995, "2"},
        {23, false, 9.9994995, "10,00"},
        {12, false, -1.99499, "-2,00"},
        {12, false, 1.99498, "1,99"},
    });
}

// The sign is dropped only when the text is exactly 0. -0.001 at code 10 prints 0, but at code 12
// it prints -0,00 because the decimals stay.
TEST_F(Format, SignIsDroppedOnABareZero)
{
    CheckFormats({
        {10, false, -0.001, "0"},
        {12, false, -0.001, "-0,00"},
        {1, false, -0.3, "0"},
        {12, false, -1234.5, "-1 234,50"},
        {17, false, -0.00005, "-0,0001"},
    });
}

// Blanking tests the formatted text, not the value. 0.3 at code 1 formats as 0 and is blanked,
// while 0.001 at code 12 formats as 0,00 and stays.
TEST_F(Format, BlankIfZero)
{
    CheckFormats({
        {1, true, 0.3, ""},   // rounds to "0"
        {1, true, 0, ""},
        {12, true, 0.001, "0,00"}, // not exactly "0"
        {10, true, 0.001, ""},
        {1, true, 1, "1"},
    });
}

// Codes 5 to 8 round like codes 1 to 4 and append ,00 after the blank-if-zero step. So a value
// that rounds to 0, such as 40 at code 7 (0 hundreds), yields ,00 alone. An exact zero is blanked
// before anything is appended.
TEST_F(Format, CodesFiveToEightAppendDecimalsAfterBlanking)
{
    CheckFormats({
        {5, true, 0.3, ",00"}, // blanked text, then ",00"
        {5, true, 0, ""},      // exact zero is blank before anything
        {5, false, 1234.5, "1 235,00"},
        {6, false, 1234, "1 230,00"},
        {7, true, 40, ",00"},
        {8, false, 1500, "2 000,00"},
        {5, false, -2.5, "-3,00"},
    });
}

// Code 20 reads the value as hours. The cases match rounding to two decimals first, as
// RoundToFormat does for code 20, and then turning the fraction into minutes. 1.9949 becomes 1.99,
// and 0.99 × 60 = 59.4 gives 01:59, while 1.99499 already rounds to 2.00 and gives 02:00. Hours
// take at least two digits and group like integers.
TEST_F(Format, TimeCodeWritesHoursAndMinutes)
{
    CheckFormats({
        {20, false, 1.5, "01:30"},
        {20, false, 12.25, "12:15"},
        {20, false, 1.999, "02:00"},
        {20, false, 0, "00:00"},
        {20, false, 0.25, "00:15"},
        {20, false, 9.999, "10:00"},
        {20, false, 8.0166667, "08:01"},
        {20, false, 100.5, "100:30"},
        {20, false, 1234.5, "1 234:30"},
        {20, false, -1.5, "-01:30"},
        // minutes that round up to 60 carry into the hour
        {20, false, 1.99499, "02:00"},
        {20, false, 0.99499, "01:00"},
        {20, false, 9.99499, "10:00"},
        {20, false, 23.9949999, "24:00"},
        {20, false, 1.9949, "01:59"},
    });
}

// A negative code -n rounds to the nearest multiple of n. 1224 / 50 = 24.48 gives 1200, and 12.5 /
// 5 = 2.5 rounds up to 15. For INT_MIN the step is 2^31: 5e9 / 2^31 ≈ 2.33 gives 2 × 2^31 = 4 294
// 967 296.
TEST_F(Format, NegativeCodesRoundToMultiples)
{
    CheckFormats({
        {-50, false, 1234, "1 250"},
        {-50, false, 1224, "1 200"},
        {-5, false, 12.5, "15"},
        {-1, false, 2.5, "3"},
        {-50, false, -1234, "-1 250"},
        {std::numeric_limits<int>::min(), false, 5e9, "4 294 967 296"},
    });
}

// Separators and decimals both count toward the length. At code 27 a thirteen-digit integer part
// stays grouped, while a fourteen-digit one is printed bare.
TEST_F(Format, GroupingStopsAtTwentyFourCharacters)
{
    CheckFormats({
        {1, false, 1e17, "100 000 000 000 000 000"}, // 23 characters: grouped
        {1, false, 1e18, "1000000000000000000"},     // reaches 24: separators dropped
        {27, false, 1234567890123.5, "1 234 567 890 123,500000"},
        {27, false, 12345678901234.5, "12345678901234,500000"},
        {0, false, 1e18, "1000000000000000000"},
    });
}

// With point grouping the decimal mark stays a comma. Code 0 still never groups, and a 19-digit
// value drops the points just as it drops the spaces.
TEST_F(Format, PointGrouping)
{
    SetThousandsSeparatorSpace(false);
    CheckFormats({
        {12, false, 1234.5, "1.234,50"},
        {1, false, 1234567, "1.234.567"},
        {0, false, 1234567, "1234567"},
        {1, false, 1e18, "1000000000000000000"},
    });
}

// Infinities and NaN print as INF, -INF and NAN whatever the code. The largest double gives some
// text under every listed code, including the time and multiple codes.
TEST_F(Format, EveryDoubleGivesAText)
{
    CheckFormats({
        {1, false, std::numeric_limits<double>::infinity(), "INF"},
        {12, false, -std::numeric_limits<double>::infinity(), "-INF"},
        {17, false, std::numeric_limits<double>::quiet_NaN(), "NAN"},
    });
    for (int code : {0, 1, 5, 12, 17, 20, 27, -7})
        EXPECT_FALSE(FormatNumber(code, false, std::numeric_limits<double>::max()).isEmpty()) << code;
}

// Past 2^64 the digits are still those of the value itself, and rounding to a
// multiple near the top of the range neither overflows nor changes it.
TEST_F(Format, HugeValuesKeepTheirExactDigits)
{
    const QString maxDigits = QStringLiteral(
        "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687817154045895351"
        "43824642343213268894641827684675467035375169860499105765512820762454900903893289440758685084551339423045832369032"
        "22948165808559332123348274797826204144723168738177180919299881250404026184124858368");
    const double max = std::numeric_limits<double>::max();
    // Integer and decimal codes print every digit of the largest double before any comma.
    for (int code : {0, 1, 9, 12, 27})
        EXPECT_EQ(FormatNumber(code, false, max).section(QLatin1Char(','), 0, 0), maxDigits) << code;
    // Rounding to a multiple keeps the leading digits and the length. Code 8 appends the ,00 of
    // codes 5 to 8, which adds three characters.
    for (int code : {2, 4, 8, -7, -1000}) {
        const QString text = FormatNumber(code, false, max);
        EXPECT_EQ(text.left(15), maxDigits.left(15)) << code;
        EXPECT_EQ(text.size(), code == 8 ? maxDigits.size() + 3 : maxDigits.size()) << code;
    }
    EXPECT_EQ(FormatNumber(1, false, -max), QLatin1Char('-') + maxDigits);
    // Four decimals: the text goes from 23 to 25 characters within one group,
    // never measures exactly 24, and stays grouped to the last digit.
    const QString grouped = FormatNumber(18, false, -max);
    // The expected length is one sign, 309 digits, 102 separators between their 103 groups of
    // three, and ,0000.
    EXPECT_EQ(grouped.size(), 1 + 309 + 102 + 5);
    EXPECT_TRUE(grouped.startsWith(QStringLiteral("-179 769 313 486 231 570 814"))) << grouped.left(40).toStdString();
    EXPECT_TRUE(grouped.endsWith(QStringLiteral("858 368,0000"))) << grouped.right(20).toStdString();
    // 2^64 comes out with every digit and, since grouping would make it 26 characters, without
    // separators.
    CheckFormats({
        {18, false, 1e16, "10 000 000 000 000 000,0000"},
        {1, false, 18446744073709551616.0, "18446744073709551616"},
        {12, false, 1e20, "100000000000000000000,00"},
        {27, false, 1e22, "10000000000000000000000,000000"},
    });
}

// IntText groups like code 1, and IntTextBlank blanks a zero. TwoDigitInt pads only 0 to 9, so -3
// stays -3. TwoDigits turns a negative into 00 and leaves 123 whole.
TEST_F(Format, IntegerTexts)
{
    EXPECT_EQ(IntText(1234567), QStringLiteral("1 234 567"));
    EXPECT_EQ(IntText(0), QStringLiteral("0"));
    EXPECT_EQ(IntTextBlank(0), QString());
    EXPECT_EQ(IntTextBlank(-12), QStringLiteral("-12"));
    EXPECT_EQ(TwoDigitInt(5), QStringLiteral("05"));
    EXPECT_EQ(TwoDigitInt(0), QStringLiteral("00"));
    EXPECT_EQ(TwoDigitInt(12), QStringLiteral("12"));
    EXPECT_EQ(TwoDigitInt(-3), QStringLiteral("-3"));
    EXPECT_EQ(TwoDigits(7), QStringLiteral("07"));
    EXPECT_EQ(TwoDigits(123), QStringLiteral("123"));
    EXPECT_EQ(TwoDigits(0), QStringLiteral("00"));
    EXPECT_EQ(TwoDigits(-4), QStringLiteral("00"));
}

// ZeroPadLeft pads up to the width, never cuts the text, and adds at most 30 zeros. ZeroPadExact
// keeps only the leftmost width characters when the text is longer.
TEST_F(Format, ZeroPadding)
{
    EXPECT_EQ(ZeroPadLeft(QStringLiteral("12"), 5), QStringLiteral("00012"));
    EXPECT_EQ(ZeroPadLeft(QStringLiteral("123456"), 3), QStringLiteral("123456"));
    EXPECT_EQ(ZeroPadLeft(QString(), 40), QString(30, QLatin1Char('0'))); // at most 30 zeros
    EXPECT_EQ(ZeroPadExact(QStringLiteral("123456"), 3), QStringLiteral("123"));
    EXPECT_EQ(ZeroPadExact(QStringLiteral("7"), 3), QStringLiteral("007"));
    EXPECT_EQ(IntZeroPad(42, 5), QStringLiteral("00042"));
    EXPECT_EQ(IntZeroPad(1234567, 4), QStringLiteral("1234")); // code 0: no separators to cut
}
