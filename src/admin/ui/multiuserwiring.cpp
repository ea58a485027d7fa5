/*
 * Connects the multi-user workstation to the shell: the record marker, presence hooks that forward
 * to ThisWorkstation, and "Sblocca Archivi", which checks the right and asks for confirmation
 * before resetting the markers.
 */
#include "admin/ui/multiuserwiring.h"

#include "admin/multiuser.h"
#include "app/shellservices.h"
#include "app/ui/shellwindows.h"
#include "foundation/messages.h"

void InstallMultiUser()
{
    InstallMultiUserRecordMarker();
    PresenceHooks presence;
    presence.conflict = [] { return ThisWorkstation().presenceConflict(); };
    presence.signOff = [] { ThisWorkstation().signOff(); };
    presence.forceNextCheck = [] { ThisWorkstation().forceNextCheck(); };
    InstallPresenceHooks(presence);
    ShellWindows().resetMarkers = UnlockArchives;
}

void UnlockArchives()
{
    if (!ShellCheckRight(9, true, true))
        return;
    if (!AskYesNo(QStringLiteral("Confermi sblocco archivi")))
        return;
    ThisWorkstation().resetMarkers();
}
