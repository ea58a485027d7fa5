// quarzandiro-cli format / parse / eval, run as processes.
#include <gtest/gtest.h>

#include <QStringList>

#include "support/cliprocess.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

// One process run: the command-line arguments and the exact standard output expected from it,
// final newline included.
struct CliCase
{
    QStringList args;
    const char *out;
};

// Starts a separate process for each case and requires exit code 0 and identical output; the
// joined arguments label each failure, and a wrong exit code also prints the process's standard
// error.
void CheckOutputs(std::initializer_list<CliCase> cases)
{
    for (const CliCase &c : cases) {
        const CliRun r = RunCli(c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << what;
    }
}

// Shorthand for QString::fromUtf8, so the case tables stay short and non-ASCII characters such as
// the euro sign reach the process intact.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(CliNumbers, Format)
{
    // The expected outputs use a decimal comma, with a space as thousands separator unless
    // --point-grouping is given. Code 12 keeps the minus sign on -0.001 ("-0,00") while code 10
    // prints a plain "0", and code -50 turns 1234 into 1 250. With --blank-if-zero a zero prints
    // an empty line, and the option may come before the positional arguments.
    CheckOutputs({
        {{S("format"), S("12"), S("1234.5")}, "1 234,50\n"},
        {{S("format"), S("12"), S("1234.5"), S("--point-grouping")}, "1.234,50\n"},
        {{S("format"), S("10"), S("-0.001")}, "0\n"},
        {{S("format"), S("12"), S("-0.001")}, "-0,00\n"},
        {{S("format"), S("-50"), S("1234")}, "1 250\n"},
        {{S("format"), S("1"), S("1e18")}, "1000000000000000000\n"},
        {{S("format"), S("20"), S("1.5")}, "01:30\n"},
        {{S("format"), S("20"), S("1.999")}, "02:00\n"},
        {{S("format"), S("20"), S("1.99499")}, "02:00\n"}, // 59.7 minutes make the hour
        {{S("format"), S("1"), S("1e20")}, "100000000000000000000\n"},
        {{S("format"), S("5"), S("0.3"), S("--blank-if-zero")}, ",00\n"},
        {{S("format"), S("--blank-if-zero"), S("1"), S("0")}, "\n"},
    });
}

TEST(CliNumbers, Parse)
{
    // Output is "ok" and the value in C-locale form, or "error". With code 1, -2,5 becomes -3,
    // while --keep-hidden-decimals leaves -2.5. "08:30-17:00" under code 20 gives the 8.5 hours
    // between the two times. "1 23,5" shows that a grouping space is accepted wherever it falls,
    // and an empty text parses as 0.
    CheckOutputs({
        {{S("parse"), S("1 234,5"), S("12")}, "ok 1234.5\n"},
        {{S("parse"), S("-2,5"), S("1")}, "ok -3\n"},
        {{S("parse"), S("-2,5"), S("1"), S("--keep-hidden-decimals")}, "ok -2.5\n"},
        {{S("parse"), S("1,2345"), S("12")}, "ok 1.23\n"},
        {{S("parse"), S("1.250"), S("17"), S("--point-grouping")}, "ok 1250\n"},
        {{S("parse"), S("5++"), S("1")}, "ok 5000000\n"},
        {{S("parse"), S("08:30-17:00"), S("20")}, "ok 8.5\n"},
        {{S("parse"), S("1:30"), S("20")}, "ok 1.5\n"},
        {{S("parse"), S("1 23,5"), S("12")}, "ok 123.5\n"},
        {{S("parse"), S(".5"), S("17"), S("--point-grouping")}, "ok 0.5\n"},
        {{S("parse"), S("abc"), S("12")}, "error\n"},
        {{S("parse"), S(""), S("12")}, "ok 0\n"},
    });
}

TEST(CliNumbers, Eval)
{
    // The first line holds the value, the error code and the stop position, and on error a second
    // line gives the message. "12x3,5" has six characters, so a stop of 7 is one past the end. The
    // euro sign is expanded before evaluation, and the result is printed at full double precision.
    CheckOutputs({
        {{S("eval"), S("12x3,5")}, "42 0 7\n"},
        {{S("eval"), S("-2*3")}, "-6 0 5\n"},
        {{S("eval"), S("2/0")}, "0 8 4\ndivisione per 0\n"},
        {{S("eval"), S("-2^2")}, "0 6 5\nvalore numerico non corretto\n"},
        {{S("eval"), S("(2")}, "0 3 0\nmanca \")\"\n"},
        {{S("eval"), S("2(3)")}, "0 10 2\nnell'espressione\n"},
        {{S("eval"), S("1,5E-3")}, "0.0015 0 7\n"},
        {{S("eval"), S("200+\u0663%")}, "0 5 0\ncarattere non riconosciuto\n"},
        {{S("eval"), S("10*\u20AC")}, "19362.700000000001 0 11\n"},
    });
}

TEST(CliNumbers, BadArgumentsGiveUsageAndExitTwo)
{
    // Each of these must exit with code 2, write nothing to standard output and print the usage on
    // standard error.
    const QList<QStringList> bad = {
        {S("format")},
        {S("format"), S("12")},
        {S("format"), S("x"), S("1")},
        {S("format"), S("12"), S("1,5")},       // not a C-locale number
        {S("format"), S("12"), S("1"), S("2")},
        {S("format"), S("12"), S("1"), S("--unknown")}, // not an option: a third positional
        {S("parse"), S("1")},
        {S("parse"), S("1"), S("1.5")},
        {S("eval")},
        {S("eval"), S("1"), S("2")},
        {S("numbers")},
    };
    for (const QStringList &args : bad) {
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("uso: quarzandiro-cli"))) << r.err.toStdString();
    }
}
