/*
 * Keeps the user table and the logged-in user as process-wide state, and decides logins and
 * per-module rights from them. The table is stored as text lines: five per user slot, then the
 * administrator password and a controlled flag. Each line is scrambled on write and unscrambled on
 * read, and SaveAccessFile replaces the in-memory table only after a successful write. Logins go
 * through a prompt callback set with SetLoginPrompt; without one, AskLogin returns an empty
 * LoginAnswer. Rights come from one letter per module in a slot's access text, and the
 * administrator, or any user while access is free, is allowed everything.
 */
#include "admin/access.h"

#include <QFile>
#include <QFileInfo>

#include "admin/accesslog.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/programstate.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"
#include "mix/mixrecord.h"
#include "mix/paramfile.h"
#include "mix/scramble.h"
#include "platform/filewrite.h"

namespace {

UserTable g_users;
QString g_currentUser;
LoginPrompt g_prompt;

constexpr int LoginAttempts = 5;

const QString TrueLine = QStringLiteral("Si Bool");
const QString FalseLine = QStringLiteral("No Bool");

// The five lines of a slot, in file order.
QString UserSlot::*const SlotTexts[] = {&UserSlot::access, &UserSlot::notes, &UserSlot::name,
                                        &UserSlot::password};

QString boolLine(bool on)
{
    return on ? TrueLine : FalseLine;
}

} // namespace

QString AdministratorName()
{
    return QStringLiteral("AMMINISTRATORE");
}

QString DefaultAdministratorPassword()
{
    return QStringLiteral("TRVO KLP");
}

QString AccessFileName()
{
    return QStringLiteral("MixPkey.dat");
}

QString AccessFilePath()
{
    return InWorkingFolder(AccessFileName());
}

QString ModuleName(int module)
{
    static const char *const names[ModuleCount] = {"Nuovo Mix",      "Visualizza", "Modifica",     "Cancella",
                                                   "Riepilogo",      "Mix Design SSA", "",         "Cambio % Mix",
                                                   "Sblocca Archivi", "Parametri"};
    // Modules are numbered from 1. Zero, negative numbers and numbers above ModuleCount give an
    // empty name, and module 7's name is empty too.
    if (module < 1 || module > ModuleCount)
        return QString();
    return QString::fromUtf8(names[module - 1]);
}

int UserTable::findName(const QString &name) const
{
    // An empty name never matches, not even an emptied slot; otherwise the first slot holding the
    // name wins.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < UserSlotCount; ++i)
        if (userSlots[size_t(i)].name == name)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------

QStringList AccessFileLines(const UserTable &table)
{
    QStringList lines;
    lines.reserve(AccessFileLineCount);
    for (const UserSlot &s : table.userSlots) {
        // For each slot: access, notes, name and password, cleaned and trimmed, then the active
        // flag, making the slot's five lines.
        for (auto member : SlotTexts)
            lines << CleanThenTrim(s.*member);
        lines << boolLine(s.active);
    }
    // Not cleaned: the password is compared as it was typed.
    lines << table.administratorPassword;
    lines << boolLine(table.controlled);
    return lines;
}

UserTable ParseAccessFileLines(const QStringList &lines)
{
    UserTable t;
    qsizetype next = 0;
    // A missing line leaves the field as it was, so a short file still parses, with defaults for
    // the lines it lacks; next keeps counting past the end.
    auto take = [&](QString &out) {
        if (next < lines.size())
            out = lines[next];
        ++next;
    };
    for (UserSlot &s : t.userSlots) {
        for (auto member : SlotTexts)
            take(s.*member);
        // The text starts as the default flag, so a missing line leaves active at its default
        // rather than turning it false.
        QString active = boolLine(s.active);
        take(active);
        s.active = active == TrueLine;
    }
    take(t.administratorPassword);
    QString controlled = boolLine(t.controlled);
    take(controlled);
    t.controlled = controlled == TrueLine;
    return t;
}

bool ReadAccessFile(const QString &path, UserTable &table)
{
    // The table is cleared first, so any failure leaves an empty default table behind.
    table = UserTable();
    if (!QFileInfo(path).isFile())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringList lines;
    // At most MaxReadBytes are read. Each line is unscrambled and then decoded from ANSI, the
    // reverse of WriteAccessFile's order.
    for (const QByteArray &raw : SplitFileLines(f.read(MaxReadBytes)))
        lines << DecodeAnsi(ScrambleBytes(raw));
    table = ParseAccessFileLines(lines);
    return true;
}

bool WriteAccessFile(const QString &path, const UserTable &table, QString *error)
{
    QByteArray bytes;
    for (const QString &line : AccessFileLines(table)) {
        // Each line is encoded to ANSI, then scrambled. CR LF is appended after scrambling, which
        // matches the reader: it splits lines before unscrambling them.
        bytes += ScrambleBytes(EncodeAnsi(line));
        bytes += "\r\n";
    }
    const WriteResult r = WriteFileWhole(path, bytes);
    // error is optional and is set only when the write fails.
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

// ---------------------------------------------------------------------------

UserTable &Users()
{
    return g_users;
}

QString CurrentUser()
{
    return g_currentUser;
}

void SetCurrentUser(const QString &name)
{
    g_currentUser = name;
    // The name is also stored as the last user, which DefaultLoginName offers while no one is
    // logged in.
    LastUsed().lastUser = name;
}

QString DefaultLoginName()
{
    // Trimmed and uppercased, the same treatment AskLogin gives typed names.
    return g_currentUser.isEmpty() ? TrimUpper(LastUsed().lastUser) : g_currentUser;
}

void ResetAccessControl()
{
    g_users = UserTable();
    g_currentUser.clear();
    g_prompt = nullptr;
}
// Registers the reset at static initialisation, so a program-state reset clears the table, the
// current user and the prompt.
[[maybe_unused]] static const bool resetAccessRegistered = RegisterStateReset(&ResetAccessControl);

void LoadAccessFile()
{
    ReadAccessFile(AccessFilePath(), g_users);
}

bool SaveAccessFile(const UserTable &table)
{
    // g_users changes only after the write succeeds. On failure the error is shown and the old
    // table stays.
    EnsureFolder(WorkingFolder());
    const QString path = AccessFilePath();
    if (WriteAccessFile(path, table)) {
        g_users = table;
        return true;
    }
    ShowError(QStringLiteral("Nella scrittura del file: ") + path);
    return false;
}

bool AccessIsFree(const UserTable &table, bool sharedCopy)
{
    // Access is free only when the table is not controlled and the shared access-control flag is
    // off; either one turns checking on.
    return !table.controlled && !sharedCopy;
}

bool AccessIsFree()
{
    return AccessIsFree(g_users, MixGlobal().shared.accessControl);
}

// ---------------------------------------------------------------------------

int LoginCodeFor(const UserTable &table, const QString &name, const QString &password)
{
    if (IsBlank(name))
        return LoginUnknownName;
    // The administrator name is checked before any slot, against the separate administrator
    // password, so a slot holding that name is never consulted.
    if (name == AdministratorName())
        return password == table.administratorPassword ? LoginOk : LoginWrongPassword;
    const int i = table.findName(name);
    if (i < 0)
        return LoginUnknownName;
    const UserSlot &s = table.userSlots[size_t(i)];
    // An inactive slot is refused before its password is compared, so even the right password
    // gives LoginInactive.
    if (!s.active)
        return LoginInactive;
    return password == s.password ? LoginOk : LoginWrongPassword;
}

QString LoginCodeMessage(int code)
{
    switch (code) {
    case LoginUnknownName:
        return QStringLiteral("Nome inesistente");
    case LoginWrongPassword:
        return QStringLiteral("Password non corretta");
    case LoginInactive:
        return QStringLiteral("Utente non autorizzato");
    default:
        return QString();
    }
}

bool ValidateLogin(const QString &name, const QString &password, bool message)
{
    const int code = LoginCodeFor(g_users, name, password);
    if (code != LoginOk && message)
        ShowError(LoginCodeMessage(code));
    return code == LoginOk;
}

void SetLoginPrompt(LoginPrompt prompt)
{
    g_prompt = std::move(prompt);
}

LoginAnswer AskLogin(const QString &defaultName)
{
    if (!g_prompt)
        return LoginAnswer();
    LoginAnswer a = g_prompt(defaultName);
    // Both name and password are trimmed and uppercased before any comparison.
    a.name = TrimUpper(a.name);
    a.password = TrimUpper(a.password);
    return a;
}

bool LoginAtStart(bool pause)
{
    LoadAccessFile();
    // With free access and no pause there is no prompt: the start is logged and allowed. Otherwise
    // the user gets up to five attempts, each failure is logged, and a cancelled prompt ends at
    // once with false.
    if (AccessIsFree() && !pause) {
        AppendAccessLog(QStringLiteral("Inizio:  ") + UserLabel());
        return true;
    }
    for (int attempt = 0; attempt < LoginAttempts; ++attempt) {
        const LoginAnswer a = AskLogin(DefaultLoginName());
        if (!a.ok)
            return false;
        if (ValidateLogin(a.name, a.password, true)) {
            SetCurrentUser(a.name);
            AppendAccessLog((pause ? QStringLiteral("Pausa: ") : QStringLiteral("Inizio: ")) + a.name);
            return true;
        }
        AppendAccessLog(QStringLiteral("ERRORE: ") + a.name);
    }
    return false;
}

bool ConfirmProtectedAccess()
{
    if (AccessIsFree())
        return true;
    // Loops until the login is valid or the prompt is cancelled. A name that is neither the
    // current user nor the administrator is asked again without any message.
    for (;;) {
        const LoginAnswer a = AskLogin(g_currentUser);
        if (!a.ok)
            return false;
        // Someone else's valid password does not unlock this user's module.
        if (a.name != g_currentUser && a.name != AdministratorName())
            continue;
        if (ValidateLogin(a.name, a.password, true))
            return true;
    }
}

bool AdministratorGate()
{
    LoadAccessFile();
    const LoginAnswer a = AskLogin(AdministratorName());
    // The typed name must be the administrator's and its password must be right; a cancelled
    // prompt also shows the error.
    if (a.ok && a.name == AdministratorName() && LoginCodeFor(g_users, a.name, a.password) == LoginOk)
        return true;
    ShowError(QStringLiteral("Accesso consentito al solo Amministratore"));
    return false;
}

// ---------------------------------------------------------------------------

RightState RightFor(const UserTable &table, bool free, const QString &user, int module, bool modifies)
{
    if (free || user == AdministratorName())
        return RightState::Allowed;
    if (module < 1 || module > ModuleCount)
        return RightState::Denied;
    // A slot renamed or emptied after the login holds the name no more: blank letter.
    const int i = table.findName(user);
    const QString access = i < 0 ? QString() : table.userSlots[size_t(i)].access;
    // One letter per module in the access text: "L" allows, "P" protects and "N" allows reading
    // only. Any other letter, or a text too short to reach the module, denies; with access "LNP",
    // module 2 is read-only and module 4 is denied.
    const QChar letter = module <= access.size() ? access[module - 1] : QLatin1Char(' ');
    if (letter == u'L')
        return RightState::Allowed;
    if (letter == u'P')
        return RightState::Protected;
    if (letter == u'N')
        return modifies ? RightState::Denied : RightState::Allowed;
    return RightState::Denied;
}

bool CheckRight(int module, bool modifies, bool message)
{
    // The current table, free state and logged-in user are read on every check, so a saved table
    // applies from the next check on.
    const RightState state = RightFor(g_users, AccessIsFree(), g_currentUser, module, modifies);
    bool granted = state == RightState::Allowed;
    // A quiet check decides whether a command is offered (enabled, shown); the
    // password of a protected module is asked when the command runs, not
    // while the window merely greys its commands.
    if (state == RightState::Protected)
        granted = !message || ConfirmProtectedAccess();
    if (!granted && message)
        ShowError(QStringLiteral("Accesso \"") + ModuleName(module) + QStringLiteral("\" non autorizzato"));
    return granted;
}
