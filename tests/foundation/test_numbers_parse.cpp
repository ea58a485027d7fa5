// The numeric-field parser, its rewriting steps and its wrappers.
#include "support/testenv.h"

#include "foundation/evaluator.h"
#include "foundation/numbers.h"

using quarztest::Dialogs;

namespace {

// Provides the program folder that warnings and logs need, and resets the number settings around
// each test so that changed settings do not carry over.
class ParseTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetNumberSettings();
    }
    void TearDown() override
    {
        ResetNumberSettings();
        ProgramFolderTest::TearDown();
    }
};

struct ParseCase
{
    const char *text;
    int code;
    double expected;
};

// v starts at -999, so a parse that reports success without writing its result still fails the
// value check.
void CheckParses(std::initializer_list<ParseCase> cases)
{
    for (const ParseCase &c : cases) {
        double v = -999;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_TRUE(ParseNumber(text, c.code, v)) << "«" << c.text << "» code " << c.code;
        EXPECT_DOUBLE_EQ(v, c.expected) << "«" << c.text << "» code " << c.code;
    }
}

// A failed parse must both return false and set the result to 0, overwriting the -999 start.
void CheckFailures(std::initializer_list<ParseCase> cases)
{
    for (const ParseCase &c : cases) {
        double v = -999;
        EXPECT_FALSE(ParseNumber(QString::fromUtf8(c.text), c.code, v)) << "«" << c.text << "» code " << c.code;
        EXPECT_EQ(v, 0.0) << c.text;
    }
}

} // namespace

TEST_F(ParseTest, PlainNumbers)
{
    // Group spaces or points are dropped and surrounding blanks are trimmed. Empty or blank text
    // reads as 0 and succeeds, and leading zeros are ignored.
    CheckParses({
        {"1 234,5", 12, 1234.5},
        {"1234,5", 12, 1234.5},
        {"1.234,5", 12, 1234.5},   // a point is accepted at a group position
        {"1 234 567", 1, 1234567},
        {"  42 \t", 0, 42},
        {"-2,5", 17, -2.5},
        {"-0,001", 17, -0.001},
        {"-2,5", 1, -3},           // rounded half up at code 1, then negated
        {",5", 17, 0.5},
        {"0", 12, 0},
        {"", 1, 0},
        {" \t ", 12, 0},
        {"007", 0, 7},
        {"12345678901234567890", 0, 12345678901234567890.0},
        {"\xE2\x82\xAC 1 500", 1, 1500}, // the euro sign is dropped, the rest is evaluated
    });
}

TEST_F(ParseTest, DecimalSeparatorIsLookedForAmongTheLastSevenCharacters)
{
    SetTruncateHiddenDecimals(false);
    // Truncation is off here, so each value comes back exactly as typed.
    CheckParses({
        {"1,234567", 17, 1.234567}, // separator at len-6: a plain decimal
        {"1.5", 17, 1.5},           // a point serves as decimal separator too
        {"1.234", 17, 1.234},       // with space grouping a point among the last digits is decimal
    });
    // Farther left the separator is not a decimal one: the plain read fails and
    // the evaluator takes the text, whose result is not rounded to the code.
    SetTruncateHiddenDecimals(true);
    // Traced with truncation on: 1,234567 has six digits after the comma, so the plain read takes
    // it and code 12 rounds it to 1.23. 1,2345678 has seven, goes to the evaluator and keeps every
    // digit.
    double v = 0;
    ASSERT_TRUE(ParseNumber(QStringLiteral("1,234567"), 12, v));
    EXPECT_DOUBLE_EQ(v, 1.23);
    ASSERT_TRUE(ParseNumber(QStringLiteral("1,2345678"), 12, v));
    EXPECT_DOUBLE_EQ(v, 1.2345678);
    // The last character is never the separator.
    ASSERT_TRUE(ParseNumber(QStringLiteral("5,"), 12, v));
    EXPECT_DOUBLE_EQ(v, 5);
}

TEST_F(ParseTest, GroupSeparatorOnlyAtGroupPositions)
{
    // «1 23,5» fails the plain read; the evaluator drops spaces and is not rounded.
    CheckParses({
        {"1 23,5", 0, 123.5},
        {"12 345", 0, 12345},
    });
    // Each of these fails and leaves the result at 0: letters, two decimal commas, two points
    // together, plain text, and a division by zero.
    CheckFailures({
        {"12a", 17, 0},
        {"1,2,3", 17, 0},
        {"1..234", 0, 0},
        {"abc", 12, 0},
        {"2/0", 12, 0},
    });
}

TEST_F(ParseTest, TrailingPlusStandsForThreeZeros)
{
    // Traced: 5++ becomes 5000000 at code 1, and -2+ keeps its sign. A lone + becomes 000, which
    // reads as 0.
    CheckParses({
        {"5+", 1, 5000},
        {"5++", 1, 5000000},
        {"1,5+", 17, 1.5}, // "1,5000"
        {"-2+", 1, -2000},
        {"+", 1, 0},
    });
}

TEST_F(ParseTest, HiddenDecimals)
{
    // With truncation on the result is rounded to the code: 1249 at code -50 becomes 1250, and
    // 1,04 at code 22 becomes 1.0. With truncation off the typed value comes back.
    CheckParses({{"1,2345", 12, 1.23}, {"2,5", 0, 3}, {"1249", -50, 1250}, {"1,04", 22, 1.0}});
    SetTruncateHiddenDecimals(false);
    CheckParses({{"1,2345", 12, 1.2345}, {"2,5", 0, 2.5}, {"1249", -50, 1249}});
}

TEST_F(ParseTest, TimeCodeAndTimeRanges)
{
    // Minutes count as sixtieths: 1:05 is 1 + 5/60 ≈ 1.083, which code 20 rounds to 1.08. A range
    // becomes end minus start in decimal hours. An end before the start gets 24 added, so
    // 22:15-06:05 becomes 30,08-22,25. Texts without two h:mm times, or with a leading minus, pass
    // through unchanged.
    CheckParses({
        {"1:30", 20, 1.5},
        {"1:05", 20, 1.08},
        {"-1:30", 20, -1.5},
        {"12,30", 20, 12.5}, // minutes after a comma too
        {"08:30-17:00", 20, 8.5},
        {"08:30-17:00", 12, 8.5},
        {"22:00-06:00", 17, 8},    // passes midnight
        {"22:15-06:45", 17, 8.5},
    });
    EXPECT_EQ(TimeRangeToExpression(QStringLiteral("08:30-17:00")), QStringLiteral("17,00-8,50"));
    EXPECT_EQ(TimeRangeToExpression(QStringLiteral("22:15-06:05")), QStringLiteral("30,08-22,25"));
    for (const char *unchanged : {"a:30-17:00", "1:30", "1-30", "-1:30", "1:30-5"})
        EXPECT_EQ(TimeRangeToExpression(QString::fromLatin1(unchanged)), QString::fromLatin1(unchanged));
}

TEST_F(ParseTest, Percentages)
{
    // A percent after a lone number, optionally negative, is rewritten as one /100 per sign. After
    // an operator it is left to the evaluator, where 200+10% means 200 plus 10 percent of 200,
    // that is 220. 2*-10% is rejected.
    CheckParses({
        {"15%", 12, 0.15},
        {"1,5%", 17, 0.015},
        {"200+10%", 12, 220},
        {"200-10%", 12, 180},
        {"-5%", 22, -0.05}, // the leading minus is the sign
        {"-1,5%", 17, -0.015},
    });
    CheckFailures({{"2*-10%", 12, 0}});
    EXPECT_EQ(PercentToExpression(QStringLiteral("15%")), QStringLiteral("15/100"));
    EXPECT_EQ(PercentToExpression(QStringLiteral("5%%")), QStringLiteral("5/100/100"));
    EXPECT_EQ(PercentToExpression(QStringLiteral("200+10%")), QStringLiteral("200+10%"));
    EXPECT_EQ(PercentToExpression(QStringLiteral("2*10%")), QStringLiteral("2*10%"));
    EXPECT_EQ(PercentToExpression(QStringLiteral("-15%")), QStringLiteral("-15/100"));
    EXPECT_EQ(PercentToExpression(QStringLiteral("-15-2%")), QStringLiteral("-15-2%"));
}

TEST_F(ParseTest, PointGrouping)
{
    SetThousandsSeparatorSpace(false);
    // Under point grouping a point followed by exactly three digits is a group separator, so 1.250
    // is 1250. With fewer digits, or after a lone 0, the point is a decimal mark.
    // NormaliseDecimalPoint writes such a point as a comma and adds the missing 0 before .5.
    CheckParses({
        {"1.250", 17, 1250},
        {"1.25", 17, 1.25},
        {"12.5", 17, 12.5},
        {".5", 17, 0.5},
        {"0.125", 17, 0.125},
        {"-0.125", 17, -0.125},
        {"1.234.567", 17, 1234567},
        {"1.234,56", 17, 1234.56},
        {"1 234,5", 17, 1234.5},
    });
    const struct { const char *in, *out; } normalised[] = {
        {".5", "0,5"},       {"0.5", "0,5"},       {"-0.5", "-0,5"},         {"12.5", "12,5"},
        {"12.50", "12,50"},  {"1.250", "1250"},    {"1.234.567", "1234567"}, {"1.234,56", "1234,56"},
        {"12,5", "12,5"},
    };
    for (const auto &n : normalised)
        EXPECT_EQ(NormaliseDecimalPoint(QString::fromLatin1(n.in)), QString::fromLatin1(n.out)) << n.in;
    // With space grouping the point is left to the parser.
    SetThousandsSeparatorSpace(true);
    // With space grouping NormaliseDecimalPoint leaves the point, and the parser reads 1.250 as
    // 1.25.
    EXPECT_EQ(NormaliseDecimalPoint(QStringLiteral("1.250")), QStringLiteral("1.250"));
    CheckParses({{"1.250", 17, 1.25}});
}

TEST_F(ParseTest, LongTextsBeyondAFieldsLength)
{
    double v = 0;
    // Three hundred nines read as 1e300 within the double tolerance. A hundred plus signs append
    // three hundred zeros.
    ASSERT_TRUE(ParseNumber(QString(300, QLatin1Char('9')), 0, v));
    EXPECT_DOUBLE_EQ(v, 1e300);
    ASSERT_TRUE(ParseNumber(QStringLiteral("1") + QString(100, QLatin1Char('+')), 0, v));
    EXPECT_DOUBLE_EQ(v, 1e300);
    // Past 19 digits every digit counts in the rounding, so that a large value
    // written in full reads back as the same double.
    ASSERT_TRUE(ParseNumber(QStringLiteral("9825979190748337887623"), 0, v));
    EXPECT_EQ(v, 9825979190748337887623.0);
    ASSERT_TRUE(ParseNumber(QStringLiteral("9 350 492 589 913 944 117 715 162 046"), 1, v));
    EXPECT_EQ(v, 9350492589913944117715162046.0);
    // Each of these doubles, formatted at code 17, reads back as the identical double.
    for (double big : {3.5924519592648476e30, 6.10990695848304e38, 1.2345678901234567e200, 1.7976931348623157e308}) {
        ASSERT_TRUE(ParseNumber(FormatNumber(17, false, big), 17, v)) << big;
        EXPECT_EQ(v, big);
    }
    // Rounding to six decimals does not push a large value out of range.
    ASSERT_TRUE(ParseNumber(QStringLiteral("1") + QString(305, QLatin1Char('0')), 25, v));
    EXPECT_EQ(v, 1e305);
    // Beyond the range of a double: not a number the program can hold.
    EXPECT_FALSE(ParseNumber(QString(400, QLatin1Char('9')), 0, v));
    QString percents;
    for (int i = 0; i < 100; ++i)
        percents += QLatin1String("/100");
    // Each of the hundred percent signs becomes its own /100.
    EXPECT_EQ(PercentToExpression(QStringLiteral("5") + QString(100, QLatin1Char('%'))), QStringLiteral("5") + percents);
}

// Twelve integer digits and four decimals: more than a double holds exactly,
// yet written, read and written again the text stays the same.
TEST_F(ParseTest, LargeValuesKeepTheirLastDecimalOverSaves)
{
    // Each text goes through five parse-and-format rounds at code 17 and must end exactly as it
    // began, negative cases included.
    for (const char *text : {"770 135 535 141,5125", "-770 135 535 141,5125", "999 999 999 999,9999",
                             "123 456 789 012,3456", "4 503 599 627,37", "68 719 476 735,9999"}) {
        QString s = QString::fromLatin1(text);
        for (int save = 0; save < 5; ++save) {
            double v = 0;
            ASSERT_TRUE(ParseNumber(s, 17, v)) << text;
            s = FormatNumber(17, false, v);
        }
        EXPECT_EQ(s, QString::fromLatin1(text));
    }
    CheckParses({{"770 135 535 141,5125", 17, 770135535141.5125}});
    EXPECT_EQ(FormatNumber(17, false, 770135535141.5125), QStringLiteral("770 135 535 141,5125"));
    // The double nearest to ...663,995 is ...663,9921875: two decimals are ,99.
    EXPECT_EQ(FormatNumber(12, false, 70368744177663.995), QStringLiteral("70 368 744 177 663,99"));
    // Rounding to four decimals leaves such a value on the same double rather than moving it to a
    // neighbouring one.
    EXPECT_EQ(RoundToFormat(17, 999999999999.9999), 999999999999.9999);
    EXPECT_EQ(RoundToFormat(17, -999999999999.9999), -999999999999.9999);
}

// On failure ParseNumberFlag returns 0 and sets the flag. A later success returns its value but
// leaves the flag set, so one flag collects failures over many calls. ParseNumberQuiet fails with
// 0 and shows no dialog.
TEST_F(ParseTest, FlagWrappersNeverClearTheFlag)
{
    bool flag = false;
    EXPECT_EQ(ParseNumberFlag(QStringLiteral("abc"), 12, flag), 0.0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(ParseNumberFlag(QStringLiteral("2,5"), 12, flag), 2.5);
    EXPECT_TRUE(flag);
    bool intFlag = false;
    EXPECT_EQ(ParseIntFlag(QStringLiteral("12"), intFlag), 12);
    EXPECT_FALSE(intFlag);
    EXPECT_EQ(ParseIntFlag(QStringLiteral("y"), intFlag), 0);
    EXPECT_TRUE(intFlag);
    EXPECT_EQ(ParseNumberQuiet(QStringLiteral("abc"), 12), 0.0);
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

// With truncation on, code 0 rounds 2,5 half up to 3. With it off, the integer conversion rounds
// ties to even: 2,5 gives 2 and 3,5 gives 4. A value beyond int returns 0 and sets the flag.
TEST_F(ParseTest, IntegersRoundTiesToEven)
{
    EXPECT_EQ(ParseIntQuiet(QStringLiteral("2,5")), 3); // code 0 already rounds half up
    SetTruncateHiddenDecimals(false);
    EXPECT_EQ(ParseIntQuiet(QStringLiteral("2,5")), 2);
    EXPECT_EQ(ParseIntQuiet(QStringLiteral("3,5")), 4);
    EXPECT_EQ(ParseIntQuiet(QStringLiteral("-7")), -7);
    EXPECT_EQ(ParseIntQuiet(QStringLiteral("1 000 000")), 1000000);
    bool flag = false;
    EXPECT_EQ(ParseIntFlag(QStringLiteral("99 999 999 999"), flag), 0); // beyond an integer
    EXPECT_TRUE(flag);
}

// The warning quotes the input exactly as given, leading space included, and a successful read
// shows nothing.
TEST_F(ParseTest, WarningWrappersShowTheTextAsTyped)
{
    EXPECT_EQ(ParseNumberOrWarn(QStringLiteral("1,5"), 17), 1.5);
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
    EXPECT_EQ(ParseNumberOrWarn(QStringLiteral(" 1,5#"), 17), 0.0);
    EXPECT_EQ(ParseIntOrWarn(QStringLiteral("zz")), 0);
    EXPECT_EQ(Dialogs().errorTexts(), (QStringList{QStringLiteral("Errore: Valore numerico errato ( 1,5#)"),
                                                   QStringLiteral("Errore: Valore numerico errato (zz)")}));
}

// Long exponent texts with a point decimal are read directly. 1.5E3 is short enough to go to the
// field parser, which still gives 1500. A comma mantissa with a long exponent fails, returns 0 and
// sets the flag.
TEST_F(ParseTest, AutoReadsLongExponentTextsWithAPointDecimal)
{
    bool flag = false;
    EXPECT_DOUBLE_EQ(ParseNumberAuto(QStringLiteral("1.23456789E+15"), flag), 1.23456789e15);
    EXPECT_DOUBLE_EQ(ParseNumberAuto(QStringLiteral("-4.5000000000E-03"), flag), -0.0045);
    EXPECT_DOUBLE_EQ(ParseNumberAuto(QStringLiteral("1,5"), flag), 1.5);
    EXPECT_DOUBLE_EQ(ParseNumberAuto(QStringLiteral("45123,5417"), flag), 45123.5417);
    EXPECT_DOUBLE_EQ(ParseNumberAuto(QStringLiteral("1.5E3"), flag), 1500); // short: the field parser
    EXPECT_FALSE(flag);
    EXPECT_EQ(ParseNumberAuto(QStringLiteral("1,23456789E+15"), flag), 0.0);
    EXPECT_TRUE(flag);
}

// ReportBadNumbers shows nothing when passed false; otherwise it shows the message and adds -> and
// the name when one is given. ReformatNumber blanks a zero, and for text it cannot read it warns
// with that text and returns it unchanged. ReformatNumberField keeps 0,00 when its flag is false
// and evaluates 3*4 to 12. With abc it shows the lower-case message and returns abc.
TEST_F(ParseTest, ReportsAndReformatting)
{
    ReportBadNumbers(false, QStringLiteral("Pesate"));
    EXPECT_TRUE(Dialogs().all().isEmpty());
    ReportBadNumbers(true);
    ReportBadNumbers(true, QStringLiteral("Pesate"));
    EXPECT_EQ(ReformatNumber(QStringLiteral("1234,5"), 12), QStringLiteral("1 234,50"));
    EXPECT_EQ(ReformatNumber(QStringLiteral("0"), 12), QString()); // blank when zero
    EXPECT_EQ(ReformatNumber(QStringLiteral("12a"), 12), QStringLiteral("12a"));
    EXPECT_EQ(ReformatNumberField(QStringLiteral("0"), 12, false), QStringLiteral("0,00"));
    EXPECT_EQ(ReformatNumberField(QStringLiteral("3*4"), 10, true), QStringLiteral("12"));
    EXPECT_EQ(ReformatNumberField(QStringLiteral("abc"), 10, true), QStringLiteral("abc"));
    EXPECT_EQ(Dialogs().errorTexts(), (QStringList{QStringLiteral("Errore: Dati numerici errati"),
                                                   QStringLiteral("Errore: Dati numerici errati -> Pesate"),
                                                   QStringLiteral("Errore: Valore numerico errato (12a)"),
                                                   QStringLiteral("Errore: dati numerici errati")}));
}

TEST_F(ParseTest, RoundAndFormatAndDifferences)
{
    // RoundAndFormat writes the rounded value back into its argument: 1.23456 at code 12 becomes
    // 1.23. 0.001 at code 10 with blanking becomes 0 and an empty text.
    double stored = 1.23456;
    EXPECT_EQ(RoundAndFormat(stored, 12, false), QStringLiteral("1,23"));
    EXPECT_DOUBLE_EQ(stored, 1.23);
    stored = 0.001;
    EXPECT_EQ(RoundAndFormat(stored, 10, true), QString());
    EXPECT_EQ(stored, 0.0);

    // DifferenceText parses both texts quietly and formats the first minus the second, blank when
    // zero. The unreadable y counts as 0, so the result is -2.
    EXPECT_EQ(DifferenceText(QStringLiteral("10,5"), QStringLiteral("3,25"), 12), QStringLiteral("7,25"));
    EXPECT_EQ(DifferenceText(QStringLiteral("5"), QStringLiteral("5"), 12), QString());
    EXPECT_EQ(DifferenceText(QStringLiteral("1:30"), QStringLiteral("0:45"), 20), QStringLiteral("00:45"));
    EXPECT_EQ(DifferenceText(QStringLiteral("y"), QStringLiteral("2"), 1), QStringLiteral("-2"));
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

TEST_F(ParseTest, BlankIfZeroTexts)
{
    // 0,0000001 lies within IsZero's margin and is blanked, while text that is not a number stays.
    // IsNonZeroText is true exactly where the blanked text is non-empty.
    const struct { const char *in, *out; } cases[] = {
        {" 0 ", ""}, {"0,00", ""}, {"0,0000001", ""}, {"", ""}, {" 12 ", "12"}, {"abc", "abc"}, {"-0,5", "-0,5"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BlankIfZeroText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
        EXPECT_EQ(IsNonZeroText(QString::fromLatin1(c.in)), *c.out != 0) << c.in;
    }
}

TEST_F(ParseTest, SettingsDefaultOnAndReset)
{
    // Both settings start on, and ResetNumberSettings turns them back on.
    EXPECT_TRUE(ThousandsSeparatorSpace());
    EXPECT_TRUE(TruncateHiddenDecimals());
    SetThousandsSeparatorSpace(false);
    SetTruncateHiddenDecimals(false);
    EXPECT_FALSE(ThousandsSeparatorSpace());
    EXPECT_FALSE(TruncateHiddenDecimals());
    ResetNumberSettings();
    EXPECT_TRUE(ThousandsSeparatorSpace());
    EXPECT_TRUE(TruncateHiddenDecimals());
}

namespace {

// Reals in files: written without grouping, so that they read alike under
// either grouping setting; grouped ones written before still read as grouped.
TEST_F(ParseTest, StoredRealsReadAlikeUnderEitherGrouping)
{
    const struct
    {
        double value;
        const char *stored;
    } written[] = {{46267, "46267"}, {1234567.5, "1234567,5"}, {-1234.25, "-1234,25"}, {0.0001, "0,0001"}};
    const struct
    {
        const char *line;
        double value;
    } read[] = {
        {"46.267", 46267},         {"46 267", 46267},       {"1.234.567,5", 1234567.5}, {"-1.234,25", -1234.25},
        {"46267", 46267},          {"2.5", 2.5},            {"0.267", 0.267},          {"12.34", 12.34},
        {"1234,5678", 1234.5678},
    };
    // FormatStoredReal never groups under either setting. In reading, a point followed by three
    // digits counts as a group, so 46.267 is 46267, but 0.267, 2.5 and 12.34 read as decimals, and
    // ParseStoredReal leaves bad false.
    for (const bool space : {true, false}) {
        SCOPED_TRACE(space ? "space grouping" : "point grouping");
        SetThousandsSeparatorSpace(space);
        for (const auto &c : written)
            EXPECT_EQ(FormatStoredReal(c.value), QString::fromLatin1(c.stored));
        for (const auto &c : read) {
            bool bad = false;
            EXPECT_DOUBLE_EQ(ParseStoredReal(QString::fromLatin1(c.line), bad), c.value) << c.line;
            EXPECT_FALSE(bad) << c.line;
        }
    }
}

} // namespace
