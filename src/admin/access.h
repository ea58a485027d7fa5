#pragma once
// Access control: the user table of "MixPkey.dat", the logged-in user, logins
// and the rights of the modules. With free access every right is granted; with
// controlled access every start and every resumption after a pause asks for a
// user name and password, and each module is free, protected (the password is
// asked again), not for modifying, or blocked for the logged-in user.
//
// The login dialog is a window; the core asks for it through a LoginPrompt that
// the program (or a test) installs.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

inline constexpr int UserSlotCount = 100;
inline constexpr int ModuleCount = 10;
// The module no command uses; its position in the access string is kept.
inline constexpr int ReservedModule = 7;
// Lines of "MixPkey.dat": five per slot, the administrator password, the switch.
inline constexpr int AccessFileLineCount = 5 * UserSlotCount + 2;

QString AdministratorName();              // "AMMINISTRATORE"
QString DefaultAdministratorPassword();   // "TRVO KLP"
QString AccessFileName();                 // "MixPkey.dat"
// The access-control file of the working folder.
QString AccessFilePath();

// Module name shown and used in messages ("Nuovo Mix" … "Parametri"); empty
// for the reserved module and for positions outside 1 … 10.
QString ModuleName(int module);

struct UserSlot
{
    QString access;   // one state letter per module, position = module number
    QString notes;
    QString name;     // trimmed, upper case; empty = free slot
    QString password; // trimmed, upper case
    bool active = true;
};

struct UserTable
{
    std::array<UserSlot, UserSlotCount> userSlots{};
    QString administratorPassword = DefaultAdministratorPassword();
    bool controlled = false; // the switch of this file (the copy is in "MixSysMulti.dat")

    // Index (0 … 99) of the first slot holding that name, -1 when none does.
    int findName(const QString &name) const;
};

// ---------------------------------------------------------------------------
// "MixPkey.dat". The lines below are the file's lines before scrambling.

// The 502 lines: the slots' texts cleaned (control characters removed,
// trimmed), the administrator password as it stands.
QStringList AccessFileLines(const UserTable &table);
// Reads lines back; missing lines leave the defaults. A boolean is true only
// when its line is exactly "Si Bool".
UserTable ParseAccessFileLines(const QStringList &lines);

// Reads the file (every line unscrambled). A missing, unreadable or
// non-regular file leaves the defaults and returns false.
bool ReadAccessFile(const QString &path, UserTable &table);
// Writes the file whole, every line scrambled. On failure returns false with
// the system's reason.
bool WriteAccessFile(const QString &path, const UserTable &table, QString *error = nullptr);

// ---------------------------------------------------------------------------
// Process-wide state: the table read last and the logged-in user.

UserTable &Users();
// The logged-in user: empty until someone logs in, a slot's name or
// "AMMINISTRATORE".
QString CurrentUser();
void SetCurrentUser(const QString &name);
// The name offered by the login dialog: the logged-in user, else the one saved
// with the last-used values.
QString DefaultLoginName();
// Empty table, nobody logged in, no login prompt; for tests.
void ResetAccessControl();

// Reads "MixPkey.dat" of the working folder into Users() (defaults when missing).
void LoadAccessFile();
// Writes a table to "MixPkey.dat" and makes it Users(); a failure is shown
// ("Nella scrittura del file: " + path), leaves Users() alone and returns false.
bool SaveAccessFile(const UserTable &table);

// Access is free only when both the file's switch and its copy in
// "MixSysMulti.dat" are off, so that losing the file does not open the program.
bool AccessIsFree(const UserTable &table, bool sharedCopy);
bool AccessIsFree();

// ---------------------------------------------------------------------------
// Logins.

enum LoginCode { LoginOk = 0, LoginUnknownName = 1, LoginWrongPassword = 2, LoginInactive = 3 };

// Code of a name and password against a table (both as typed in the dialog:
// trimmed and upper case).
int LoginCodeFor(const UserTable &table, const QString &name, const QString &password);
// "Nome inesistente", "Password non corretta", "Utente non autorizzato"; empty for LoginOk.
QString LoginCodeMessage(int code);
// True for a valid pair; with `message` a failure shows the error of its code.
bool ValidateLogin(const QString &name, const QString &password, bool message);

// What the login dialog returns: whether "OK" was pressed and the name and
// password, trimmed and upper case.
struct LoginAnswer
{
    bool ok = false;
    QString name;
    QString password;
};
// Shows the login dialog with a default name.
using LoginPrompt = std::function<LoginAnswer(const QString &defaultName)>;
void SetLoginPrompt(LoginPrompt prompt);
// The dialog; "Annulla" when no prompt is installed.
LoginAnswer AskLogin(const QString &defaultName);

// Start-up login (pause false) or the login after "Metti in Pausa" (pause
// true). Reads "MixPkey.dat"; with free access (and no pause) writes
// "Inizio:  " + user label and returns true. Otherwise up to five attempts:
// "Annulla" gives false, a valid login makes the name the current user and
// writes "Inizio: " (or "Pausa: ") + name, a failure writes "ERRORE: " + name.
bool LoginAtStart(bool pause);
// The current user (or the administrator) types a valid password again;
// other names are asked again silently. True at once with free access.
bool ConfirmProtectedAccess();
// Reads "MixPkey.dat" and asks for the administrator's password; the error
// "Accesso consentito al solo Amministratore" otherwise.
bool AdministratorGate();

// ---------------------------------------------------------------------------
// Rights.

enum class RightState { Allowed, Protected, Denied };

// The state of a module for a user: allowed with free access and for the
// administrator; else by the letter at the module's position in the access
// string of the first slot holding that name ("L", "P", "N" unless modifying;
// anything else, a missing position or no such slot: denied).
RightState RightFor(const UserTable &table, bool free, const QString &user, int module, bool modifies);
// Whether the current user may use the module. A protected module asks the
// password again; with `message` a denial shows "Accesso \"" + module name +
// "\" non autorizzato".
bool CheckRight(int module, bool modifies, bool message);
