// Commands over access control and the logs: the user table, logins, rights
// and the log viewer's search. Passwords are never printed.
#include "cli/commands.h"

#include "admin/access.h"
#include "admin/logview.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "mix/mixglobal.h"

namespace {

// Printed by CliUsage whenever the positional count, the module number or a flag doesn't fit the
// subcommand.
const QString AccessUsage = QStringLiteral(
    "access show | login NOME PASSWORD | right NOME MODULO [--modifies] [--program-folder DIR]");
const QString LogUsage = QStringLiteral("log show FILE [--or] [TESTO1 [TESTO2 [TESTO3]]]");
const QString ModifiesFlag = QStringLiteral("--modifies");
const QString OrFlag = QStringLiteral("--or");

// The program folder's settings and "MixPkey.dat", as the program reads them at start.
int loadAccess(const CliArgs &a)
{
    // Globals are reset before the start-up reading so nothing from an earlier command in the same
    // process remains; the access file is read last, after the global start-up.
    if (const int rc = UseCliProgramFolder(a))
        return rc;
    ResetMixGlobal();
    ResetAccessControl();
    RunGlobalStartup();
    LoadAccessFile();
    return 0;
}

int accessShow(const CliArgs &a)
{
    // show takes only the subcommand; --modifies is accepted by right alone.
    if (a.positional.size() != 1 || a.has(ModifiesFlag))
        return CliUsage(AccessUsage);
    if (const int rc = loadAccess(a))
        return rc;
    CliOut(QStringLiteral("controlled=") + (AccessIsFree() ? QStringLiteral("0") : QStringLiteral("1")));
    for (int i = 0; i < UserSlotCount; ++i) {
        const UserSlot &s = Users().userSlots[size_t(i)];
        // Fully empty slots are skipped but the printed number stays the slot index plus one, so
        // gaps remain visible, e.g. filled slots 1 and 3 print 1 and 3.
        if (s.name.isEmpty() && s.access.isEmpty() && s.notes.isEmpty())
            continue;
        CliOut(IntText(i + 1) + QLatin1Char('\t') + s.name + QLatin1Char('\t') + FlagSN(s.active) + QLatin1Char('\t')
               + s.access + QLatin1Char('\t') + s.notes);
    }
    return 0;
}

int accessLogin(const CliArgs &a)
{
    if (a.positional.size() != 3 || a.has(ModifiesFlag))
        return CliUsage(AccessUsage);
    if (const int rc = loadAccess(a))
        return rc;
    // As the login dialog hands them over.
    const int code = LoginCodeFor(Users(), TrimUpper(a.positional[1]), TrimUpper(a.positional[2]));
    if (code == LoginOk) {
        CliOut(QStringLiteral("ok"));
        return 0;
    }
    // Prints the numeric code and its message and exits with 1; only LoginOk exits with 0.
    CliOut(QStringLiteral("error ") + IntText(code) + QLatin1Char(' ') + LoginCodeMessage(code));
    return 1;
}

int accessRight(const CliArgs &a)
{
    if (a.positional.size() != 3)
        return CliUsage(AccessUsage);
    bool bad = false;
    // The module is checked against 1 to ModuleCount before the folder is loaded, so a bad number
    // fails without reading anything.
    const int module = ParseIntFlag(a.positional[2], bad);
    if (bad || module < 1 || module > ModuleCount)
        return CliUsage(AccessUsage);
    if (const int rc = loadAccess(a))
        return rc;
    // The exit code is 0 for all three answers; the answer itself is the printed word.
    switch (RightFor(Users(), AccessIsFree(), TrimUpper(a.positional[1]), module, a.has(ModifiesFlag))) {
    case RightState::Allowed:
        CliOut(QStringLiteral("allowed"));
        break;
    case RightState::Protected:
        CliOut(QStringLiteral("protected"));
        break;
    case RightState::Denied:
        CliOut(QStringLiteral("denied"));
        break;
    }
    return 0;
}

int runAccess(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {CliProgramFolderOption}, {ModifiesFlag});
    return RunCliSubcommand(a, AccessUsage,
                            {{"show", accessShow}, {"login", accessLogin}, {"right", accessRight}});
}

int logShow(const CliArgs &a)
{
    // Positionals are show, the file and at most LogSearchFields search texts.
    if (a.positional.size() < 2 || a.positional.size() > 2 + LogSearchFields)
        return CliUsage(LogUsage);
    LogViewModel model;
    if (!model.load(a.positional[1]))
        return CliCannotRead(a.positional[1]);
    // mid(2) passes just the search texts, possibly none; --or selects LogSearchMode::Or,
    // otherwise And.
    model.search(a.positional.mid(2), a.has(OrFlag) ? LogSearchMode::Or : LogSearchMode::And);
    for (const LogRow &r : model.visibleRows())
        CliOut(r.number + QLatin1Char('\t') + r.text);
    return 0;
}

int runLog(const QStringList &args)
{
    const CliArgs a = ParseCliArgs(args, {}, {OrFlag});
    return RunCliSubcommand(a, LogUsage, {{"show", logShow}});
}

// Namespace-scope registrations, built during static initialisation, make both commands known by
// name.
const CliRegistration accessCommand({QStringLiteral("access"), AccessUsage, runAccess});
const CliRegistration logCommand({QStringLiteral("log"), LogUsage, runLog});

} // namespace
