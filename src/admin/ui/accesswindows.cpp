/*
 * Installs the real access control in the shell: the login prompt, the source of the logged-in
 * user, the hooks for login at start, rights and controlled access, and the shell's
 * access-management and log windows.
 */
#include "admin/ui/accesswindows.h"

#include "admin/access.h"
#include "admin/ui/tformdatipassword.h"
#include "admin/ui/tformpassword.h"
#include "admin/ui/tformvislog.h"
#include "app/shellservices.h"
#include "app/ui/shellwindows.h"
#include "mix/mixglobal.h"

void InstallAccessControl()
{
    SetLoginPrompt(RunLoginDialog);
    SetLoggedInUserSource(CurrentUser);
    AccessHooks hooks;
    hooks.loginAtStart = LoginAtStart;
    hooks.checkRight = CheckRight;
    hooks.controlled = [] { return !AccessIsFree(); };
    InstallAccessHooks(hooks);
    ShellWindows().manageAccess = [] {
        if (AdministratorGate())
            EditAccessControl();
    };
    // The shell passes the file first, while ShowLog takes the title first, so the arguments are
    // swapped here.
    ShellWindows().showLog = [](const QString &file, const QString &title) { ShowLog(title, file); };
}
