/*
 * Keeps the hooks that access control and the multi-user module install, and answers the shell
 * through them. When a hook is empty, the answer is free access and no conflict. The hooks and the
 * program file's date live in file-scope globals. ResetShellServices, registered with
 * RegisterStateReset, empties the hooks but leaves the date alone.
 */
#include "app/shellservices.h"

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "mix/mixglobal.h"
#include "foundation/programstate.h"

namespace {

AccessHooks g_access;
PresenceHooks g_presence;
QString g_programDate;

} // namespace

void InstallAccessHooks(const AccessHooks &hooks)
{
    g_access = hooks;
}

void InstallPresenceHooks(const PresenceHooks &hooks)
{
    g_presence = hooks;
}

void ResetShellServices()
{
    g_access = AccessHooks();
    g_presence = PresenceHooks();
}

// Registered during static initialisation, so every state reset also returns to free access.
[[maybe_unused]] static const bool resetShellServicesRegistered = RegisterStateReset(&ResetShellServices);

bool ShellLoginAtStart(bool pause)
{
    if (g_access.loginAtStart)
        return g_access.loginAtStart(pause);
    // Free access: the start is only recorded.
    if (!pause)
        AppendAccessLog(QStringLiteral("Inizio:  ") + UserLabel());
    return true;
}

bool ShellCheckRight(int module, bool modifies, bool message)
{
    if (g_access.checkRight)
        return g_access.checkRight(module, modifies, message);
    return true;
}

bool AccessControlActive()
{
    return g_access.controlled ? g_access.controlled() : false;
}

bool PresenceConflict()
{
    // In single-user mode the presence hook is never asked, even when installed.
    if (!MixGlobal().multiUser())
        return false;
    return g_presence.conflict ? g_presence.conflict() : false;
}

void PresenceSignOff()
{
    if (MixGlobal().multiUser() && g_presence.signOff)
        g_presence.signOff();
}

// Unlike the other presence calls, this one is not limited to multi-user mode.
void PresenceForceNextCheck()
{
    if (g_presence.forceNextCheck)
        g_presence.forceNextCheck();
}

QString ProductName()
{
    return QStringLiteral("Quarzandiro");
}

QString ProductVersion()
{
    return QStringLiteral("1");
}

QString ProductDescription()
{
    return QStringLiteral("Gestione Miscele di Calcestruzzo");
}

QString ProgramFileDate()
{
    return g_programDate;
}

void SetProgramFileDate(const QString &dateText)
{
    g_programDate = dateText;
}
