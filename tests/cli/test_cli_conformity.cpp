// quarzandiro-cli conformity: the year's strength conformity as TSV.
#include <gtest/gtest.h>

#include "foundation/numbers.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "support/cliprocess.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

class CliConformityTest : public quarztest::MixFolderTest
{
protected:
    // Stores a 2025 load whose two cube results both hold cube, with the class given by its index
    // and the date a fixed base plus day; the output below shows index 3 as R30, index 4 as R35
    // and day 2 as 03/01/2025.
    void store(int number, int strengthIndex, int day, const char *cube)
    {
        LoadedMix r;
        r.number = QString::number(number);
        r.year = 2025;
        r.ComboBox_R15 = strengthIndex;
        r.DateTimePicker1 = 45658 + day;
        r.CheckBox_12 = true;
        r.Edit_12v1 = QString::fromUtf8(cube);
        r.Edit_12v2 = QString::fromUtf8(cube);
        QString error;
        ASSERT_TRUE(WriteRecordFile(RecordFilePath(r.number, 2025), r, error));
    }
    CliRun conformity(const QStringList &more)
    {
        return RunCli(QStringList{QStringLiteral("conformity")} + more +
                      QStringList{QStringLiteral("--program-folder"), folder()});
    }
};

TEST_F(CliConformityTest, OneRowPerClassThenTheFailingLoads)
{
    // The year's folder must exist before records can be written into it.
    ASSERT_TRUE(EnsureYearFolder(2025));
    store(1, 3, 1, "36");
    store(2, 3, 2, "25");
    store(3, 3, 3, "41");
    store(4, 4, 4, "40");
    const CliRun r = conformity({QStringLiteral("--year"), QStringLiteral("2025")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.lines();
    // A title row, one row per class and an empty line, then a second title row and the single
    // failing load.
    ASSERT_EQ(out.size(), 3 + 1 + 2) << r.out.toStdString();
    EXPECT_TRUE(out[0].startsWith(QStringLiteral("Classe\tfck N/mmq\tRisultati\tMedia")));
    // For R30 the results 36, 25 and 41 give a mean of 34 and a sample deviation of sqrt(134 / 2)
    // ≈ 8,19, with a decimal comma, and a minimum of 25; 26 is 30 minus 4.
    EXPECT_EQ(out[1], QStringLiteral("R30\t30\t3\t34\t8,19\t25\tIniziale\t34\t34\t26\tNon conforme"));
    // One result is too few to judge, so the statistics and threshold columns stay empty.
    EXPECT_EQ(out[2], QStringLiteral("R35\t35\t1\t40\t\t40\t\t\t\t\tRisultati insufficienti"));
    EXPECT_EQ(out[3], QString());
    EXPECT_EQ(out[4], QStringLiteral("Classe\tDdT\tData\tRisultato\tMotivo"));
    // Only the load below 26 is listed, with its delivery note number, date and reason.
    EXPECT_EQ(out[5], QStringLiteral("R30\t2\t03/01/2025\t25\trisultato 25 < 26"));

    // Another age: no results.
    const CliRun r7 = conformity({QStringLiteral("--year"), QStringLiteral("2025"), QStringLiteral("--age"),
                                  QStringLiteral("7")});
    ASSERT_EQ(r7.exitCode, 0);
    EXPECT_EQ(r7.lines().size(), 3); // the two title rows and the empty line between
}

TEST_F(CliConformityTest, BadArgumentsAndTheDemoYear)
{
    // No year, a year that is not a number, age 0 and an unknown subcommand each exit 2.
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("--year"), QStringLiteral("x")},
                                    QStringList{QStringLiteral("--year"), QStringLiteral("2025"),
                                                QStringLiteral("--age"), QStringLiteral("0")},
                                    QStringList{QStringLiteral("other"), QStringLiteral("--year"),
                                                QStringLiteral("2025")}})
        EXPECT_EQ(conformity(args).exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();

    // demo fills the empty 2024 with example loads, 32 for R30 and 8 for R35.
    ASSERT_EQ(conformity({QStringLiteral("demo"), QStringLiteral("--year"), QStringLiteral("2024")}).exitCode, 0);
    const CliRun r = conformity({QStringLiteral("--year"), QStringLiteral("2024")});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList out = r.lines();
    ASSERT_GE(out.size(), 3);
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("R30\t30\t32\t")));
    EXPECT_TRUE(out[2].startsWith(QStringLiteral("R35\t35\t8\t")));
    // A year that holds loads is never filled with examples.
    const CliRun again = conformity({QStringLiteral("demo"), QStringLiteral("--year"), QStringLiteral("2024")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_FALSE(again.err.isEmpty());
}

} // namespace
