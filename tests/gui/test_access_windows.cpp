// Access control in the windows: the login dialog, the main window under
// controlled access, the access-control window, the log viewer and the
// text-file window.
#include "gui/test_entry_support.h"
#include "support/accessfixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "admin/accessedit.h"
#include "admin/ui/accesswindows.h"
#include "admin/ui/tformagg.h"
#include "admin/ui/tformdatipassword.h"
#include "admin/ui/tformpassword.h"
#include "admin/ui/tformvislog.h"
#include "app/ui/mainwindow.h"
#include "app/ui/shellwindows.h"
#include "mix/ui/legnum.h"
#include "tableprint/printmode.h"
#include "tableprint/ui/tformantstgrf.h"
#include "tableprint/ui/workinggridmodel.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

class AccessWindowsTest : public quarztest::AccessFolderTest
{
protected:
    // The base setup runs first; then shell services, windows and placement state go back to their
    // defaults, so no hooks or window positions carry over from an earlier test.
    void SetUp() override
    {
        AccessFolderTest::SetUp();
        ResetShellServices();
        ResetShellWindows();
        ResetPlacementState();
    }
    void TearDown() override
    {
        // Shell state is reset before the base teardown, the reverse of SetUp.
        ResetShellServices();
        ResetShellWindows();
        AccessFolderTest::TearDown();
    }
    QString cell(QTableWidget *grid, int row, int column) const
    {
        // A cell without an item reads as an empty text, so never-filled slots compare equal to
        // QString().
        const QTableWidgetItem *item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    // Types into a grid cell as a user does and commits it.
    void typeCell(QTableWidget *grid, int row, int column, const QString &text)
    {
        // The item must already exist, since grid->item gives null otherwise. Whatever the grid
        // does on a changed item, such as the normalising checked in the tests, runs from this
        // setText.
        grid->item(row, column)->setText(text);
    }
};

// ---------------------------------------------------------------------------

TEST_F(AccessWindowsTest, LoginDialogAdministratorBoxAndUpperCase)
{
    {
        // For the administrator's name the box starts ticked and the name field locked; unticking
        // clears and unlocks it.
        TFormPassWord dlg(QStringLiteral("AMMINISTRATORE"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Controllo"));
        auto *box = Child<QCheckBox>(&dlg, QStringLiteral("CheckBox_Amm"));
        auto *name = Child<QLineEdit>(&dlg, QStringLiteral("Edit_Utente"));
        EXPECT_TRUE(box->isChecked());
        EXPECT_FALSE(name->isEnabled());
        box->click();
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_TRUE(name->isEnabled());
    }
    TFormPassWord dlg(QStringLiteral("ROSSI"));
    auto *box = Child<QCheckBox>(&dlg, QStringLiteral("CheckBox_Amm"));
    EXPECT_FALSE(box->isChecked());
    // Ticking fills in AMMINISTRATORE, and unticking restores the name the dialog was given.
    box->click();
    EXPECT_EQ(Text(&dlg, QStringLiteral("Edit_Utente")), QStringLiteral("AMMINISTRATORE"));
    box->click();
    EXPECT_EQ(Text(&dlg, QStringLiteral("Edit_Utente")), QStringLiteral("ROSSI"));
    EXPECT_TRUE(Text(&dlg, QStringLiteral("Edit_Password")).isEmpty());
    EXPECT_EQ(Child<QLineEdit>(&dlg, QStringLiteral("Edit_Password"))->echoMode(), QLineEdit::Password);
    // The name comes back trimmed, and both fields come back in upper case, with the space inside
    // the password kept.
    Type(&dlg, QStringLiteral("Edit_Utente"), QStringLiteral(" verdi "));
    Type(&dlg, QStringLiteral("Edit_Password"), QStringLiteral("pass 1"));
    EXPECT_EQ(Text(&dlg, QStringLiteral("Edit_Password")), QStringLiteral("PASS 1"));
    EXPECT_EQ(dlg.name(), QStringLiteral("VERDI"));
    EXPECT_EQ(dlg.password(), QStringLiteral("PASS 1"));
}

TEST_F(AccessWindowsTest, LoginDialogEnterInThePasswordIsOk)
{
    // The handler is registered before RunLoginDialog opens the modal window of that name, and it
    // acts on that window while it runs; Return in the password field counts as OK.
    OnModal(QStringLiteral("FormPassWord"), [](QWidget *w) {
        auto *pw = Child<QLineEdit>(w, QStringLiteral("Edit_Password"));
        QTest::keyClicks(pw, QStringLiteral("r1"));
        QTest::keyClick(pw, Qt::Key_Return);
    });
    const LoginAnswer a = RunLoginDialog(QStringLiteral("ROSSI"));
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.name, QStringLiteral("ROSSI"));
    EXPECT_EQ(a.password, QStringLiteral("R1"));
    // Annulla gives an answer with ok false.
    OnModal(QStringLiteral("FormPassWord"), [](QWidget *w) { Click(w, QStringLiteral("BitBtn_Annulla")); });
    EXPECT_FALSE(RunLoginDialog(QStringLiteral("ROSSI")).ok);
}

// ---------------------------------------------------------------------------

class ControlledMainWindowTest : public AccessWindowsTest
{
protected:
    void SetUp() override
    {
        AccessWindowsTest::SetUp();
        // Access control is installed and every login prompt is answered from the scripted logins.
        // The sample table is written to the access file before start() builds the main window.
        InstallAccessControl();
        SetLoginPrompt([this](const QString &name) { return logins(name); });
        entry = std::make_unique<TForm_EdDati>();
        SetMixEntryWindow(entry.get());
        writeAccessFile(sampleTable());
    }
    void TearDown() override
    {
        // The entry window is unregistered before it is destroyed, and the main window goes first,
        // so no registration is left pointing at a deleted window.
        SetMixEntryWindow(nullptr);
        main.reset();
        entry.reset();
        AccessWindowsTest::TearDown();
    }
    // Answers must be queued before this in controlled mode, since building the main window asks
    // for the login straight away.
    void start()
    {
        main = std::make_unique<TForm1>();
        main->show();
        QApplication::processEvents();
    }
    QAction *action(const char *name) { return Child<QAction>(main.get(), QLatin1String(name)); }

    std::unique_ptr<TForm_EdDati> entry;
    std::unique_ptr<TForm1> main;
};

TEST_F(ControlledMainWindowTest, CommandsFollowTheRightsOfTheLoggedInUser)
{
    logins.ok(QStringLiteral("rossi"), QStringLiteral("r1"));
    start();
    ASSERT_FALSE(main->closing());
    // ROSSI: "N" at 3 (the main window modifies), "P" at 4 (offered), "B" at 6.
    struct Case
    {
        const char *action;
        bool enabled;
    };
    // Each command is looked up by object name. Modifica1 is off for ROSSI, and so is its tool
    // button checked below, while Visualizza stays on.
    const Case cases[] = {{"Nuovo1", true},   {"Visualizza1", true},        {"Modifica1", false},
                          {"Cancella1", true}, {"MixDesignSSA3251", false}, {"Esci1", true}};
    for (const Case &c : cases)
        EXPECT_EQ(action(c.action)->isEnabled(), c.enabled) << c.action;
    EXPECT_FALSE(Child<QToolButton>(main.get(), QStringLiteral("ToolButton_Mod"))->isEnabled());
    EXPECT_TRUE(Child<QToolButton>(main.get(), QStringLiteral("ToolButton_Vis"))->isEnabled());
    EXPECT_TRUE(action("MettiinPausa1")->isVisible());
    EXPECT_TRUE(action("GestioneAccessi1")->isEnabled());
    EXPECT_TRUE(action("ListaErrori1")->isEnabled());
    // The login at start offers no name, unlike the pause below, which offers the current user's
    // name.
    EXPECT_TRUE(logins.offered().first().isEmpty());

    // The pause: the administrator takes over and every command is back.
    logins.ok(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TRVO KLP"));
    // The pause asks for a login again. The administrator's answer enables the commands ROSSI
    // lacked, and both events go to the access log.
    action("MettiinPausa1")->trigger();
    EXPECT_EQ(logins.offered().last(), QStringLiteral("ROSSI"));
    EXPECT_TRUE(action("Modifica1")->isEnabled());
    // The SSA command is checked only when the shell provides chooseAndEditSsa.
    EXPECT_TRUE(action("MixDesignSSA3251")->isEnabled() || !ShellWindows().chooseAndEditSsa);
    EXPECT_EQ(accessLogEntries(), QStringList({QStringLiteral("Inizio: ROSSI"), QStringLiteral("Pausa: AMMINISTRATORE")}));

    // A pause ended with "Annulla" closes the program.
    logins.cancel();
    // processEvents lets the close requested by the cancelled pause take effect before the window
    // is checked.
    action("MettiinPausa1")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
    // The log's last entry names the administrator, who is also stored as the last user.
    EXPECT_TRUE(accessLogEntries().last().startsWith(QStringLiteral("Fine:  AMMINISTRATORE Quarzandiro1-")));
    EXPECT_EQ(LastUsed().lastUser, QStringLiteral("AMMINISTRATORE"));
}

TEST_F(ControlledMainWindowTest, FiveFailedLoginsCloseTheProgram)
{
    // Five wrong answers are queued; after them the program closes without ever starting a
    // session.
    for (int i = 0; i < 5; ++i)
        logins.ok(QStringLiteral("ROSSI"), QStringLiteral("NO"));
    start();
    QApplication::processEvents();
    EXPECT_TRUE(main->closing());
    EXPECT_FALSE(main->isVisible());
    // Each refused try is logged as "ERRORE: ROSSI", and no "Inizio" is written.
    EXPECT_EQ(accessLogEntries().mid(0, 5), QStringList(5, QStringLiteral("ERRORE: ROSSI")));
    EXPECT_FALSE(accessLogEntries().join(QLatin1Char('\n')).contains(QStringLiteral("Inizio")));
}

TEST_F(ControlledMainWindowTest, ProtectedCommandAsksThePasswordWhenItRuns)
{
    logins.ok(QStringLiteral("ROSSI"), QStringLiteral("R1"));
    start();
    // "Cancella" is protected for ROSSI: a cancelled password is a denial, no picker opens.
    logins.cancel();
    // The prompt comes from running the command, not from enabling it; once cancelled, the denial
    // is shown as an error and no window is left open.
    action("Cancella1")->trigger();
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Accesso \"Cancella\" non autorizzato")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ControlledMainWindowTest, GestioneAccessiIsForTheAdministratorOnly)
{
    logins.ok(QStringLiteral("ROSSI"), QStringLiteral("R1"));
    start();
    // ROSSI's own password does not open Gestione Accessi, which asks for the administrator by
    // name.
    logins.ok(QStringLiteral("ROSSI"), QStringLiteral("R1"));
    action("GestioneAccessi1")->trigger();
    EXPECT_EQ(logins.offered().last(), QStringLiteral("AMMINISTRATORE"));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Accesso consentito al solo Amministratore")));

    // The administrator switches access control off: "Metti in Pausa" disappears, every command is enabled.
    logins.ok(QStringLiteral("AMMINISTRATORE"), QStringLiteral("TRVO KLP"));
    // With the administrator's password, choosing free access and OK hides "Metti in Pausa",
    // enables every command and saves the table as not controlled.
    OnModal(QStringLiteral("FormDatiPassword"), [](QWidget *w) {
        Child<QRadioButton>(w, QStringLiteral("RadioButton_AccLibero"))->click();
        Click(w, QStringLiteral("BitBtn_Ok"));
    });
    action("GestioneAccessi1")->trigger();
    EXPECT_FALSE(action("MettiinPausa1")->isVisible());
    EXPECT_TRUE(action("Modifica1")->isEnabled());
    UserTable saved;
    ASSERT_TRUE(ReadAccessFile(AccessFilePath(), saved));
    EXPECT_FALSE(saved.controlled);
}

TEST_F(ControlledMainWindowTest, FreeAccessStartsWithoutLogin)
{
    // A default UserTable means free access: no login is asked and the session starts at once.
    writeAccessFile(UserTable());
    start();
    EXPECT_FALSE(main->closing());
    EXPECT_FALSE(action("MettiinPausa1")->isVisible());
    EXPECT_TRUE(action("Modifica1")->isEnabled());
    EXPECT_EQ(accessLogEntries(), QStringList(QStringLiteral("Inizio:  P.1")));
}

TEST_F(ControlledMainWindowTest, ListaErroriOpensTheErrorLogInTheViewer)
{
    writeAccessFile(UserTable());
    start();
    // The error is recorded first, so the error log has a row whose text column the viewer shows
    // at row 0.
    ShowError(QStringLiteral("Prova di errore"));
    OnModal(QStringLiteral("FormVisLog"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lista Errori"));
        auto *grid = Child<QTableView>(w, QStringLiteral("StringGrid1"));
        EXPECT_TRUE(grid->model()->index(0, LogColText).data().toString().contains(QStringLiteral("Prova di errore")));
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    action("ListaErrori1")->trigger();
}

// ---------------------------------------------------------------------------

// Buttons shown by a quiet check ask a protected right's password when pressed.
class ProtectedButtonsTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // Access control is reset and installed afresh. The user table is placed in Users()
        // directly, without the access file, and ROSSI is made the current user.
        ResetAccessControl();
        InstallAccessControl();
        SetLoginPrompt([this](const QString &name) { return logins(name); });
        UserTable t;
        t.controlled = true;
        t.userSlots[0].name = QStringLiteral("ROSSI");
        t.userSlots[0].password = QStringLiteral("R1");
        // Ten letters, with P at positions 4 and 7 and L elsewhere. By the mapping the access
        // window shows, position 7 is the "Cambio % Mix" state.
        t.userSlots[0].access = QStringLiteral("LLLLPLLPLL");
        Users() = t;
        SetCurrentUser(QStringLiteral("ROSSI"));
    }
    void TearDown() override
    {
        // Every queued answer must have been used, so a prompt the test expected but never got
        // fails here.
        EXPECT_EQ(logins.pending(), 0);
        ResetShellServices();
        ResetShellWindows();
        ResetAccessControl();
        RecordWindowTest::TearDown();
    }
    // A window that should not open is closed and fails the test instead of blocking it.
    void FailIfAModalOpens()
    {
        // Bound to the entry window, so it never fires into a later test.
        QTimer::singleShot(2000, window.get(), [] {
            // After two seconds, an open modal window is reported and closed, which ends its event
            // loop so the test carries on.
            if (QWidget *w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
                w->close();
            }
        });
    }
    quarztest::ScriptedLogins logins;
};

TEST_F(ProtectedButtonsTest, ModificaMixAndElenco)
{
    window->prepare(MixModeNew);
    // Preparing a new mix shows the protected button without asking for any password.
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_ModMix"))->isVisibleTo(window.get()));
    EXPECT_TRUE(logins.offered().isEmpty());
    logins.cancel();
    FailIfAModalOpens();
    // The button asks when pressed. A cancelled prompt is a denial, and FailIfAModalOpens catches
    // a window opened anyway.
    Click(window.get(), QStringLiteral("BitBtn_ModMix"));
    EXPECT_EQ(quarztest::Dialogs().errorTexts(),
              QStringList(QStringLiteral("Errore: Accesso \"Cambio % Mix\" non autorizzato")));
    // With the right password the mix window opens, and its handler closes it.
    logins.ok(QStringLiteral("ROSSI"), QStringLiteral("R1"));
    bool opened = false;
    OnModal(QStringLiteral("Form_LegMix"), [&opened](QWidget *w) {
        opened = true;
        Click(w, QStringLiteral("BitBtn_Annulla"));
    });
    Click(window.get(), QStringLiteral("BitBtn_ModMix"));
    EXPECT_TRUE(opened);

    // The picker's list button is protected the same way. The three prompts, two for the mix
    // button and one here, all offered ROSSI's name.
    TForm_LegNum picker(QString(), true, false);
    EXPECT_TRUE(Child<QWidget>(&picker, QStringLiteral("BitBtn_Elenco"))->isVisibleTo(&picker));
    logins.cancel();
    Click(&picker, QStringLiteral("BitBtn_Elenco"));
    EXPECT_EQ(quarztest::Dialogs().errorTexts().last(), QStringLiteral("Errore: Accesso \"Riepilogo\" non autorizzato"));
    EXPECT_EQ(logins.offered(), QStringList(3, QStringLiteral("ROSSI")));
}

// ---------------------------------------------------------------------------

class AccessWindowTest : public AccessWindowsTest
{
protected:
    void SetUp() override
    {
        AccessWindowsTest::SetUp();
        // Users() gets the sample table in free mode and the window is built from it. Handles are
        // kept to the users grid, the states grid and the tab pages.
        Users() = sampleTable();
        Users().controlled = false;
        window = std::make_unique<TFormDatiPassword>(Users());
        users = Child<QTableWidget>(window.get(), QStringLiteral("StringGridUtente"));
        states = Child<QTableWidget>(window.get(), QStringLiteral("StringGridStato"));
        pages = Child<QTabWidget>(window.get(), QStringLiteral("PageControl1"));
    }
    UserTable savedTable()
    {
        UserTable t;
        // A failed read records a failure but still returns the default table.
        EXPECT_TRUE(ReadAccessFile(AccessFilePath(), t));
        return t;
    }
    std::unique_ptr<TFormDatiPassword> window;
    QTableWidget *users = nullptr;
    QTableWidget *states = nullptr;
    QTabWidget *pages = nullptr;
};

TEST_F(AccessWindowTest, UserGridShowsTheSlotsAndNormalisesWhatIsTyped)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Controlli accessi al programma"));
    // The grid lists 100 slots, numbered with at least two digits, from "01" to "100".
    ASSERT_EQ(users->rowCount(), 100);
    EXPECT_EQ(users->horizontalHeaderItem(UserColActive)->text(), QStringLiteral("Attivo S/"));
    EXPECT_EQ(cell(users, 0, UserColNumber), QStringLiteral("01"));
    EXPECT_EQ(cell(users, 99, UserColNumber), QStringLiteral("100"));
    EXPECT_EQ(cell(users, 1, UserColActive), QString()); // BIANCHI is inactive
    EXPECT_EQ(cell(users, 3, UserColActive), QStringLiteral("S"));

    // Typed text is normalised: the name is trimmed and raised, "no" is stored as "N", and "+"
    // copies the access string of the row above, which for VERDI is empty.
    typeCell(users, 3, UserColName, QStringLiteral("  neri luca "));
    typeCell(users, 3, UserColPassword, QStringLiteral("n1"));
    typeCell(users, 3, UserColActive, QStringLiteral("no"));
    typeCell(users, 3, UserColAccess, QStringLiteral("+"));
    EXPECT_EQ(cell(users, 3, UserColName), QStringLiteral("NERI LUCA"));
    EXPECT_EQ(cell(users, 3, UserColActive), QStringLiteral("N"));
    EXPECT_EQ(cell(users, 3, UserColAccess), QString()); // VERDI above has none
    // Once VERDI's row holds "LLLL", typed in lower case, the same "+" copies it.
    typeCell(users, 2, UserColAccess, QStringLiteral("llll"));
    typeCell(users, 3, UserColAccess, QStringLiteral("+"));
    EXPECT_EQ(cell(users, 3, UserColAccess), QStringLiteral("LLLL"));

    // OK writes the table to the access file and into Users(); the password is stored raised.
    Click(window.get(), QStringLiteral("BitBtn_Ok"));
    const UserTable t = savedTable();
    EXPECT_EQ(t.userSlots[3].name, QStringLiteral("NERI LUCA"));
    EXPECT_EQ(t.userSlots[3].password, QStringLiteral("N1"));
    EXPECT_FALSE(t.userSlots[3].active);
    EXPECT_EQ(t.userSlots[3].access, QStringLiteral("LLLL"));
    EXPECT_EQ(Users().userSlots[3].name, QStringLiteral("NERI LUCA"));
}

TEST_F(AccessWindowTest, AccessPageEditsTheSelectedUsersStates)
{
    // Choosing the row and then the states page loads that user's nine states.
    users->setCurrentCell(2, UserColName); // VERDI: never set, all blocked
    pages->setCurrentIndex(1);
    EXPECT_EQ(Text(window.get(), QStringLiteral("Label_NomeUtente")), QStringLiteral("Nome Utente: VERDI"));
    ASSERT_EQ(states->rowCount(), 9);
    EXPECT_EQ(cell(states, 6, 0), QStringLiteral("Cambio % Mix"));
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(cell(states, r, 1), QStringLiteral("Bloccato"));
    EXPECT_TRUE(Child<QRadioButton>(window.get(), QStringLiteral("RadioButton_Bloccato"))->isChecked());

    Click(window.get(), QStringLiteral("BitBtn_TuttiLiberi"));
    states->setCurrentCell(1, 1);
    Child<QRadioButton>(window.get(), QStringLiteral("RadioButton_Protetto"))->click();
    // Only the first letter of a typed state counts: "n" becomes "No modifica" and "bloc" becomes
    // Bloccato. A "No modifica" row checks none of the three buttons.
    states->item(2, 1)->setText(QStringLiteral("n"));          // typed: only the first letter counts
    EXPECT_EQ(cell(states, 2, 1), QStringLiteral("No modifica"));
    states->setCurrentCell(2, 1);
    for (const char *b : {"RadioButton_Libero", "RadioButton_Protetto", "RadioButton_Bloccato"})
        EXPECT_FALSE(Child<QRadioButton>(window.get(), QLatin1String(b))->isChecked()) << b;
    states->item(8, 1)->setText(QStringLiteral("bloc"));
    pages->setCurrentIndex(0);
    // Worked mapping: state rows 0–5 fill letters 0–5 and rows 6–8 fill letters 7–9, while letter
    // 6 is kept. So L P N L L L, then the kept L, then L L B gives "LPNLLLLLLB".
    EXPECT_EQ(cell(users, 2, UserColAccess), QStringLiteral("LPNLLLLLLB"));

    // ROSSI's "B" at module 6 and the letter of the reserved position stay.
    users->setCurrentCell(0, UserColName);
    pages->setCurrentIndex(1);
    EXPECT_EQ(cell(states, 5, 1), QStringLiteral("Bloccato"));
    Click(window.get(), QStringLiteral("BitBtn_TuttiBloccati"));
    Click(window.get(), QStringLiteral("BitBtn_Ok")); // OK on this page takes its states too
    // Blocking everything still leaves letter 6 as ROSSI had it.
    EXPECT_EQ(savedTable().userSlots[0].access, QStringLiteral("BBBBBBLBBB"));
    EXPECT_EQ(savedTable().userSlots[2].access, QStringLiteral("LPNLLLLLLB"));
}

TEST_F(AccessWindowTest, SwitchingOnWritesBothCopiesAndWarnsOfTheDefaultPassword)
{
    // Page 2 starts on free access, since SetUp turned control off.
    pages->setCurrentIndex(2);
    EXPECT_TRUE(Child<QRadioButton>(window.get(), QStringLiteral("RadioButton_AccLibero"))->isChecked());
    Child<QRadioButton>(window.get(), QStringLiteral("RadioButton_AccControllato"))->click();
    Click(window.get(), QStringLiteral("BitBtn_Ok"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(savedTable().controlled);
    EXPECT_TRUE(MixGlobal().shared.accessControl);
    // Memory is cleared and the shared settings are read again, so the true must come from what OK
    // saved.
    ResetMixGlobal();
    ReadSharedSettings();
    EXPECT_TRUE(MixGlobal().shared.accessControl);
    // One warning box asks for the administrator password to be changed; the default password
    // stays in force.
    const QStringList boxes = Dialogs().boxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Attenzione: ")));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Modifica password amministratore")));
    EXPECT_EQ(savedTable().administratorPassword, QStringLiteral("TRVO KLP")); // still works
}

TEST_F(AccessWindowTest, AdministratorPasswordChange)
{
    pages->setCurrentIndex(2);
    auto *tick = Child<QCheckBox>(window.get(), QStringLiteral("CheckBox_ModPwd"));
    EXPECT_FALSE(Child<QWidget>(window.get(), QStringLiteral("Edit_PwdVecchia"))->isVisibleTo(window.get()));
    // The old and new password fields appear only once the change is ticked.
    tick->click();
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("Edit_PwdVecchia"))->isVisibleTo(window.get()));

    struct Case
    {
        const char *old, *new1, *new2, *error;
    };
    // The lower-case old password in the second case is accepted, as the save at the end shows;
    // only the two new ones differ.
    const Case cases[] = {{"SBAGLIATA", "NUOVA", "NUOVA", "Errore: Password non riconosciuta"},
                          {"trvo klp", "NUOVA", "NUOVE", "Errore: Le nuove password non coincidono"}};
    for (const Case &c : cases) {
        Dialogs().clear();
        Type(window.get(), QStringLiteral("Edit_PwdVecchia"), QString::fromUtf8(c.old));
        Type(window.get(), QStringLiteral("Edit_PwdNuova1"), QString::fromUtf8(c.new1));
        Type(window.get(), QStringLiteral("Edit_PwdNuova2"), QString::fromUtf8(c.new2));
        // Leaving the page runs the check. OK runs it again, shows the same error, keeps the
        // window open and writes no file.
        pages->setCurrentIndex(0); // leaving the page checks
        EXPECT_EQ(Dialogs().errorTexts(), QStringList(QString::fromUtf8(c.error)));
        pages->setCurrentIndex(2);
        // "OK" does not drop the change in silence: the window stays open.
        Dialogs().clear();
        Click(window.get(), QStringLiteral("BitBtn_Ok"));
        EXPECT_EQ(Dialogs().errorTexts(), QStringList(QString::fromUtf8(c.error)));
        EXPECT_FALSE(QFile::exists(AccessFilePath()));
    }
    // The old password and the first new one stay from the last case; "nuova" now matches and is
    // stored raised, both in the file and in Users().
    Type(window.get(), QStringLiteral("Edit_PwdNuova2"), QStringLiteral("nuova"));
    Click(window.get(), QStringLiteral("BitBtn_Ok"));
    EXPECT_EQ(savedTable().administratorPassword, QStringLiteral("NUOVA"));
    EXPECT_EQ(Users().administratorPassword, QStringLiteral("NUOVA"));
}

TEST_F(AccessWindowTest, AnnullaDiscardsAndAFailedSaveKeepsTheWindowOpen)
{
    // Annulla drops the typed name: no file is written and Users() is unchanged.
    typeCell(users, 5, UserColName, QStringLiteral("gialli"));
    Click(window.get(), QStringLiteral("BitBtn_Annulla"));
    EXPECT_FALSE(QFile::exists(AccessFilePath()));
    EXPECT_TRUE(Users().userSlots[5].name.isEmpty());

    TFormDatiPassword second(Users());
    second.show();
    typeCell(Child<QTableWidget>(&second, QStringLiteral("StringGridUtente")), 5, UserColName,
             QStringLiteral("gialli"));
    // A directory at the file's path makes the write fail. The error names the path, and the
    // window stays open and keeps the edit.
    ASSERT_TRUE(QDir().mkpath(AccessFilePath())); // cannot be written
    Click(&second, QStringLiteral("BitBtn_Ok"));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Nella scrittura del file: ") + AccessFilePath()));
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(second.editedTable().userSlots[5].name, QStringLiteral("GIALLI"));
}

TEST_F(AccessWindowTest, AccessLogButtons)
{
    AppendAccessLog(QStringLiteral("Inizio: ROSSI"));
    pages->setCurrentIndex(2);
    OnModal(QStringLiteral("FormVisLog"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("File Accessi"));
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    // The view button opens the log viewer titled "File Accessi"; the edit button opens an
    // editable text window with OK.
    Click(window.get(), QStringLiteral("BitBtn_VisAccessi"));
    OnModal(QStringLiteral("FormAgg"), [](QWidget *w) {
        EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("BitBtn_Ok"))->isVisibleTo(w));
        EXPECT_FALSE(Child<QPlainTextEdit>(w, QStringLiteral("Memo1"))->isReadOnly());
        Click(w, QStringLiteral("BitBtn_Chiudi"));
    });
    Click(window.get(), QStringLiteral("BitBtn_ModAccessi"));

    // The answer is queued before the click that asks for it: No keeps the log, Yes deletes it.
    Dialogs().queueAnswer(AnswerNo);
    Click(window.get(), QStringLiteral("BitBtn_CancAccessi"));
    EXPECT_TRUE(QFile::exists(AccessLogPath()));
    Dialogs().queueAnswer(AnswerYes);
    Click(window.get(), QStringLiteral("BitBtn_CancAccessi"));
    EXPECT_EQ(Dialogs().questionTexts().last(), QStringLiteral("Confermi cancellazione archivio Accessi"));
    EXPECT_FALSE(QFile::exists(AccessLogPath()));
}

// ---------------------------------------------------------------------------

TEST_F(AccessWindowsTest, LogViewerSearchCursorAndPrintButton)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("01/03/2026 08:%1 - [1] Inizio: %2").arg(i).arg(i % 2 ? QStringLiteral("ROSSI") : QStringLiteral("BIANCHI"));
    writeFile(QStringLiteral("log.dat"), quarztest::CrLfLines(lines));

    TFormVisLog viewer(QString(), path(QStringLiteral("log.dat")));
    viewer.resize(700, 400);
    viewer.show();
    QApplication::processEvents();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Visualizza Log"));
    auto *grid = Child<QTableView>(&viewer, QStringLiteral("StringGrid1"));
    // The viewer opens with the cursor three rows above the last of the 40.
    EXPECT_EQ(grid->currentIndex().row(), 36); // row 37, three above the last
    // The text column takes the viewport width left after the number column, less 16.
    EXPECT_EQ(grid->columnWidth(LogColText),
              grid->viewport()->width() - grid->columnWidth(LogColNumber) - 16);
    EXPECT_TRUE(Child<QWidget>(&viewer, QStringLiteral("BitBtn_Stampa"))->isEnabled());
    EXPECT_EQ(Child<QWidget>(&viewer, QStringLiteral("BitBtn_Cerca"))->toolTip(),
              QStringLiteral("Consente di effettuare la ricerca"));

    Type(&viewer, QStringLiteral("Edit_Cerca1"), QStringLiteral("08:1"));
    Type(&viewer, QStringLiteral("Edit_Cerca2"), QStringLiteral("rossi"));
    Click(&viewer, QStringLiteral("BitBtn_Cerca"));
    QStringList found;
    for (const LogRow &r : viewer.model().visibleRows())
        found << r.number;
    EXPECT_EQ(found, QStringList({QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("13"),
                                  QStringLiteral("15"), QStringLiteral("17"), QStringLiteral("19")}));
    Child<QRadioButton>(&viewer, QStringLiteral("RadioButton_Or"))->click();
    Click(&viewer, QStringLiteral("BitBtn_Cerca"));
    EXPECT_EQ(viewer.model().visibleRows().size(), 25); // 20 ROSSI + 08:10 … 08:18 even
    Click(&viewer, QStringLiteral("BitBtn_VisTutti"));
    EXPECT_EQ(viewer.model().visibleRows().size(), 40);

    // An initial search text goes trimmed and upper case into the first field.
    TFormVisLog searched(QStringLiteral("Log"), path(QStringLiteral("log.dat")), QStringLiteral(" bianchi "));
    EXPECT_EQ(Text(&searched, QStringLiteral("Edit_Cerca1")), QStringLiteral("BIANCHI"));
    EXPECT_EQ(searched.model().visibleRows().size(), 20);
}

// "Stampa" hands the rows shown (after a search, only those found) to the grid
// print, under the viewer's caption.
TEST_F(AccessWindowsTest, LogViewerPrintsTheRowsShownThroughTheGridPrint)
{
    writeFile(QStringLiteral("log.dat"), quarztest::CrLfLines({QStringLiteral("02/03/2026 08:00 - [1] Inizio: ROSSI"),
                                                               QStringLiteral("02/03/2026 09:00 - [1] Inizio: BIANCHI"),
                                                               QStringLiteral("02/03/2026 18:00 - [1] Fine:  ROSSI")}));
    TFormVisLog viewer(QStringLiteral("File Accessi"), path(QStringLiteral("log.dat")));
    Type(&viewer, QStringLiteral("Edit_Cerca1"), QStringLiteral("rossi"));
    Click(&viewer, QStringLiteral("BitBtn_Cerca"));

    TextGrid printed;
    QString title;
    // The handler copies the grid and title from the print window, then closes it without
    // printing.
    OnModal(QStringLiteral("TFormAntStGrf"), [&](QWidget *w) {
        auto *form = qobject_cast<TFormAntStGrf *>(w);
        ASSERT_NE(form, nullptr);
        printed = form->model()->grid();
        title = Text(form, QStringLiteral("Edit_Titolo"));
        form->reject();
    });
    Click(&viewer, QStringLiteral("BitBtn_Stampa"));
    ResetPrintMode(); // the grid print window leaves its mode behind
    EXPECT_EQ(title, QStringLiteral("File Accessi"));
    // Row 0 the source column numbers, row 1 the titles, then the rows found.
    ASSERT_EQ(printed.rowCount(), 4);
    EXPECT_EQ(printed.rows[1], QStringList({QStringLiteral("N."), QStringLiteral("Riferimento")}));
    EXPECT_EQ(printed.rows[2], QStringList({QStringLiteral("1"), QStringLiteral("02/03/2026 08:00 - [1] Inizio: ROSSI")}));
    // The number column keeps each line's place in the file, so the rows found read "1" and "3".
    EXPECT_EQ(printed.rows[3], QStringList({QStringLiteral("3"), QStringLiteral("02/03/2026 18:00 - [1] Fine:  ROSSI")}));
}

TEST_F(AccessWindowsTest, TextFileWindowSavesWithBlanksReducedAndPrints)
{
    writeFile(QStringLiteral("MixLog.dat"), "uno   due\r\ntre\r\n");
    {
        TFormAgg ro(QStringLiteral("File Accessi"), path(QStringLiteral("MixLog.dat")), false, true, false, false);
        // With these flags the window is read only and has no OK or print button.
        EXPECT_FALSE(Child<QWidget>(&ro, QStringLiteral("BitBtn_Ok"))->isVisibleTo(&ro));
        EXPECT_FALSE(Child<QWidget>(&ro, QStringLiteral("BitBtn_Stampa"))->isVisibleTo(&ro));
        EXPECT_TRUE(Child<QPlainTextEdit>(&ro, QStringLiteral("Memo1"))->isReadOnly());
    }
    TFormAgg missing(QStringLiteral("File Accessi"), path(QStringLiteral("manca.dat")), false, true, false, true);
    // A missing file shows one placeholder line.
    EXPECT_EQ(missing.lines(), QStringList(QStringLiteral("<Vuoto> File Accessi")));

    TFormAgg edit(QStringLiteral("File Accessi"), path(QStringLiteral("MixLog.dat")), true, true, false, true);
    EXPECT_EQ(edit.lines(), QStringList({QStringLiteral("uno   due"), QStringLiteral("tre")}));
    auto *memo = Child<QPlainTextEdit>(&edit, QStringLiteral("Memo1"));
    memo->setPlainText(QStringLiteral("uno   due\ncittà  e   paese"));
    Click(&edit, QStringLiteral("BitBtn_Ok"));
    // OK writes each run of blanks as one space and ends lines with CR LF. "à" goes out as the
    // single byte 0xE0, so the file is written in Latin-1, not UTF-8.
    EXPECT_EQ(readFile(QStringLiteral("MixLog.dat")), QByteArray("uno due\r\ncitt\xe0 e paese\r\n"));

    // A log that could not be read is not rewritten with the placeholder line
    // ("Modifica Accessi" right after "Cancella "); what is typed is written.
    {
        TFormAgg empty(QStringLiteral("File Accessi"), path(QStringLiteral("nuovo.dat")), true, true, false, true);
        // With the placeholder untouched, OK accepts but creates no file.
        Click(&empty, QStringLiteral("BitBtn_Ok"));
        EXPECT_EQ(empty.result(), QDialog::Accepted);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("nuovo.dat"))));
    }
    {
        TFormAgg typed(QStringLiteral("File Accessi"), path(QStringLiteral("nuovo.dat")), true, true, false, true);
        Child<QPlainTextEdit>(&typed, QStringLiteral("Memo1"))->setPlainText(QStringLiteral("nota"));
        Click(&typed, QStringLiteral("BitBtn_Ok"));
        EXPECT_EQ(readFile(QStringLiteral("nuovo.dat")), QByteArray("nota\r\n"));
    }

    // The lines on pages of a PDF: enough of them to need a second page.
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("riga %1").arg(i);
    {
        // The writer is destroyed at the closing brace, before the file is read, so the document
        // is complete on disk.
        QPdfWriter pdf(path(QStringLiteral("stampa.pdf")));
        PrintTextLines(&pdf, many, memo->font(), MixGlobal().local.printFontSize);
    }
    const QByteArray printed = readFile(QStringLiteral("stampa.pdf"));
    EXPECT_TRUE(printed.startsWith("%PDF"));
    // Pages are counted as "/Type /Page" followed by a newline or a space, which leaves out "/Type
    // /Pages".
    EXPECT_GE(printed.count("/Type /Page\n") + printed.count("/Type /Page "), 2);
}

} // namespace
