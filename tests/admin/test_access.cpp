// Access control: the file, logins, rights, the start-up login, the pause and
// the administrator gate.
#include <gtest/gtest.h>

#include <QFile>

#include "admin/access.h"
#include "mix/paramfile.h"
#include "support/accessfixtures.h"

using quarztest::Dialogs;

namespace {

// Empty subclass that gives this file's tests their own suite name; sampleTable, user,
// writeAccessFile, readFile, the queued logins and accessLogEntries all come from the base
// fixture.
class AccessTest : public quarztest::AccessFolderTest
{
};

TEST_F(AccessTest, FileRoundTripKeepsEverySlotAccentsAndTheSwitch)
{
    UserTable t = sampleTable();
    t.userSlots[99] = user(QStringLiteral("NICOLÒ"), QStringLiteral("PERCHÉ"), QStringLiteral("PPPPPPPPPP"));
    t.userSlots[99].notes = QStringLiteral("Capacità 10 m³");
    t.administratorPassword = QStringLiteral("SEGRETA");
    writeAccessFile(t);

    QStringList lines;
    ASSERT_TRUE(ReadTextLines(AccessFilePath(), true, lines));
    // The written file has exactly AccessFileLineCount lines (at least 502, given the indexes read
    // below) even though most slots are empty.
    ASSERT_EQ(lines.size(), AccessFileLineCount);
    // Slot 1: access string, notes, name, password, active; then the slot 2 block.
    EXPECT_EQ(lines.mid(0, 5), QStringList({QStringLiteral("LLNPLBLLLL"), QString(), QStringLiteral("ROSSI"),
                                            QStringLiteral("R1"), QStringLiteral("Si Bool")}));
    EXPECT_EQ(lines[9], QStringLiteral("No Bool"));
    EXPECT_EQ(lines[500], QStringLiteral("SEGRETA"));
    EXPECT_EQ(lines[501], QStringLiteral("Si Bool"));
    // Scrambled on disk: no name or password in clear.
    const QByteArray raw = readFile(QStringLiteral("Archivi/MixPkey.dat"));
    // Only the raw bytes are searched: ReadTextLines above still recovered the names as text, so
    // the reader undoes whatever form the file takes on disk.
    EXPECT_FALSE(raw.contains("ROSSI"));
    EXPECT_FALSE(raw.contains("SEGRETA"));

    UserTable back;
    ASSERT_TRUE(ReadAccessFile(AccessFilePath(), back));
    // Comparing the serialised lines checks every field of every slot, plus the password and the
    // switch, in one assertion without needing equality on UserTable.
    EXPECT_EQ(AccessFileLines(back), AccessFileLines(t));
    EXPECT_EQ(back.userSlots[99].name, QStringLiteral("NICOLÒ"));
    EXPECT_EQ(back.userSlots[99].notes, QStringLiteral("Capacità 10 m³"));
    EXPECT_FALSE(back.userSlots[1].active);
    EXPECT_TRUE(back.controlled);
}

TEST_F(AccessTest, SlotTextsAreCleanedTheAdministratorPasswordIsNot)
{
    UserTable t;
    t.userSlots[0].notes = QStringLiteral("  due\tcolonne  ");
    t.administratorPassword = QStringLiteral(" A B ");
    const QStringList lines = AccessFileLines(t);
    // The notes lose the tab and the outer spaces: "  due\tcolonne  " becomes "duecolonne".
    EXPECT_EQ(lines[1], QStringLiteral("duecolonne"));
    EXPECT_EQ(lines[500], QStringLiteral(" A B "));
    writeAccessFile(t);
    UserTable back;
    ASSERT_TRUE(ReadAccessFile(AccessFilePath(), back));
    // The administrator password keeps its spaces both when written and when read back.
    EXPECT_EQ(back.administratorPassword, QStringLiteral(" A B "));
}

TEST_F(AccessTest, MissingShortOrOddFilesGiveTheDefaults)
{
    UserTable t;
    // Nothing exists at AccessFilePath in a fresh fixture folder, so the read fails and t holds
    // the defaults checked next: the default administrator password, no access control, and every
    // slot active and unnamed.
    EXPECT_FALSE(ReadAccessFile(AccessFilePath(), t));
    EXPECT_EQ(t.administratorPassword, QStringLiteral("TRVO KLP"));
    EXPECT_FALSE(t.controlled);
    for (const UserSlot &s : t.userSlots)
        EXPECT_TRUE(s.active && s.name.isEmpty());

    // A boolean is true only for exactly "Si Bool"; lines past the end keep the defaults.
    const UserTable parsed = ParseAccessFileLines({QStringLiteral("L"), QString(), QStringLiteral("ROSSI"),
                                                   QStringLiteral("X"), QStringLiteral("si bool")});
    // The fifth line "si bool" differs from the true value only in case, so slot 0 is inactive:
    // the comparison is case-sensitive.
    EXPECT_FALSE(parsed.userSlots[0].active);
    // Slot 1 has no lines in the input, so it keeps the default and stays active.
    EXPECT_TRUE(parsed.userSlots[1].active);
    EXPECT_EQ(parsed.administratorPassword, QStringLiteral("TRVO KLP"));

    // A folder where the file should be is not read.
    ASSERT_TRUE(QDir().mkpath(AccessFilePath()));
    // Reading a folder fails in the same way as reading a missing file.
    EXPECT_FALSE(ReadAccessFile(AccessFilePath(), t));
}

TEST_F(AccessTest, AccessIsFreeOnlyWhenBothSwitchesAreOff)
{
    struct Case
    {
        bool file, copy, free;
    };
    // Each case is {file switch, copy switch, expected}: only {false, false} gives free access, so
    // either switch alone turns control on.
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Case &c : cases) {
        UserTable t;
        t.controlled = c.file;
        EXPECT_EQ(AccessIsFree(t, c.copy), c.free) << c.file << c.copy;
    }
}

TEST_F(AccessTest, LoginCodes)
{
    UserTable t = sampleTable();
    // Slot 5 repeats slot 0's name with another password and a full access string, to show that
    // lookups stop at the first slot holding the name.
    t.userSlots[5] = user(QStringLiteral("ROSSI"), QStringLiteral("ALTRA"), QStringLiteral("BBBBBBBBBB"));
    struct Case
    {
        const char *name, *password;
        int code;
    };
    // The order of the checks shows here: an unknown name wins over any password, an inactive slot
    // wins over a wrong password, and the administrator name is checked against
    // administratorPassword rather than any slot.
    const Case cases[] = {
        {"ROSSI", "R1", LoginOk},
        {"ROSSI", "ALTRA", LoginWrongPassword}, // only the first slot of a name counts
        {"NERI", "R1", LoginUnknownName},       // whatever the password
        {"", "R1", LoginUnknownName},
        {"BIANCHI", "SBAGLIATA", LoginInactive}, // inactive even with a wrong password
        {"BIANCHI", "B1", LoginInactive},
        {"VERDI", "X", LoginWrongPassword},
        {"AMMINISTRATORE", "TRVO KLP", LoginOk},
        {"AMMINISTRATORE", "R1", LoginWrongPassword},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoginCodeFor(t, QString::fromUtf8(c.name), QString::fromUtf8(c.password)), c.code) << c.name;

    // Users() is the table the global checks read; with false as the last argument, ValidateLogin
    // reports failure without a message box.
    Users() = t;
    EXPECT_FALSE(ValidateLogin(QStringLiteral("NERI"), QStringLiteral("X"), false));
    EXPECT_TRUE(Dialogs().boxTexts().isEmpty());
    for (const char *name : {"NERI", "ROSSI", "BIANCHI"})
        EXPECT_FALSE(ValidateLogin(QLatin1String(name), QStringLiteral("X"), true));
    // With true, each failure shows one error, in the order the three names were tried: unknown
    // name, wrong password, inactive user.
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList({QStringLiteral("Errore: Nome inesistente"), QStringLiteral("Errore: Password non corretta"),
                           QStringLiteral("Errore: Utente non autorizzato")}));
}

TEST_F(AccessTest, RightStates)
{
    UserTable t = sampleTable();
    // Access letters are read at module number minus one. In slot 0's "LLNPLBLLLL", module 3 is N,
    // module 4 is P and module 6 is B, and module 11 lies past the string, which the cases expect
    // to be Denied.
    t.userSlots[5] = user(QStringLiteral("ROSSI"), QStringLiteral("ALTRA"), QStringLiteral("LLLLLLLLLL"));
    using R = RightState;
    struct Case
    {
        const char *user;
        int module;
        bool modifies;
        R state;
    };
    const Case cases[] = {
        {"ROSSI", 1, false, R::Allowed},
        {"ROSSI", 3, false, R::Allowed},  // "N": viewing is fine
        {"ROSSI", 3, true, R::Denied},    // … modifying is not
        {"ROSSI", 4, false, R::Protected},
        {"ROSSI", 6, false, R::Denied},   // "B"; the second ROSSI slot does not count
        {"ROSSI", 11, false, R::Denied},
        {"VERDI", 1, false, R::Denied},   // a new user is blocked everywhere
        {"VERDI", 10, false, R::Denied},
        {"NERI", 1, false, R::Denied},    // no slot holds the name (renamed after the login)
        {"", 1, false, R::Denied},
        {"AMMINISTRATORE", 6, true, R::Allowed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RightFor(t, false, QString::fromUtf8(c.user), c.module, c.modifies), c.state)
            << c.user << " " << c.module;
    // With the second argument true (free access), even a blocked user modifying module 6 is
    // Allowed.
    EXPECT_EQ(RightFor(t, true, QStringLiteral("VERDI"), 6, true), R::Allowed);
}

TEST_F(AccessTest, CheckRightMessagesAndTheProtectedPassword)
{
    Users() = sampleTable();
    SetCurrentUser(QStringLiteral("ROSSI"));
    // Viewing module 3 (N) passes. Modifying it fails, silently when the last argument is false
    // and with an error message when it is true.
    EXPECT_TRUE(CheckRight(3, false, true));
    EXPECT_FALSE(CheckRight(3, true, false));
    EXPECT_TRUE(Dialogs().all().isEmpty());
    EXPECT_FALSE(CheckRight(3, true, true));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Accesso \"Modifica\" non autorizzato")));

    // A quiet check offers a protected command without asking.
    EXPECT_TRUE(CheckRight(4, false, false));
    // No login was asked for, so no default name was offered.
    EXPECT_TRUE(logins.offered().isEmpty());

    // Running it: another user's valid login is ignored, a wrong password is
    // refused with its message, the administrator's password grants it.
    Dialogs().clear();
    // The three queued answers are consumed in order: CheckRight keeps offering the login, each
    // time with the current user as the default name, until an answer grants the command.
    logins.ok(QStringLiteral("BIANCHI"), QStringLiteral("B1"));
    logins.ok(QStringLiteral("ROSSI"), QStringLiteral("NO"));
    logins.ok(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TRVO KLP"));
    EXPECT_TRUE(CheckRight(4, false, true));
    EXPECT_EQ(logins.offered(), QStringList(3, QStringLiteral("ROSSI")));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Password non corretta")));
    // Granting through the administrator's password does not change the logged-in user.
    EXPECT_EQ(CurrentUser(), QStringLiteral("ROSSI"));

    Dialogs().clear();
    // Name and password are trimmed and upper-cased before they are compared, so this padded
    // lower-case pair matches the current user's own login.
    logins.ok(QStringLiteral("rossi "), QStringLiteral(" r1"));
    EXPECT_TRUE(CheckRight(4, false, true));
    logins.cancel();
    // Cancelling the login refuses the command and shows the refusal message asserted below.
    EXPECT_FALSE(CheckRight(4, false, true));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Accesso \"Cancella\" non autorizzato")));

    // The administrator renames the slot: every right of the logged-in name is denied.
    Users().userSlots[0].name = QStringLiteral("ROSSI MARIO");
    // Rights are looked up by the current user's name on every call, so once no slot holds that
    // name, even a quiet view of module 1 is denied.
    EXPECT_FALSE(CheckRight(1, false, false));
}

TEST_F(AccessTest, FreeAccessStartIsLoggedWithTheUserLabel)
{
    MixGlobal().local.workstationName = QStringLiteral("Pesa");
    // No access file was written and the shared switch is off, so access is free. The start
    // succeeds without consuming a login and logs an entry with two spaces before the workstation
    // name.
    EXPECT_TRUE(LoginAtStart(false));
    EXPECT_EQ(accessLogEntries(), QStringList(QStringLiteral("Inizio:  Pesa")));
    // In free access, even a modifying check of module 6 passes and offers no login.
    EXPECT_TRUE(CheckRight(6, true, true));
    EXPECT_TRUE(logins.offered().isEmpty());
}

TEST_F(AccessTest, ControlledLoginTrimsAndUpperCasesAndRemembersTheUser)
{
    writeAccessFile(sampleTable());
    LastUsed().lastUser = QStringLiteral("VERDI");
    logins.ok(QStringLiteral("  rossi "), QStringLiteral("r1"));
    EXPECT_TRUE(LoginAtStart(false));
    // The remembered last user is offered as the default name; after the login it is replaced by
    // the normalised name that logged in.
    EXPECT_EQ(logins.offered(), QStringList(QStringLiteral("VERDI")));
    EXPECT_EQ(CurrentUser(), QStringLiteral("ROSSI"));
    EXPECT_EQ(LastUsed().lastUser, QStringLiteral("ROSSI"));
    EXPECT_EQ(UserLabel(), QStringLiteral("ROSSI"));

    // The pause: another user takes over, the default offered is the current one.
    logins.ok(QStringLiteral("BIANCHI"), QStringLiteral("B1"));
    logins.ok(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TRVO KLP"));
    // LoginAtStart(true) is the pause. The inactive user's attempt is logged as an error and shown
    // with its message, then the administrator takes over and is logged under the pause label.
    EXPECT_TRUE(LoginAtStart(true));
    EXPECT_EQ(CurrentUser(), QStringLiteral("AMMINISTRATORE"));
    // The first offered name belongs to the start login above; both pause attempts offer the user
    // current at that moment.
    EXPECT_EQ(logins.offered().mid(1), QStringList(2, QStringLiteral("ROSSI")));
    EXPECT_EQ(accessLogEntries(), QStringList({QStringLiteral("Inizio: ROSSI"), QStringLiteral("ERRORE: BIANCHI"),
                                               QStringLiteral("Pausa: AMMINISTRATORE")}));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Utente non autorizzato")));
}

TEST_F(AccessTest, FiveFailedLoginsEndTheStart)
{
    writeAccessFile(sampleTable());
    for (int i = 0; i < 5; ++i)
        logins.ok(QStringLiteral("ROSSI"), QStringLiteral("NO"));
    // All five queued answers are consumed, each logged as an error, before the start gives up and
    // leaves no current user.
    EXPECT_FALSE(LoginAtStart(false));
    EXPECT_EQ(accessLogEntries(), QStringList(5, QStringLiteral("ERRORE: ROSSI")));
    EXPECT_TRUE(CurrentUser().isEmpty());

    logins.cancel();
    // Cancelling the login ends the start at once and adds nothing to the log.
    EXPECT_FALSE(LoginAtStart(false));
    EXPECT_EQ(accessLogEntries().size(), 5);
}

TEST_F(AccessTest, LostFileWithTheSharedCopyOnLetsOnlyTheAdministratorIn)
{
    MixGlobal().shared.accessControl = true;
    logins.ok(QStringLiteral("ROSSI"), QStringLiteral("R1"));
    logins.ok(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TRVO KLP"));
    // With the shared switch on, access is not free even without a file. The default table names
    // no slot, so the first user's valid sample login is refused and only the administrator with
    // the default password gets in.
    EXPECT_TRUE(LoginAtStart(false));
    EXPECT_EQ(CurrentUser(), QStringLiteral("AMMINISTRATORE"));
    EXPECT_EQ(accessLogEntries(), QStringList({QStringLiteral("ERRORE: ROSSI"), QStringLiteral("Inizio: AMMINISTRATORE")}));
}

TEST_F(AccessTest, AdministratorGate)
{
    UserTable t = sampleTable();
    t.administratorPassword = QStringLiteral("NUOVA");
    writeAccessFile(t);
    logins.ok(QStringLiteral("AMMINISTRATORE"), QStringLiteral("nuova"));
    // The gate reads the access file first, so the changed password applies, and it upper-cases
    // the typed password, so "nuova" matches "NUOVA". Each call offers one login, with the
    // administrator name as the default.
    EXPECT_TRUE(AdministratorGate());
    EXPECT_EQ(logins.offered(), QStringList(QStringLiteral("AMMINISTRATORE")));
    EXPECT_TRUE(Users().controlled); // the file was read
    logins.ok(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TRVO KLP"));
    logins.ok(QStringLiteral("ROSSI"), QStringLiteral("R1"));
    logins.cancel();
    // Three calls, one answer each: the old default password, a non-administrator login and a
    // cancel are all refused with the same message.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(AdministratorGate());
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList(3, QStringLiteral("Errore: Accesso consentito al solo Amministratore")));
}

TEST_F(AccessTest, SaveFailureIsReportedAndKeepsTheTable)
{
    Users() = sampleTable();
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(AccessFilePath()));
    UserTable changed;
    // The write fails because a folder occupies the path. The error names the path, and the global
    // table keeps its previous content instead of taking the table passed in.
    EXPECT_FALSE(SaveAccessFile(changed));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Nella scrittura del file: ") + AccessFilePath()));
    EXPECT_EQ(Users().userSlots[0].name, QStringLiteral("ROSSI"));
}

} // namespace
