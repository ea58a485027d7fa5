// The tools from the command line: calculator, date and interest calculators, tables.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/cliprocess.h"

namespace {

// Arguments and expected lines written as plain literals.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out.append(QString::fromUtf8(i));
    return out;
}

// One run: its arguments and the exact lines expected on standard output.
struct Case
{
    QStringList args;
    QStringList lines;
};

// Requires exit code 0 and the same lines in the same order; the arguments and standard error are
// printed when the exit code is wrong.
void expectLines(const Case &c)
{
    const quarztest::CliRun r = quarztest::RunCli(c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
    EXPECT_EQ(r.lines(), c.lines) << c.args.join(u' ').toStdString();
}

TEST(CliTools, CalculatorDatesAndInterest)
{
    // 10/4 = 2.5 prints as 3 with the default decimals. 31/01/2024 plus a month runs over into
    // 02/03/2024, since February 2024 has 29 days, while 31/03 minus a month stops at 29/02. 1,5
    // weeks adds 10 days. 731 days run from 31/12/2020 to 01/01/2023: two non-leap years plus one
    // day. 1000 at 10% compounded over two years is 1000 × 1.1² = 1210.
    const Case cases[] = {
        {L({"calculator", "10/4"}), L({"3", "10/4=3"})},
        {L({"calculator", "1/3", "--decimals", "2"}), L({"0,33", "1/3=0,33"})},
        {L({"calculator", "2/0"}), L({"0", "2/0=0", ">>> Errore >>> divisione per 0"})},
        {L({"datecalc", "add", "31/01/2024", "1", "--unit", "mesi"}), L({"02/03/2024"})},
        {L({"datecalc", "add", "31/03/2024", "-1", "--unit", "mesi"}), L({"29/02/2024"})},
        {L({"datecalc", "add", "10/03/2024", "1,5", "--unit", "settimane"}), L({"20/03/2024"})},
        {L({"datecalc", "add", "30/02/2024", "1", "--unit", "giorni"}), L({"Data errata"})},
        {L({"datecalc", "diff", "31/12/2020", "01/01/2023", "--unit", "giorni"}), L({"731"})},
        {L({"datecalc", "diff", "01/03/2024", "01/02/2024", "--unit", "Giorni"}), L({"-29"})},
        {L({"datecalc", "weekday", "3", "2024"}), L({"5"})},
        {L({"datecalc", "weekday", "10", "1582"}), L({"undefined"})},
        {L({"interest", "1000", "01/01/2020", "01/01/2022", "10", "--compound"}),
         L({"731 giorni", "(2 anni)", "210,00", "1 210,00"})},
    };
    for (const Case &c : cases)
        expectLines(c);
}

TEST(CliTools, BadArgumentsGiveTheUsage)
{
    // Seven decimals, the unit "ore", the value 13 for weekday and an interest run missing its
    // last arguments each exit with 2.
    for (const QStringList &args : {L({"calculator", "1", "--decimals", "7"}),
                                    L({"datecalc", "add", "01/01/2024", "1", "--unit", "ore"}),
                                    L({"datecalc", "weekday", "13", "2024"}),
                                    L({"interest", "1000", "01/01/2020"})}) {
        const quarztest::CliRun r = quarztest::RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
    }
}

TEST(CliTools, TableShow)
{
    QTemporaryDir dir;
    const QString figure = dir.filePath(QStringLiteral("TpFigura.tab"));
    QFile f(figure);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines alternate between code and text; the first output line names the kind of table.
    f.write("1\r\nRettangolo\r\n2\r\nCerchio\r\n");
    f.close();
    expectLines({L({"table", "show"}) << figure, L({"comments-only", "1\tRettangolo", "2\tCerchio"})});
    const QString odd = dir.filePath(QStringLiteral("Odd.tab"));
    QFile g(odd);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // With an odd number of lines, the last code has an empty text and is printed as "b" followed
    // by a tab.
    g.write("a\r\nprimo\r\nb");
    g.close();
    expectLines({L({"table", "show"}) << odd, L({"two-columns", "a\tprimo", "b\t"})});
    // A table that does not exist exits with 1.
    EXPECT_EQ(quarztest::RunCli({QStringLiteral("table"), QStringLiteral("show"), dir.filePath(QStringLiteral("No.tab"))})
                  .exitCode,
              1);
}

} // namespace
