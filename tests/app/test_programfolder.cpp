// Choosing the program folder, and filling a new one from the shipped data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/programfolder.h"

namespace {

// Each test works in its own temporary folder, which is removed with the fixture; the helpers take
// paths relative to it.
class ProgramFolderChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &rel) const { return QDir(m_dir.path()).filePath(rel); }
    // Missing parent folders are created first; a failed open ends only this helper, and the test
    // goes on with the failure recorded.
    void write(const QString &rel, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(rel)).absolutePath());
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be read comes back as the text <missing>, which differs from every
    // expected content, so an absent file fails the comparison.
    QByteArray read(const QString &rel) const
    {
        QFile f(path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir m_dir;
};

TEST_F(ProgramFolderChoiceTest, OptionThenOwnFolderThenTheUsersFolder)
{
    // The layout usr/bin beside usr/share/quarzandiro stands for an installation; portable has
    // nothing like it beside it.
    QDir().mkpath(path(QStringLiteral("portable")));
    QDir().mkpath(path(QStringLiteral("usr/bin")));
    QDir().mkpath(path(QStringLiteral("usr/share/quarzandiro")));
    const QString user = path(QStringLiteral("home/Quarzandiro"));

    // The option wins, whatever the layout.
    ProgramFolderChoice c = ChooseProgramFolder(path(QStringLiteral("altrove")), path(QStringLiteral("usr/bin")), user);
    EXPECT_EQ(c.folder, path(QStringLiteral("altrove")));
    EXPECT_TRUE(c.shippedData.isEmpty());
    // A writable folder without installed data beside it: the program's own folder.
    c = ChooseProgramFolder(QString(), path(QStringLiteral("portable")), user);
    EXPECT_EQ(c.folder, path(QStringLiteral("portable")));
    EXPECT_TRUE(c.shippedData.isEmpty());
    // Installed: the user's folder, to be filled from the shipped data.
    c = ChooseProgramFolder(QString(), path(QStringLiteral("usr/bin")), user);
    EXPECT_EQ(c.folder, user);
    // shippedData names the installation's share folder, which the user's folder is to be filled
    // from.
    EXPECT_EQ(c.shippedData, path(QStringLiteral("usr/share/quarzandiro")));
    // Whatever the home folder is, the default user's folder ends in /Quarzandiro.
    EXPECT_TRUE(UserProgramFolder().endsWith(QStringLiteral("/Quarzandiro")));
}

TEST_F(ProgramFolderChoiceTest, AFolderThatCannotBeWrittenUsesTheUsersFolder)
{
    const QString locked = path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // Only the owner's read and execute bits remain, so the owner cannot create files inside.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(locked).isWritable()) // the superuser writes anywhere
        GTEST_SKIP() << "folder permissions do not apply to this user";
    const ProgramFolderChoice c = ChooseProgramFolder(QString(), locked, path(QStringLiteral("user")));
    // Write permission is restored right after the call so the temporary folder can be removed; a
    // skip needs no restore, because the folder stayed writable.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(c.folder, path(QStringLiteral("user")));
    EXPECT_TRUE(c.shippedData.isEmpty());
}

TEST_F(ProgramFolderChoiceTest, FillingKeepsTheUsersFilesAndRenewsTheDocumentation)
{
    write(QStringLiteral("share/Archivi/MixDef001.Pmp"), "modello spedito");
    write(QStringLiteral("share/Archivi/TabellaSSA_325_S1_D1.TbS"), "tabella spedita");
    write(QStringLiteral("share/Manuale/introduzione.html"), "manuale nuovo");
    write(QStringLiteral("share/Help/InfoMixAsst.rtf"), "assistenza nuova");
    write(QStringLiteral("share/MixAggior.rtf"), "novità nuove");

    // The first fill goes into an empty folder, so all five shipped files are copied.
    FillResult r = FillProgramFolder(path(QStringLiteral("share")), path(QStringLiteral("user")));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.copied, 5);
    EXPECT_EQ(read(QStringLiteral("user/Archivi/MixDef001.Pmp")), "modello spedito");

    // The user changes a template; a newer program ships a newer manual.
    write(QStringLiteral("user/Archivi/MixDef001.Pmp"), "modello dell'impianto");
    QFile::remove(path(QStringLiteral("user/Archivi/TabellaSSA_325_S1_D1.TbS")));
    write(QStringLiteral("share/Archivi/MixDef001.Pmp"), "modello spedito 2");
    write(QStringLiteral("share/Manuale/introduzione.html"), "manuale ancora più nuovo");
    write(QStringLiteral("share/MixAggior.rtf"), "novità della versione 2");

    // Three copies: the deleted table comes back, and the manual page and MixAggior.rtf are
    // renewed because they changed; the edited template is kept although a newer one ships, and
    // the unchanged help file is not copied again.
    r = FillProgramFolder(path(QStringLiteral("share")), path(QStringLiteral("user")));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.copied, 3);
    EXPECT_EQ(read(QStringLiteral("user/Archivi/MixDef001.Pmp")), "modello dell'impianto");
    EXPECT_EQ(read(QStringLiteral("user/Archivi/TabellaSSA_325_S1_D1.TbS")), "tabella spedita");
    EXPECT_EQ(read(QStringLiteral("user/Manuale/introduzione.html")), "manuale ancora più nuovo");
    EXPECT_EQ(read(QStringLiteral("user/MixAggior.rtf")), "novità della versione 2");
    EXPECT_EQ(read(QStringLiteral("user/Help/InfoMixAsst.rtf")), "assistenza nuova");

    // Nothing to do the next time.
    EXPECT_EQ(FillProgramFolder(path(QStringLiteral("share")), path(QStringLiteral("user"))).copied, 0);
}

TEST_F(ProgramFolderChoiceTest, AFileThatCannotBeCopiedIsReported)
{
    write(QStringLiteral("share/Archivi/a.dat"), "a");
    write(QStringLiteral("share/MixAggior.rtf"), "b");
    // A folder where the renewed document should go.
    QDir().mkpath(path(QStringLiteral("user/MixAggior.rtf")));
    const FillResult r = FillProgramFolder(path(QStringLiteral("share")), path(QStringLiteral("user")));
    EXPECT_FALSE(r.ok);
    // The error starts with the target path that could not be written.
    EXPECT_TRUE(r.error.startsWith(path(QStringLiteral("user/MixAggior.rtf")))) << r.error.toStdString();
    // The other shipped file is still in place despite the failure.
    EXPECT_EQ(read(QStringLiteral("user/Archivi/a.dat")), "a");
}

} // namespace
