/*
 * Runs the command-line program as a process on files in a temporary program folder. scramble and
 * unscramble must round-trip byte for byte against EncodeLines and ScrambleBytes, and the exit
 * codes keep bad arguments (2) apart from failures (1). settings reads the folder's setting files
 * and prints one key=value line per setting, with bad data reported on stderr.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "mix/paramfile.h"
#include "mix/scramble.h"
#include "support/cliprocess.h"
#include "support/testenv.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;


class CliFilesTest : public quarztest::ProgramFolderTest
{
};

TEST_F(CliFilesTest, ScrambleThenUnscrambleRoundTrips)
{
    // Non-ASCII letters, a blank line and a final newline test the encoding and the line handling.
    const QString text = QStringLiteral("Classe 42,5\nTemperatura Impasto °C\n\nCapacità 9 m³ — fine\n");
    writeFile(QStringLiteral("plain.txt"), text.toUtf8());
    const CliRun s = RunCli({QStringLiteral("scramble"), path(QStringLiteral("plain.txt")), path(QStringLiteral("out.Rmc"))});
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();

    // Exactly the program's own scrambled lines: cleaned, Windows-1252, CR LF.
    const QByteArray written = readFile(QStringLiteral("out.Rmc"));
    const QStringList lines = {QStringLiteral("Classe 42,5"), QStringLiteral("Temperatura Impasto °C"), QString(),
                               QStringLiteral("Capacità 9 m³ — fine")};
    // The file must equal EncodeLines on the same four lines with its second argument true, and
    // each line, the last included, ends in CR LF: four in all, with no fifth for the final
    // newline.
    EXPECT_EQ(written, EncodeLines(lines, true));
    EXPECT_EQ(written.count("\r\n"), 4);

    const CliRun u = RunCli({QStringLiteral("unscramble"), path(QStringLiteral("out.Rmc"))});
    ASSERT_EQ(u.exitCode, 0) << u.err.toStdString();
    // Unscrambling gives back the original UTF-8 text with LF line endings.
    EXPECT_EQ(u.out, text);
}

TEST_F(CliFilesTest, UnscrambleAcceptsLfAlone)
{
    // Lines ended by LF alone, without CR, are accepted as well.
    writeFile(QStringLiteral("t.TbS"), ScrambleBytes("abc") + "\n" + ScrambleBytes("def") + "\n");
    const CliRun u = RunCli({QStringLiteral("unscramble"), path(QStringLiteral("t.TbS"))});
    ASSERT_EQ(u.exitCode, 0);
    EXPECT_EQ(u.out, QStringLiteral("abc\ndef\n"));
}

TEST_F(CliFilesTest, ExitCodes)
{
    struct Case
    {
        QStringList args;
        int exitCode;
    };
    const QString missing = path(QStringLiteral("missing.Rmc"));
    // Missing arguments or one argument too many exit 2, and a missing input file exits 1;
    // --program-folder without a value is a usage error, while a folder that does not exist is a
    // failure.
    const Case cases[] = {
        {{QStringLiteral("unscramble")}, 2},
        {{QStringLiteral("unscramble"), missing, QStringLiteral("extra")}, 2},
        {{QStringLiteral("unscramble"), missing}, 1},
        {{QStringLiteral("scramble"), missing}, 2},
        {{QStringLiteral("scramble"), missing, path(QStringLiteral("o"))}, 1},
        {{QStringLiteral("settings"), QStringLiteral("--program-folder")}, 2},
        {{QStringLiteral("settings"), QStringLiteral("extra")}, 2},
        {{QStringLiteral("settings"), QStringLiteral("--program-folder"), path(QStringLiteral("nope"))}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Every failure prints a message to stderr and nothing to stdout.
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliFilesTest, SettingsAfterStartupRules)
{
    // Three workstations, number 7 asked for, a blank D1 label and a bad number.
    writeFile(QStringLiteral("3Dir_Sys.dat"), "Dati\r\n");
    writeFile(QStringLiteral("MixPostazioni.dat"), "3\r\nScNfilVx9Ukj\r\n");
    QByteArray sys;
    for (int i = 1; i <= 29; ++i)
        sys += i == 28 ? "7\r\n" : i == 26 ? "nove\r\n" : i == 29 ? "Pesa\r\n" : "1\r\n";
    writeFile(QStringLiteral("MixSys.dat"), sys);
    QByteArray multi;
    for (int i = 1; i <= 34; ++i)
        multi += i == 8 ? "-5\r\n" : i == 29 ? "\r\n" : i == 16 ? "Portata\r\n" : (i >= 11 ? "\r\n" : "0\r\n");
    // "Dati" is not a dotted setting: used unchanged, relative to the program folder (current folder).
    writeFile(QStringLiteral("Dati/MixSysMulti.dat"), multi);

    const CliRun r = RunCli({QStringLiteral("settings"), QStringLiteral("--program-folder"), folder()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per setting: 1 from 3Dir_Sys, 29 from MixSys, 34 from MixSysMulti, 1 from
    // MixPostazioni and 8 more.
    EXPECT_EQ(out.size(), 1 + 29 + 34 + 1 + 8);
    // Workstation 7 comes out as 3, the count in MixPostazioni.dat, and the blank captions and
    // units come out as DdT and °C.
    const QStringList expected = {
        QStringLiteral("3Dir_Sys.workingFolder=Dati"),
        QStringLiteral("MixSys.printFontSize=0"),
        QStringLiteral("MixSys.workstationNumber=3"),
        QStringLiteral("MixSys.workstationName=Pesa"),
        QStringLiteral("MixSysMulti.weightsCode=-5"),
        QStringLiteral("MixSysMulti.percentagesCode=0"),
        QStringLiteral("MixSysMulti.captionTruckCapacity=Portata"),
        QStringLiteral("MixSysMulti.captionDeliveryNote=DdT"),
        QStringLiteral("MixSysMulti.unitAirTemperature=°C"),
        QStringLiteral("MixSysMulti.labelD1=1,8"),
        QStringLiteral("MixPostazioni.workstations=3"),
        QStringLiteral("MixIntestazione.line1="),
    };
    for (const QString &e : expected)
        EXPECT_TRUE(out.contains(e)) << e.toStdString();
    // The entry that is not a number produces this message on stderr, yet the exit status stays 0.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Dati numerici errati -> "))) << r.err.toStdString();
}

TEST_F(CliFilesTest, SettingsDefaultsInEmptyFolder)
{
    // With no files at all, every setting takes its default and no error is reported.
    const CliRun r = RunCli({QStringLiteral("settings"), QStringLiteral("--program-folder"), folder()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Errore"))) << r.err.toStdString();
    const QStringList out = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char *e : {"3Dir_Sys.workingFolder=.Archivi", "MixSys.scaleMixWindow=1", "MixSys.backupFolder1=.Salva1",
                          "MixSys.tableRowColour=15269887", "MixSysMulti.amountsCode=12", "MixSysMulti.cubicMetresCode=10",
                          "MixSysMulti.weightsCode=0", "MixSysMulti.admixtureWeightsCode=10",
                          "MixSysMulti.percentagesCode=22", "MixSysMulti.labelD1=4 mm", "MixPostazioni.workstations=1"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(e))) << e;
}

} // namespace
