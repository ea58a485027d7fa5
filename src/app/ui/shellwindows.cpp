#include "app/ui/shellwindows.h"

namespace {
ShellWindowEntries g_entries;
}

ShellWindowEntries &ShellWindows()
{
    return g_entries;
}

void ResetShellWindows()
{
    g_entries = ShellWindowEntries();
}
