// The number formatter, the number reader and the evaluator fed extreme
// values and random texts: never a crash or a hang, and a stored number reads
// back as the value written.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "foundation/evaluator.h"
#include "foundation/numbers.h"
#include "support/testenv.h"

using quarztest::Dialogs;

namespace {

// Signed zeros, NaN, the infinities, subnormals, the double limits, large integers and values
// sitting on rounding or int boundaries. Only safe return and output length are checked for them.
const double kSpecials[] = {0.0,
                            -0.0,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            1e15,
                            9007199254740993.0,
                            1.8446744073709552e19,
                            1e300,
                            0.49999999999999994,
                            -0.5,
                            999999.99995,
                            2147483647.5,
                            -2147483648.5};

// Format codes inside and far outside any valid range, INT_MIN and INT_MAX included, so invalid
// codes must be handled too.
const int kCodes[] = {INT_MIN, INT_MIN + 1, -1000, -100, -30, -21, -20, -17, -9, -1, 0,  1,   5,  8,
                      9,       10,          12,    17,   20,  21,  22,  23,  29,  30, 99, 100, 1000, INT_MAX};

// Length is uniform in 0..maxLength and each character is drawn from alphabet, which must not be
// empty or pick has no valid range. Fixed seeds at the call sites make each run see the same
// texts.
QString randomText(std::mt19937 &rng, int maxLength, const QString &alphabet)
{
    std::uniform_int_distribution<int> len(0, maxLength);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QString s;
    for (int i = 0, n = len(rng); i < n; ++i)
        s += alphabet[pick(rng)];
    return s;
}

class RobustNumbers : public ::testing::Test
{
protected:
    // Undoes SetThousandsSeparatorSpace and drops captured warnings, so no test sees another
    // test's settings or messages.
    void TearDown() override
    {
        ResetNumberSettings();
        Dialogs().clear();
    }
};

} // namespace

TEST_F(RobustNumbers, EveryCodeFormatsEveryDouble)
{
    // 2 separator settings × 28 codes × 19 values × 2 blank flags give 2128 formattings. Each is
    // also rounded and read back with its own code.
    for (bool space : {true, false}) {
        SetThousandsSeparatorSpace(space);
        for (int code : kCodes)
            for (double x : kSpecials)
                for (bool blank : {false, true}) {
                    const QString s = FormatNumber(code, blank, x);
                    // Bounds the text for any input, 1e308 and the double maximum included.
                    EXPECT_LE(s.size(), 400) << code << " " << x;
                    // Results are dropped: these calls must only return.
                    RoundToFormat(code, x);
                    bool bad = false;
                    ParseNumberFlag(s, code, bad);
                }
    }
}

TEST_F(RobustNumbers, RandomTextsReadWithEveryCode)
{
    std::mt19937 rng(11u);
    const QString alphabet = QStringLiteral("0123456789,. -+eE%:()*/xX\t");
    for (int i = 0; i < 3000; ++i) {
        const QString t = randomText(rng, 30, alphabet);
        // Codes are taken in turn, i modulo 28.
        const int code = kCodes[size_t(i) % std::size(kCodes)];
        double v = 0;
        // Only a successful read is checked. ParseNumberAuto must give a finite number for every
        // text, even when it sets bad, and ParseIntFlag only has to return.
        if (ParseNumber(t, code, v)) {
            EXPECT_TRUE(std::isfinite(v)) << t.toStdString();
        }
        bool bad = false;
        const double a = ParseNumberAuto(t, bad);
        EXPECT_TRUE(std::isfinite(a)) << t.toStdString();
        ParseIntFlag(t, bad);
    }
}

TEST_F(RobustNumbers, StoredRealsReadBackAsWritten)
{
    // Format code 17 is how reals are stored: what is written reads back as
    // the value written, and writing it again gives the same text.
    std::mt19937 rng(3u);
    // Magnitudes run from about 1e-6 to 1e10. Rounding to code 17 first makes x a value that code
    // can show, so the text must survive a format, read, format cycle unchanged. ASSERT stops at
    // the first failure instead of repeating it thousands of times.
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-6, 10);
    for (int i = 0; i < 5000; ++i) {
        const double x = RoundToFormat(17, mantissa(rng) * std::pow(10.0, exponent(rng)));
        const QString s = FormatNumber(17, false, x);
        bool bad = false;
        const double back = ParseNumberAuto(s, bad);
        ASSERT_FALSE(bad) << s.toStdString();
        ASSERT_EQ(FormatNumber(17, false, back), s) << x;
    }
}

TEST_F(RobustNumbers, SixteenDigitStoredRealsKeepTheirValueOverSaves)
{
    // Twelve integer digits and four decimals are more than a double holds:
    // repeated saves must still not walk the value away.
    QStringList drift;
    for (double x : {-770135535141.5126, 770135535141.5126, 123456789012.3456, 999999999999.9999}) {
        QString s = FormatNumber(17, false, x);
        const QString first = s;
        // Twenty read-and-write cycles. The text is compared with the first one only at the end,
        // and every value that moved is collected so one failure reports them all.
        for (int i = 0; i < 20; ++i) {
            bool bad = false;
            s = FormatNumber(17, false, ParseNumberAuto(s, bad));
        }
        if (s != first)
            drift << first + QStringLiteral(" -> ") + s;
    }
    EXPECT_TRUE(drift.isEmpty()) << "stored reals of 16 digits move at every save: "
                                 << drift.join(QStringLiteral("; ")).toStdString();
}

TEST_F(RobustNumbers, HugeStoredRealsReadBackAsWritten)
{
    // Values beyond 2^53 are written with all their digits; reading those
    // digits must give the same double, or every save moves the value.
    QStringList drift;
    for (double x : {1e16, 1.2345678901234567e17, 1e20, 1e100, 1e200, 1e308, 2e307,
                     std::numeric_limits<double>::max()}) {
        const QString s = FormatNumber(17, false, x);
        bool bad = false;
        const double back = ParseNumberAuto(s, bad);
        // A set bad flag or any difference counts. The value is listed with 17 significant digits,
        // enough to name the double exactly.
        if (bad || back != x)
            drift << QString::number(x, 'g', 17);
    }
    EXPECT_TRUE(drift.isEmpty()) << "long digit strings do not read back as the double written: "
                                 << drift.join(QStringLiteral(", ")).toStdString();
}

TEST_F(RobustNumbers, EvaluatorOnRandomAndExtremeTexts)
{
    std::mt19937 rng(23u);
    const QString alphabet = QStringLiteral("%()*+-./0123456789^ABCDEFGILMNOPQRSTUXZ,[]{}: ");
    for (int i = 0; i < 5000; ++i) {
        const EvalResult r = Evaluate(randomText(rng, 40, alphabet));
        // Random expressions, mostly invalid: the value must be finite whatever the error code.
        EXPECT_TRUE(std::isfinite(r.value));
        EXPECT_TRUE(r.errorCode != 0 || std::isfinite(r.value));
    }
    // 100000 nested brackets must end with a nonzero error code.
    const QString deep = QString(100000, QLatin1Char('(')) + QLatin1Char('1') + QString(100000, QLatin1Char(')'));
    EXPECT_NE(Evaluate(deep).errorCode, 0);
    // 20000 "1+" and a closing "1" make 20001 ones, so a long but flat sum must still succeed with
    // 20001.
    QString longSum;
    for (int i = 0; i < 20000; ++i)
        longSum += QStringLiteral("1+");
    longSum += QLatin1Char('1');
    const EvalResult sum = Evaluate(longSum);
    EXPECT_EQ(sum.errorCode, 0);
    EXPECT_EQ(sum.value, 20001);
    // Results are dropped for four texts that must each just finish: a long chain of minus signs,
    // a factorial tower raised to a huge power, an overflow past the double range and a
    // 50000-digit literal.
    Evaluate(QString(100000, QLatin1Char('-')) + QLatin1Char('1'));
    Evaluate(QStringLiteral("FATT(FATT(FATT(3)))^(10^10)"));
    Evaluate(QStringLiteral("1E308*10"));
    Evaluate(QString(50000, QLatin1Char('9')));
}

TEST_F(RobustNumbers, EvaluatorOnTextsWithManyCommasAndPercents)
{
    // A pasted column of numbers: thousands of commas and percent signs.
    QString commas;
    // The comma reads as the decimal separator: 20000 times 1.5 plus 1 gives 30001.
    for (int i = 0; i < 20000; ++i)
        commas += QStringLiteral("1,5+");
    commas += QLatin1Char('1');
    const EvalResult r = Evaluate(commas);
    EXPECT_EQ(r.errorCode, 0);
    EXPECT_DOUBLE_EQ(r.value, 30001);
    QString percents;
    for (int i = 0; i < 3000; ++i)
        percents += QStringLiteral("+1%");
    // 3000 percent terms; only finishing is required.
    Evaluate(QLatin1Char('1') + percents);
}
