// quarzandiro-cli over the mix data: calc, record, ssa.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/ssatable.h"
#include "support/cliprocess.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

// exampleTable writes an SSA table into the fixture's folder, and example builds the calc command
// line for it.
class CliMixTest : public quarztest::MixFolderTest
{
protected:
    // The table of the worked example in class R15.
    QString exampleTable(const QString &name = QStringLiteral("esempio.TbS"))
    {
        SsaTable t;
        // The first value comes back from ssa show as "revisionDate=46 000", with a space between
        // thousands.
        ResetSsaTable(t, 46000, {}, {});
        // The 100 and the "1,5" appear in calc's aggregate line as "100,0%" and "1,5%", and the
        // 900 as its dosage.
        quarztest::SetR15Component(t, 1, QStringLiteral("Sabbia"), QStringLiteral("900"), QStringLiteral("100"),
                                   QStringLiteral("1,5"));
        // Cement, water and admixture without names.
        quarztest::SetR15Component(t, 6, QString(), QStringLiteral("300"));
        quarztest::SetR15Component(t, 7, QString(), QStringLiteral("180"));
        quarztest::SetR15Component(t, 8, QString(), QStringLiteral("3"));
        QString error;
        // A failed write is reported through EXPECT_TRUE, but the path is still returned, so the
        // caller then fails on its own checks.
        EXPECT_TRUE(WriteSsaTableFile(path(name), t, error));
        return path(name);
    }

    QStringList example(const QString &table)
    {
        // The loaded list holds one slot per component, separated by ';'. Slot 1 is 1850, slots
        // 2–5 are empty, and slots 6, 7 and 8 are 600, 300 and 6, twice the 300, 180… dosages only
        // for cement and admixture, for a volume of 2.
        return {QStringLiteral("calc"), table, QStringLiteral("--strength-class"), QStringLiteral("0"),
                QStringLiteral("--volume"), QStringLiteral("2"), QStringLiteral("--moisture"), QStringLiteral("4"),
                QStringLiteral("--loaded"), QStringLiteral("1850;;;;;600;300;6")};
    }
};

TEST_F(CliMixTest, CalcReproducesTheWorkedExample)
{
    const CliRun r = RunCli(example(exampleTable()));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.lines();
    ASSERT_EQ(out.size(), 13);
    EXPECT_EQ(out[0].split(QLatin1Char('\t')).value(14), QStringLiteral("Acqua"));
    // Traced: 887 × 2 = 1774, and 1774 × 1,04 (moisture 4) = 1844.96, shown as 1845. Loaded 1850
    // against 1845 is +0,3%, and 45 = 1845 − 1800.
    EXPECT_EQ(out[1], QStringLiteral("Aggregato n° 1\tSabbia\t100,0%\t1,5%\t900\t887\t1774\t1800\t4,0%\t1845\t1845\t"
                                     "1850\t0,3%\t100,0%\t45"));
    // The water row shows a loaded 300 against 315, so (300 − 315) / 315 = −4,8%.
    EXPECT_EQ(out[7].split(QLatin1Char('\t')).mid(4), (QStringList{QStringLiteral("180"), QStringLiteral("193"),
                                                                    QStringLiteral("386"), QString(), QString(),
                                                                    QString(), QStringLiteral("315"),
                                                                    QStringLiteral("300"), QStringLiteral("-4,8%"),
                                                                    QString(), QString()}));
    EXPECT_EQ(out[11], QStringLiteral("Totale acqua dovuta all’umidità\t45"));
    // 180 of water over 300 of cement gives 0,60.
    EXPECT_EQ(out[12], QStringLiteral("Rapporto Acqua/Cemento\t0,60"));
    EXPECT_FALSE(r.err.contains(QStringLiteral("Errore"))) << r.err.toStdString();
}

TEST_F(CliMixTest, CalcTakesTheRoundingOptionsFromTheProgramFolder)
{
    // "MixSysMulti.dat" with "Considerare le cifre decimali non visualizzate nel Mix" on.
    QStringList lines = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                         QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("0"),
                         QStringLiteral("10"), QStringLiteral("22")};
    while (lines.size() < 25)
        lines << QString();
    lines << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1");
    while (lines.size() < 33)
        lines << QString();
    lines << QStringLiteral("1");
    writeFile(QStringLiteral("Archivi/MixSysMulti.dat"), lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    CliRun r = RunCli(example(exampleTable()) + QStringList{QStringLiteral("--program-folder"), folder()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With undisplayed decimals carried through, the twice-rounded 1845 becomes 1844, and the
    // water row moves from 315 to 316.
    EXPECT_EQ(r.lines()[1].split(QLatin1Char('\t')).value(10), QStringLiteral("1844"));
    EXPECT_EQ(r.lines()[7].split(QLatin1Char('\t')).value(10), QStringLiteral("316"));

    // Without the folder: the defaults.
    r = RunCli(example(exampleTable()));
    EXPECT_EQ(r.lines()[7].split(QLatin1Char('\t')).value(10), QStringLiteral("315"));
}

TEST_F(CliMixTest, CalcArgumentsAndExitCodes)
{
    const QString table = exampleTable(QStringLiteral("-tabella.TbS"));
    // A positional argument and option values may begin with "-".
    CliRun r = RunCli({QStringLiteral("calc"), QStringLiteral("-tabella.TbS"), QStringLiteral("--dosage-class"),
                    QStringLiteral("8"), QStringLiteral("--volume"), QStringLiteral("-1"),
                    QStringLiteral("--percentages"), QStringLiteral("60;30")},
                   folder());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines().size(), 13);

    // User percentages on the selected class: redistributed and warned.
    r = RunCli(example(table) + QStringList{QStringLiteral("--percentages"), QStringLiteral("90")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines()[1].split(QLatin1Char('\t')).value(4), QStringLiteral("810"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Totali percentuali Mix non pari a 100%"))) << r.err.toStdString();

    // In order: no class; strength class 9; both kinds of class; no volume; --volume with no
    // value; next-number without --year; an unknown ssa verb. Each is a usage error.
    const QStringList bad[] = {
        {QStringLiteral("calc"), table, QStringLiteral("--volume"), QStringLiteral("1")},
        {QStringLiteral("calc"), table, QStringLiteral("--strength-class"), QStringLiteral("9"), QStringLiteral("--volume"), QStringLiteral("1")},
        {QStringLiteral("calc"), table, QStringLiteral("--strength-class"), QStringLiteral("1"), QStringLiteral("--dosage-class"), QStringLiteral("1"), QStringLiteral("--volume"), QStringLiteral("1")},
        {QStringLiteral("calc"), table, QStringLiteral("--strength-class"), QStringLiteral("1")},
        {QStringLiteral("calc"), table, QStringLiteral("--strength-class"), QStringLiteral("1"), QStringLiteral("--volume")},
        {QStringLiteral("record"), QStringLiteral("next-number")},
        {QStringLiteral("ssa"), QStringLiteral("vedi")},
    };
    for (const QStringList &args : bad) {
        r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("uso:")));
    }

    // A missing input exits 1, and the message names the file.
    r = RunCli({QStringLiteral("calc"), path(QStringLiteral("manca.TbS")), QStringLiteral("--strength-class"),
                QStringLiteral("0"), QStringLiteral("--volume"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("manca.TbS")));
    EXPECT_EQ(RunCli({QStringLiteral("record"), QStringLiteral("show"), path(QStringLiteral("manca.Rmc"))}).exitCode, 1);
    EXPECT_EQ(RunCli({QStringLiteral("ssa"), QStringLiteral("show"), path(QStringLiteral("manca.TbS"))}).exitCode, 1);
}

TEST_F(CliMixTest, RecordShowListsEveryFieldByControlName)
{
    LoadedMix m;
    m.number = QStringLiteral("12/A");
    m.year = 2026;
    m.Edit_TotMc = QStringLiteral("7,5");
    m.Edit_Um[0] = QStringLiteral("4,2");
    m.Edit_Cli = QStringLiteral("Edilizia Rossi S.r.l.");
    // Column 10, row 7 of the grid is checked below as field 10 of the grid's row-7 line.
    m.cell(10, 7) = QStringLiteral("315");
    const QString p = RecordFilePath(m.number, m.year);
    ASSERT_TRUE(SaveRecord(p, m));
    const CliRun r = RunCli({QStringLiteral("record"), QStringLiteral("show"), p});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.lines();
    EXPECT_TRUE(out.contains(QStringLiteral("Edit_TotMc\t7,5")));
    EXPECT_TRUE(out.contains(QStringLiteral("Edit_Um1\t4,2")));
    EXPECT_TRUE(out.contains(QStringLiteral("Edit_Cli\tEdilizia Rossi S.r.l.")));
    EXPECT_TRUE(out.contains(QStringLiteral("number\t12/A")));
    // SpinEdit_12v is never set by the test, so 28 is the value a fresh LoadedMix saves.
    EXPECT_TRUE(out.contains(QStringLiteral("SpinEdit_12v\t28")));
    m.Edit_Targa = QStringLiteral("AB 123 CD");
    m.ComboBox_ClsRes = QStringLiteral("C25/30");
    ASSERT_TRUE(SaveRecord(p, m));
    const QStringList more = RunCli({QStringLiteral("record"), QStringLiteral("show"), p}).lines();
    // Lines 1–98, the seven values of the reserved lines, then the grid.
    ASSERT_EQ(more.size(), 98 + 7 + 11);
    EXPECT_EQ(more[98], QStringLiteral("Edit_Targa\tAB 123 CD"));
    EXPECT_EQ(more[104], QStringLiteral("ComboBox_ClsRes\tC25/30"));
    EXPECT_EQ(more[98 + 7 + 7].split(QLatin1Char('\t')).value(10), QStringLiteral("315"));
    // out still holds the first save, made before Edit_Targa was set.
    EXPECT_TRUE(out.contains(QStringLiteral("Edit_Targa\t"))); // an empty value is still listed
}

TEST_F(CliMixTest, RecordNextNumber)
{
    // The highest numeric record is 12; "B7" does not count as 7 or 8.
    for (const char *name : {"MixCar_3.Rmc", "MixCar_12.Rmc", "MixCar_B7.Rmc"})
        writeFile(QStringLiteral("Archivi/2015/") + QLatin1String(name), QByteArray());
    // --new gives the number after the highest (13). Without it the highest is returned (12), and
    // a year with no records starts at 1.
    CliRun r = RunCli({QStringLiteral("record"), QStringLiteral("next-number"), QStringLiteral("--year"),
                    QStringLiteral("2015"), QStringLiteral("--new"), QStringLiteral("--program-folder"), folder()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines(), QStringList{QStringLiteral("13")});
    r = RunCli({QStringLiteral("record"), QStringLiteral("next-number"), QStringLiteral("--year"),
                QStringLiteral("2015"), QStringLiteral("--program-folder"), folder()});
    EXPECT_EQ(r.lines(), QStringList{QStringLiteral("12")});
    r = RunCli({QStringLiteral("record"), QStringLiteral("next-number"), QStringLiteral("--year"),
                QStringLiteral("2016"), QStringLiteral("--new"), QStringLiteral("--program-folder"), folder()});
    EXPECT_EQ(r.lines(), QStringList{QStringLiteral("1")});
}

TEST_F(CliMixTest, SsaShowPrintsHeaderAndGridWithTotals)
{
    const CliRun r = RunCli({QStringLiteral("ssa"), QStringLiteral("show"), exampleTable()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.lines();
    ASSERT_EQ(out.size(), 10 + 14);
    EXPECT_EQ(out[0], QStringLiteral("revisionDate=46 000"));
    EXPECT_TRUE(out.contains(QStringLiteral("revisionNumber=1")));
    const QStringList totals = out[10 + 13].split(QLatin1Char('\t'));
    EXPECT_EQ(totals.size(), 39);
    EXPECT_EQ(totals[0], QStringLiteral("Totale CLS Kg/mc"));
    EXPECT_EQ(totals[4], QStringLiteral("1383"));
    EXPECT_EQ(out[10 + 7].split(QLatin1Char('\t')).value(3), QStringLiteral("100,0"));
}

// A save killed at any moment leaves either the old record or the new one,
// never half of one.
TEST_F(CliMixTest, InterruptedSaveNeverLeavesHalfARecord)
{
    LoadedMix a;
    a.number = QStringLiteral("1");
    a.year = 2026;
    a.Edit_Cli = QStringLiteral("vecchio");
    LoadedMix b = a;
    b.Edit_Cli = QStringLiteral("nuovo");
    for (int c = 1; c < kMixGridCols; ++c)
        for (int r = 1; r < kMixGridRows; ++r)
            b.cell(c, r) = QStringLiteral("cella %1 %2 ").arg(c).arg(r).repeated(20).trimmed();
    const QString target = path(QStringLiteral("MixCar_1.Rmc"));
    const QString source = path(QStringLiteral("nuovo.Rmc"));
    ASSERT_TRUE(SaveRecord(source, b));
    const QByteArray newBytes = readFile(QStringLiteral("nuovo.Rmc"));

    for (int attempt = 0; attempt < 6; ++attempt) {
        // Each attempt starts again from the old record on disk.
        ASSERT_TRUE(SaveRecord(target, a));
        const QByteArray oldBytes = readFile(QStringLiteral("MixCar_1.Rmc"));
        QProcess p;
        // The copy is repeated a million times, so the process is still writing when it is killed.
        p.start(QStringLiteral(QUARZ_CLI), {QStringLiteral("record"), QStringLiteral("copy"), source, target,
                                            QStringLiteral("--repeat"), QStringLiteral("1000000")});
        ASSERT_TRUE(p.waitForStarted());
        // Waits 150, 187, 224, 261, 298 and 335 ms across the six attempts, so the kill lands at
        // different points of a copy.
        QThread::msleep(150 + 37 * attempt);
        p.kill();
        p.waitForFinished();
        const QByteArray now = readFile(QStringLiteral("MixCar_1.Rmc"));
        // Anything but an exact match with the old or the new bytes is a torn record.
        EXPECT_TRUE(now == oldBytes || now == newBytes) << "attempt " << attempt << ": " << now.size() << " bytes";
    }
}

} // namespace
