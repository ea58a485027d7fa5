// quarzandiro-cli access … and log …: the table, logins and rights of a
// program folder, and the log viewer's search.
#include <gtest/gtest.h>

#include "admin/access.h"
#include "foundation/paths.h"
#include "mix/mixglobal.h"
#include "support/cliprocess.h"
#include "support/mixfixtures.h"

namespace {

using quarztest::CliRun;
using quarztest::RunCli;

class CliAccessTest : public quarztest::MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        EnsureFolder(WorkingFolder());
    }
    // Two filled slots: the first has an access string and notes with a non-ASCII letter and keeps
    // its default active state, shown as S below; the twelfth is made inactive.
    void writeTable(bool controlled)
    {
        UserTable t;
        t.controlled = controlled;
        t.userSlots[0].name = QStringLiteral("ROSSI");
        t.userSlots[0].password = QStringLiteral("SEGRETA1");
        t.userSlots[0].access = QStringLiteral("LLNPLB");
        t.userSlots[0].notes = QStringLiteral("Capocantiere, turno à");
        t.userSlots[11].name = QStringLiteral("BIANCHI");
        t.userSlots[11].password = QStringLiteral("SEGRETA2");
        t.userSlots[11].active = false;
        ASSERT_TRUE(WriteAccessFile(AccessFilePath(), t));
    }
    // The folder option goes after the subcommand's own arguments.
    CliRun access(QStringList args)
    {
        args.prepend(QStringLiteral("access"));
        args << QStringLiteral("--program-folder") << folder();
        return RunCli(args);
    }
};

TEST_F(CliAccessTest, ShowListsTheSlotsWithoutPasswords)
{
    writeTable(true);
    const CliRun r = access({QStringLiteral("show")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only the filled slots are listed, numbered from 1, so indexes 0 and 11 print as 1 and 12;
    // the columns are name, active as S or N, access string and notes.
    EXPECT_EQ(r.lines(), QStringList({QStringLiteral("controlled=1"),
                                      QStringLiteral("1\tROSSI\tS\tLLNPLB\tCapocantiere, turno à"),
                                      QStringLiteral("12\tBIANCHI\tN\t\t")}));
    // No part of either password reaches the output.
    EXPECT_FALSE(r.out.contains(QStringLiteral("SEGRETA")));
}

TEST_F(CliAccessTest, EitherSwitchCopyControlsAccess)
{
    writeTable(false);
    EXPECT_EQ(access({QStringLiteral("show")}).lines().first(), QStringLiteral("controlled=0"));
    // With control off, any name, even one missing from the table, is allowed module 6.
    EXPECT_EQ(access({QStringLiteral("right"), QStringLiteral("nessuno"), QStringLiteral("6")}).out,
              QStringLiteral("allowed\n"));
    // Turning on only the shared setting, with the table's own flag still off, is enough for show
    // to report control on.
    MixGlobal().shared.accessControl = true;
    ASSERT_TRUE(WriteSharedSettings());
    EXPECT_EQ(access({QStringLiteral("show")}).lines().first(), QStringLiteral("controlled=1"));
}

TEST_F(CliAccessTest, LoginAndRights)
{
    writeTable(true);
    struct Case
    {
        QStringList args;
        QString out;
        int exitCode;
    };
    // Names are trimmed and matched without regard to case, and so are passwords: segreta1 logs in
    // as ROSSI. BIANCHI with a wrong password gets error 3 and not 2, so an inactive user is
    // refused before the password is checked. A right query exits 0 whatever the answer, and with
    // --modifies ROSSI is denied module 3.
    const Case cases[] = {
        {{QStringLiteral("login"), QStringLiteral(" rossi "), QStringLiteral("segreta1")}, QStringLiteral("ok"), 0},
        {{QStringLiteral("login"), QStringLiteral("ROSSI"), QStringLiteral("X")},
         QStringLiteral("error 2 Password non corretta"), 1},
        {{QStringLiteral("login"), QStringLiteral("NERI"), QStringLiteral("SEGRETA1")},
         QStringLiteral("error 1 Nome inesistente"), 1},
        {{QStringLiteral("login"), QStringLiteral("BIANCHI"), QStringLiteral("X")},
         QStringLiteral("error 3 Utente non autorizzato"), 1},
        {{QStringLiteral("login"), QStringLiteral("AMMINISTRATORE"), QStringLiteral("TRVO KLP")}, QStringLiteral("ok"), 0},
        {{QStringLiteral("right"), QStringLiteral("ROSSI"), QStringLiteral("3")}, QStringLiteral("allowed"), 0},
        {{QStringLiteral("right"), QStringLiteral("ROSSI"), QStringLiteral("3"), QStringLiteral("--modifies")},
         QStringLiteral("denied"), 0},
        {{QStringLiteral("right"), QStringLiteral("ROSSI"), QStringLiteral("4")}, QStringLiteral("protected"), 0},
        {{QStringLiteral("right"), QStringLiteral("ROSSI"), QStringLiteral("10")}, QStringLiteral("denied"), 0},
        {{QStringLiteral("right"), QStringLiteral("AMMINISTRATORE"), QStringLiteral("6")}, QStringLiteral("allowed"), 0},
    };
    for (const Case &c : cases) {
        const CliRun r = access(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.out, c.out + QLatin1Char('\n')) << c.args.join(QLatin1Char(' ')).toStdString();
    }
    // Bad arguments: the usage.
    for (const QStringList &bad : {QStringList{QStringLiteral("right"), QStringLiteral("ROSSI"), QStringLiteral("11")},
                                   QStringList{QStringLiteral("login"), QStringLiteral("ROSSI")},
                                   QStringList{QStringLiteral("chi")}})
        EXPECT_EQ(access(bad).exitCode, 2) << bad.join(QLatin1Char(' ')).toStdString();
}

TEST_F(CliAccessTest, LogShowSearches)
{
    // The second line is empty, so the file has four lines and three entries.
    writeFile(QStringLiteral("MixLog.dat"), quarztest::CrLfLines({QStringLiteral("01/03/2026 08:00 - [1] Inizio: ROSSI"),
                                                                  QString(),
                                                                  QStringLiteral("01/03/2026 09:00 - [1] ERRORE: ROSSI"),
                                                                  QStringLiteral("01/03/2026 10:00 - [1] Inizio: VERDI")}));
    const QString log = path(QStringLiteral("MixLog.dat"));
    EXPECT_EQ(RunCli({QStringLiteral("log"), QStringLiteral("show"), log}).lines().size(), 3);
    // Terms are matched without regard to case and all of them must appear; each hit is prefixed
    // by its number among the non-empty lines, which is why the ERRORE entry below is 2 and not 3.
    EXPECT_EQ(RunCli({QStringLiteral("log"), QStringLiteral("show"), log, QStringLiteral("inizio"), QStringLiteral("rossi")})
                  .lines(),
              QStringList(QStringLiteral("1\t01/03/2026 08:00 - [1] Inizio: ROSSI")));
    // With --or, given here before the file, entries that hold any one of the terms are listed.
    EXPECT_EQ(RunCli({QStringLiteral("log"), QStringLiteral("show"), QStringLiteral("--or"), log, QStringLiteral("ERRORE"),
                      QStringLiteral("VERDI")})
                  .lines(),
              QStringList({QStringLiteral("2\t01/03/2026 09:00 - [1] ERRORE: ROSSI"),
                           QStringLiteral("3\t01/03/2026 10:00 - [1] Inizio: VERDI")}));
    // A log file that is missing exits with 1.
    EXPECT_EQ(RunCli({QStringLiteral("log"), QStringLiteral("show"), path(QStringLiteral("manca.dat"))}).exitCode, 1);
}

} // namespace
