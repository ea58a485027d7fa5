// quarzandiro-cli summary and ssa recalc.
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "mix/mixcalc.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"
#include "support/cliprocess.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::RunCli;

class CliSummaryTest : public quarztest::MixFolderTest
{
protected:
    // Writes one record dated the given day of June 2023, for one cubic metre, with the given
    // cement in Edit_Ps[5]; PrepareMixGrid runs before any field is set.
    void writeLoad(const QString &number, int day, const QString &cement)
    {
        LoadedMix m;
        PrepareMixGrid(m);
        m.number = number;
        m.year = 2023;
        m.DateTimePicker1 = MakeDate(day, 6, 2023);
        m.Edit_TotMc = QStringLiteral("1");
        m.Edit_Ps[5] = cement;
        QString error;
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(number, 2023), m, error));
    }
};

TEST_F(CliSummaryTest, PrintsTheVisibleGridAndTheLabel)
{
    // Record 120 is dated the 1st and records 12 and 3 the 3rd, with cement 310, 300 and 250.
    writeLoad(QStringLiteral("12"), 3, QStringLiteral("300"));
    writeLoad(QStringLiteral("3"), 3, QStringLiteral("250"));
    writeLoad(QStringLiteral("120"), 1, QStringLiteral("310"));
    const auto r = RunCli({QStringLiteral("summary"), QStringLiteral("--year"), QStringLiteral("2023"),
                           QStringLiteral("--program-folder"), folder()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Six lines: the header, three records, the totals row and the count.
    const QStringList lines = r.lines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("N.\tDdT N.\tData\tOra\t")));
    EXPECT_EQ(lines[0].split(QLatin1Char('\t')).size(), 35);
    QStringList order;
    for (int i = 1; i <= 3; ++i)
        order << lines[i].split(QLatin1Char('\t')).value(1);
    // 120 comes first because of its earlier date. On the same day 3 precedes 12, so numbers are
    // ordered as values; as text, "12" would sort before "3".
    EXPECT_EQ(order, (QStringList{QStringLiteral("120"), QStringLiteral("3"), QStringLiteral("12")}));
    const QStringList totals = lines[4].split(QLatin1Char('\t'));
    EXPECT_EQ(totals.value(2), QStringLiteral("Totali"));
    // 300 + 250 + 310 = 860, summed in column 11.
    EXPECT_EQ(totals.value(11), QStringLiteral("860 Kg"));
    EXPECT_EQ(lines[5], QStringLiteral("3 documenti trovati per l'anno 2023"));

    // Searching column 1 for "12" keeps records 12 and 120 and leaves out 3, reported as 2 of 3
    // found. The output has five lines: the header, two records, the totals and the count.
    const auto s = RunCli({QStringLiteral("summary"), QStringLiteral("--year"), QStringLiteral("2023"),
                           QStringLiteral("--search-column"), QStringLiteral("1"), QStringLiteral("--select"),
                           QStringLiteral("2"), QStringLiteral("--text"), QStringLiteral("12"),
                           QStringLiteral("--program-folder"), folder()});
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
    const QStringList found = s.lines();
    ASSERT_EQ(found.size(), 5);
    // By date: 120 was loaded first.
    EXPECT_EQ(found[1].split(QLatin1Char('\t')).value(1), QStringLiteral("120"));
    EXPECT_EQ(found[2].split(QLatin1Char('\t')).value(1), QStringLiteral("12"));
    EXPECT_EQ(found.last(), QStringLiteral("2/3 documenti trovati"));
}

TEST_F(CliSummaryTest, BadArgumentsShowTheUsage)
{
    // Each must exit with 2: no year, a year that is not a number, a --select of 6, a
    // --search-column of 35 while the header has 35 columns, and ssa recalc with only an input
    // path.
    const QList<QStringList> cases = {
        {QStringLiteral("summary")},
        {QStringLiteral("summary"), QStringLiteral("--year"), QStringLiteral("x")},
        {QStringLiteral("summary"), QStringLiteral("--year"), QStringLiteral("2023"), QStringLiteral("--select"),
         QStringLiteral("6")},
        {QStringLiteral("summary"), QStringLiteral("--year"), QStringLiteral("2023"), QStringLiteral("--search-column"),
         QStringLiteral("35")},
        {QStringLiteral("ssa"), QStringLiteral("recalc"), QStringLiteral("one.TbS")},
    };
    for (const QStringList &args : cases) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(CliSummaryTest, SsaRecalcWarnsAndSavesTheSharedMasses)
{
    SsaTable t;
    ResetSsaTable(t, 46000, {}, {});
    // Three rows each get 30 in column 9 and 600 in column 10; 3 × 30 = 90, which is why a warning
    // that column R30 does not reach 100 is expected.
    for (int i = 0; i < 3; ++i) {
        t.cell(2 + i, 9) = QStringLiteral("30");
        t.cell(2 + i, 10) = QStringLiteral("600");
    }
    QString error;
    ASSERT_TRUE(WriteSsaTableFile(path(QStringLiteral("in.TbS")), t, error));
    const auto r = RunCli({QStringLiteral("ssa"), QStringLiteral("recalc"), path(QStringLiteral("in.TbS")),
                           path(QStringLiteral("out.TbS")), QStringLiteral("--program-folder"), folder()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Attenzione: Percentuale non pari a 100 nella colonna R30")))
        << r.err.toStdString();
    SsaTable out;
    bool bad = false;
    ReadSsaTableFile(path(QStringLiteral("out.TbS")), out, {}, {}, {}, 46000, bad);
    // 540 is 30% of the 1800 the three rows hold together; rows 2 and 4 are checked.
    EXPECT_EQ(out.cell(2, 10), QStringLiteral("540"));
    EXPECT_EQ(out.cell(4, 10), QStringLiteral("540"));

    // A missing input file exits with 1 and must not create the output file.
    const auto missing = RunCli({QStringLiteral("ssa"), QStringLiteral("recalc"), path(QStringLiteral("nope.TbS")),
                                 path(QStringLiteral("x.TbS")), QStringLiteral("--program-folder"), folder()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x.TbS"))));
}

} // namespace
