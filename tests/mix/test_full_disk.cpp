// Saves on a full disk: every save reports the error and keeps the old file
// and its backup copies whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "mix/mixcalc.h"
#include "mix/mixrecord.h"
#include "mix/paramfile.h"
#include "support/fulldisk.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::Dialogs;

// Fixture that compares the folder's files before and after a save the disk cannot hold.
class FullDiskSaveTest : public quarztest::MixFolderTest
{
protected:
    // Every file of the folder with its bytes, to compare before and after.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> out;
        // Only plain files are read, keyed by name.
        for (const QString &name : QDir(folder()).entryList(QDir::Files))
            out.insert(name, readFile(name));
        return out;
    }
    // The error log is written after the failure; what it holds is not compared.
    static QMap<QString, QByteArray> withoutLog(QMap<QString, QByteArray> files)
    {
        files.remove(QStringLiteral("ErrorNumGlobal.tmp"));
        return files;
    }
};

TEST_F(FullDiskSaveTest, RecordSaveFailsAndKeepsTheOldRecord)
{
    LoadedMix m;
    PrepareMixGrid(m);
    m.number = QStringLiteral("12");
    m.year = 2026;
    m.Edit_Cli = QStringLiteral("Impresa Rossi");
    const QString path = this->path(QStringLiteral("MixCar_12.Rmc"));
    ASSERT_TRUE(SaveRecord(path, m));
    const QByteArray before = readFile(QStringLiteral("MixCar_12.Rmc"));
    // The record must exceed 1024 bytes so that the 256-byte limit below cuts the new write short.
    ASSERT_GT(before.size(), 1024);

    m.Edit_Cli = QStringLiteral("Impresa Bianchi");
    {
        // The limit holds only inside this block. Where the platform offers no limit, the test is
        // skipped rather than passed.
        quarztest::FullDisk disk(256);
        if (!disk.active())
            GTEST_SKIP() << "no file-size limit here";
        EXPECT_FALSE(SaveRecord(path, m));
    }
    // The failed save leaves the earlier bytes in place, and exactly one error names the record by
    // its number and year.
    EXPECT_EQ(readFile(QStringLiteral("MixCar_12.Rmc")), before);
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Mix [DdT 12 / 2026] non salvato")));
}

TEST_F(FullDiskSaveTest, TableSaveFailsAndKeepsTheOldTable)
{
    // Points the SSA folder at the test folder; the override is cleared at the end of the test.
    SetSsaFolderOverride(folder());
    LoadSsaTable(0, 0, 0, 0);
    quarztest::SetWorkedExample(CurrentSsaTable());
    ASSERT_TRUE(SaveSsaTable());
    const QString name = QFileInfo(SsaTableFileName()).fileName();
    const QByteArray before = readFile(name);

    CurrentSsaTable().cell(SsaComponentRow(1), 4) = QStringLiteral("950");
    {
        quarztest::FullDisk disk(256);
        if (!disk.active())
            GTEST_SKIP() << "no file-size limit here";
        EXPECT_FALSE(SaveSsaTable());
    }
    EXPECT_EQ(readFile(name), before);
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Tabella SSA non salvata")));
    SetSsaFolderOverride(QString());
}

TEST_F(FullDiskSaveTest, ParameterFileSaveKeepsTheFileAndItsBackups)
{
    // Two good saves first: "MixSys.dat", "MixSys.Old" and a ".Sv" copy exist.
    writeFile(QStringLiteral("MixSys.dat"), quarztest::CrLfLines(QStringList(29, QStringLiteral("1"))));
    // Twenty-nine lines of 1 make a parameter file that reads back without error.
    ReadLocalSettings();
    ASSERT_TRUE(MixGlobal().localReadOk);
    MixGlobal().local.workstationName = QStringLiteral("Pesa");
    ASSERT_TRUE(WriteLocalSettings());
    MixGlobal().local.workstationName = QStringLiteral("Pesa nord");
    ASSERT_TRUE(WriteLocalSettings());
    // Taken after two saves, so the backup files exist as well.
    const QMap<QString, QByteArray> before = snapshot();
    ASSERT_TRUE(before.contains(QStringLiteral("MixSys.Old")));

    MixGlobal().local.workstationName = QStringLiteral("Ufficio");
    {
        // A 32-byte limit lets no new parameter file through.
        quarztest::FullDisk disk(32);
        if (!disk.active())
            GTEST_SKIP() << "no file-size limit here";
        EXPECT_FALSE(WriteLocalSettings());
    }
    // Every file, backups included, is unchanged byte for byte, apart from the error log.
    EXPECT_EQ(withoutLog(snapshot()), withoutLog(before));
    EXPECT_TRUE(Dialogs().errorTexts().contains(QStringLiteral("Errore: Nella scrittura del file: ")
                                                + InProgramFolder(QStringLiteral("MixSys.dat"))));
}

} // namespace
