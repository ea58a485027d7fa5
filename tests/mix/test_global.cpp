/*
 * Exercises the mix module's global state through the MixFolderTest fixture, which supplies
 * path(), folder(), readFile(), writeFile() and a recorder of dialog messages. Each test sets
 * fields on MixGlobal() directly or writes parameter files as CRLF lines, then calls the readers,
 * writers or startup routine and checks the fields, the bytes on disk and the recorded dialogs.
 * Tests that loop over cases call ResetMixGlobal() to return to defaults between cases.
 * RequestExit() or exitRequested shows which reads, writes and startup steps are skipped while the
 * program is exiting.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "mix/activitylog.h"
#include "mix/mixglobal.h"
#include "mix/paramfile.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::Dialogs;

using quarztest::CrLfLines;

// Adds two helpers to the fixture: pf() builds names in the program folder, which the expected
// dialog texts and output paths use, and filesMatching() lists files by wildcard.
class MixGlobalTest : public quarztest::MixFolderTest
{
protected:
    // ProgramFolder() already ends with a separator (WorkingFolderResolution chops it off), so the
    // name is appended with no slash of its own.
    QString pf(const QString &name) const { return ProgramFolder() + name; }
    QStringList filesMatching(const QString &folderName, const QString &mask) const
    {
        // Lists plain files matching a wildcard such as "MixSys.Sv?", so a test can count backup
        // copies whose exact suffix it cannot know in advance.
        return QDir(path(folderName)).entryList({mask}, QDir::Files);
    }
};

// ---------------------------------------------------------------------------
// Folders and paths

TEST_F(MixGlobalTest, WorkingFolderResolution)
{
    // One row per working-folder setting: the raw text, the folder it must resolve to, and whether
    // that folder counts as the program folder.
    struct Case
    {
        QString setting;
        QString folder;   // expected working folder
        bool isProgram;
    };
    // Drops the trailing separator so the expected folders carry none; a program folder "/x/"
    // gives prog "/x".
    const QString prog = ProgramFolder().chopped(1);
    // A leading dot is relative to the program folder, absolute paths are kept, backslashes become
    // slashes, and a blank, spaces-only or program-folder setting all resolve to the program
    // folder.
    const Case cases[] = {
        {QStringLiteral(".Archivi"), prog + QStringLiteral("/Archivi"), false},
        {QStringLiteral("/srv/dati"), QStringLiteral("/srv/dati"), false},
        {QStringLiteral("D:\\Dati"), QStringLiteral("D:/Dati"), false},
        {QString(), prog, true},
        {QStringLiteral("  "), prog, true},
        {prog + QLatin1Char('/'), prog, true},
    };
    for (const auto &c : cases) {
        // Labels any failure with the setting under test, since all cases share one loop.
        SCOPED_TRACE(c.setting.toStdString());
        MixGlobal().dir.workingFolder = c.setting;
        EXPECT_EQ(WorkingFolder(), c.folder);
        EXPECT_EQ(WorkingFolderIsProgramFolder(), c.isProgram);
        // The year and file helpers build on the resolved folder; ".Archivi" gives prog +
        // "/Archivi/2015/MixCar_12.Rmc".
        EXPECT_EQ(YearFolder(2015), c.folder + QStringLiteral("/2015"));
        EXPECT_EQ(InYearFolder(2015, QStringLiteral("MixCar_12.Rmc")), c.folder + QStringLiteral("/2015/MixCar_12.Rmc"));
        EXPECT_EQ(InWorkingFolder(QStringLiteral("x.dat")), c.folder + QStringLiteral("/x.dat"));
    }
    // Resolving any of these settings raises no dialog.
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

TEST_F(MixGlobalTest, BlankNameWarnsAndBecomesTemp)
{
    // An empty file name becomes Temp under the default working folder, Archivi, and raises
    // exactly one warning box.
    EXPECT_EQ(InWorkingFolder(QString()), ProgramFolder() + QStringLiteral("Archivi/Temp"));
    ASSERT_EQ(Dialogs().boxTexts().size(), 1);
    EXPECT_TRUE(Dialogs().boxTexts()[0].startsWith(QStringLiteral("Attenzione: Nome File Vuoto")));
}

TEST_F(MixGlobalTest, YearFolderCreatedWhenNeeded)
{
    EXPECT_FALSE(QFileInfo::exists(YearFolder(2015)));
    // The first call creates the folder; the second still returns true when the folder already
    // exists.
    EXPECT_TRUE(EnsureYearFolder(2015));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Archivi/2015"))).isDir());
    EXPECT_TRUE(EnsureYearFolder(2015));
}

TEST_F(MixGlobalTest, CurrentDeliveryNoteTexts)
{
    MixGlobal().currentNumber = QStringLiteral("12/A");
    MixGlobal().currentYear = 2015;
    // Both texts join the current number and the year with " / "; only their prefixes differ.
    EXPECT_EQ(RecordTitle(), QStringLiteral("DdT 12/A / 2015"));
    EXPECT_EQ(RecordCaption(), QStringLiteral("N. 12/A / 2015"));
}

TEST_F(MixGlobalTest, ResetRestoresDefaultsAndThisYear)
{
    MixGlobal().shared.weightsCode = 5;
    MixGlobal().exitRequested = true;
    MixGlobal().currentYear = 1999;
    // Restores field defaults and clears the exit flag, and sets currentYear and todayYear from
    // today's date rather than a fixed value.
    ResetMixGlobal();
    EXPECT_EQ(MixGlobal().shared.weightsCode, 0);
    EXPECT_FALSE(ExitRequested());
    EXPECT_EQ(MixGlobal().currentYear, QDate::currentDate().year());
    EXPECT_EQ(MixGlobal().todayYear, QDate::currentDate().year());
}

// ---------------------------------------------------------------------------
// Parameter files

TEST_F(MixGlobalTest, DefaultsWhenNoFileExists)
{
    // With no parameter files, startup keeps the built-in defaults, marks neither file as read nor
    // the shared settings as loaded, and makes the test folder the current directory.
    RunGlobalStartup();
    const auto &g = MixGlobal();
    EXPECT_EQ(g.dir.workingFolder, QStringLiteral(".Archivi"));
    EXPECT_TRUE(g.local.scaleMixWindow);
    EXPECT_EQ(g.local.backupFolder2, QStringLiteral(".Salva2"));
    EXPECT_EQ(g.local.tableRowColour, 15269887);
    EXPECT_EQ(g.local.workstationNumber, 1);
    EXPECT_EQ(g.shared.amountsCode, 12);
    EXPECT_EQ(g.shared.cubicMetresCode, 10);
    EXPECT_EQ(g.shared.weightsCode, 0);
    EXPECT_EQ(g.shared.admixtureWeightsCode, 10);
    EXPECT_EQ(g.shared.percentagesCode, 22);
    EXPECT_EQ(g.shared.captionTruckCapacity, QStringLiteral("Capacità"));
    EXPECT_EQ(g.shared.labelD1, QStringLiteral("4 mm"));
    EXPECT_EQ(g.workstations, 1);
    // A single workstation means single-user mode.
    EXPECT_FALSE(g.multiUser());
    EXPECT_FALSE(g.localReadOk);
    EXPECT_FALSE(g.sharedReadOk);
    EXPECT_FALSE(g.sharedLoaded);
    EXPECT_EQ(g.currentYear, QDate::currentDate().year());
    EXPECT_EQ(QDir::current().absolutePath(), QDir(folder()).absolutePath());
    EXPECT_TRUE(Dialogs().all().isEmpty()); // missing files are silent
}

TEST_F(MixGlobalTest, LocalSettingsWriteAndReadBack)
{
    auto &l = MixGlobal().local;
    l.printToday = true;
    // The folder text is trimmed, so it reads back without the spaces.
    l.backupFolder1 = QStringLiteral("  D:\\Copie  ");
    l.printFontSize = 11;
    l.tableRowColour = 255;
    l.workstationName = QStringLiteral("Pesa nord");
    ASSERT_TRUE(WriteLocalSettings());

    const QByteArray bytes = readFile(QStringLiteral("MixSys.dat"));
    // 29 line ends means one line per setting; the first three lines are scaleMixWindow (default
    // 1), printToday (set to 1) and backupEnabled (0).
    EXPECT_EQ(bytes.count("\r\n"), 29);
    EXPECT_TRUE(bytes.startsWith("1\r\n1\r\n0\r\n"));
    // The last four lines are printFontSize, tableRowColour, workstationNumber and
    // workstationName.
    EXPECT_TRUE(bytes.endsWith("\r\n11\r\n255\r\n1\r\nPesa nord\r\n"));

    // Resetting first ensures the values checked below can only come from the file.
    ResetMixGlobal();
    ReadLocalSettings();
    EXPECT_TRUE(MixGlobal().localReadOk);
    EXPECT_TRUE(MixGlobal().local.printToday);
    EXPECT_EQ(MixGlobal().local.backupFolder1, QStringLiteral("D:\\Copie"));
    EXPECT_EQ(MixGlobal().local.printFontSize, 11);
    EXPECT_EQ(MixGlobal().local.workstationName, QStringLiteral("Pesa nord"));
}

TEST_F(MixGlobalTest, ShortFileReadsMissingLinesAsEmpty)
{
    // Three lines only: the rest read as empty lines (0 for numbers, blank for texts).
    writeFile(QStringLiteral("MixSys.dat"), "0\r\n1\r\n1\r\n");
    ReadLocalSettings();
    const auto &l = MixGlobal().local;
    EXPECT_FALSE(l.scaleMixWindow);
    EXPECT_TRUE(l.printToday);
    EXPECT_TRUE(l.backupEnabled);
    EXPECT_FALSE(l.highlightActiveRow);
    EXPECT_EQ(l.backupFolder1, QString());
    EXPECT_EQ(l.workstationNumber, 1); // 0 clamped
    EXPECT_TRUE(Dialogs().all().isEmpty());
}

TEST_F(MixGlobalTest, WorkstationNumberClampedToInstallation)
{
    struct Case
    {
        int installed;   // workstations in the installation file (0: no file)
        QString line28;
        int expected;
    };
    // The number is clamped to 1..installed, and installed counts at most ten; 25 installed with
    // 12 written gives 10, -4 gives 1, and no file counts as one workstation.
    const Case cases[] = {
        {3, QStringLiteral("7"), 3},
        {3, QStringLiteral("2"), 2},
        {3, QStringLiteral("-4"), 1},
        {0, QStringLiteral("7"), 1},  // single user
        {1, QStringLiteral("7"), 1},
        {25, QStringLiteral("12"), 10}, // at most ten workstations
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.installed);
        ResetMixGlobal();
        // Deleting Archivi ensures no installation file survives from the previous case.
        QDir(path(QStringLiteral("Archivi"))).removeRecursively();
        // The installation file has the count on its first line and a fixed second line, the same
        // two lines WriteInstallation writes.
        if (c.installed > 0)
            writeFile(QStringLiteral("Archivi/MixPostazioni.dat"),
                      CrLfLines({QString::number(c.installed), QStringLiteral("ScNfilVx9Ukj")}));
        QStringList lines(27, QStringLiteral("1"));
        lines << c.line28 << QStringLiteral("Nome");
        writeFile(QStringLiteral("MixSys.dat"), CrLfLines(lines));
        RunGlobalStartup();
        EXPECT_EQ(MixGlobal().local.workstationNumber, c.expected);
        // Multi-user mode needs more than one installed workstation.
        EXPECT_EQ(MixGlobal().multiUser(), c.installed > 1);
    }
}

TEST_F(MixGlobalTest, BadNumberShowsOneMessageNamingTheFile)
{
    QStringList lines(29, QStringLiteral("1"));
    lines[20] = QStringLiteral("tredici");
    lines[25] = QStringLiteral("nove");
    writeFile(QStringLiteral("MixSys.dat"), CrLfLines(lines));
    ReadLocalSettings();
    EXPECT_EQ(MixGlobal().local.backupHour, 0);
    EXPECT_EQ(MixGlobal().local.printFontSize, 0);
    EXPECT_EQ(MixGlobal().local.backupMinute, 1);
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList{QStringLiteral("Errore: Dati numerici errati -> ") + pf(QStringLiteral("MixSys.dat"))});
}

TEST_F(MixGlobalTest, OldCopyReadAndNoBackupsOnNextWrite)
{
    QStringList lines(29, QStringLiteral("0"));
    lines[25] = QStringLiteral("14");
    writeFile(QStringLiteral("MixSys.Old"), CrLfLines(lines));
    ReadLocalSettings();
    EXPECT_EQ(MixGlobal().local.printFontSize, 14);
    // The values come from the Old copy, yet localReadOk stays false.
    EXPECT_FALSE(MixGlobal().localReadOk);

    // With localReadOk false, this write makes no Sv copy and leaves MixSys.Old as it was.
    ASSERT_TRUE(WriteLocalSettings());
    EXPECT_TRUE(filesMatching(QStringLiteral("."), QStringLiteral("MixSys.Sv?")).isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("MixSys.Old")), CrLfLines(lines)); // untouched
}

// After a good read, a write saves the earlier contents as MixSys.Old and as exactly one
// MixSys.Sv? copy before replacing MixSys.dat.
TEST_F(MixGlobalTest, BackupsAfterGoodRead)
{
    QStringList lines(29, QStringLiteral("1"));
    const QByteArray before = CrLfLines(lines);
    writeFile(QStringLiteral("MixSys.dat"), before);
    ReadLocalSettings();
    ASSERT_TRUE(MixGlobal().localReadOk);
    MixGlobal().local.printFontSize = 8;
    ASSERT_TRUE(WriteLocalSettings());

    EXPECT_EQ(readFile(QStringLiteral("MixSys.Old")), before);
    const QStringList sv = filesMatching(QStringLiteral("."), QStringLiteral("MixSys.Sv?"));
    ASSERT_EQ(sv.size(), 1);
    EXPECT_EQ(readFile(sv[0]), before);
    EXPECT_NE(readFile(QStringLiteral("MixSys.dat")), before);
}

TEST_F(MixGlobalTest, UnwritableSettingsShowError)
{
    // A folder where the file should be: it cannot be replaced.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("MixSys.dat/x")));
    // The write fails, returns false and shows one error that names the file in the program
    // folder.
    EXPECT_FALSE(WriteLocalSettings());
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList{QStringLiteral("Errore: Nella scrittura del file: ") + pf(QStringLiteral("MixSys.dat"))});
}

TEST_F(MixGlobalTest, SharedSettingsCaptionsAndSizeRule)
{
    QStringList lines = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("-5"),
                         QStringLiteral("16"), QStringLiteral("21")};
    QStringList captions(15, QString());
    captions[0] = QStringLiteral("Bolla");
    lines << captions;
    lines << QStringLiteral("0") << QStringLiteral("1") << QStringLiteral("0");
    lines << QString() << QStringLiteral(" ") << QStringLiteral("20 mm") << QString() << QStringLiteral("Leggeri")
          << QStringLiteral("0");
    // 34 lines is the full length of the shared file.
    ASSERT_EQ(lines.size(), 34);
    writeFile(QStringLiteral("Archivi/MixSysMulti.dat"), CrLfLines(lines));

    ASSERT_TRUE(ReadSharedSettings());
    const auto &s = MixGlobal().shared;
    EXPECT_TRUE(s.accessControl);
    EXPECT_FALSE(s.thousandsSeparatorSpace);
    EXPECT_TRUE(s.twoDigitYear);
    EXPECT_EQ(s.amountsCode, 11);
    EXPECT_EQ(s.weightsCode, -5);
    EXPECT_EQ(s.percentagesCode, 21);
    EXPECT_EQ(s.captionDeliveryNote, QStringLiteral("Bolla"));
    // A blank caption line reads as its built-in text.
    EXPECT_EQ(s.captionGauge, QStringLiteral("Manometro Auto - Betoniera"));
    EXPECT_EQ(s.unitMixTemperature, QStringLiteral("°C"));
    EXPECT_EQ(s.captionClass, QStringLiteral("Classe"));
    EXPECT_FALSE(s.ssaByStrengthClass);
    EXPECT_TRUE(s.ssaByConsistency);
    EXPECT_EQ(s.labelD1, QStringLiteral("1,8"));
    EXPECT_EQ(s.labelD2, QStringLiteral("2,5"));
    EXPECT_EQ(s.labelD3, QStringLiteral("20 mm"));
    EXPECT_EQ(s.labelTp1, QString()); // no default for the type labels
    EXPECT_FALSE(s.ssaByAdmixture);
    EXPECT_TRUE(MixGlobal().sharedLoaded);
    EXPECT_TRUE(MixGlobal().sharedReadOk);
    // The foundation formats by them from now on.
    EXPECT_FALSE(ThousandsSeparatorSpace());
    EXPECT_FALSE(TruncateHiddenDecimals());
    EXPECT_TRUE(TwoDigitYear());
}

TEST_F(MixGlobalTest, SharedSettingsFallBackToProgramFolderCopy)
{
    QStringList lines(34, QString());
    lines[5] = QStringLiteral("15");
    writeFile(QStringLiteral("MixSysMulti.dat"), CrLfLines(lines));

    // Working folder in the program folder: no fallback needed, the same file.
    MixGlobal().dir.workingFolder = QString();
    ASSERT_TRUE(ReadSharedSettings());
    EXPECT_EQ(MixGlobal().shared.amountsCode, 15);

    // Unreachable working folder: the program folder's copy.
    ResetMixGlobal();
    // A working folder that does not exist makes the reader use the program folder's copy, and the
    // shared settings still count as loaded.
    MixGlobal().dir.workingFolder = path(QStringLiteral("nonexistent/share"));
    ASSERT_TRUE(ReadSharedSettings());
    EXPECT_EQ(MixGlobal().shared.amountsCode, 15);
    EXPECT_TRUE(MixGlobal().sharedLoaded);

    // Not while exiting.
    ResetMixGlobal();
    MixGlobal().dir.workingFolder = path(QStringLiteral("nonexistent/share"));
    MixGlobal().exitRequested = true;
    EXPECT_FALSE(ReadSharedSettings());
    // 12 is the default amountsCode, so nothing was read.
    EXPECT_EQ(MixGlobal().shared.amountsCode, 12);
    EXPECT_FALSE(MixGlobal().sharedLoaded);
}

TEST_F(MixGlobalTest, SharedSettingsWrittenToWorkingFolderAndProgramCopy)
{
    MixGlobal().shared.percentagesCode = 23;
    MixGlobal().shared.labelTp2 = QStringLiteral("Alleggeriti 2");
    ASSERT_TRUE(WriteSharedSettings());
    // The shared file is written to the working folder, and the program folder gets a
    // byte-identical copy.
    const QByteArray work = readFile(QStringLiteral("Archivi/MixSysMulti.dat"));
    EXPECT_EQ(work.count("\r\n"), 34);
    EXPECT_EQ(readFile(QStringLiteral("MixSysMulti.dat")), work);
    // Makes sure the encoded text is not empty before searching for it.
    EXPECT_TRUE(EncodeAnsi(QStringLiteral("\r\nCapacità\r\n")).size() > 0);
    // Captions are stored in EncodeAnsi's encoding, here the default truck-capacity caption on its
    // own line.
    EXPECT_TRUE(work.contains(EncodeAnsi(QStringLiteral("\r\nCapacità\r\n"))));

    ResetMixGlobal();
    ASSERT_TRUE(ReadSharedSettings());
    EXPECT_EQ(MixGlobal().shared.percentagesCode, 23);
    EXPECT_EQ(MixGlobal().shared.labelTp2, QStringLiteral("Alleggeriti 2"));

    // Skipped while exiting.
    MixGlobal().shared.percentagesCode = 10;
    RequestExit();
    // RequestExit sets the flag that makes WriteSharedSettings return false and leave the file
    // untouched.
    EXPECT_FALSE(WriteSharedSettings());
    EXPECT_EQ(readFile(QStringLiteral("Archivi/MixSysMulti.dat")), work);
}

TEST_F(MixGlobalTest, SharedSettingsRetriedUntilLoaded)
{
    // Reads only while sharedLoaded is false: this call finds no file, the next one loads it, and
    // the third is skipped.
    RetrySharedSettingsIfNeeded();
    EXPECT_FALSE(MixGlobal().sharedLoaded);
    QStringList lines(34, QStringLiteral("0"));
    writeFile(QStringLiteral("Archivi/MixSysMulti.dat"), CrLfLines(lines));
    RetrySharedSettingsIfNeeded();
    EXPECT_TRUE(MixGlobal().sharedLoaded);
    EXPECT_EQ(MixGlobal().shared.amountsCode, 0);
    // Once loaded, no more reads: a change on disk waits for the next explicit read.
    lines[5] = QStringLiteral("12");
    writeFile(QStringLiteral("Archivi/MixSysMulti.dat"), CrLfLines(lines));
    RetrySharedSettingsIfNeeded();
    EXPECT_EQ(MixGlobal().shared.amountsCode, 0);
}

TEST_F(MixGlobalTest, DirSettingsFirstLineIsTheWorkingFolder)
{
    writeFile(QStringLiteral("3Dir_Sys.dat"), "/srv/quarz\r\nignored\r\n");
    RunGlobalStartup();
    // Only the first line of 3Dir_Sys.dat is taken as the working folder; the rest is ignored.
    EXPECT_EQ(MixGlobal().dir.workingFolder, QStringLiteral("/srv/quarz"));

    MixGlobal().dir.workingFolder = QStringLiteral(" .Dati ");
    ASSERT_TRUE(WriteDirSettings());
    // The writer trims the folder and writes it as a single CRLF line.
    EXPECT_EQ(readFile(QStringLiteral("3Dir_Sys.dat")), QByteArray(".Dati\r\n"));
    // This write leaves no 3Dir_Sys.Old beside the file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("3Dir_Sys.Old"))));
}

TEST_F(MixGlobalTest, StartupOrderAndExitFlag)
{
    QStringList order;
    // StartupSteps holds callbacks that RunGlobalStartup calls in a fixed order: clearSsaRow,
    // readLastUsed, then firstRunSsaCopy.
    StartupSteps steps;
    steps.clearSsaRow = [&] { order << QStringLiteral("ssa"); };
    steps.readLastUsed = [&] { order << QStringLiteral("ultm"); };
    steps.firstRunSsaCopy = [&] {
        // Runs last, with the working folder and the settings in place.
        EXPECT_EQ(MixGlobal().shared.percentagesCode, 22);
        order << QStringLiteral("copy");
    };
    RunGlobalStartup(steps);
    EXPECT_EQ(order, (QStringList{QStringLiteral("ssa"), QStringLiteral("ultm"), QStringLiteral("copy")}));

    order.clear();
    // With the exit flag set, startup calls none of the steps.
    RequestExit();
    RunGlobalStartup(steps);
    EXPECT_TRUE(order.isEmpty());
}

TEST_F(MixGlobalTest, InstallationAndLetterheadFiles)
{
    // Four workstations and two of the letterhead lines are set; the other letterhead lines stay
    // empty.
    MixGlobal().workstations = 4;
    MixGlobal().letterhead[0] = QStringLiteral("Calcestruzzi Rossi S.r.l.");
    MixGlobal().letterhead[7] = QStringLiteral("P. IVA 01234567890");
    ASSERT_TRUE(WriteInstallation());
    ASSERT_TRUE(WriteLetterhead());
    EXPECT_EQ(readFile(QStringLiteral("Archivi/MixPostazioni.dat")), QByteArray("4\r\nScNfilVx9Ukj\r\n"));
    // The letterhead goes to the program folder and to Archivi with the same bytes.
    EXPECT_EQ(readFile(QStringLiteral("MixIntestazione.dat")), readFile(QStringLiteral("Archivi/MixIntestazione.dat")));

    ResetMixGlobal();
    // Startup reads both files back, so the count makes the installation multi-user again.
    RunGlobalStartup();
    EXPECT_EQ(MixGlobal().workstations, 4);
    EXPECT_TRUE(MixGlobal().multiUser());
    // The letterhead is read back as eight lines, with the unset ones empty.
    ASSERT_EQ(MixGlobal().letterhead.size(), 8);
    EXPECT_EQ(MixGlobal().letterhead[0], QStringLiteral("Calcestruzzi Rossi S.r.l."));
    EXPECT_EQ(MixGlobal().letterhead[1], QString());
    EXPECT_EQ(MixGlobal().letterhead[7], QStringLiteral("P. IVA 01234567890"));
}

TEST_F(MixGlobalTest, AllSettingsListsEveryLine)
{
    const QList<SettingValue> all = AllSettings();
    // One entry from 3Dir_Sys, 29 from MixSys, 34 from MixSysMulti, then 1 and 8 more: 73 in all.
    EXPECT_EQ(all.size(), 1 + 29 + 34 + 1 + 8);
    EXPECT_EQ(all[0].name, QStringLiteral("3Dir_Sys.workingFolder"));
    EXPECT_EQ(all[0].value, QStringLiteral(".Archivi"));
    EXPECT_EQ(all[27].name, QStringLiteral("MixSys.tableRowColour"));
    EXPECT_EQ(all[27].value, QStringLiteral("15269887"));
    EXPECT_EQ(all[30 + 7].name, QStringLiteral("MixSysMulti.weightsCode"));
    EXPECT_EQ(all[30 + 7].value, QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// File services

TEST_F(MixGlobalTest, CopyFileReportsItsErrors)
{
    // 1300 bytes, checked byte for byte after the copy.
    writeFile(QStringLiteral("a.dat"), QByteArray(1300, 'x'));
    EXPECT_TRUE(CopyFileReporting(path(QStringLiteral("a.dat")), path(QStringLiteral("b.dat"))));
    EXPECT_EQ(readFile(QStringLiteral("b.dat")), QByteArray(1300, 'x'));

    // Same name (trimmed, any case) or missing source: nothing, no message.
    EXPECT_FALSE(CopyFileReporting(path(QStringLiteral("a.dat")), QStringLiteral(" ") + path(QStringLiteral("A.DAT"))));
    EXPECT_FALSE(CopyFileReporting(path(QStringLiteral("none.dat")), path(QStringLiteral("c.dat"))));
    EXPECT_TRUE(Dialogs().all().isEmpty());

    const QString target = path(QStringLiteral("no/such/folder/c.dat"));
    // A target in a folder that does not exist fails with one error naming the target.
    EXPECT_FALSE(CopyFileReporting(path(QStringLiteral("a.dat")), target));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Nella copia sul file: ") + target});
}

TEST_F(MixGlobalTest, ImageForDrawingConvertsJpegAndPng)
{
    // PNG and JPEG files with any case of extension are converted to Tmp.bmp in the program
    // folder, and that path is returned.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    for (const char *name : {"logo.PNG", "foto.jpeg", "foto2.Jpg"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        // The format comes from the name, because the pictures are written here first.
        const QByteArray format = QString::fromLatin1(name).contains(QLatin1String("PNG")) ? "PNG" : "JPEG";
        ASSERT_TRUE(img.save(file, format.constData()));
        // Removing Tmp.bmp from the previous pass makes the checks see only this pass's output.
        QFile::remove(pf(QStringLiteral("Tmp.bmp")));
        const QString out = ImageForDrawing(file);
        EXPECT_EQ(out, pf(QStringLiteral("Tmp.bmp")));
        EXPECT_EQ(QImage(out).size(), QSize(4, 3));
        // "BM" is the BMP file signature.
        EXPECT_TRUE(readFile(QStringLiteral("Tmp.bmp")).startsWith("BM"));
    }
    // Other names, and pictures that cannot be read, are returned unchanged.
    EXPECT_EQ(ImageForDrawing(path(QStringLiteral("logo.bmp"))), path(QStringLiteral("logo.bmp")));
    EXPECT_EQ(ImageForDrawing(path(QStringLiteral("missing.jpg"))), path(QStringLiteral("missing.jpg")));
}

TEST_F(MixGlobalTest, NoteFilesInProgramFolder)
{
    // The given text goes between "Note" and "StGraf.tmp" in the program folder.
    EXPECT_EQ(NoteFilePath(QStringLiteral("1")), pf(QStringLiteral("Note1StGraf.tmp")));
    EXPECT_EQ(NoteFilePath(QStringLiteral("2")), pf(QStringLiteral("Note2StGraf.tmp")));
}

// ---------------------------------------------------------------------------
// Activity logs and the user label

TEST_F(MixGlobalTest, UserLabelAndWho)
{
    struct Case
    {
        QString user;
        QString workstationName;
        int number;
        bool accessControl;
        QString label;
    };
    // The label is the logged-in user when access control is on, else a non-blank workstation
    // name, else "P." and the workstation number.
    const Case cases[] = {
        {QStringLiteral("Mario"), QStringLiteral("Pesa"), 2, true, QStringLiteral("Mario")},
        {QString(), QStringLiteral("Pesa"), 2, false, QStringLiteral("Pesa")},
        {QString(), QStringLiteral("  "), 3, false, QStringLiteral("P.3")},
    };
    for (const auto &c : cases) {
        MixGlobal().local.workstationName = c.workstationName;
        MixGlobal().local.workstationNumber = c.number;
        MixGlobal().shared.accessControl = c.accessControl;
        const QString user = c.user;
        // The user source is a callback; the lambda holds its own copy of the name, so the name
        // stays valid after this iteration.
        SetLoggedInUserSource([user] { return user; });
        EXPECT_EQ(UserLabel(), c.label);
        // ActivityLogWho gives the same text as UserLabel.
        EXPECT_EQ(ActivityLogWho(), c.label);
    }
}

TEST_F(MixGlobalTest, ActivityLogLinesAndAppend)
{
    // The two log types have fixed files in the program folder; an unknown type such as 3 gives an
    // empty path.
    EXPECT_EQ(ActivityLogPath(ActivityLogMix), pf(QStringLiteral("Quarzandiro1_Reg-DtMix.dat")));
    EXPECT_EQ(ActivityLogPath(ActivityLogParam), pf(QStringLiteral("Quarzandiro1_Reg-Param.dat")));
    EXPECT_EQ(ActivityLogPath(3), QString());

    QString pending;
    const QDateTime when(QDate(2015, 3, 5), QTime(8, 7, 6));
    // Each line is dd/MM/yyyy hh:mm, " ->  - ", the who in brackets, then the text with any "|"
    // turned into a space, and "|" ends each pending line.
    AddActivityLine(pending, QStringLiteral("Salvato DdT 12|2015"), when, QStringLiteral("P.1"));
    AddActivityLine(pending, QStringLiteral("Stampa"), when, QStringLiteral("Mario"));
    EXPECT_EQ(pending, QStringLiteral("05/03/2015 08:07 ->  - [P.1] Salvato DdT 12 2015|"
                                      "05/03/2015 08:07 ->  - [Mario] Stampa|"));

    // Appending writes each pending line with CRLF in EncodeAnsi's encoding, empties pending, and
    // adds to what the file already holds.
    ASSERT_TRUE(AppendActivityLog(ActivityLogMix, pending));
    EXPECT_TRUE(pending.isEmpty());
    AddActivityLine(pending, QStringLiteral("Modifica città"), when, QStringLiteral("P.1"));
    ASSERT_TRUE(AppendActivityLog(ActivityLogMix, pending));
    EXPECT_EQ(readFile(QStringLiteral("Quarzandiro1_Reg-DtMix.dat")),
              EncodeAnsi(QStringLiteral("05/03/2015 08:07 ->  - [P.1] Salvato DdT 12 2015\r\n"
                                        "05/03/2015 08:07 ->  - [Mario] Stampa\r\n"
                                        "05/03/2015 08:07 ->  - [P.1] Modifica città\r\n")));

    // Nothing to write: no file created.
    QString empty;
    // An empty pending string succeeds without creating the file.
    EXPECT_TRUE(AppendActivityLog(ActivityLogParam, empty));
    EXPECT_FALSE(QFile::exists(ActivityLogPath(ActivityLogParam)));
}

} // namespace
