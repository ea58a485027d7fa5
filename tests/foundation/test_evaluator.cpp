// The expression evaluator behind numeric fields and the calculator.
#include "support/testenv.h"

#include <cmath>
#include <numbers>

#include "foundation/evaluator.h"
#include "foundation/numbers.h"

namespace {

// Tests switch the thousands separator, which is a global setting, so it is reset before and after
// each test.
class EvaluatorTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetNumberSettings(); }
    void TearDown() override { ResetNumberSettings(); }
};

// A text and the value it must evaluate to without error.
struct ValueCase
{
    const char *text;
    double expected;
};

// The tolerance is relative for values above 1. PI written with ten decimals differs from π by
// about 2e-11, well within 1e-9.
void CheckValues(std::initializer_list<ValueCase> cases)
{
    for (const ValueCase &c : cases) {
        const EvalResult r = Evaluate(QString::fromUtf8(c.text));
        EXPECT_EQ(r.errorCode, 0) << "«" << c.text << "»";
        EXPECT_NEAR(r.value, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << "«" << c.text << "»";
    }
}

// stop is the expected stop position counted from 1, or -1 to skip that check.
struct ErrorCase
{
    const char *text;
    int code;
    int stop;
};

// On every error the value must also be 0.
void CheckErrors(std::initializer_list<ErrorCase> cases)
{
    for (const ErrorCase &c : cases) {
        const EvalResult r = Evaluate(QString::fromUtf8(c.text));
        EXPECT_EQ(r.errorCode, c.code) << "«" << c.text << "»";
        EXPECT_EQ(r.value, 0.0) << "«" << c.text << "»";
        if (c.stop >= 0) {
            EXPECT_EQ(r.stopPosition, c.stop) << "«" << c.text << "»";
        }
    }
}

} // namespace

TEST_F(EvaluatorTest, ItalianHabits)
{
    // "x" and ":" work as multiply and divide, brackets and braces as parentheses, and a space
    // groups thousands, so "1 500+10%" is 1500 plus 10% of it, 1650. Both comma and point are read
    // as decimal marks, and an exponent too small for a double gives 0.
    CheckValues({
        {"12x3,5", 42},
        {"12X3,5", 42},
        {"10:4", 2.5},
        {"[2+3]*{4}", 20},
        {"1 500+10%", 1650},
        {"EXP(1)", std::numbers::e},
        {"esp(1)", std::numbers::e},
        {"PI", 3.1415926536},
        {"2*pi", 6.2831853072},
        {"1.5E3", 1500},
        {"1,5E-3", 0.0015},
        {"1,5E-2200", 0},   // too small for a double: 0
        {"2+1E-400", 2},
        {"2+1E-99999", 2},
        {"", 0},
        {"   ", 0},
        {" 2 + 3 ", 5},
        {".5", 0.5},
        {"+5", 5},
        {"1,5+2,5", 4},
        {"17,00-8,50", 8.5},
    });
}

TEST_F(EvaluatorTest, PrecedenceAndAssociativity)
{
    // A unary minus is accepted right after another operator, as in "2^-1" and "2*-3".
    CheckValues({
        {"2+3*4", 14},
        {"2*3^2", 18},
        {"10-4-3", 3},
        {"100/10/5", 2},
        {"2^3^2", 64},   // left to right: (2^3)^2
        {"2^-1", 0.5},
        {"2*-3", -6},
        {"-2*3", -6},
        {"-(2+3)*2", -10},
        {"(2+3)*4", 20},
        {"((2))", 2},
        {"2+", 2},       // a missing last operand counts as 0
    });
}

TEST_F(EvaluatorTest, FunctionsInTableOrder)
{
    // ARR rounds halves to even (2,5 gives 2, 3,5 gives 4), ARS rounds up, and TRN drops the
    // fraction toward zero. UZ gives 1 only for a positive value and still gives 0 for 0,0000001.
    // FATT truncates its argument and gives 1 for 0 and for negatives. A function without
    // parentheses takes only the next operand, so "SIN 2+1" is sin(2)+1, and SSIN and SCOS take
    // degrees.
    CheckValues({
        {"ARR(2,5)", 2},
        {"ARR(3,5)", 4},
        {"UZ(0)", 0},
        {"UZ(0,0000001)", 0},
        {"UZ(3)", 1},
        {"UZ(-3)", 0},
        {"DCM(2,75)", 0.75},
        {"ARS(2,1)", 3},
        {"ARS(2)", 2},
        {"TRN(-2,7)", -2},
        {"POS(-4)", 0},
        {"POS(4)", 4},
        {"ABS(-4)", 4},
        {"SQRT(9)", 3},  // found before SQR
        {"SQRT9", 3},
        {"SQR(2+1)", 9},
        {"SQR3", 9},
        {"SIN(0)", 0},
        {"SIN 2+1", std::sin(2.0) + 1},
        {"COS(0)", 1},
        {"ARCTAN(1)", std::numbers::pi / 4},
        {"LN(ESP(2))", 2},
        {"FATT(5)", 120},
        {"FATT(5,9)", 120},
        {"FATT(0)", 1},
        {"FATT(-3)", 1},
        {"LOG(1000)", 3},
        {"SSIN(30)", 0.5}, // not swallowed by SIN
        {"SCOS(60)", 0.5},
        {"SQRT(SQR(-3))", 3},
        {"2*SQRT(16)+1", 9},
    });
}

TEST_F(EvaluatorTest, PercentRule)
{
    // A percentage applies to the value on its left: 200+2,5% adds 5, 200*10% gives 20, and
    // "(100+10%)+10%" gives 110 and then 121.
    CheckValues({
        {"200+10%", 220},
        {"200-10%", 180},
        {"200*10%", 20},
        {"200+2,5%", 205},
        {"1000+0,125%", 1001.25},  // every decimal of the factor is kept
        {"200+100000%", 200200},   // a large factor stays one number
        {"200-150%", -100},
        {"(100+10%)+10%", 121},
        {"SQRT(4)+50%", 3},
        {"PI*100%", 3.1415926536},
    });
    // Without the space separator a comma is still the decimal mark, so 1,125% of 1000 adds 11.25.
    SetThousandsSeparatorSpace(false);
    CheckValues({{"200+100000%", 200200}, {"1000+1,125%", 1011.25}});
    SetThousandsSeparatorSpace(true);
    // Stop positions count from 1, so in "10%" the sign is the third character.
    CheckErrors({
        {"10%", 10, 3},    // not after an operator: the parse stops at "%"
        {"200/10%", 10, 7},
        // no value left of the operator: not a silent 0
        {"-10%", 10, 4},
        {"+10%", 10, 3},
        {"2*-10%", 10, 6},
        {"(-10%)", 10, 5},
    });
}

TEST_F(EvaluatorTest, CurrencySymbols)
{
    // The replacement text is 1 936,27, grouped according to the thousands separator setting.
    EXPECT_EQ(ExpandCurrencySymbols(QStringLiteral("10*\u20AC")), QStringLiteral("10*1 936,27"));
    EXPECT_EQ(ExpandCurrencySymbols(QStringLiteral("euro*2")), QStringLiteral("1 936,27*2"));
    EXPECT_EQ(ExpandCurrencySymbols(QStringLiteral("\u20AC+\u20AC")), QStringLiteral("1 936,27+\u20AC"));
    // With no operator between them, the expanded text joins the number: "10€" becomes "101
    // 936,27", which the space grouping reads as 101936.27.
    CheckValues({{"10*\u20AC", 19362.7}, {"10\u20AC", 101936.27}, {"10*EURO", 19362.7}, {"10*euro", 19362.7}});
    CheckErrors({{"\u20AC+\u20AC", 5, -1}}); // only the first sign is replaced
    SetThousandsSeparatorSpace(false);
    EXPECT_EQ(ExpandCurrencySymbols(QStringLiteral("\u20AC")), QStringLiteral("1.936,27"));
    CheckValues({{"10*EURO", 19362.7}});
}

TEST_F(EvaluatorTest, StructuralErrors)
{
    // These errors are found before parsing, so the stop position stays 0, and "(2#" reports the
    // missing ")" rather than the unknown character.
    CheckErrors({
        {"()", 1, 0},
        {"2*()", 1, 0},
        {"(2", 3, 0},
        {"(2+3", 3, 0},
        {"2)", 4, 0},
        {")2(", 2, 0},    // ends balanced: the early ")" is reported
        {"(2))(", 2, 0},
        {"2#", 5, 0},
        {"2;3", 5, 0},
        {"2 \u00E8", 5, 0},
        {"(2#", 3, 0},    // parentheses are checked first
        {"200+\u0663%", 5, 0},  // only 0-9 are digits of a percentage
        {"2+3\u00A0", 5, 0},    // trimming takes control characters and spaces only
        {"\u20032", 5, 0},
    });
    // Leading and trailing control characters, tabs and line breaks are trimmed, unlike the
    // no-break space and em space above.
    CheckValues({{"\x01\t2+3\r\n", 5}});
}

TEST_F(EvaluatorTest, ParseErrors)
{
    // After a division by zero the stop lies one past the end: 4 for "2/0" and 10 for the nine
    // characters of "2/(1-1)*3". "2(3)" stops at the "(" in position 2.
    CheckErrors({
        {"2/0", 8, 4},
        {"2/(1-1)*3", 8, 10},
        {"2(3)", 10, 2},
        {"FOO", 10, 1},
        {"2/0A", 10, 4},    // a later code overwrites the division by zero
        {"2E", 6, 3},
        {"1.2.3", 6, 6},
        {"1E999", 6, 6},
    });
}

TEST_F(EvaluatorTest, StopPositionIsPastTheEndOnSuccess)
{
    // The text has six characters, so the stop is 7.
    const EvalResult r = Evaluate(QStringLiteral("12x3,5"));
    EXPECT_EQ(r.errorCode, 0);
    EXPECT_EQ(r.stopPosition, 7);
}

// Outside a function's domain, and wherever a result overflows a double, the
// evaluator reports "valore numerico non corretto" with value 0.
TEST_F(EvaluatorTest, DomainErrorsAndOverflowAreReported)
{
    // 0^0 and 0^-1 are rejected, while 0^2 below is accepted.
    CheckErrors({
        {"SQRT(-1)", 6, -1},
        {"LN(0)", 6, -1},
        {"LN(-1)", 6, -1},
        {"LOG(0)", 6, -1},
        {"-2^2", 6, -1},   // the minus belongs to the base
        {"0^0", 6, -1},
        {"0^-1", 6, -1},
        {"FATT(171)", 6, -1},
        {"FATT(1E300)", 6, -1},
        {"ESP(1000)", 6, -1},
        {"1E300*1E300", 6, -1},
        {"SQR(1E200)", 6, -1},
        {"1/ESP(1000)", 6, -1},
    });
    CheckValues({{"0^2", 0}, {"(0-2)*(0-2)", 4}});
    // 170! is about 7.26e306 and still fits in a double, while FATT(171) above overflows.
    const EvalResult big = Evaluate(QStringLiteral("FATT(170)"));
    EXPECT_EQ(big.errorCode, 0);
    EXPECT_TRUE(std::isfinite(big.value));
    EXPECT_GT(big.value, 7e306);
}

TEST_F(EvaluatorTest, PathologicalTextsEndQuickly)
{
    // Twenty thousand nested parentheses and twenty thousand chained SQRT calls must each end with
    // an error code, and FATT(1E15) must be refused with code 6 rather than computed.
    const QString deep = QString(20000, QLatin1Char('(')) + QLatin1Char('1') + QString(20000, QLatin1Char(')'));
    const EvalResult r1 = Evaluate(deep);
    EXPECT_NE(r1.errorCode, 0);
    QString functions;
    for (int i = 0; i < 20000; ++i)
        functions += QLatin1String("SQRT");
    const EvalResult r2 = Evaluate(functions + QLatin1Char('1'));
    EXPECT_NE(r2.errorCode, 0);
    EXPECT_EQ(Evaluate(QStringLiteral("FATT(1E15)")).errorCode, 6);
    // The evaluator must be usable again after such inputs.
    EXPECT_TRUE(EvaluatorAvailable());
}

TEST_F(EvaluatorTest, AvailableAgainAfterEveryEvaluation)
{
    // Availability is checked before any evaluation, after a successful one and after a failing
    // one.
    EXPECT_TRUE(EvaluatorAvailable());
    Evaluate(QStringLiteral("2+2"));
    EXPECT_TRUE(EvaluatorAvailable());
    Evaluate(QStringLiteral("2#"));
    EXPECT_TRUE(EvaluatorAvailable());
}

TEST_F(EvaluatorTest, ErrorTexts)
{
    // Codes 7 and 9 share one text, code 2 starts with a space, and 0, 11 and -1 give an empty
    // text.
    const struct { int code; const char *text; } cases[] = {
        {1, "coppia di parentesi nulla \"()\""},
        {2, " \")\" inattesa"},
        {3, "manca \")\""},
        {4, "manca \"(\""},
        {5, "carattere non riconosciuto"},
        {6, "valore numerico non corretto"},
        {7, "espressione errata"},
        {8, "divisione per 0"},
        {9, "espressione errata"},
        {10, "nell'espressione"},
        {0, ""},
        {11, ""},
        {-1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EvalErrorText(c.code), QString::fromUtf8(c.text)) << c.code;
}
