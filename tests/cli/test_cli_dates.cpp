/*
 * Runs the date subcommand of the command-line program and checks its one output line: the date as
 * dd/mm/yyyy and a key equal to day + 35 × month + 500 × year, or the word error, with the exit
 * status 0 either way. Parts left out are taken from today, so some of the expected values are
 * computed at run time.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "support/cliprocess.h"

namespace {

quarztest::CliRun runDate(const QStringList &args)
{
    return quarztest::RunCli(QStringList{QStringLiteral("date")} + args);
}

} // namespace

TEST(CliDate, PrintsDateTextAndKeyOrError)
{
    const int year = QDate::currentDate().year();
    const QString yy = QString::number(year);
    // For 3/4 the key is 3 + 35 × 4 + 500 × year; the same rule gives 12 + 140 + 1004000 = 1004152
    // for 12/04/2008.
    const QString key34 = QString::number(3 + 35 * 4 + 500 * year);
    const int day = QDate::currentDate().day();
    const QString dayToday = QString::number(day).rightJustified(2, u'0');
    // After the hyphen, 12/04 reads as month 12 and year 04, that is 2004, with today's day.
    const QString keyDec = QString::number(day + 35 * 12 + 500 * 2004);
    struct Case
    {
        QStringList args;
        QString out;
    } cases[] = {
        {{QStringLiteral("12042008")}, QStringLiteral("12/04/2008 1004152\n")},
        {{QStringLiteral("3 marzo 08")}, QStringLiteral("03/03/2008 1004108\n")},
        {{QStringLiteral("3"), QStringLiteral("marzo"), QStringLiteral("08")}, QStringLiteral("03/03/2008 1004108\n")},
        {{QStringLiteral("3/4")}, QStringLiteral("03/04/") + yy + QLatin1Char(' ') + key34 + QLatin1Char('\n')},
        {{QStringLiteral("31/02/2008")}, QStringLiteral("error\n")},
        {{QStringLiteral("99999999999")}, QStringLiteral("error\n")},
        // A leading "-" is text, not an option: the day is blank, so today's.
        {{QStringLiteral("-12/04")}, dayToday + QStringLiteral("/12/2004 ") + keyDec + QLatin1Char('\n')},
    };
    for (const auto &c : cases) {
        const quarztest::CliRun r = runDate(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }
}

TEST(CliDate, MissingTextIsABadArgument)
{
    // No date text at all exits 2.
    EXPECT_EQ(runDate({}).exitCode, 2);
}
